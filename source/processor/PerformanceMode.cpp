/*
 * Turns the raw performanceMode and cpuSaver values into a mode number and two saver checks; a
 * present performanceMode always decides, rounded.
 */
#include "processor/PerformanceMode.h"

#include <juce_core/juce_core.h>

namespace ondrelis
{
int resolvePerformanceMode (std::optional<float> performanceModeRaw, std::optional<float> cpuSaverRaw) noexcept
{
    // Rounded, then clamped to 0..3: 2.6 gives 3, and -1 gives 0.
    if (performanceModeRaw.has_value())
        return juce::jlimit (static_cast<int> (performanceModeFull), static_cast<int> (performanceModeUltraSaver),
                             juce::roundToInt (*performanceModeRaw));

    // With no performanceMode, the result is never full: cpuSaver at 0.5 or above gives CPU saver,
    // otherwise optimal.
    return (cpuSaverRaw.has_value() && *cpuSaverRaw >= 0.5f) ? performanceModeCpuSaver : performanceModeOptimal;
}

bool isCpuSaverPerformanceMode (std::optional<float> performanceModeRaw, std::optional<float> cpuSaverRaw) noexcept
{
    // Modes 2 and 3 both count as CPU saver.
    if (performanceModeRaw.has_value())
        return juce::roundToInt (*performanceModeRaw) > performanceModeOptimal;

    return cpuSaverRaw.has_value() && *cpuSaverRaw >= 0.5f;
}

bool isUltraSaverPerformanceMode (std::optional<float> performanceModeRaw) noexcept
{
    // The cpuSaver switch alone never reaches ultra saver.
    return performanceModeRaw.has_value() && juce::roundToInt (*performanceModeRaw) > performanceModeCpuSaver;
}
} // namespace ondrelis
