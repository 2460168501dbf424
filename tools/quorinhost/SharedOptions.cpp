/*
 * Holds the option handling that the render, time and state commands share. It reads rate, block
 * size and channel count within fixed limits, and gathers MIDI from a file and a note list. It
 * reads and writes state files relative to the working directory, and restores a state before
 * applying --set values.
 */
#include "Commands.h"
#include "ParameterList.h"

namespace quorinhost
{
namespace
{
constexpr double minimumSampleRate = 8000.0;
constexpr double maximumSampleRate = 768000.0;
constexpr int maximumBlockSize = 65536;
constexpr int maximumChannels = 8;

juce::File resolve (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

RenderSettings readRenderSettings (const Options& options, bool realtime)
{
    RenderSettings settings;
    // Defaults are 48000 Hz, 512-sample blocks and two channels, bounded by the limits above.
    settings.sampleRate = options.getDouble ("rate", 48000.0, minimumSampleRate, maximumSampleRate);
    settings.blockSize = options.getInt ("block", 512, 1, maximumBlockSize);
    settings.outputChannels = options.getInt ("channels", 2, 1, maximumChannels);
    settings.realtime = realtime;
    return settings;
}

std::vector<TimedMessage> readMidiInput (const Options& options)
{
    std::vector<TimedMessage> messages;

    // Both sources may be given: file messages come first, notes are appended after them, and
    // nothing is sorted here.
    if (options.has ("midi"))
        messages = readMidiFile (options.getRequired ("midi"));

    if (options.has ("notes"))
    {
        const auto notes = parseNoteList (options.getString ("notes"));
        messages.insert (messages.end(), notes.begin(), notes.end());
    }

    return messages;
}

juce::MemoryBlock readStateFile (const juce::String& path)
{
    const auto file = resolve (path);
    juce::MemoryBlock state;

    // existsAsFile rejects missing paths and directories before any load is tried.
    if (! file.existsAsFile() || ! file.loadFileAsData (state))
        throw HostError ("cannot read state file " + file.getFullPathName().toStdString());

    return state;
}

void writeStateFile (const juce::String& path, const juce::MemoryBlock& state)
{
    const auto file = resolve (path);

    // replaceWithData writes the whole block and replaces any existing file.
    if (! file.replaceWithData (state.getData(), state.getSize()))
        throw HostError ("cannot write state file " + file.getFullPathName().toStdString());
}

void restoreStateAndSettings (juce::AudioPluginInstance& instance, const Options& options)
{
    if (options.has ("state"))
    {
        const auto path = options.getRequired ("state");
        const auto state = readStateFile (path);

        // JUCE's VST3 hosting keeps a state as a binary XML wrapper around the
        // component's and the controller's streams, and ignores anything else
        // without a word: refuse such a file here instead.
        if (juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize())) == nullptr)
            throw HostError ("not a VST3 plug-in state saved by this host: " + path.toStdString());

        // Only a state that parsed as JUCE binary XML reaches the plug-in.
        instance.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    // Applied after the state, so --set values win over what the state restored.
    applySettings (instance, options.getAll ("set"));
}
} // namespace quorinhost
