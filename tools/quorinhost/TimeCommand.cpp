/*
 * Implements the time sub-command. It runs a loaded plug-in for a set number of full blocks in
 * realtime mode and times each processNext call with a steady clock. The per-block times in
 * microseconds give mean, median and maximum. These are set against the real time one block of
 * audio stands for.
 */
#include "Commands.h"
#include "Output.h"
#include "PluginLoader.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace quorinhost
{
namespace
{
constexpr int defaultBlocks = 1000;
constexpr int maximumBlocks = 10000000;

using Clock = std::chrono::steady_clock;
} // namespace

int runTime (const Options& options)
{
    options.checkOnly ({ "plugin", "midi", "notes", "rate", "block", "blocks", "state", "set", "channels" });
    const auto settings = readRenderSettings (options, true);
    const auto messages = readMidiInput (options);
    // At least one block, so the mean's divisor is never zero and max_element never sees an empty
    // vector.
    const int blocks = options.getInt ("blocks", defaultBlocks, 1, maximumBlocks);

    PluginLoader loader;
    auto instance = loader.load (options.getRequired ("plugin"), settings.sampleRate, settings.blockSize);
    restoreStateAndSettings (*instance, options);

    BlockRunner runner (*instance, settings, messages);
    std::vector<double> micros;
    micros.reserve (static_cast<size_t> (blocks));

    for (int i = 0; i < blocks; ++i)
    {
        const auto start = Clock::now();
        runner.processNext (settings.blockSize);
        micros.push_back (std::chrono::duration<double, std::micro> (Clock::now() - start).count());
    }

    const double mean = std::accumulate (micros.begin(), micros.end(), 0.0) / static_cast<double> (blocks);
    const double maximum = *std::max_element (micros.begin(), micros.end());
    std::sort (micros.begin(), micros.end());
    const auto middle = static_cast<size_t> (blocks / 2);
    // An odd count takes the middle element, an even count the mean of the two around the middle;
    // 4 blocks use indexes 1 and 2.
    const double median = blocks % 2 == 1 ? micros[middle] : 0.5 * (micros[middle - 1] + micros[middle]);
    // The audio time one block stands for: 512 samples at 48000 Hz give about 10666.7
    // microseconds.
    const double budget = static_cast<double> (settings.blockSize) / settings.sampleRate * 1.0e6;

    printField ("plugin", loader.getDescription().name);
    printField ("sampleRate", formatNumber (settings.sampleRate));
    printField ("blockSize", juce::String (settings.blockSize));
    printField ("blocks", juce::String (blocks));
    printField ("midiEvents", juce::String (runner.getNumMidiEventsSent()));
    printField ("meanMicros", formatNumber (mean));
    printField ("medianMicros", formatNumber (median));
    printField ("maxMicros", formatNumber (maximum));
    printField ("budgetMicros", formatNumber (budget));
    // Above 1 means the plug-in needs longer on average than real time allows.
    printField ("realtimeShare", formatNumber (mean / budget));
    return 0;
}
} // namespace quorinhost
