#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace ondrelis
{
// The output parameter spans -24 dB .. +9 dB linearly in decibels over 0..1,
// which puts 0 dB at 8/11. Single precision, as the block loop applies it.
inline float outputGainFromParameter (float rawOutput) noexcept
{
    const float v = juce::jlimit (0.0f, 1.0f, rawOutput);
    return std::pow (10.0f, (33.0f * v - 24.0f) * 0.05f);
}
} // namespace ondrelis
