/*
 * Implements the save-state, load-state and round-trip sub-commands. Each one loads the plug-in at
 * a fixed 48 kHz and 512-sample block, then applies any given state and --set values. Save-state
 * writes the plug-in's state to a file, and load-state prints the current program and every
 * parameter value. Round-trip feeds the stored state into a second instance and compares the bytes
 * it gives back.
 */
#include "Commands.h"
#include "Output.h"
#include "ParameterList.h"
#include "PluginLoader.h"
#include "ProgramList.h"

namespace quorinhost
{
namespace
{
// State is taken and restored at the plug-in's load-time rate, the way a DAW
// restores a session before it starts playing.
constexpr double stateSampleRate = 48000.0;
constexpr int stateBlockSize = 512;

juce::MemoryBlock takeState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}

void printParameterValues (const juce::AudioPluginInstance& instance, bool includeWrapperParameters)
{
    const auto entries = listParameters (instance, includeWrapperParameters);
    // The count comes first, so a reader knows how many value rows follow the column header.
    printField ("listedParameters", juce::String (static_cast<int> (entries.size())));
    printField ("valueColumns", "index\tid\tname\tvalue\ttext");

    for (const auto& entry : entries)
    {
        const auto& parameter = *entry.parameter;
        // The text is asked for the same value read here, so the two columns of a row agree.
        const float value = parameter.getValue();
        printRow ({ "value",
                    juce::String (entry.index),
                    cleanField (parameter.getParameterID()),
                    cleanField (parameter.getName (1024)),
                    formatNumber (value),
                    cleanField (parameter.getText (value, 1024)) });
    }
}

// Where two byte blocks first differ, or -1 when they are identical.
juce::int64 findFirstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Only the shared prefix is compared. If it matches, a length mismatch puts the difference at
    // the shorter length: 10 and 12 bytes with equal first 10 give 10.
    const auto common = std::min (a.getSize(), b.getSize());

    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<juce::int64> (i);

    return a.getSize() == b.getSize() ? -1 : static_cast<juce::int64> (common);
}
} // namespace

int runSaveState (const Options& options)
{
    options.checkOnly ({ "plugin", "out", "state", "set" });
    // Read before the plug-in loads, so a missing --out fails without loading anything.
    const auto outPath = options.getRequired ("out");

    PluginLoader loader;
    auto instance = loader.load (options.getRequired ("plugin"), stateSampleRate, stateBlockSize);
    restoreStateAndSettings (*instance, options);

    const auto state = takeState (*instance);
    writeStateFile (outPath, state);

    printField ("plugin", loader.getDescription().name);
    printField ("bytes", juce::String (static_cast<juce::int64> (state.getSize())));
    printField ("out", juce::File::getCurrentWorkingDirectory().getChildFile (outPath).getFullPathName());
    return 0;
}

int runLoadState (const Options& options)
{
    options.checkOnly ({ "plugin", "state", "set", "all" });
    // Called only to fail early when --state is absent; restoreStateAndSettings reads it again.
    options.getRequired ("state");

    PluginLoader loader;
    auto instance = loader.load (options.getRequired ("plugin"), stateSampleRate, stateBlockSize);
    restoreStateAndSettings (*instance, options);

    const auto programs = readProgramList (*instance);
    printField ("plugin", loader.getDescription().name);
    // current is clamped into the list; with no programs, juce::StringArray's out-of-range []
    // gives an empty string.
    printField ("currentProgramName", programs.names[programs.current]);
    printParameterValues (*instance, options.has ("all"));
    return 0;
}

int runRoundtripState (const Options& options)
{
    options.checkOnly ({ "plugin", "state", "set" });

    PluginLoader loader;
    // Scanned once, so both instances come from the same description.
    const auto description = loader.scan (options.getRequired ("plugin"));

    juce::MemoryBlock first;
    {
        // The enclosing braces destroy this instance before the fresh one is made.
        auto instance = loader.instantiate (description, stateSampleRate, stateBlockSize);
        restoreStateAndSettings (*instance, options);
        first = takeState (*instance);
    }

    // A fresh instance, as when a saved session is opened again.
    auto fresh = loader.instantiate (description, stateSampleRate, stateBlockSize);
    // Set directly, without the binary-XML check, since this state came from the plug-in itself.
    fresh->setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    const auto second = takeState (*fresh);

    const auto difference = findFirstDifference (first, second);
    printField ("plugin", description.name);
    printField ("firstBytes", juce::String (static_cast<juce::int64> (first.getSize())));
    printField ("secondBytes", juce::String (static_cast<juce::int64> (second.getSize())));
    // findFirstDifference returns -1 only for identical blocks.
    printField ("identical", formatBool (difference < 0));

    if (difference >= 0)
    {
        printField ("firstDifferenceAt", juce::String (difference));
        std::cerr << "quorinhost: the state read back differs from the state stored\n";
        // Exit code 1 marks a round trip that did not reproduce the state byte for byte.
        return 1;
    }

    return 0;
}
} // namespace quorinhost
