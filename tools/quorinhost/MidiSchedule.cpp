/*
 * Turns the notes from --notes and the events from MIDI files into lists of timestamped messages
 * in seconds. MidiSchedule then converts each list to sample positions and hands the messages to
 * the render loop one block at a time. The note-list parser uses parseDouble from the options
 * code, so its numbers follow the same rules as option values. fillBlock only moves forward, so
 * blocks must be asked for in increasing, gap-free order.
 */
#include "MidiSchedule.h"

#include "Options.h"

#include <algorithm>
#include <cmath>

namespace quorinhost
{
namespace
{
// JUCE MIDI channels count from 1, so this is the first channel.
constexpr int noteChannel = 1;
constexpr int defaultVelocity = 100;

// Every malformed entry fails with the same message, which quotes the trimmed entry and restates
// the expected form and ranges.
[[noreturn]] void rejectNote (const juce::String& entry)
{
    throw UsageError ("bad note '" + entry.toStdString() + "': expected note:startSec:durSec[:velocity]"
                      " with note 0-127, start >= 0, duration > 0, velocity 1-127");
}

// The whole field must be a finite number within [minimum, maximum], or the entry is rejected;
// trailing text such as "1s" fails.
double parseField (const juce::String& field, const juce::String& entry, double minimum, double maximum)
{
    double value = 0.0;

    if (! parseDouble (field, value) || value < minimum || value > maximum)
        rejectNote (entry);

    return value;
}

// Note and velocity arrive as doubles, so "60.5" passes the range check and is rejected here.
bool isWholeNumber (double value) noexcept
{
    return value == std::floor (value);
}
} // namespace

std::vector<TimedMessage> parseNoteList (const juce::String& spec)
{
    std::vector<TimedMessage> messages;
    // Commas separate entries; empty ones, such as after a trailing comma, are skipped.
    const auto entries = juce::StringArray::fromTokens (spec, ",", {});

    for (const auto& rawEntry : entries)
    {
        const auto entry = rawEntry.trim();

        if (entry.isEmpty())
            continue;

        const auto fields = juce::StringArray::fromTokens (entry, ":", {});

        if (fields.size() < 3 || fields.size() > 4)
            rejectNote (entry);

        const double note = parseField (fields[0], entry, 0.0, 127.0);
        const double start = parseField (fields[1], entry, 0.0, 1.0e6);
        // The minimum of 1e-9 enforces that the duration is greater than zero, as the error
        // message requires.
        const double duration = parseField (fields[2], entry, 1.0e-9, 1.0e6);
        // A missing fourth field means velocity 100.
        const double velocity = fields.size() == 4 ? parseField (fields[3], entry, 1.0, 127.0) : defaultVelocity;

        if (! isWholeNumber (note) || ! isWholeNumber (velocity))
            rejectNote (entry);

        // For example, "60:0:1,64:0.5:1:90" gives a note-on for 60 at 0 s (velocity 100), a
        // note-off at 1 s, a note-on for 64 at 0.5 s (velocity 90) and a note-off at 1.5 s. The
        // list is left unsorted, because MidiSchedule sorts it.
        const auto noteNumber = static_cast<int> (note);
        messages.push_back ({ start, juce::MidiMessage::noteOn (noteChannel, noteNumber, static_cast<juce::uint8> (velocity)) });
        messages.push_back ({ start + duration, juce::MidiMessage::noteOff (noteChannel, noteNumber) });
    }

    return messages;
}

std::vector<TimedMessage> readMidiFile (const juce::String& path)
{
    // A relative path is resolved against the working directory.
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        throw HostError ("cannot open MIDI file " + file.getFullPathName().toStdString());

    juce::MidiFile midiFile;

    if (! midiFile.readFrom (stream))
        throw HostError ("not a standard MIDI file: " + file.getFullPathName().toStdString());

    // From here on, timestamps are in seconds, with the file's tempo changes applied.
    midiFile.convertTimestampTicksToSeconds();

    std::vector<TimedMessage> messages;

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        const auto& sequence = *midiFile.getTrack (track);

        for (int i = 0; i < sequence.getNumEvents(); ++i)
        {
            const auto& message = sequence.getEventPointer (i)->message;

            if (! message.isMetaEvent())
                messages.push_back ({ message.getTimeStamp(), message });
        }
    }

    // The sort is stable, so messages at the same time keep track order, then file order.
    std::stable_sort (messages.begin(), messages.end(),
                      [] (const TimedMessage& a, const TimedMessage& b) { return a.seconds < b.seconds; });
    return messages;
}

// Takes the maximum instead of the last element, because parseNoteList output is not sorted. For
// example, "60:0:3,64:1:1" ends at 3 s, not at 2 s.
double getLastEventTime (const std::vector<TimedMessage>& messages)
{
    double last = 0.0;

    for (const auto& timed : messages)
        last = std::max (last, timed.seconds);

    return last;
}

// Times are rounded to the nearest sample. At 48000 Hz, a note-on at 0.5 s lands on sample 24000.
MidiSchedule::MidiSchedule (const std::vector<TimedMessage>& messages, double sampleRate)
{
    events.reserve (messages.size());

    for (const auto& timed : messages)
        events.push_back ({ static_cast<juce::int64> (std::llround (timed.seconds * sampleRate)), timed.message });

    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b)
    {
        if (a.sample != b.sample)
            return a.sample < b.sample;

        // Within one sample, a note-off sorts before anything else and all other ties keep their
        // order. For example, an off at 1.0 s and a repeated on at 1.0 s both land on 48000, and
        // the off is sent first.
        return a.message.isNoteOff() && ! b.message.isNoteOff();
    });
}

// Hands out, in order, every remaining event before the end of the block. For example, with
// blockStart 23552 and 512 samples, an event at 24000 gets offset 448. An event that lies before
// blockStart gets offset 0, so it is still delivered.
void MidiSchedule::fillBlock (juce::int64 blockStart, int numSamples, juce::MidiBuffer& midi)
{
    while (next < events.size() && events[next].sample < blockStart + numSamples)
    {
        const auto& event = events[next++];
        midi.addEvent (event.message, static_cast<int> (std::max<juce::int64> (0, event.sample - blockStart)));
    }
}
} // namespace quorinhost
