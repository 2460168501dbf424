/*
 * Builds the material part of a factory preset in a fixed order. It starts with settings shared by
 * every bank, then sets the exciter, string and body types for the bank, role and material. Next
 * come the bank's macros and effects from materialBanks, the effect rates and mixes driven by role
 * and material, and a few extras for single banks. It then draws a resonator with a juce::Random
 * seeded only from bank, role and material, so the same inputs always give the same preset.
 * Finally it holds two body fields per bank above or below a limit and blends depth, air and
 * warmth with the drawn body values.
 */
#include "presets/factory/MaterialProfiles.h"

#include "engine/EngineMath.h"
#include "presets/generators/ResonatorProfileGenerator.h"
#include "engine/ProfileSelectors.h"

#include <algorithm>
#include <array>

namespace ondrelis::factory
{
namespace
{
using engine::clamp01;
using Field = float PresetData::*;

// base + scale * x, with x = material / 9.
struct MaterialTerm
{
    float base;
    float scale;

    // Linear from base at material 0 to base + scale at material 9: the wood bank's space term
    // {0.26, 0.24} gives 0.26 and 0.5.
    float at (float x) const noexcept { return base + scale * x; }
};

// Holds a body field above (raise) or below (cap) a limit once the resonator
// has been drawn, so every preset of a bank keeps the bank's material.
struct BodyLimit
{
    Field field;
    bool raise;
    // The wood bank lifts a drawn quorinBodyWood of 0.5 to 0.72 but keeps a value of 0.9, and it
    // lowers a quorinBodyMetal of 0.4 to 0.24.
    float limit;
};

// One row per bank, indexed by the FactoryBank value. The four MaterialTerms are evaluated at x.
// Each *Mixed flag chooses between a role-based effect mix and zero, apart from the matching
// enable flag.
struct MaterialBankSettings
{
    int waveType;
    std::array<int, 2> osc2WaveType; // by material role
    MaterialTerm space;
    MaterialTerm air;
    MaterialTerm tone;
    MaterialTerm warmth;
    bool chorus;
    bool ensemble;
    bool dimension;
    bool sparkleGlow;
    int reverbType;
    float reverbDamp;
    bool sparkleFollowsAir; // sparkle amount 0.4 x air, else a faint 0.04
    bool chorusMixed;
    bool ensembleMixed;
    bool dimensionMixed;
    bool sparkleMixed;
    bool lowReverb; // the dark bass bank keeps reverb and glow in the background
    std::array<BodyLimit, 2> bodyLimits;
};

const std::array<MaterialBankSettings, 6> materialBanks { {
    // 0 Wood Instruments
    { 0, { 2, 2 }, { 0.26f, 0.24f }, { 0.12f, 0.2f }, { 0.22f, 0.3f }, { 0.7f, 0.2f },
      true, false, false, false, 2, 0.48f, false,
      true, false, false, false, false,
      { { { &PresetData::quorinBodyWood, true, 0.72f }, { &PresetData::quorinBodyMetal, false, 0.24f } } } },
    // 1 Metal Instruments
    { 1, { 3, 3 }, { 0.3f, 0.34f }, { 0.34f, 0.34f }, { 0.56f, 0.34f }, { 0.14f, 0.18f },
      true, false, false, true, 2, 0.48f, true,
      true, false, false, true, false,
      { { { &PresetData::quorinBodyMetal, true, 0.72f }, { &PresetData::quorinBodyWood, false, 0.22f } } } },
    // 2 Crystal Instruments
    { 1, { 3, 3 }, { 0.54f, 0.34f }, { 0.62f, 0.3f }, { 0.62f, 0.28f }, { 0.08f, 0.16f },
      true, false, true, true, 5, 0.32f, true,
      true, false, true, true, false,
      { { { &PresetData::quorinBodyGlass, true, 0.76f }, { &PresetData::quorinBodyShimmer, true, 0.58f } } } },
    // 3 Dark Bass & Low Strings
    { 0, { 0, 0 }, { 0.16f, 0.24f }, { 0.04f, 0.16f }, { 0.1f, 0.22f }, { 0.4f, 0.34f },
      false, false, false, false, 2, 0.62f, false,
      false, false, false, false, true,
      { { { &PresetData::quorinBodyDark, true, 0.72f }, { &PresetData::quorinBodyDensity, true, 0.66f } } } },
    // 4 Hollow Organic Bodies
    { 4, { 1, 1 }, { 0.44f, 0.34f }, { 0.36f, 0.38f }, { 0.28f, 0.34f }, { 0.44f, 0.28f },
      true, true, false, false, 1, 0.48f, false,
      true, true, false, false, false,
      { { { &PresetData::quorinBodyCavity, true, 0.68f }, { &PresetData::quorinBodyAir, true, 0.42f } } } },
    // 5 Cinematic Hybrid
    { 3, { 4, 1 }, { 0.56f, 0.34f }, { 0.28f, 0.44f }, { 0.36f, 0.42f }, { 0.28f, 0.34f },
      true, true, true, true, 2, 0.48f, true,
      true, true, true, true, false,
      { { { &PresetData::quorinBodyWarp, true, 0.18f }, { &PresetData::quorinStringDual, true, 0.3f } } } },
} };

struct ResonatorTypes
{
    int exciterType;
    int stringMode;
    int bodyType;
};

// Among the listed banks, metal and hollow organic always give the same types; the cinematic
// hybrid bank, and any value not listed, falls through to the formula below.
ResonatorTypes resonatorTypesFor (FactoryBank bank, int role, int material) noexcept
{
    switch (bank)
    {
        case FactoryBank::wood:            return { role == 0 ? 0 : 2, 0, 0 };
        case FactoryBank::metal:           return { 4, 2, 2 };
        // Materials 0, 3, 6 and 9 get body 6; the rest get body 1.
        case FactoryBank::crystal:         return { 4, 6, material % 3 == 0 ? 6 : 1 };
        // Odd materials get body 2 and even ones get body 5.
        case FactoryBank::darkBass:        return { 6, 2, material % 2 != 0 ? 2 : 5 };
        case FactoryBank::hollowOrganic:   return { 0, 1, 4 };
        case FactoryBank::cinematicHybrid: break;
    }
    // Role 1 with material 8 gives exciter 9 % 7 = 2 and string mode 1 + 2 + 2 = 5; for roles 0
    // and 1 the string mode stays within 2..5.
    return { (role + material) % 7, role + (material % 3) + 2, 3 };
}

// Sets what every bank shares; it runs first, so the later steps can replace any of these values.
void applyFixedSettings (PresetData& sound, int role, int material) noexcept
{
    sound.unisonRandomPhaseEnabled = true;
    // material % 5 - 2 runs from -2 to 2, so the width spans 0.41..0.49; material 7 gives 0.45.
    sound.pulseWidth = 0.45f + 0.02f * static_cast<float> ((material % 5) - 2);
    sound.osc1Fine = 0.0f;
    sound.filter1Mode = 3;
    sound.filter2Mode = 1;
    sound.filter3Mode = 2;
    sound.glideTime = 0.0f;
    sound.velocityToAmp = 0.32f;
    sound.velocityToFilter = 0.3f;
    sound.delayType = 1;
    // Cycles with material % 8: material 7 gives 0.535, and material 9 wraps round to 0.265.
    sound.delayTime = 0.22f + 0.045f * static_cast<float> (material % 8);
    // Takes the motion value the sound holds at the moment the profile is applied.
    sound.sparkleMotion = sound.motion;

    const bool firstRole = role == 0;
    // Only role 0 starts with the delay on, at a mix of 0.045; other roles keep a feedback of 0.12
    // with the mix at 0.
    sound.delayEnabled = firstRole;
    sound.delayFeedback = firstRole ? 0.16f : 0.12f;
    sound.delayMix = firstRole ? 0.045f : 0.0f;
}

// Space, air and warmth are each computed once and copied into several fields: reverb size and
// glow bloom track space, sparkle colour tracks air, and glow warmth tracks warmth. These copies
// keep the values from before the final air and warmth blends in applyFactoryBankMaterialProfile.
void applyBankSettings (PresetData& sound, const MaterialBankSettings& bank, int role, float x) noexcept
{
    const float space = bank.space.at (x);
    const float air = bank.air.at (x);
    const float warmth = bank.warmth.at (x);

    sound.waveType = bank.waveType;
    sound.osc2WaveType = bank.osc2WaveType[role == 0 ? 0u : 1u];
    sound.space = space;
    sound.air = air;
    sound.tone = bank.tone.at (x);
    sound.warmth = warmth;
    sound.chorus = bank.chorus;
    sound.ensemble = bank.ensemble;
    sound.dimension = bank.dimension;
    sound.sparkleGlowEnabled = bank.sparkleGlow;
    sound.reverbType = bank.reverbType;
    sound.reverbDamp = bank.reverbDamp;
    sound.reverbSize = space;
    sound.glowBloom = space;
    sound.sparkleColor = air;
    sound.glowWarmth = warmth;
    // A space of 0.5 gives 0.22.
    sound.glowAmount = 0.2f * space + 0.12f;
    // The metal bank at material 9 has an air of 0.68, which gives a sparkle amount of 0.272.
    sound.sparkleAmount = bank.sparkleFollowsAir ? 0.4f * air : 0.04f;
}

// Role scales the depths and mixes, and material % 5 or % 6 spreads the rates so that neighbouring
// materials differ: role 1 with material 7 gives a chorusRate of 0.11 and an ensembleRate of
// 0.057.
void applyRoleAndMaterialSettings (PresetData& sound, const MaterialBankSettings& bank, int role, int material) noexcept
{
    const float r = static_cast<float> (role);
    const float m5 = static_cast<float> (material % 5);
    const float m6 = static_cast<float> (material % 6);

    sound.chorusDepth = 0.26f + 0.06f * r;
    sound.chorusRate = 0.06f + 0.025f * m5;
    sound.chorusMix = bank.chorusMixed ? 0.1f + 0.035f * r : 0.0f;
    sound.ensembleRate = 0.045f + 0.012f * m6;
    sound.ensembleDepth = 0.36f + 0.06f * r;
    sound.ensembleSpread = 0.52f + 0.05f * m6;
    sound.ensembleMix = bank.ensembleMixed ? 0.14f + 0.035f * r : 0.0f;
    sound.dimensionRate = 0.06f + 0.018f * m6;
    sound.dimensionDepth = 0.3f + 0.055f * r;
    sound.dimensionSpread = 0.48f + 0.055f * m6;
    sound.dimensionTone = 0.4f + 0.045f * m6;
    sound.dimensionMix = bank.dimensionMixed ? 0.1f + 0.035f * r : 0.0f;
    // In the dark bass bank, role 1 gets a reverbMix of 0.13, where the other banks give 0.195.
    sound.reverbMix = bank.lowReverb ? 0.1f + 0.03f * r : 0.16f + 0.035f * r;
    sound.sparkleMix = bank.sparkleMixed ? 0.08f + 0.018f * r : 0.0f;
    sound.glowMix = bank.lowReverb ? 0.04f : 0.08f + 0.018f * r;
    sound.lfo3Rate = 0.03f + 0.014f * m6;
    sound.lfo3Depth = 0.015f + 0.012f * r;
    sound.rnd1Smooth = 0.46f;
    sound.rnd2Smooth = 0.56f;
    sound.rnd3Smooth = 0.62f;
}

// 17 × material stays at most 153 and 61 × role at most 61, together below 257, so each bank gets
// its own range. Since 61 is not a multiple of 17, no two role and material pairs share a seed for
// roles 0..1 and materials 0..9.
juce::int64 materialGeneratorSeed (FactoryBank bank, int role, int material) noexcept
{
    return 0x573000 + 17 * material + 61 * role + 257 * static_cast<int> (bank);
}
} // namespace

void applyFactoryBankMaterialProfile (PresetData& sound, FactoryBank bank, int role, int material)
{
    // The bank is used as an index without clamping, so it must be one of the six banks.
    const auto& settings = materialBanks[(size_t) bank];
    // Material 0 gives x = 0, material 9 gives 1, and material 4 gives about 0.444.
    const float x = static_cast<float> (material) / 9.0f;

    applyFixedSettings (sound, role, material);

    // The types must be set before applyGeneratedQuorinDeepProfile below, so that the drawn
    // resonator follows them.
    const auto types = resonatorTypesFor (bank, role, material);
    sound.aether = engine::getExciterTypeValue (types.exciterType);
    sound.drift = engine::getStringModeValue (types.stringMode);
    sound.morphMode = types.bodyType;

    applyBankSettings (sound, settings, role, x);
    applyRoleAndMaterialSettings (sound, settings, role, material);

    if (bank == FactoryBank::wood)
    {
        // Finger and felt exciters leave the knock undrawn, so the bank sets it.
        sound.quorinExciterKnock = 0.22f + 0.24f * x;
    }
    else if (bank == FactoryBank::darkBass)
    {
        // Dark bass gain rises from 1.18 at material 0 to 1.38 at material 9, with a single unison
        // voice and a spread from 4 to 12.
        sound.gain = 1.18f + 0.2f * x;
        sound.unisonVoices = 1;
        sound.unisonSpread = 4.0f + 8.0f * x;
    }

    // The same bank, role and material always give the same seed, and so the same sequence of
    // draws.
    juce::Random generator (materialGeneratorSeed (bank, role, material));
    applyGeneratedQuorinDeepProfile (sound, generator, false);

    // Runs after the draw so the limits act on the generated values, and before the blends below
    // that read them.
    for (const auto& limit : settings.bodyLimits)
    {
        // A reference through the member pointer, so the limited value is written back into the
        // sound.
        float& value = sound.*limit.field;
        value = limit.raise ? std::max (value, limit.limit) : std::min (value, limit.limit);
    }

    // Each blend mixes the macro with drawn body fields and clamps the result to 0..1. The depth
    // weights sum to 0.98, so a depth of 0.5, resonance of 0.6 and bloom of 0.4 give 0.32 + 0.132
    // + 0.048 = 0.5.
    sound.depth = clamp01 (0.64f * sound.depth + 0.22f * sound.quorinBodyResonance + 0.12f * sound.quorinBodyBloom);
    // These weights sum to 1.02, so the clamp matters when air, body air and glass are all near 1;
    // the crystal bank holds glass at 0.76 or more, which adds at least 0.106.
    sound.air = clamp01 (0.72f * sound.air + 0.16f * sound.quorinBodyAir + 0.14f * sound.quorinBodyGlass);
    // Less metal adds more warmth: a metal of 0 adds 0.08, and a metal of 1 adds nothing.
    sound.warmth = clamp01 (0.68f * sound.warmth + 0.2f * sound.quorinBodyWood + 0.08f * (1.0f - sound.quorinBodyMetal));
}
} // namespace ondrelis::factory
