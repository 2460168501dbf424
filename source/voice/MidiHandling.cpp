/*
 * Turns incoming MIDI into voice starts, voice releases and per-channel controller values held in
 * midiState. handleMidi passes each message of a buffer, in order, to handleMidiMessage. That
 * function counts note-ons per key, so repeated note-ons of a held key start one voice and only
 * the last note-off releases it; controllers go on to handleMidiController. The sustain pedal
 * defers releases: a key let go while the pedal is down leaves its voice marked sustained.
 * releaseDeferredVoicesForChannel releases those voices when the pedal lifts or controllers are
 * reset.
 */
#include "processor/PluginProcessor.h"

namespace
{
// Caps each key's note-on count, so unmatched note-ons cannot grow it without bound.
constexpr int maxHeldCount = 64;

size_t channelIndex (int channel) noexcept
{
    // Callers pass channels 1..16, which give indices 0..15.
    return static_cast<size_t> (channel - 1);
}

size_t noteIndex (int note) noexcept
{
    return static_cast<size_t> (juce::jlimit (0, 127, note));
}

float sevenBitToUnit (int value) noexcept
{
    return static_cast<float> (juce::jlimit (0, 127, value)) / 127.0f;
}

// 0 gives -1, 8192 gives 0, 16383 gives +1.
float pitchWheelPosition (int value) noexcept
{
    // Each side has its own divisor so that both ends land exactly: 0 gives -8192 / 8192 = -1, and
    // 16383 gives 8191 / 8191 = +1.
    const int offset = juce::jmin (value, 16383) - 8192;
    return static_cast<float> (offset) / (value <= 8191 ? 8192.0f : 8191.0f);
}

// The key is up but the sustain pedal keeps the note going.
void holdVoiceOnPedal (ondrelis::OndrelisVoice& voice) noexcept
{
    voice.keyDown = false;
    voice.gate = true;
    voice.sustained = true;
}
} // namespace

void OndrelisQuorinXAudioProcessor::handleMidi (const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
        handleMidiMessage (metadata.getMessage());
}

void OndrelisQuorinXAudioProcessor::handleMidiMessage (const juce::MidiMessage& message) noexcept
{
    auto& state = midiState;
    // Out-of-range channels are clamped to 1..16 before they index the per-channel arrays.
    const int channel = juce::jlimit (1, 16, message.getChannel());
    const auto ch = channelIndex (channel);

    // isNoteOn (false) leaves out velocity-0 note-ons, which isNoteOff (true) below then treats as
    // note-offs.
    if (message.isNoteOn (false))
    {
        // Only the first note-on of a key starts a voice; the others just count.
        const int note = juce::jlimit (0, 127, message.getNoteNumber());
        auto& count = state.heldNoteCounts[ch][noteIndex (note)];
        const int old = count;
        count = juce::jlimit (0, maxHeldCount, old + 1);
        if (old == 0)
            startOndrelisVoice (note, channel, message.getFloatVelocity());
    }
    else if (message.isNoteOff (true))
    {
        // Only the last note-off of a key releases it.
        const int note = juce::jlimit (0, 127, message.getNoteNumber());
        auto& count = state.heldNoteCounts[ch][noteIndex (note)];
        const int old = count;
        // Old counts of 0 and 1 both fall through, so a note-off for an uncounted key still
        // releases any of its voices that are keyed down.
        count = juce::jmax (old - 1, 0);
        if (old > 1)
            return;

        // The key's poly pressure is cleared before the release, so a later note of that key
        // starts without pressure.
        state.polyPressure[ch][noteIndex (note)] = 0.0f;
        releaseOndrelisVoice (note, channel, state.sustainDown[ch]);
    }
    else if (message.isPitchWheel())
    {
        state.pitchWheel[ch] = pitchWheelPosition (message.getPitchWheelValue());
    }
    else if (message.isChannelPressure())
    {
        state.channelPressure[ch] = sevenBitToUnit (message.getChannelPressureValue());
    }
    else if (message.isAftertouch())
    {
        state.polyPressure[ch][noteIndex (message.getNoteNumber())] = sevenBitToUnit (message.getAfterTouchValue());
    }
    else if (message.isController())
    {
        handleMidiController (channel, message.getControllerNumber(), message.getControllerValue());
    }
}

void OndrelisQuorinXAudioProcessor::handleMidiController (int channel, int controller, int value) noexcept
{
    auto& state = midiState;
    const auto ch = channelIndex (channel);

    switch (controller)
    {
        case 1: // modulation wheel
            state.modWheel[ch] = sevenBitToUnit (value);
            break;

        case 64: // sustain pedal
        {
            const bool wasDown = state.sustainDown[ch];
            // Values 64..127 mean the pedal is down; only a change from down to up releases the
            // deferred voices.
            state.sustainDown[ch] = value > 63;
            if (wasDown && ! state.sustainDown[ch])
                releaseDeferredVoicesForChannel (channel);
            break;
        }

        // Counts and pressures are zeroed along with the voices, so the next note-on of any key on
        // this channel starts a new voice.
        case 120: // all sound off: silent at once
            state.sustainDown[ch] = false;
            state.heldNoteCounts[ch].fill (0);
            state.polyPressure[ch].fill (0.0f);
            for (auto& voice : voices)
                if (voice.active && voice.channel == channel)
                    voice.reset();
            break;

        // Held-key counts stay as they are, but the lifted pedal releases any voices it was
        // holding.
        case 121: // reset all controllers: held keys stay held
            state.sustainDown[ch] = false;
            state.pitchWheel[ch] = 0.0f;
            state.smoothedPitchWheel[ch] = 0.0f;
            state.modWheel[ch] = 0.0f;
            state.smoothedModWheel[ch] = 0.0f;
            state.channelPressure[ch] = 0.0f;
            state.smoothedChannelPressure[ch] = 0.0f;
            state.polyPressure[ch].fill (0.0f);
            releaseDeferredVoicesForChannel (channel);
            break;

        // Only voices still keyed down are touched; voices already held by the pedal keep their
        // state.
        case 123: // all notes off: as if every key were let go
            state.heldNoteCounts[ch].fill (0);
            state.polyPressure[ch].fill (0.0f);
            for (auto& voice : voices)
            {
                if (! voice.active || voice.channel != channel || ! voice.keyDown)
                    continue;

                if (state.sustainDown[ch])
                    holdVoiceOnPedal (voice);
                else
                    voice.release();
            }
            break;

        default:
            break;
    }
}

// Every matching voice that is still keyed down is released, so several voices that share a note
// and channel all go together.
void OndrelisQuorinXAudioProcessor::releaseOndrelisVoice (int note, int channel, bool sustainHeld) noexcept
{
    for (auto& voice : voices)
    {
        if (! voice.active || voice.note != note || voice.channel != channel || ! voice.keyDown)
            continue;

        if (sustainHeld)
            holdVoiceOnPedal (voice);
        else
            voice.release();
    }
}

// Releases only voices whose key is up and whose sustained flag is set.
void OndrelisQuorinXAudioProcessor::releaseDeferredVoicesForChannel (int channel) noexcept
{
    for (auto& voice : voices)
        if (voice.active && voice.channel == channel && ! voice.keyDown && voice.sustained)
            voice.release();
}

void OndrelisQuorinXAudioProcessor::clearMidiControllerState() noexcept
{
    midiState.clear();
}
