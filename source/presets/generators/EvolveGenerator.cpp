/*
 * Makes a new preset from an existing one by nudging it at random. evolveSound walks each listed
 * continuous field a small step inside its own range, flips a few switches, and moves discrete
 * choices around rings or up and down ladders. It then settles the effect stages, shifts the
 * exciter and string types, applies the deep resonator profile, recomputes several macros from the
 * fields under them and finalizes the result. Every step draws from one shared juce::Random in a
 * fixed order, so adding, removing or reordering any draw changes every later value produced for a
 * given seed.
 */
#include "presets/generators/EvolveGenerator.h"

#include "engine/ProfileSelectors.h"
#include "presets/generators/GeneratedSoundFinalizer.h"
#include "presets/generators/GeneratorDraws.h"
#include "presets/generators/ResonatorProfileGenerator.h"

#include <algorithm>
#include <array>

namespace ondrelis
{
namespace
{
using namespace generator;

// A step of up to plus or minus `step`, the result kept within low..high.
struct Walk
{
    // A member pointer, so one table drives the same walk over many float fields of the preset.
    float PresetData::*field;
    // Half the width of the move: each walk shifts the value by a draw from -step up to just under
    // +step.
    float step;
    float low;
    float high;
};

// Macros, oscillators, envelope, filter, unison and the modulation effects.
const std::array<Walk, 36> coreWalks { {
    { &PresetData::aether, 0.1f, 0.18f, 0.94f },
    { &PresetData::drift, 0.12f, 0.18f, 0.92f },
    { &PresetData::tone, 0.08f, 0.18f, 0.9f },
    { &PresetData::motion, 0.1f, 0.16f, 0.92f },
    { &PresetData::depth, 0.09f, 0.3f, 0.96f },
    { &PresetData::width, 0.08f, 0.42f, 0.98f },
    { &PresetData::space, 0.08f, 0.42f, 0.98f },
    { &PresetData::air, 0.08f, 0.14f, 0.96f },
    { &PresetData::warmth, 0.08f, 0.14f, 0.9f },
    { &PresetData::osc1Fine, 0.16f, -0.55f, 0.55f },
    { &PresetData::osc2Fine, 0.22f, -0.8f, 0.8f },
    { &PresetData::oscMix, 0.14f, 0.28f, 0.78f },
    { &PresetData::gain, 0.04f, 0.82f, 1.0f },
    { &PresetData::pulseWidth, 0.04f, 0.38f, 0.62f },
    { &PresetData::attack, 0.018f, 0.001f, 0.12f },
    { &PresetData::decay, 0.18f, 0.08f, 1.2f },
    { &PresetData::sustain, 0.08f, 0.0f, 0.5f },
    { &PresetData::release, 0.22f, 0.12f, 1.8f },
    { &PresetData::cutoff, 1300.0f, 700.0f, 7200.0f },
    { &PresetData::resonance, 0.11f, 0.03f, 0.54f },
    { &PresetData::filterEnvAmount, 0.05f, 0.04f, 0.32f },
    { &PresetData::filterDrive, 0.12f, 0.0f, 0.85f },
    { &PresetData::filterKeyTrack, 0.05f, 0.1f, 0.45f },
    { &PresetData::unisonSpread, 4.8f, 8.0f, 34.0f },
    { &PresetData::chorusRate, 0.05f, 0.06f, 0.45f },
    { &PresetData::chorusDepth, 0.08f, 0.28f, 0.68f },
    { &PresetData::chorusMix, 0.08f, 0.12f, 0.52f },
    { &PresetData::ensembleRate, 0.04f, 0.02f, 0.55f },
    { &PresetData::ensembleDepth, 0.1f, 0.22f, 0.92f },
    { &PresetData::ensembleSpread, 0.1f, 0.32f, 1.0f },
    { &PresetData::ensembleMix, 0.08f, 0.12f, 0.62f },
    { &PresetData::dimensionRate, 0.05f, 0.02f, 0.55f },
    { &PresetData::dimensionDepth, 0.1f, 0.2f, 0.92f },
    { &PresetData::dimensionSpread, 0.1f, 0.3f, 1.0f },
    { &PresetData::dimensionTone, 0.1f, 0.2f, 1.0f },
    { &PresetData::dimensionMix, 0.08f, 0.1f, 0.58f },
} };

// Walked after the sparkle/glow switch may have flipped, so these values move whether the stage
// ends up on or off.
const std::array<Walk, 6> sparkleGlowWalks { {
    { &PresetData::sparkleColor, 0.1f, 0.16f, 1.0f },
    { &PresetData::sparkleMotion, 0.1f, 0.0f, 0.82f },
    { &PresetData::sparkleMix, 0.08f, 0.06f, 0.46f },
    { &PresetData::glowWarmth, 0.1f, 0.18f, 1.0f },
    { &PresetData::glowBloom, 0.1f, 0.04f, 0.78f },
    { &PresetData::glowMix, 0.08f, 0.06f, 0.48f },
} };

// Walked between the delay and reverb type changes; that order fixes which draws each field
// receives for a seed.
const std::array<Walk, 2> reverbWalks { {
    { &PresetData::reverbSize, 0.08f, 0.58f, 0.95f },
    { &PresetData::reverbMix, 0.09f, 0.16f, 0.62f },
} };

// Effect amounts, modulation sources, engines, envelopes and layers.
const std::array<Walk, 53> modulationWalks { {
    { &PresetData::chorusAmount, 0.1f, 0.38f, 0.92f },
    { &PresetData::ensembleAmount, 0.12f, 0.0f, 0.78f },
    { &PresetData::dimensionAmount, 0.12f, 0.0f, 0.76f },
    { &PresetData::reverbAmount, 0.1f, 0.42f, 0.96f },
    { &PresetData::sparkleAmount, 0.14f, 0.0f, 0.86f },
    { &PresetData::glowAmount, 0.12f, 0.06f, 0.92f },
    { &PresetData::lfo1Rate, 0.04f, 0.025f, 0.28f },
    { &PresetData::lfo1Depth, 0.025f, 0.02f, 0.16f },
    { &PresetData::lfo3Rate, 0.08f, 0.05f, 0.6f },
    { &PresetData::lfo3Depth, 0.035f, 0.0f, 0.14f },
    { &PresetData::lfo3Phase, 0.18f, 0.0f, 1.0f },
    { &PresetData::lfo3Smooth, 0.08f, 0.0f, 0.55f },
    { &PresetData::lfo3Bend, 0.1f, 0.18f, 0.82f },
    { &PresetData::lfo3Bias, 0.08f, 0.2f, 0.8f },
    { &PresetData::rnd1Rate, 0.08f, 0.02f, 0.4f },
    { &PresetData::rnd2Rate, 0.06f, 0.01f, 0.3f },
    { &PresetData::rnd3Rate, 0.04f, 0.005f, 0.24f },
    { &PresetData::rnd1Depth, 0.045f, 0.0f, 0.18f },
    { &PresetData::rnd2Depth, 0.04f, 0.0f, 0.14f },
    { &PresetData::rnd3Depth, 0.03f, 0.0f, 0.1f },
    { &PresetData::rnd1Smooth, 0.12f, 0.0f, 0.86f },
    { &PresetData::rnd2Smooth, 0.12f, 0.0f, 0.9f },
    { &PresetData::rnd3Smooth, 0.12f, 0.0f, 0.92f },
    { &PresetData::rnd1Bias, 0.08f, 0.25f, 0.75f },
    { &PresetData::rnd2Bias, 0.08f, 0.25f, 0.75f },
    { &PresetData::rnd3Bias, 0.08f, 0.25f, 0.75f },
    { &PresetData::engine1Mix, 0.1f, 0.16f, 0.7f },
    { &PresetData::engine2Mix, 0.1f, 0.1f, 0.62f },
    { &PresetData::engine3Mix, 0.08f, 0.08f, 0.52f },
    { &PresetData::env2Attack, 0.25f, 0.05f, 3.5f },
    { &PresetData::env2Decay, 0.25f, 0.08f, 3.8f },
    { &PresetData::env2Sustain, 0.08f, 0.2f, 1.0f },
    { &PresetData::env2Release, 0.35f, 0.1f, 6.0f },
    { &PresetData::env3Attack, 0.35f, 0.08f, 7.0f },
    { &PresetData::env3Decay, 0.3f, 0.08f, 5.0f },
    { &PresetData::env3Sustain, 0.08f, 0.2f, 1.0f },
    { &PresetData::env3Release, 0.45f, 0.2f, 8.0f },
    { &PresetData::auraAmount, 0.08f, 0.06f, 0.52f },
    { &PresetData::auraMorph, 0.08f, 0.04f, 0.54f },
    { &PresetData::auraRate, 0.025f, 0.008f, 0.22f },
    { &PresetData::harmonicGlowAmount, 0.07f, 0.02f, 0.44f },
    { &PresetData::harmonicTilt, 0.1f, 0.18f, 0.9f },
    { &PresetData::airTextureAmount, 0.08f, 0.02f, 0.42f },
    { &PresetData::airTextureColor, 0.1f, 0.1f, 0.96f },
    { &PresetData::env2Amount, 0.08f, 0.08f, 0.58f },
    { &PresetData::env2Rate, 0.1f, 0.08f, 0.92f },
    { &PresetData::env3Amount, 0.08f, 0.06f, 0.52f },
    { &PresetData::env3Rate, 0.1f, 0.04f, 0.82f },
    { &PresetData::internalMotion1, 0.14f, 0.02f, 0.72f },
    { &PresetData::internalMotion2, 0.14f, 0.02f, 0.68f },
    { &PresetData::internalMotion3, 0.14f, 0.02f, 0.68f },
    { &PresetData::slowDriftAmount, 0.03f, 0.0f, 0.12f },
    { &PresetData::voiceVariation, 0.035f, 0.0f, 0.18f },
} };

// With some probability, the choice moves 1 + nextInt(skips) places on around a
// ring of `ring` choices, so it never stays where it was.
struct RingChange
{
    // Any whole number is taken here; after a change it lies in 0..ring-1.
    int PresetData::*field;
    float probability;
    // Moves run from 1 to skips places; with skips equal to ring - 1, as in the delay, reverb and
    // aura entries, every other place can be reached and the start never is.
    int skips;
    int ring;
};

// With some probability, the choice moves one place up or down, held within 0..maximum.
struct LadderChange
{
    int PresetData::*field;
    float probability;
    // The highest choice; a step past either end stays at that end, so a change at 0 or at maximum
    // can leave the value as it was.
    int maximum;
};

// Example: delayType 4 with a skip draw of 3 moves 4 + 1 + 3 = 8 places around six, landing on 2.
constexpr RingChange delayTypeChange { &PresetData::delayType, 0.14f, 5, 6 };
constexpr RingChange reverbTypeChange { &PresetData::reverbType, 0.14f, 5, 6 };
constexpr RingChange auraCharacterChange { &PresetData::auraCharacter, 0.12f, 3, 4 };

// Only one or two places on around five, so a wave moves to a nearby choice rather than to any.
const std::array<RingChange, 2> waveChanges { {
    { &PresetData::waveType, 0.2f, 2, 5 },
    { &PresetData::osc2WaveType, 0.2f, 2, 5 },
} };

// Engine modes stay within 0..4 and move one place at a time.
const std::array<LadderChange, 3> engineModeChanges { {
    { &PresetData::engine1Mode, 0.14f, 4 },
    { &PresetData::engine2Mode, 0.14f, 4 },
    { &PresetData::engine3Mode, 0.14f, 4 },
} };

const std::array<RingChange, 3> lfoShapeChanges { {
    { &PresetData::lfo1Shape, 0.14f, 2, 4 },
    { &PresetData::lfo2Shape, 0.12f, 2, 4 },
    { &PresetData::lfo3Shape, 0.12f, 2, 4 },
} };

// Filter modes stay within 0..3.
const std::array<LadderChange, 3> filterStageChanges { {
    { &PresetData::filter1Mode, 0.14f, 3 },
    { &PresetData::filter2Mode, 0.14f, 3 },
    { &PresetData::filter3Mode, 0.14f, 3 },
} };

// The whole list osc2Coarse is picked from; any entry can come out, the current value included.
constexpr std::array<int, 6> altIntervals { -24, -12, -7, 0, 7, 12 };
constexpr std::array<int, 3> unisonChoices { 4, 6, 8 };

// Raises the named field by an amount drawn between low and high.
struct Boost
{
    float PresetData::*field;
    float low;
    float high;
};

// Applied after modulationWalks, so a layer can be lifted past that walk's upper bound:
// airTextureAmount 0.40 plus 0.24 gives 0.64, then passes through clamp01.
const std::array<Boost, 3> layerBoosts { {
    { &PresetData::airTextureAmount, 0.1f, 0.24f },
    { &PresetData::harmonicGlowAmount, 0.1f, 0.22f },
    { &PresetData::auraAmount, 0.08f, 0.2f },
} };

float walked (juce::Random& random, float value, float step, float low, float high) noexcept
{
    // nextFloat gives 0 up to just under 1, so the shift below runs from -step to just under
    // +step.
    const float r = random.nextFloat();
    // Example: value 0.5, step 0.1 and draw 0.25 give 0.5 + (0.05 - 0.1) = 0.45.
    return clamp (value + (2.0f * step * r - step), low, high);
}

template <size_t size>
void walkAll (PresetData& sound, juce::Random& random, const std::array<Walk, size>& walks) noexcept
{
    // One draw per entry, taken in table order.
    for (const auto& walk : walks)
        sound.*walk.field = walked (random, sound.*walk.field, walk.step, walk.low, walk.high);
}

void maybeToggle (bool& value, juce::Random& random, float probability) noexcept
{
    if (chance (random, probability))
        value = ! value;
}

// A ring position taken from any whole number, negative ones included.
int wrapped (int value, int ring) noexcept
{
    // In C++ the remainder of a negative number is negative or zero, so it is moved back into
    // 0..ring-1: -1 around six becomes 5.
    const int remainder = value % ring;
    return remainder < 0 ? remainder + ring : remainder;
}

void maybeChange (PresetData& sound, juce::Random& random, const RingChange& change) noexcept
{
    if (chance (random, change.probability))
    {
        // A draw from 0 to skips - 1, so the move is 1 to skips places.
        const int skip = random.nextInt (change.skips);
        sound.*change.field = wrapped (sound.*change.field + 1 + skip, change.ring);
    }
}

// One place up (true) or down (false), within 0..maximum.
int stepped (juce::Random& random, int value, int maximum) noexcept
{
    // Up or down at even odds, even at an end, where one direction is held in place by the clamp.
    const bool up = random.nextBool();
    return std::clamp (up ? value + 1 : value - 1, 0, maximum);
}

void maybeChange (PresetData& sound, juce::Random& random, const LadderChange& change) noexcept
{
    if (chance (random, change.probability))
        sound.*change.field = stepped (random, sound.*change.field, change.maximum);
}

template <typename Change, size_t size>
void maybeChangeAll (PresetData& sound, juce::Random& random, const std::array<Change, size>& changes) noexcept
{
    for (const auto& change : changes)
        maybeChange (sound, random, change);
}

// The order of these groups fixes which draws each field receives for a seed.
void changeDiscreteChoices (PresetData& sound, juce::Random& random) noexcept
{
    maybeChangeAll (sound, random, waveChanges);
    maybeChangeAll (sound, random, engineModeChanges);
    maybeChangeAll (sound, random, lfoShapeChanges);
    maybeChangeAll (sound, random, filterStageChanges);

    // Chosen by index, uniform over the list, replacing the value rather than stepping from it.
    if (chance (random, 0.24f))
        sound.osc2Coarse = altIntervals[(size_t) random.nextInt ((int) altIntervals.size())];

    // Likewise the unison voice count becomes 4, 6 or 8, whatever it was before.
    if (chance (random, 0.26f))
        sound.unisonVoices = unisonChoices[(size_t) random.nextInt ((int) unisonChoices.size())];
}

void boostLayers (PresetData& sound, juce::Random& random) noexcept
{
    for (const auto& boost : layerBoosts)
    {
        // Each layer is tested on its own, so none, some or all three may be raised in one call.
        if (chance (random, 0.2f))
        {
            const float amount = uniform (random, boost.low, boost.high);
            sound.*boost.field = clamp01 (sound.*boost.field + amount);
        }
    }
}

// A stage that is switched on but nearly silent gets a clearly audible amount.
void settleEnsembleAndDimension (PresetData& sound, juce::Random& random) noexcept
{
    // A stage switched off has its amount zeroed; one switched on but quieter than 0.2 gets a
    // fresh amount.
    if (! sound.ensemble)
    {
        sound.ensembleAmount = 0.0f;
    }
    else if (sound.ensembleAmount < 0.2f)
    {
        const float r = random.nextFloat();
        // 0.42 plus a shift from -0.1 to just under +0.1 gives 0.32 up to 0.52, inside the
        // 0.3..0.78 bounds.
        sound.ensembleAmount = clamp (0.42f + (0.2f * r - 0.1f), 0.3f, 0.78f);
    }

    if (! sound.dimension)
    {
        sound.dimensionAmount = 0.0f;
        // When off, the dimension mix is capped at 0.18 rather than zeroed.
        sound.dimensionMix = std::min (sound.dimensionMix, 0.18f);
    }
    else if (sound.dimensionAmount < 0.18f)
    {
        // Draws are taken only on this path, so how many this function uses depends on the stage's
        // state, and that moves every later draw.
        const float amountDraw = random.nextFloat();
        // The amount comes out from 0.3 up to 0.5 and the mix below from 0.22 up to 0.38.
        sound.dimensionAmount = clamp (0.4f + (0.2f * amountDraw - 0.1f), 0.28f, 0.76f);
        const float mixDraw = random.nextFloat();
        sound.dimensionMix = clamp (0.3f + (0.16f * mixDraw - 0.08f), 0.18f, 0.52f);
    }
}

void maybeShiftTypes (PresetData& sound, juce::Random& random) noexcept
{
    if (chance (random, 0.34f))
    {
        // aether is mapped to an exciter type index, stepped within 0..6 and mapped back, so when
        // this chance hits it replaces the value the core walk gave aether.
        const int exciterType = engine::getExciterTypeIndex (sound.aether);
        sound.aether = engine::getExciterTypeValue (stepped (random, exciterType, 6));
    }

    if (chance (random, 0.42f))
    {
        // The same for drift through its string mode index.
        const int stringMode = engine::getStringModeIndex (sound.drift);
        sound.drift = engine::getStringModeValue (stepped (random, stringMode, 6));
    }

    // Clamped into 0..6 first, so an out-of-range morphMode steps from the nearest end.
    if (chance (random, 0.4f))
        sound.morphMode = stepped (random, std::clamp (sound.morphMode, 0, 6), 6);
}

// No draws here: these values are recomputed from fields already set, the body fields included as
// they stand after the deep profile step.
void blendMacros (PresetData& sound) noexcept
{
    // The weights 0.62, 0.22 and 0.16 add to 1, so depth is a weighted mean of three values.
    sound.depth = clamp01 (0.62f * sound.depth + 0.22f * sound.quorinBodyResonance + 0.16f * sound.quorinBodyBloom);
    sound.air = clamp01 (0.72f * sound.air + 0.16f * sound.quorinBodyAir + 0.14f * sound.quorinBodyGlass);
    sound.warmth = clamp01 (0.68f * sound.warmth + 0.22f * sound.quorinBodyWood + 0.08f * (1.0f - sound.quorinBodyMetal));
    // These weights add to more than 1, so the sum can pass 1 before clamping: motion 0.9,
    // slowDriftAmount 0.12 and lfo1Depth 0.16 give 0.72 + 0.102 + 0.088 = 0.91.
    sound.motion = clamp01 (0.8f * sound.motion + 0.85f * sound.slowDriftAmount + 0.55f * sound.lfo1Depth);
    // Overwrites the walked chorusAmount: width 0.7 and chorusMix 0.3 give 0.098 + 0.324 + 0.24 =
    // 0.662.
    sound.chorusAmount = clamp01 (0.14f * sound.width + (1.08f * sound.chorusMix + 0.24f));
    // Likewise, space 0.7 and reverbMix 0.4 give 0.112 + 0.472 + 0.22 = 0.804.
    sound.reverbAmount = clamp01 (0.16f * sound.space + (1.18f * sound.reverbMix + 0.22f));
}
} // namespace

// The sound is taken by value, so the caller's preset is left unchanged; the counter only enters
// the new name.
PresetData evolveSound (PresetData sound, juce::Random& random, int counter)
{
    sound.name = "Evolved Quorin " + juce::String (counter);
    sound.category = "All Sounds";

    // The walks and changes follow in a fixed order; moving any one changes the draws that every
    // later step receives.
    walkAll (sound, random, coreWalks);
    maybeToggle (sound.sparkleGlowEnabled, random, 0.1f);
    walkAll (sound, random, sparkleGlowWalks);
    maybeChange (sound, random, delayTypeChange);
    walkAll (sound, random, reverbWalks);
    maybeChange (sound, random, reverbTypeChange);
    walkAll (sound, random, modulationWalks);
    changeDiscreteChoices (sound, random);
    boostLayers (sound, random);

    maybeToggle (sound.ensemble, random, 0.18f);
    maybeToggle (sound.dimension, random, 0.16f);
    maybeChange (sound, random, auraCharacterChange);

    // Both are switched on every time, whatever the source sound had.
    sound.chorus = true;
    sound.reverb = true;

    // Runs after the ensemble and dimension switches may have flipped, so a stage just switched on
    // and nearly silent is raised.
    settleEnsembleAndDimension (sound, random);
    maybeShiftTypes (sound, random);
    // Runs before blendMacros, which reads the body fields as they stand after this step.
    applyGeneratedQuorinDeepProfile (sound, random, true);
    blendMacros (sound);

    // Comes last, after every draw and blend.
    finalizeGeneratedOndrelisPreset (sound);
    return sound;
}

PresetData generateEvolvedSound (const PresetData& sound, juce::int64 seed, int counter)
{
    // A fresh generator for each call, seeded from the argument, so no other caller's draws enter
    // this sequence.
    juce::Random random (seed);
    return evolveSound (sound, random, counter);
}
} // namespace ondrelis
