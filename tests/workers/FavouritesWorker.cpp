// Stars a run of factory presets in one instance of the instrument, the way a
// user does in a host, one toggle after another. The favourites tests start
// two of these at once, as two hosts sharing the user's folder.
//
//   quorin_favourites_worker FIRST COUNT SIGNAL_FOLDER
//
// Once its instance is built it leaves a file "ready-FIRST" in the signal
// folder and waits for a file "go" there, so that both start toggling at the
// same moment. Exits with 0 when every toggle marked its preset.

#include "processor/PluginProcessor.h"

#include <chrono>
#include <thread>

int main (int argc, char** argv)
{
    if (argc != 4)
        return 2;

    const int first = juce::String (argv[1]).getIntValue();
    const int count = juce::String (argv[2]).getIntValue();
    const juce::File signals (juce::String::fromUTF8 (argv[3]));

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    OndrelisQuorinXAudioProcessor processor;

    if (! signals.getChildFile ("ready-" + juce::String (first)).create())
        return 3;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (! signals.getChildFile ("go").exists())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return 4;
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    for (int index = first; index < first + count; ++index)
    {
        processor.loadFactoryPreset (index);
        if (! processor.toggleCurrentPresetFavourite())
            return 1;
    }

    return 0;
}
