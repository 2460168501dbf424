#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace quorinhost
{
struct TimedMessage
{
    double seconds = 0.0;
    juce::MidiMessage message;
};

// Parses "note:startSec:durSec[:velocity],..." into note-on and note-off
// messages on MIDI channel 1 (velocity 1..127, default 100). Throws UsageError.
std::vector<TimedMessage> parseNoteList (const juce::String& spec);

// Reads a standard MIDI file, all tracks merged, meta events dropped. Throws HostError.
std::vector<TimedMessage> readMidiFile (const juce::String& path);

// The time of the last message, 0 when there is none.
double getLastEventTime (const std::vector<TimedMessage>& messages);

// Hands the messages out block by block at their exact sample offsets.
// Messages that fall on the same sample keep their order, except that
// note-offs go before note-ons so a repeated note is not cut short.
class MidiSchedule
{
public:
    MidiSchedule (const std::vector<TimedMessage>& messages, double sampleRate);

    // Adds every message whose sample lies in [blockStart, blockStart + numSamples).
    void fillBlock (juce::int64 blockStart, int numSamples, juce::MidiBuffer& midi);

    size_t size() const noexcept { return events.size(); }

private:
    struct Event
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    std::vector<Event> events;
    size_t next = 0;
};
} // namespace quorinhost
