/*
 * Applies fixed bounds to a generated sound in place, working straight through its fields. It uses
 * single clamps, a table of member pointers for the modulation depths, a scan of the matrix routes
 * and forced switches. The exciter and string macros make a round trip through index and value.
 * Only the passed PresetData is changed, and nothing is kept between calls.
 */
#include "presets/generators/GeneratedSoundFinalizer.h"

#include "engine/EngineMath.h"
#include "engine/ProfileSelectors.h"

#include <array>

namespace ondrelis
{
namespace
{
using engine::clamp;
using Field = float PresetData::*;

// Pairs a pointer to a float member of PresetData with its cap, so that one loop can clamp every
// listed depth to 0..cap.
struct DepthCap
{
    Field field;
    float cap;
};

// Randomised modulation beyond these depths makes generated sounds seasick.
const std::array<DepthCap, 8> depthCaps { {
    { &PresetData::slowDriftAmount, 0.12f },
    { &PresetData::voiceVariation, 0.18f },
    { &PresetData::lfo1Depth, 0.16f },
    { &PresetData::lfo2Depth, 0.05f },
    { &PresetData::lfo3Depth, 0.14f },
    { &PresetData::rnd1Depth, 0.18f },
    { &PresetData::rnd2Depth, 0.14f },
    { &PresetData::rnd3Depth, 0.1f },
} };

// Matrix targets that move the oscillators' pitch: coarse and fine pairs.
constexpr int strikePitchTarget = 127;
constexpr int strikeFineTarget = 128;
constexpr int contactPitchTarget = 129;
constexpr int contactFineTarget = 130;

// Scales and then clamps the amount of each route aimed at a coarse or fine pitch target, leaving
// other routes alone. Coarse example: 0.5 becomes 0.08 and then 0.055. Fine example: 0.3 becomes
// 0.102 and stays. matrixAmounts is indexed by the same route number, so it needs at least as many
// entries as matrixTargets.
void limitPitchRoutes (PresetData& sound) noexcept
{
    for (size_t route = 0; route < sound.matrixTargets.size(); ++route)
    {
        // The target is limited to the valid range only for this comparison; the stored target
        // keeps its value.
        const int target = juce::jlimit (0, numMatrixTargets - 1, sound.matrixTargets[route]);
        float& amount = sound.matrixAmounts[route];

        if (target == strikePitchTarget || target == contactPitchTarget)
            amount = clamp (0.16f * amount, -0.055f, 0.055f);
        else if (target == strikeFineTarget || target == contactFineTarget)
            amount = clamp (0.34f * amount, -0.14f, 0.14f);
    }
}

// Maps the value to its string mode index and back, so any value lands exactly on the value of
// that position.
float snapStringMode (float value) noexcept
{
    return engine::getStringModeValue (engine::getStringModeIndex (value));
}
} // namespace

void finalizeGeneratedOndrelisPreset (PresetData& sound)
{
    sound.osc1Fine = clamp (sound.osc1Fine, -0.55f, 0.55f);
    sound.osc2Fine = clamp (sound.osc2Fine, -0.8f, 0.8f);

    sound.drift = snapStringMode (sound.drift);

    for (const auto& limit : depthCaps)
        sound.*limit.field = clamp (sound.*limit.field, 0.0f, limit.cap);

    limitPitchRoutes (sound);

    sound.filterBypass = false;
    sound.softClipEnabled = true;
    sound.pwmEnabled = false;

    sound.unisonVoices = juce::jlimit (1, 4, sound.unisonVoices);
    sound.unisonSpread = clamp (sound.unisonSpread, 6.0f, 28.0f);

    sound.release = clamp (sound.release, 0.08f, 1.45f);
    sound.env2Release = clamp (sound.env2Release, 0.08f, 2.2f);
    sound.env3Release = clamp (sound.env3Release, 0.08f, 2.8f);

    sound.chorusMix = clamp (sound.chorusMix, 0.0f, 0.38f);
    sound.reverbMix = clamp (sound.reverbMix, 0.0f, 0.42f);
    // A disabled delay gets zero mix whatever was stored, while feedback below is clamped either
    // way.
    sound.delayMix = sound.delayEnabled ? clamp (sound.delayMix, 0.0f, 0.24f) : 0.0f;
    sound.delayFeedback = clamp (sound.delayFeedback, 0.0f, 0.48f);

    if (sound.sparkleGlowEnabled)
    {
        sound.sparkleMix = clamp (sound.sparkleMix, 0.0f, 0.32f);
        sound.glowMix = clamp (sound.glowMix, 0.0f, 0.34f);
    }
    else
    {
        sound.sparkleMix = 0.0f;
        sound.glowMix = 0.0f;
    }

    // An LFO 2 too shallow to hear is switched off entirely.
    if (sound.lfo2Depth <= 0.002f)
    {
        sound.lfo2Depth = 0.0f;
        sound.lfo2Target = 0;
    }

    // morphMode holds the body type and is kept to 0..6.
    sound.morphMode = juce::jlimit (0, 6, sound.morphMode);

    // The exciter macro is snapped the same way as the string mode, through its index and back.
    sound.aether = engine::getExciterTypeValue (engine::getExciterTypeIndex (sound.aether));
    sound.drift = snapStringMode (sound.drift);
}
} // namespace ondrelis
