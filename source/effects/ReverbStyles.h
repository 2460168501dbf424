#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ondrelis
{
// The settings of one reverb style: the ranges that the sound's size and damp
// controls sweep, the stereo width, the pre-stage's delay, filters and slow
// delay modulation, and a factor on the wet level.
struct ReverbStyleSettings
{
    float roomSizeMin;
    float roomSizeMax;
    float dampingMin;
    float dampingMax;
    float width;
    float preDelayMs;
    float preHighPassHz;
    float preLowPassHz;
    float wetScale;
    float preDelayModDepthMs;
    float preDelayModRateHz;
};

constexpr int numReverbStyles = 6; // Room, Chamber, Hall, Plate, Cathedral, Cloud

// Style lookup; styles outside the table take the nearest end.
ReverbStyleSettings getReverbStyleSettings (int style) noexcept;

// The framework reverb's settings for a style at the given size and damp
// controls (each already limited to 0..1): fully wet, no dry, no freeze.
juce::Reverb::Parameters reverbParametersForStyle (const ReverbStyleSettings& style, float size, float damp) noexcept;
} // namespace ondrelis
