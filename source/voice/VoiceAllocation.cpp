/*
 * Starts a note on a voice slot and sets the slot's oscillator increments. A note-on frees faded
 * slots, picks a slot (dropping the note if there is none) and sums the note-on modulation routes.
 * It then writes the envelope bases, starts the voice from a modulated copy of the sound, and
 * applies velocity amounts, steal carry, unison phases and per-copy increments, in that order.
 */
#include "processor/PluginProcessor.h"
#include "voice/NoteOnModulation.h"
#include "voice/VoiceSlotChoice.h"

#include <cmath>

void OndrelisQuorinXAudioProcessor::startOndrelisVoice (int note, int channel, float velocity) noexcept
{
    const auto& rules = ondrelis::getPerformanceVoiceRules (activePerformanceMode);

    // Faded slots are freed first, so the slot choice can reuse them instead of stealing a
    // sounding note.
    ondrelis::freeFadedVoices (voices.data(), numVoiceSlots, rules.freeThreshold);
    const auto choice = ondrelis::chooseVoiceSlot (voices.data(), numVoiceSlots, rules.voiceLimit);
    if (choice.slot < 0)
        return;

    auto& voice = voices[static_cast<size_t> (choice.slot)];
    // Taken before the slot is started for the new note, while dcOutput still holds the stolen
    // note's last output.
    const float carry = choice.stolen ? voice.dcOutput : 0.0f;

    const auto sources = ondrelis::makeNoteOnSourceValues (modulationSourceValues, voices.data(), numVoiceSlots,
                                                           choice.slot, note, velocity, buildMacroFrame());
    const auto m = ondrelis::sumNoteOnMatrixRoutes (currentSound, sources);

    const auto envelopes = ondrelis::shapeNoteEnvelopes (currentSound, m, rules);
    // The bases must be in place before start, which derives each envelope's parameters from them.
    voice.ampEnvelope.base = envelopes.amplitude;
    voice.filterEnvelope.base = envelopes.filter;
    voice.resonanceEnvelope.base = envelopes.resonance;

    // A copy, so note-on modulation changes only this note's sound and never currentSound.
    auto noteSound = currentSound;
    ondrelis::applyNoteOnModulationToSound (noteSound, m);

    voice.start (note, channel, velocity, currentSampleRate, voiceRandom, noteSound);

    ondrelis::applyNoteOnVelocityAmounts (voice, currentSound, m);
    voice.glideTime = noteSound.glideTime;

    if (choice.stolen)
        voice.stealCarry = juce::jlimit (-0.08f, 0.08f, carry);

    voice.pulseWidth = currentSound.pulseWidth;
    voice.cutoff = currentSound.cutoff;
    voice.resonance = currentSound.resonance;

    ondrelis::setUnisonStartPhases (voice, noteSound, rules);
    updateVoicePhaseDelta (voice);
}

void OndrelisQuorinXAudioProcessor::updateVoicePhaseDelta (OndrelisVoice& voice) noexcept
{
    const auto& sound = currentSound;
    // A positive effectiveUnisonCount overrides the sound's count, and copies then holds it to
    // 1..16.
    const int requested = effectiveUnisonCount > 0 ? effectiveUnisonCount : sound.unisonVoices;
    const int copies = juce::jlimit (1, OndrelisVoice::numUnisonSlots, requested);

    // Pitch offsets in semitones; the second oscillator keeps its interval to the first.
    const float pitch = static_cast<float> (sound.osc1Coarse) + sound.osc1Fine / 100.0f + voice.detuneCents / 100.0f;
    // Only osc1Coarse is taken away, so osc1 +7 with osc2 +12 and 10 cents gives an interval of
    // 5.1 semitones.
    const float interval = static_cast<float> (sound.osc2Coarse) + sound.osc2Fine / 100.0f
                           - static_cast<float> (sound.osc1Coarse);
    const double ratio2 = std::pow (2.0, static_cast<double> (interval) / 12.0);
    const double radiansPerHertz = juce::MathConstants<double>::twoPi * voice.frequency;

    auto incrementFor = [&] (float semitones)
    {
        // 2π·f·2^(s/12)/sampleRate; at 440 Hz, 48 kHz and 0 semitones that is about 0.0576 radians
        // per sample.
        return radiansPerHertz * std::pow (2.0, static_cast<double> (semitones) / 12.0) / currentSampleRate;
    };

    if (requested < 2)
    {
        voice.osc1Increments[0] = incrementFor (pitch);
        voice.osc2Increments[0] = voice.osc1Increments[0] * ratio2;
    }
    else
    {
        // The spread is in cents, shared evenly from -spread to +spread.
        for (int j = 0; j < copies; ++j)
        {
            const auto index = static_cast<size_t> (j);
            // Copy j sits between -1 and +1 times the spread, so three copies with spread 20 get
            // -0.2, 0 and +0.2 semitones.
            const float offset = (static_cast<float> (j) / static_cast<float> (copies - 1) * 2.0f - 1.0f)
                                 * sound.unisonSpread / 100.0f;
            voice.osc1Increments[index] = incrementFor (offset + pitch);
            voice.osc2Increments[index] = voice.osc1Increments[index] * ratio2;
        }
    }

    // Slots beyond copies get zero increments, so their phases stand still.
    for (int j = copies; j < OndrelisVoice::numUnisonSlots; ++j)
    {
        voice.osc1Increments[static_cast<size_t> (j)] = 0.0;
        voice.osc2Increments[static_cast<size_t> (j)] = 0.0;
    }
}
