#pragma once

#include <array>
#include <cstdint>

#include "voice/modulation/MacroFrame.h"
#include "voice/SampleControls.h"

// The last stage of every sample of the voice render: the glint events (short
// sparkling partial clusters at random moments, governed by the glass macro),
// then saturation, the sound's gain, a guard against non-finite values, a
// limit on the sample-to-sample step, and the write into the output channels.
namespace ondrelis
{
// The glint event that is sounding or about to sound.
struct GlintState
{
    double phase = 0.0;     // radians
    double increment = 0.0; // radians per sample
    float envelope = 0.0f;
    float target = 0.0f;    // level the envelope moves toward; decays every sample
    float output = 0.0f;    // smoothed glint signal
    float pan = 0.0f;       // -0.98..0.98
    int countdown = 0;      // samples until the next chance of an event
};

// Adds the glint of one sample to `sum`. Glints sound only in Full and Optimal
// and only while some voice is audible; otherwise a sounding glint fades out
// unheard and the next event waits at least 0.1 s. `random` is the glint
// generator; `driftAmount` the drift as the voices apply it.
void addGlintSample (GlintState& glint, std::uint32_t& random, StereoSample& sum, const MacroFrame& frame,
                     int mode, bool audible, float driftAmount, double sampleRate) noexcept;

// Saturation, gain, guard and slew of one sample; returns the sample to write.
// `smoothedCoreGain` follows `gain`; `lastOutput` holds the samples written last.
StereoSample finishOutputSample (StereoSample sum, const MacroFrame& frame, bool softClip, float gain,
                                 bool fullRate, float& smoothedCoreGain, std::array<float, 2>& lastOutput) noexcept;

// Adds the sample at `index` into the channels: left and right, a mono
// channel gets their scaled sum, channels beyond two get their mean.
void addOutputSample (float* const* channels, int numChannels, int index, StereoSample sample) noexcept;
} // namespace ondrelis
