/*
 * Reads the sound's LFO and random-source settings into fixed arrays of three, in source order
 * 1..3. The LFO values pass as stored, while the random-source values are limited first.
 * unmodulatedMotionSettings combines both without any route applied.
 */
#include "voice/MotionRoutes.h"

#include "engine/OndrelisEngineMath.h"
#include "presets/PresetData.h"

namespace ondrelis
{
using engine::clamp;
using engine::clamp01;

std::array<LfoSettings, 3> storedLfoSettings (const PresetData& s) noexcept
{
    return { {
        { s.lfo1Rate, s.lfo1Depth, s.lfo1Phase, s.lfo1Smooth, s.lfo1Bend, s.lfo1Bias },
        { s.lfo2Rate, s.lfo2Depth, s.lfo2Phase, s.lfo2Smooth, s.lfo2Bend, s.lfo2Bias },
        { s.lfo3Rate, s.lfo3Depth, s.lfo3Phase, s.lfo3Smooth, s.lfo3Bend, s.lfo3Bias },
    } };
}

std::array<RandomSourceSettings, 3> limitedRandomSourceSettings (const PresetData& s) noexcept
{
    // Each field is limited on its own: a rate of 0 becomes 0.001 and a rate of 3 becomes 1.
    const auto limited = [] (float rate, float depth, float smooth, float bias)
    { return RandomSourceSettings { clamp (rate, 0.001f, 1.0f), clamp01 (depth), clamp01 (smooth), clamp01 (bias) }; };

    return { {
        limited (s.rnd1Rate, s.rnd1Depth, s.rnd1Smooth, s.rnd1Bias),
        limited (s.rnd2Rate, s.rnd2Depth, s.rnd2Smooth, s.rnd2Bias),
        limited (s.rnd3Rate, s.rnd3Depth, s.rnd3Smooth, s.rnd3Bias),
    } };
}

MotionSourceSettings unmodulatedMotionSettings (const PresetData& sound) noexcept
{
    MotionSourceSettings settings;
    settings.lfos = storedLfoSettings (sound);
    settings.randomSources = limitedRandomSourceSettings (sound);
    return settings;
}
} // namespace ondrelis
