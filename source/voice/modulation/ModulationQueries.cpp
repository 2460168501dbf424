/*
 * Answers, for one parameter identifier, how strongly the modulation matrix is moving it right
 * now. Global sources come from the published matrix-source snapshot, per-voice sources from the
 * envelope telemetry folded into one summary, macro sources from the live macro parameters, and
 * route settings from the stored route pointers. Each route whose target identifier matches adds
 * amount x source x the target's visual scale. The LED query adds the cutoff's built-in motion on
 * top of that sum, and both queries clamp their result to ±0.85.
 */
#include "processor/PluginProcessor.h"
#include "processor/PerformanceMode.h"
#include "voice/modulation/MatrixTables.h"
#include "voice/modulation/ModulationSourceSteps.h"

#include <cmath>

// How far the matrix moves each knob, for the rings and indicators the editor
// draws. Computed on the message thread from the published telemetry and the
// parameters; the engine itself is not consulted.

namespace
{
using ondrelis::EnvelopeTelemetrySnapshot;
using ondrelis::MatrixSourceSnapshot;

// The largest magnitude either query returns; several strong routes saturate here.
constexpr float ringLimit = 0.85f;
// A route whose clamped amount is at most this in magnitude adds nothing, and its source is not
// looked up.
constexpr float amountThreshold = 0.0005f;

// Targets the saver modes leave unmodulated: the effect settings, except the
// reverb's four controls, which still move.
constexpr int firstEffectTarget = 97;
constexpr int lastEffectTarget = 126;
constexpr int firstReverbTarget = 115;
constexpr int lastReverbTarget = 118;

// The per-voice sources as the editor sees them: the largest of each over the
// sounding voices.
struct VoiceSourceSummary
{
    bool anyActive = false;
    float ampEnv = 0.0f;
    float filterEnv = 0.0f;
    float resonanceEnv = 0.0f;
    float brightnessEnv = 0.0f;
    float bodySendEnv = 0.0f;
    float velocity = 0.0f;
    float keyTrack = 0.0f;   // value of largest magnitude
    float noteNumber = 0.0f; // value of largest magnitude
    float slowMotion = 0.0f; // value of largest magnitude, the global source included
};

// A tie keeps the existing value, so the earliest voice wins among equal magnitudes.
void keepLargerMagnitude (float& kept, float offered) noexcept
{
    if (std::abs (offered) > std::abs (kept))
        kept = offered;
}

// Every field starts at 0, so with no sounding voice all of them stay 0 except slowMotion, which
// still takes the global value. Example: voices on notes 72 and 36 give key track 0.25 and -0.5,
// and -0.5 is kept. Note 127 gives note number 1, and note 0 gives -1.
VoiceSourceSummary summariseVoices (const EnvelopeTelemetrySnapshot& snapshot, float globalSlowMotion) noexcept
{
    VoiceSourceSummary summary;

    for (const auto& voice : snapshot.voices)
    {
        if (! voice.active)
            continue;

        summary.anyActive = true;
        summary.ampEnv = std::max (summary.ampEnv, voice.ampEnv);
        summary.filterEnv = std::max (summary.filterEnv, voice.filterEnv);
        summary.resonanceEnv = std::max (summary.resonanceEnv, voice.resonanceEnv);
        summary.brightnessEnv = std::max (summary.brightnessEnv, voice.brightnessEnv);
        summary.bodySendEnv = std::max (summary.bodySendEnv, voice.bodySendEnv);
        summary.velocity = std::max (summary.velocity, voice.velocity);
        keepLargerMagnitude (summary.keyTrack, juce::jlimit (-1.0f, 1.0f, static_cast<float> (voice.note - 60) / 48.0f));
        keepLargerMagnitude (summary.noteNumber,
                             juce::jlimit (-1.0f, 1.0f, static_cast<float> (voice.note) / 127.0f * 2.0f - 1.0f));
        keepLargerMagnitude (summary.slowMotion, voice.drift);
    }

    keepLargerMagnitude (summary.slowMotion, globalSlowMotion);
    return summary;
}

// Sources 17..27: the macro knobs, read as -1..1.
constexpr std::array<const char*, 11> macroSourceParameterIds {
    "aether", "drift", "tone", "motion", "depth", "width", "space", "air", "warmth", "sparkleAmount", "glowAmount"
};
using ondrelis::firstMacroSource;
using ondrelis::lastMatrixSource;

// Slots of the snapshot's value array: 0..5 hold LFO 1..3 and RND 1..3, 6 holds Resonance Drift
// and 7 holds Slow Motion.
constexpr int slowMotionSlot = 7;
constexpr int resonanceDriftSlot = 6;

// Example: target 100 is skipped, 116 still moves, and 127 lies outside the effect range and
// moves.
bool saverModeSkipsTarget (int target) noexcept
{
    return target >= firstEffectTarget && target <= lastEffectTarget
           && ! (target >= firstReverbTarget && target <= lastReverbTarget);
}
} // namespace

// Sums every route whose target's identifier equals parameterId. Example: one route with amount
// 0.5 from a source at 1 into "cutoff" gives 0.5 x 1 x 0.32 = 0.16.
float OndrelisQuorinXAudioProcessor::getMatrixModulationAmountForParameter (const juce::String& parameterId) const
{
    if (parameterId.isEmpty() || parameterState.getParameter (parameterId) == nullptr)
        return 0.0f;

    const auto sources = getMatrixSourceSnapshot();
    // The global slow-motion value joins the per-voice drifts, so source 16 reads whichever of
    // them has the larger magnitude.
    const auto voiceSources = summariseVoices (getEnvelopeTelemetrySnapshot(), sources.values[slowMotionSlot]);
    const bool saverMode = telemetry.publishedPerformanceMode.load (std::memory_order_relaxed) > ondrelis::performanceModeOptimal;

    const auto sourceValue = [&] (int source) -> float
    {
        // Values above 27 read as 27, the last macro. Sources below 1 are filtered out before this
        // is called.
        source = std::min (source, lastMatrixSource);

        if (source <= 6)
            return sources.values[static_cast<size_t> (source - 1)];

        if (source >= firstMacroSource)
        {
            const auto* value = parameterState.getRawParameterValue (macroSourceParameterIds[static_cast<size_t> (source - firstMacroSource)]);
            // A missing macro parameter reads as -1, the same value as a knob at 0.
            return value != nullptr ? 2.0f * value->load (std::memory_order_relaxed) - 1.0f : -1.0f;
        }

        if (source == 15)
            return sources.values[resonanceDriftSlot];
        if (source == 16)
            return voiceSources.slowMotion;

        // Envelope, velocity and key sources exist only while a voice sounds.
        if (! voiceSources.anyActive)
            return 0.0f;

        // Reached only for sources 7..14; 14 falls to the default, note number.
        switch (source)
        {
            case 7:  return voiceSources.ampEnv;
            case 8:  return voiceSources.filterEnv;
            case 9:  return voiceSources.resonanceEnv;
            case 10: return voiceSources.brightnessEnv;
            case 11: return voiceSources.bodySendEnv;
            case 12: return voiceSources.velocity;
            case 13: return voiceSources.keyTrack;
            default: return voiceSources.noteNumber;
        }
    };

    const auto& targets = ondrelis::getMatrixTargetDefinitionTable();
    float sum = 0.0f;

    for (const auto& route : parameterValues.routes)
    {
        if (route.source == nullptr || route.target == nullptr || route.amount == nullptr)
            continue;

        // Choice parameters are stored as floats, so they are rounded to the nearest index. Target
        // 0 ("Off") and below skip the route, and values past the table read the last target.
        int target = juce::roundToInt (route.target->load (std::memory_order_relaxed));
        if (target < 1)
            continue;
        target = std::min (target, ondrelis::numMatrixTargets - 1);

        if (parameterId != targets[static_cast<size_t> (target)].parameterId)
            continue;
        if (saverMode && saverModeSkipsTarget (target))
            continue;

        const int source = juce::roundToInt (route.source->load (std::memory_order_relaxed));
        if (source < 1)
            continue;

        const float amount = juce::jlimit (-1.0f, 1.0f, route.amount->load (std::memory_order_relaxed));
        if (std::abs (amount) <= amountThreshold)
            continue;

        sum += amount * sourceValue (source) * ondrelis::getMatrixTargetVisualScale (target);
    }

    return juce::jlimit (-ringLimit, ringLimit, sum);
}

// Gives the matrix sum plus, for "cutoff" only, the filter envelope and LFO 3 contributions,
// clamped again to ±0.85.
float OndrelisQuorinXAudioProcessor::getModulationLedAmountForParameter (const juce::String& parameterId) const
{
    if (parameterState.getParameter (parameterId) == nullptr)
        return 0.0f;

    float extra = 0.0f;

    // The cutoff also moves without any route: the filter envelope and LFO 3's
    // built-in motion.
    if (parameterId == "cutoff")
    {
        float envelope = 0.0f;
        for (const auto& voice : getEnvelopeTelemetrySnapshot().voices)
            if (voice.active)
                envelope = std::max (envelope, voice.filterEnv);

        // The snapshot's third phase, LFO 3, held in turns 0..1 and turned into radians for the
        // shape function.
        const float phase = juce::jlimit (0.0f, 1.0f, getLfoPhaseSnapshot().phases[2]);
        const int shape = juce::roundToInt (getFloatParameter ("lfo3Shape", 0.0f));
        const float wave = juce::jlimit (-1.0f, 1.0f,
                                         ondrelis::lfoWaveByShape (juce::MathConstants<double>::twoPi * static_cast<double> (phase), shape));

        const auto unitParameter = [this] (const char* id) { return juce::jlimit (0.0f, 1.0f, getFloatParameter (id, 0.0f)); };

        // Example: a voice with filter envelope 1 and filterEnvAmount 0.5 adds 0.24 x 1 x 0.5 =
        // 0.12. The LFO part reaches at most ±0.1, since each of its factors stays within ±1.
        extra = 0.24f * envelope * unitParameter ("filterEnvAmount")
                + 0.1f * wave * unitParameter ("lfo3Depth") * unitParameter ("internalMotion1");
    }

    return juce::jlimit (-ringLimit, ringLimit, getMatrixModulationAmountForParameter (parameterId) + extra);
}
