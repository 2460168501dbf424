/*
 * Advances one voice's per-sample control state and publishes its matrix sources.
 * advanceVoiceControls applies pitch bend to the glided frequency, steps the slow drift and the
 * two walks, moves the brightness and body-send envelopes, and ticks the three ADSRs. It then asks
 * hasFadedOut whether the voice may end before its sample is computed; in that case it returns
 * false and skips the remaining updates. The walks all draw from the voice's own noise state, so
 * their call order fixes each note's sequence.
 */
#include "voice/VoicePath.h"

#include "presets/PresetData.h"
#include "voice/modulation/DeterministicRandom.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
size_t channelIndex (const OndrelisVoice& voice) noexcept
{
    // Channels outside 1..16 fall to the nearest end, which keeps the bend and pressure table
    // index in range.
    return static_cast<size_t> (std::min (std::max (voice.channel - 1, 0), 15));
}

// A random walk toward targets drawn from the voice's generator once reached.
void stepWalk (float& value, float& target, std::uint32_t& noiseState, float arrival, float rate) noexcept
{
    if (std::abs (target - value) < arrival)
        target = nextUniform (noiseState);
    // Each call covers a fixed fraction of the remaining gap, so the approach slows near the
    // target.
    value += (target - value) * rate;
}

// The early end of a voice that has faded: before its sample is computed.
bool hasFadedOut (const OndrelisVoice& voice, const VoiceEndRules& rules) noexcept
{
    const float level = voice.amplitude;
    const bool envelopesIdle = ! voice.ampEnvelope.isActive() && ! voice.filterEnvelope.isActive();
    // With both envelopes idle only the output level decides, whether or not the note was
    // released.
    if (envelopesIdle && level < rules.outputThreshold)
        return true;

    if (! voice.released || voice.gate)
        return false;

    if (level < rules.outputThreshold && voice.ampEnvLevel < rules.envelopeThreshold)
    {
        const bool filterQuiet = voice.filterEnvLevel < std::max (0.00035f, rules.envelopeThreshold);
        // A releaseLimit below zero turns the time limit off, leaving the filter level to decide.
        const bool releasedLongEnough = rules.releaseLimit >= 0.0 && voice.releaseAge > rules.releaseLimit;
        if (filterQuiet || releasedLongEnough)
            return true;
    }

    // busyOptimal ends quiet released notes 0.12 s after release, without waiting for the
    // thresholds above.
    return rules.busyOptimal && voice.releaseAge > 0.12 && voice.ampEnvLevel < 0.03f && level < 0.026f;
}
} // namespace

bool advanceVoiceControls (OndrelisVoice& voice, const VoicePathContext& context, const MidiControllerState& midi,
                           float& globalSlowMotion) noexcept
{
    const auto& frame = context.frame;
    const auto& sound = context.sound;
    const auto c = channelIndex (voice);

    voice.frequency = voice.glideFrequency * context.bendFactors[c];

    // The walk rate grows with the drift amount clamped to 0..1: 0.00004 with none, 0.0002 at 0.5,
    // 0.00036 at full.
    if (frame.gates.walksRunning)
        stepWalk (voice.slowMotion, voice.slowMotionTarget, voice.noiseState, 0.015f,
                  0.00032f * std::min (std::max (sound.slowDriftAmount, 0.0f), 1.0f) + 0.00004f);
    if (sound.slowDriftAmount >= 0.0f)
    {
        const float v = voice.slowMotion * std::min (sound.slowDriftAmount, 1.0f);
        // Keeps the value of largest magnitude, sign included, over the voices that call this; a
        // negative drift amount leaves the voice out.
        if (std::abs (v) > std::abs (globalSlowMotion))
            globalSlowMotion = v;
    }

    if (voice.gate)
    {
        voice.brightnessEnv += (1.0f - voice.brightnessEnv) * frame.brightnessRise;
        voice.bodySendEnv += (1.0f - voice.bodySendEnv) * frame.bodySendRise;
    }
    else
    {
        voice.brightnessEnv -= voice.brightnessEnv * frame.brightnessFall;
        voice.bodySendEnv -= voice.bodySendEnv * frame.bodySendFall;
    }

    // The envelopes tick before the fade test, so it judges this sample's levels.
    voice.ampEnvLevel = voice.ampEnvelope.getNextSample();
    voice.filterEnvLevel = voice.filterEnvelope.getNextSample();
    voice.resonanceEnvLevel = voice.resonanceEnvelope.getNextSample();

    if (hasFadedOut (voice, frame.endRules))
        return false;

    // Rises at twice the rate it falls.
    const float follow = voice.resonanceFollower <= voice.resonanceEnvLevel ? 0.0036f : 0.0018f;
    voice.resonanceFollower += (voice.resonanceEnvLevel - voice.resonanceFollower) * follow;

    stepWalk (voice.walkA, voice.walkTargetA, voice.noiseState, 0.02f, frame.walkRate);
    stepWalk (voice.walkB, voice.walkTargetB, voice.noiseState, 0.02f, frame.walkRate);

    const auto key = static_cast<size_t> (std::min (std::max (voice.note, 0), 127));
    const float pressureTarget = std::max (midi.polyPressure[c][key], midi.smoothedChannelPressure[c]);
    voice.pressure += (pressureTarget - voice.pressure) * frame.controllerSlow;
    return true;
}

void setVoiceSourceValues (MatrixSourceValues& sources, const OndrelisVoice& voice, const PresetData& sound) noexcept
{
    const auto note = static_cast<float> (voice.note);
    // Only these sources are written; the others keep whatever the caller put there.
    sources[7] = voice.ampEnvLevel;
    sources[8] = voice.filterEnvLevel;
    sources[9] = resonanceFollowerLevel (voice);
    sources[10] = voice.brightnessEnv;
    sources[11] = voice.bodySendEnv;
    sources[12] = voice.velocity;
    // Note 60 gives 0 and note 108 gives 1, clamped to -1..1; the next source spans the whole
    // range, with note 0 at -1 and note 127 at 1.
    sources[13] = std::min (std::max ((note - 60.0f) / 48.0f, -1.0f), 1.0f);
    sources[14] = std::min (std::max (note / 127.0f * 2.0f - 1.0f, -1.0f), 1.0f);
    sources[16] = voice.slowMotion * std::min (std::max (sound.slowDriftAmount, 0.0f), 1.0f);
}
} // namespace ondrelis
