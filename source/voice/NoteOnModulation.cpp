/*
 * Prepares the modulation a note receives when it starts. makeNoteOnSourceValues gathers the
 * source values at that moment: the global sources, the largest envelope levels of the other
 * active voices, velocity, key position and macros. sumNoteOnMatrixRoutes folds every route aimed
 * at a note-on target into one clamped sum per target. The remaining functions apply those sums to
 * the three envelopes, to the note's sound, to the voice's velocity amounts and to its unison
 * start phases. The performance mode picks a row of rules that caps release times and decides
 * whether unison phases spread.
 */
#include "voice/NoteOnModulation.h"

#include "voice/modulation/MatrixSourceFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ondrelis
{
namespace
{
// Infinity as a cap leaves std::min returning the modulated release unchanged.
constexpr float noReleaseCap = std::numeric_limits<float>::infinity();

// One row per performance mode 0..3; modes 0 and 1 use the infinite caps, so no release is
// shortened.
constexpr std::array<PerformanceVoiceRules, 4> performanceVoiceRules { {
    { 16, 0.00045f, true, noReleaseCap, noReleaseCap, noReleaseCap }, // Full
    { 12, 0.00045f, true, noReleaseCap, noReleaseCap, noReleaseCap }, // Optimal
    { 3, 0.0035f, false, 1.1f, 0.8f, 1.0f },                          // CPU Saver
    { 2, 0.0035f, false, 0.55f, 0.42f, 0.5f },                        // Ultra Saver
} };

// Matrix targets that act when a note starts.
enum NoteOnTarget
{
    ampAttackTarget = 54,
    ampDecayTarget = 55,
    ampSustainTarget = 56,
    ampReleaseTarget = 57,
    velocityToAmpTarget = 58,
    filterAttackTarget = 59,
    filterDecayTarget = 60,
    filterSustainTarget = 61,
    filterReleaseTarget = 62,
    // Target 63 is not a note-on target, so routes to it are ignored here.
    velocityToFilterTarget = 64,
    unisonPhaseWidthTarget = 145,
    glideTimeTarget = 146,
    voiceVariationTarget = 147,
    resonanceAttackTarget = 148,
    resonanceDecayTarget = 149,
    resonanceSustainTarget = 150,
    resonanceReleaseTarget = 151
};

// One envelope time moved by a route: t x 2^(1.35 m), kept within its limits.
float scaledTime (float time, float m, float lowest, float highest) noexcept
{
    // Each unit of m is 1.35 octaves: m = 1 multiplies the time by about 2.55, so an attack of 0.1
    // becomes 0.255.
    return std::clamp (time * std::pow (2.0f, 1.35f * m), lowest, highest);
}

float shiftedSustain (float sustain, float m) noexcept
{
    // Sustain shifts by at most plus or minus 0.35 and stays in 0..1.
    return std::clamp (sustain + 0.35f * m, 0.0f, 1.0f);
}

// A factor that runs linearly from `atZero` (G = 0) to `atOne` (G = 1).
float pluckFactor (float g, float atZero, float atOne) noexcept
{
    // jmap gives atZero + g (atOne - atZero): g = 0.5 between 0.24 and 0.06 gives 0.15.
    return juce::jmap (g, atZero, atOne);
}
} // namespace

const PerformanceVoiceRules& getPerformanceVoiceRules (int performanceMode) noexcept
{
    // The mode is limited to 0..3, so any value outside that range picks the first or last row.
    return performanceVoiceRules[static_cast<size_t> (juce::jlimit (0, 3, performanceMode))];
}

bool isNoteOnMatrixTarget (int target) noexcept
{
    // Targets 54..62, 64 and 145..151.
    return (target >= ampAttackTarget && target <= filterReleaseTarget) || target == velocityToFilterTarget
        || (target >= unisonPhaseWidthTarget && target <= resonanceReleaseTarget);
}

MatrixSourceValues makeNoteOnSourceValues (const std::array<float, 8>& globalSources,
                                           const OndrelisVoice* voices, int numVoices, int startingSlot,
                                           int note, float velocity, const MacroFrame& macros) noexcept
{
    MatrixSourceValues values {};

    setGlobalSourceValues (values, globalSources);

    // The envelopes of the voices already sounding; 0 when there are none.
    bool anyOtherVoice = false;
    std::array<float, 5> largest {};
    for (int slot = 0; slot < numVoices; ++slot)
    {
        const auto& voice = voices[slot];
        // The starting slot is skipped, so only other voices count. largest takes the first other
        // active voice's levels outright, then keeps the maximum of each envelope.
        if (slot == startingSlot || ! voice.active)
            continue;

        const std::array<float, 5> levels { voice.ampEnvLevel, voice.filterEnvLevel, voice.resonanceEnvLevel,
                                            voice.brightnessEnv, voice.bodySendEnv };
        for (size_t i = 0; i < largest.size(); ++i)
            largest[i] = anyOtherVoice ? std::max (largest[i], levels[i]) : levels[i];
        anyOtherVoice = true;
    }
    // Written to ampEnvSource and the four sources after it, in the order amp, filter, resonance,
    // brightness, body send.
    for (size_t i = 0; i < largest.size(); ++i)
        values[ampEnvSource + i] = largest[i];

    values[velocitySource] = std::clamp (velocity, 0.0f, 1.0f);
    // Key tracking is 0 at note 60 and reaches plus or minus 1 four octaves away: note 84 gives
    // 0.5, and note 0 is clamped from -1.25 to -1.
    values[keyTrackSource] = std::clamp (static_cast<float> (note - 60) / 48.0f, -1.0f, 1.0f);
    // Notes 0..127 map onto -1..1, so note 64 gives about 0.008.
    values[noteNumberSource] = std::clamp (static_cast<float> (note) / 127.0f * 2.0f - 1.0f, -1.0f, 1.0f);

    setMacroSourceValues (values, macros);

    return values;
}

NoteOnModulation sumNoteOnMatrixRoutes (const PresetData& sound, const MatrixSourceValues& sources) noexcept
{
    NoteOnModulation modulation;

    for (size_t route = 0; route < static_cast<size_t> (numMatrixRoutes); ++route)
    {
        const float amount = std::clamp (sound.matrixAmounts[route], -1.0f, 1.0f);
        const int source = sound.matrixSources[route];
        const int target = sound.matrixTargets[route];

        // A source index beyond the table has no value: the route stays off.
        if (std::abs (amount) <= 0.0001f || target <= 0 || source <= 0 || source >= numMatrixSources)
            continue;

        // sums is indexed directly by target number, so it must hold at least 152 entries to take
        // target 151.
        if (isNoteOnMatrixTarget (target))
            modulation.sums[static_cast<size_t> (target)] += sources[static_cast<size_t> (source)] * amount;
    }

    // Clamped after all routes are added, like the motion sums.
    for (auto& sum : modulation.sums)
        sum = std::clamp (sum, -1.0f, 1.0f);

    return modulation;
}

NoteEnvelopeSettings shapeNoteEnvelopes (const PresetData& sound, const NoteOnModulation& m,
                                         const PerformanceVoiceRules& rules) noexcept
{
    NoteEnvelopeSettings settings;

    auto& amp = settings.amplitude;
    // The sound's own times are the base. Each time is limited here, before the release caps and
    // the pluck shaping below.
    amp.attack = scaledTime (sound.attack, m (ampAttackTarget), 0.001f, 12.0f);
    amp.decay = scaledTime (sound.decay, m (ampDecayTarget), 0.001f, 24.0f);
    amp.sustain = shiftedSustain (sound.sustain, m (ampSustainTarget));
    amp.release = scaledTime (sound.release, m (ampReleaseTarget), 0.001f, 30.0f);

    auto& filter = settings.filter;
    filter.attack = scaledTime (sound.env2Attack, m (filterAttackTarget), 0.001f, 24.0f);
    filter.decay = scaledTime (sound.env2Decay, m (filterDecayTarget), 0.001f, 24.0f);
    filter.sustain = shiftedSustain (sound.env2Sustain, m (filterSustainTarget));
    filter.release = scaledTime (sound.env2Release, m (filterReleaseTarget), 0.001f, 30.0f);

    auto& resonance = settings.resonance;
    // The resonance envelope's times have higher minimums than those of the other two envelopes.
    resonance.attack = scaledTime (sound.env3Attack, m (resonanceAttackTarget), 0.02f, 24.0f);
    resonance.decay = scaledTime (sound.env3Decay, m (resonanceDecayTarget), 0.03f, 24.0f);
    resonance.sustain = shiftedSustain (sound.env3Sustain, m (resonanceSustainTarget));
    resonance.release = scaledTime (sound.env3Release, m (resonanceReleaseTarget), 0.08f, 30.0f);

    // The caps apply after modulation, so a route cannot lengthen a release beyond its mode's cap.
    amp.release = std::min (amp.release, rules.ampReleaseCap);
    filter.release = std::min (filter.release, rules.filterReleaseCap);
    resonance.release = std::min (resonance.release, rules.resonanceReleaseCap);

    // Every note is plucked: the brighter and less sustained the sound, the
    // shorter and lower its amplitude envelope.
    const float g = std::clamp (0.18f * sound.aether + 0.56f + 0.2f * (1.0f - sound.sustain) + 0.06f * sound.tone,
                                0.0f, 1.0f);
    // For inputs in 0..1, g is at least 0.56. Aether, sustain and tone at 0.5 give 0.09 + 0.56 +
    // 0.1 + 0.03 = 0.78, so the attack is scaled by 0.24 - 0.78 x 0.18, about 0.10.
    amp.attack = std::clamp (amp.attack * pluckFactor (g, 0.24f, 0.06f), 0.001f, 0.11f);
    amp.decay = std::clamp (amp.decay * pluckFactor (g, 0.58f, 0.28f), 0.05f, 1.15f);
    // Sustain gets no lower bound here because shiftedSustain already kept it at 0 or above; the
    // upper bound is 0.48.
    amp.sustain = std::min (amp.sustain * pluckFactor (g, 0.55f, 0.22f), 0.48f);
    amp.release = std::clamp (amp.release * pluckFactor (g, 0.6f, 0.3f), 0.06f, 1.65f);

    return settings;
}

void applyNoteOnModulationToSound (PresetData& noteSound, const NoteOnModulation& m) noexcept
{
    // Variation and phase width move by at most plus or minus 0.35 within 0..1, and glide by plus
    // or minus 0.18 within 0..0.4.
    noteSound.voiceVariation = std::clamp (noteSound.voiceVariation + 0.35f * m (voiceVariationTarget), 0.0f, 1.0f);
    noteSound.unisonPhaseWidth = std::clamp (noteSound.unisonPhaseWidth + 0.35f * m (unisonPhaseWidthTarget), 0.0f, 1.0f);
    noteSound.glideTime = std::clamp (noteSound.glideTime + 0.18f * m (glideTimeTarget), 0.0f, 0.4f);
}

void applyNoteOnVelocityAmounts (OndrelisVoice& voice, const PresetData& sound, const NoteOnModulation& m) noexcept
{
    // Both amounts start from the sound's values and move by at most plus or minus 0.35 within
    // 0..1.
    voice.velocityToAmp = std::clamp (sound.velocityToAmp + 0.35f * m (velocityToAmpTarget), 0.0f, 1.0f);
    voice.velocityToFilter = std::clamp (sound.velocityToFilter + 0.35f * m (velocityToFilterTarget), 0.0f, 1.0f);
}

void setUnisonStartPhases (OndrelisVoice& voice, const PresetData& noteSound, const PerformanceVoiceRules& rules) noexcept
{
    // With random phases enabled the phases are left as they are.
    if (noteSound.unisonRandomPhaseEnabled)
        return;

    // The copies spread evenly over width x 2 pi, centred on 0: three copies at width 1 start at
    // -pi, 0 and +pi, and oscillator 2 takes 1.37 times each phase.
    if (rules.spreadsUnisonPhases && noteSound.unisonVoices >= 2)
    {
        const int copies = std::min (noteSound.unisonVoices, OndrelisVoice::numUnisonSlots);
        const double width = static_cast<double> (noteSound.unisonPhaseWidth);

        for (int j = 0; j < copies; ++j)
        {
            const auto index = static_cast<size_t> (j);
            voice.osc1Phases[index] = (static_cast<double> (j) / static_cast<double> (copies - 1) - 0.5)
                                      * juce::MathConstants<double>::twoPi * width;
            voice.osc2Phases[index] = 1.37 * voice.osc1Phases[index];
        }
        return;
    }

    // Otherwise only the first copy's phases are set to 0, and the other copies keep their values.
    voice.osc1Phases[0] = 0.0;
    voice.osc2Phases[0] = 0.0;
}
} // namespace ondrelis
