#pragma once

#include <optional>

namespace ondrelis
{
// The value of the performanceMode choice: how much of the engine may run, and
// how many voices may sound at once (16, 12, 3, 2).
enum PerformanceMode : int
{
    performanceModeFull = 0,
    performanceModeOptimal = 1,
    performanceModeCpuSaver = 2,
    performanceModeUltraSaver = 3
};

// The rules by which the mode is read from the parameters. Each takes the raw
// values of performanceMode and of the older cpuSaver switch, or nothing where
// the parameter does not exist; cpuSaver only stands in for a missing
// performanceMode.
int resolvePerformanceMode (std::optional<float> performanceModeRaw, std::optional<float> cpuSaverRaw) noexcept;
bool isCpuSaverPerformanceMode (std::optional<float> performanceModeRaw, std::optional<float> cpuSaverRaw) noexcept;
bool isUltraSaverPerformanceMode (std::optional<float> performanceModeRaw) noexcept;
} // namespace ondrelis
