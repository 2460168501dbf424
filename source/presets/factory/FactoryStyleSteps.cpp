/*
 * Turns identity row k of the factory tables into a preset's style, in three calls that each read
 * row k of professionalIdentities102 along with the style coordinates a and b. applyIdentityStep
 * replaces the resonator types, the filter settings and the second oscillator's tuning, then runs
 * identityFields. applyEffectProfile clamps the row's effect profile to one of six, sets the four
 * effect switches and runs that profile's formulas. applyMotionStep runs motionFields and picks
 * the LFO shapes from the row's motion selector. Every step writes straight into the PresetData it
 * is given, so a later assignment to the same field replaces an earlier one.
 */
#include "presets/factory/FactoryStyleSteps.h"

#include "presets/factory/FactoryBankTables.h"
#include "engine/ProfileSelectors.h"

#include <array>

namespace ondrelis::factory
{
namespace
{
using namespace formula;
using P = PresetData;

// Applied in this order; the weighted entries blend the material profile's
// value with the style coordinate.
const std::array<FieldFormula, 29> identityFields { {
    set (&P::oscMix, 0.34f, 0.34f, byA),
    set (&P::quorinExciterContact, 0.2f, 0.7f, byB),
    weightedCurrent (&P::quorinExciterHardness, 0.58f, 0.58f, byA),
    weightedCurrent (&P::quorinExciterClick, 0.54f, 0.38f, byB),
    weightedCurrent (&P::quorinExciterFriction, 0.58f, 0.38f, byOneMinusA),
    set (&P::quorinExciterTone, 0.22f, 0.68f, byB),
    set (&P::quorinExciterEnergy, 0.38f, 0.52f, byA),
    set (&P::quorinExciterVelocity, 0.42f, 0.5f, byB),
    set (&P::quorinExciterHumanize, 0.025f, 0.18f, byA),
    set (&P::quorinExciterMass, 0.18f, 0.66f, byOneMinusB),
    set (&P::quorinExciterBodySend, 0.34f, 0.52f, byA),
    set (&P::quorinBodySize, 0.26f, 0.64f, byB),
    set (&P::quorinBodyThickness, 0.2f, 0.62f, byA),
    weightedCurrent (&P::quorinBodyDensity, 0.62f, 0.48f, byB),
    set (&P::quorinBodyVariant, 0.0f, 1.0f, byA),
    set (&P::quorinBodyResonance, 0.36f, 0.52f, byA),
    set (&P::quorinBodyDecay, 0.28f, 0.62f, byB),
    set (&P::quorinBodySpread, 0.2f, 0.7f, byA),
    set (&P::quorinBodyModalQ, 0.3f, 0.62f, byB),
    set (&P::quorinStringDamping, 0.18f, 0.68f, byOneMinusA),
    set (&P::quorinStringStiffness, 0.16f, 0.76f, byB),
    set (&P::quorinStringSympathetic, 0.14f, 0.7f, byA),
    set (&P::quorinStringBodySend, 0.32f, 0.56f, byB),
    set (&P::quorinStringDual, 0.08f, 0.62f, byA),
    set (&P::quorinStringHarmonic, 0.18f, 0.66f, byB),
    set (&P::quorinStringOvertone, 0.16f, 0.72f, byA),
    set (&P::filterKeyTrack, 0.12f, 0.48f, byB),
    set (&P::resonance, 0.05f, 0.34f, byA),
    set (&P::filterEnvAmount, 0.06f, 0.34f, byA),
} };

// What an effect profile does to one effect's on/off flag; keep leaves whatever the sound already
// holds, such as the chorus flag the material bank set.
enum class Switch
{
    keep,
    on,
    off,
    // On for even k and off for odd k: row 4 turns the effect on, row 7 turns it off.
    onWhenEvenRow
};

// One row of effectProfiles: a switch for each of chorus, ensemble, dimension and delay, then the
// field formulas the profile runs after the switches.
struct EffectProfile
{
    Switch chorus;
    Switch ensemble;
    Switch dimension;
    Switch delay;
    std::array<FieldFormula, 5> fields;
};

// Indexed by the clamped effectProfile of an identity row; applyEffectProfile gives profiles 4 and
// 5 extra handling beyond these entries.
const std::array<EffectProfile, 6> effectProfiles { {
    // 0 chorus only
    { Switch::on, Switch::off, Switch::off, Switch::off,
      { { set (&P::width, 0.24f, 0.28f, byB), set (&P::chorusMix, 0.035f, 0.055f, byA) } } },
    // 1 ensemble
    { Switch::keep, Switch::on, Switch::off, Switch::keep,
      { { set (&P::width, 0.46f, 0.38f, byB), set (&P::ensembleAmount, 0.24f, 0.26f, byA),
          set (&P::ensembleMix, 0.1f, 0.11f, byB) } } },
    // 2 dimension
    { Switch::keep, Switch::keep, Switch::on, Switch::keep,
      { { set (&P::width, 0.58f, 0.34f, byA), set (&P::dimensionAmount, 0.26f, 0.34f, byB),
          set (&P::dimensionMix, 0.09f, 0.13f, byA) } } },
    // 3 dry and narrow
    { Switch::off, Switch::off, Switch::off, Switch::off,
      { { set (&P::width, 0.18f, 0.24f, byA), atMost (&P::reverbMix, 0.09f) } } },
    // 4 chorus and delay (the delay type follows the row)
    { Switch::on, Switch::keep, Switch::keep, Switch::on,
      { { set (&P::width, 0.48f, 0.42f, byB), set (&P::chorusMix, 0.06f, 0.08f, byA),
          set (&P::delayTime, 0.14f, 0.3f, byB), set (&P::delayFeedback, 0.12f, 0.2f, byA),
          set (&P::delayMix, 0.05f, 0.08f, byB) } } },
    // 5 wide: ensemble, dimension, and a delay on even rows only
    { Switch::keep, Switch::on, Switch::on, Switch::onWhenEvenRow,
      { { set (&P::width, 0.62f, 0.34f, byA), set (&P::ensembleMix, 0.1f, 0.1f, byB),
          set (&P::dimensionMix, 0.08f, 0.1f, byA) } } },
} };

// Writes the switch's result into one effect flag of the sound; k is read only for onWhenEvenRow.
void applySwitch (bool& flag, Switch state, int k) noexcept
{
    switch (state)
    {
        case Switch::keep:          break;
        case Switch::on:            flag = true; break;
        case Switch::off:           flag = false; break;
        // For a negative odd k, k % 2 is -1, so the flag is still false.
        case Switch::onWhenEvenRow: flag = k % 2 == 0; break;
    }
}

// Motion amounts run by applyMotionStep; lfo2Depth and the LFO shapes are not among them, because
// the step sets those from the row's motion selector.
const std::array<FieldFormula, 12> motionFields { {
    set (&P::internalMotion1, 0.05f, 0.28f, byA),
    set (&P::internalMotion2, 0.04f, 0.24f, byB),
    set (&P::internalMotion3, 0.03f, 0.22f, byOneMinusA),
    set (&P::slowDriftAmount, 0.018f, 0.16f, byA),
    set (&P::motion, 0.14f, 0.62f, byB),
    set (&P::voiceVariation, 0.025f, 0.12f, byB),
    set (&P::lfo1Rate, 0.025f, 0.24f, byA),
    set (&P::lfo1Depth, 0.018f, 0.095f, byB),
    set (&P::lfo2Rate, 0.018f, 0.16f, byB),
    set (&P::rnd1Depth, 0.018f, 0.06f, byA),
    set (&P::rnd2Depth, 0.014f, 0.05f, byB),
    set (&P::rnd3Depth, 0.01f, 0.04f, byOneMinusA),
} };
} // namespace

void applyIdentityStep (PresetData& sound, int k, StyleCoordinates style)
{
    // k must index a row of both professionalIdentities102 and consonantIntervals; it is only cast
    // to size_t here, not range-checked.
    const auto& identity = professionalIdentities102[(size_t) k];

    // Replaces the exciter, string and body types the material profile set with the row's own,
    // converted to parameter values through the engine's selectors.
    sound.aether = engine::getExciterTypeValue (identity.exciterType);
    sound.drift = engine::getStringModeValue (identity.stringMode);
    sound.filterBypass = false;
    sound.softClipEnabled = true;
    sound.filterModel = identity.filterModel;
    sound.filterSlope = identity.filterSlope;
    sound.morphMode = identity.bodyType;
    sound.filterMode = 0;
    sound.osc2Coarse = consonantIntervals[(size_t) k];
    sound.infinite = false;
    sound.breathe = false;

    // Cycles the second oscillator's fine tune by row: k = 0 or 3 gives -0.11, k = 1 or 4 gives 0,
    // and k = 2 or 5 gives 0.11.
    constexpr std::array<float, 3> fineDetune { -0.11f, 0.0f, 0.11f };
    sound.osc2Fine = fineDetune[(size_t) (k % 3)];

    // Runs after the fixed assignments above and before cutoff and drive, which this table does
    // not set.
    applyFieldFormulas (sound, identityFields, style);

    const float b = style.b;
    // Cutoff grows with the square of b, so low b stays dark: b = 0.5 gives 720 + 12600 × 0.25 =
    // 3870 and b = 1 gives 13320; the 15000 cap only takes effect for b above about 1.06.
    sound.cutoff = std::min (720.0f + 12600.0f * (b * b), 15000.0f);
    // Drive steps by row through four levels: k % 4 = 0, 1, 2, 3 gives 0.06, 0.135, 0.21, 0.285.
    sound.filterDrive = 0.06f + 0.075f * static_cast<float> (k % 4);
}

void applyEffectProfile (PresetData& sound, int k, StyleCoordinates style)
{
    // Clamped to 0..5 so that any table value picks a profile: -1 uses profile 0 and 7 uses
    // profile 5.
    const int profileIndex = juce::jlimit (0, 5, professionalIdentities102[(size_t) k].effectProfile);
    const auto& profile = effectProfiles[(size_t) profileIndex];

    // The switches come first; keep leaves the flag that the material profile set.
    applySwitch (sound.chorus, profile.chorus, k);
    applySwitch (sound.ensemble, profile.ensemble, k);
    applySwitch (sound.dimension, profile.dimension, k);
    applySwitch (sound.delayEnabled, profile.delay, k);

    // Only profile 4 chooses the delay type, cycling through 1, 2 and 3 by row: k = 5 gives 3.
    if (profileIndex == 4)
        sound.delayType = k % 3 + 1;

    applyFieldFormulas (sound, profile.fields, style);

    // Set after the field formulas, so this is the final delayMix. On even rows it is 0.06 + 0.07
    // × b, and b = 0.5 gives 0.095. On odd rows it is 0, where onWhenEvenRow has also turned the
    // delay off.
    if (profileIndex == 5)
        sound.delayMix = k % 2 == 0 ? 0.06f + 0.07f * style.b : 0.0f;
}

void applyMotionStep (PresetData& sound, int k, StyleCoordinates style)
{
    const int selector = professionalIdentities102[(size_t) k].motionSelector;
    // Selectors above 2 turn on the second LFO: selector 3 gives lfo1 shape 3 and lfo2 shape 0,
    // while selector 2 leaves lfo2 off with a depth of 0.
    const bool secondLfo = selector > 2;

    // The shapes and LFO2 settings below are not in motionFields, so running the table first does
    // not change them.
    applyFieldFormulas (sound, motionFields, style);

    sound.lfo1Shape = selector % 4;
    sound.lfo2Enabled = secondLfo;
    sound.lfo2Shape = (selector + 1) % 4;
    // The depth follows a only while the LFO is on: a = 0.5 gives 0.012 + 0.03 = 0.042.
    sound.lfo2Depth = secondLfo ? 0.012f + 0.06f * style.a : 0.0f;
}
} // namespace ondrelis::factory
