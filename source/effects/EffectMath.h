#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/EngineMath.h"
#include "voice/modulation/FastSine.h"

namespace ondrelis::effects
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

using engine::clamp01;

// Per-sample one-pole coefficient for a corner frequency, limited below the
// Nyquist range. Sample rates of 1 or less count as 1.
inline float onePoleCoefficient (float frequency, double sampleRate) noexcept
{
    const double sr = sampleRate > 1.0 ? sampleRate : 1.0;
    const double f = std::min (static_cast<double> (frequency), 0.45 * sr);
    const double k = 1.0 - std::exp (-2.0 * pi * f / sr);
    return static_cast<float> (std::clamp (k, 0.000001, 1.0));
}

// Advances an LFO phase by one sample at the given rate; wraps once at 2 pi.
inline void advancePhase (double& phase, double rateHz, double sampleRate) noexcept
{
    phase += twoPi * rateHz / sampleRate;
    if (phase >= twoPi)
        phase -= twoPi;
}

// Linear read of a circular buffer, delaySamples behind the write position.
inline float readCircularTap (const std::vector<float>& buffer, int writeIndex, float delaySamples) noexcept
{
    const int length = static_cast<int> (buffer.size());
    float p = static_cast<float> (writeIndex) - delaySamples;
    while (p < 0.0f)
        p += static_cast<float> (length);

    const int i = std::min (static_cast<int> (p), length - 1);
    const float f = p - static_cast<float> (i);
    const float a = buffer[static_cast<size_t> (i)];
    const float b = buffer[static_cast<size_t> ((i + 1) % length)];
    return a + (b - a) * f;
}

// The delay-line pair of a modulation stage (ensemble, dimension) can run when
// both lines have the same length, longer than the taps' margin of 7 samples.
inline bool isUsableDelayPair (const std::array<std::vector<float>, 2>& lines) noexcept
{
    return lines[0].size() == lines[1].size() && lines[0].size() > 7;
}

// Writes one input sample into each line of the pair, with `cross` of the other
// channel mixed in, and moves the shared write position on by one.
inline void writeCrossFedSample (std::array<std::vector<float>, 2>& lines, int& writeIndex, float left, float right,
                                 float cross) noexcept
{
    const float direct = 1.0f - cross;
    lines[0][static_cast<size_t> (writeIndex)] = left * direct + right * cross;
    lines[1][static_cast<size_t> (writeIndex)] = right * direct + left * cross;
    writeIndex = (writeIndex + 1) % static_cast<int> (lines[0].size());
}
} // namespace ondrelis::effects
