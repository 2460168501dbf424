/*
 * Implements the render sub-command. It loads the plug-in at the chosen rate and block size,
 * restores any state and --set values, then drives BlockRunner block by block up to the requested
 * length. Optionally it also writes a 24-bit WAV file. Each block's samples feed SampleStats, and
 * the run's settings, length and signal statistics are printed as key: value lines at the end.
 */
#include "Commands.h"
#include "Output.h"
#include "PluginLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace quorinhost
{
namespace
{
constexpr int wavBitsPerSample = 24;
// Without --seconds the render runs until two seconds past the last MIDI event.
constexpr double defaultSecondsAfterLastEvent = 2.0;
// Caps a render at one hour.
constexpr double maximumSeconds = 3600.0;

std::unique_ptr<juce::AudioFormatWriter> createWavWriter (const juce::String& path, double sampleRate, int channels)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    // FileOutputStream writes after any existing content, so an old file is removed first to keep
    // its bytes out of the new WAV.
    file.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        throw HostError ("cannot write " + file.getFullPathName().toStdString());

    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), sampleRate, static_cast<unsigned int> (channels), wavBitsPerSample, {}, 0));

    if (writer == nullptr)
        throw HostError ("cannot create a WAV writer for " + file.getFullPathName().toStdString());

    // Released only once the writer exists, so a failed createWriterFor still frees the stream
    // through the unique_ptr.
    stream.release(); // the writer owns the stream now
    return writer;
}
} // namespace

int runRender (const Options& options)
{
    options.checkOnly ({ "plugin", "midi", "notes", "rate", "block", "seconds", "out", "state", "set", "channels" });
    // false marks an offline render, unlike the time command's realtime run.
    const auto settings = readRenderSettings (options, false);
    const auto messages = readMidiInput (options);
    const double seconds = options.getDouble ("seconds", getLastEventTime (messages) + defaultSecondsAfterLastEvent,
                                              0.0, maximumSeconds);
    // Rounded to whole samples: 2.5 s at 48000 Hz gives 120000.
    const auto totalSamples = static_cast<juce::int64> (std::llround (seconds * settings.sampleRate));

    PluginLoader loader;
    auto instance = loader.load (options.getRequired ("plugin"), settings.sampleRate, settings.blockSize);
    restoreStateAndSettings (*instance, options);

    BlockRunner runner (*instance, settings, messages);
    const int channels = runner.getNumOutputChannels();

    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (options.has ("out"))
        writer = createWavWriter (options.getRequired ("out"), settings.sampleRate, channels);

    SampleStats stats;

    while (runner.getPosition() < totalSamples)
    {
        // The last block is shortened to end exactly on totalSamples. 120000 samples in 512-sample
        // blocks are 234 full blocks (119808 samples) and then one of 192.
        const auto numSamples = static_cast<int> (std::min<juce::int64> (settings.blockSize, totalSamples - runner.getPosition()));
        const auto& output = runner.processNext (numSamples);

        // Every output channel feeds the same statistics.
        for (int channel = 0; channel < channels; ++channel)
            stats.add (output.getReadPointer (channel), numSamples);

        if (writer != nullptr && ! writer->writeFromAudioSampleBuffer (output, 0, numSamples))
            throw HostError ("writing the WAV file failed");
    }

    // Done before printing, so the file is complete by the time the summary appears.
    writer.reset(); // finishes the file's header

    printField ("plugin", loader.getDescription().name);
    printField ("sampleRate", formatNumber (settings.sampleRate));
    printField ("blockSize", juce::String (settings.blockSize));
    printField ("channels", juce::String (channels));
    printField ("samples", juce::String (runner.getPosition()));
    printField ("seconds", formatNumber (static_cast<double> (runner.getPosition()) / settings.sampleRate));
    printField ("midiEvents", juce::String (runner.getNumMidiEventsSent()));
    printField ("peak", formatNumber (stats.peak));
    // Silence is reported as -200 dB instead of minus infinity.
    printField ("peakDb", formatNumber (juce::Decibels::gainToDecibels (stats.peak, -200.0)));
    printField ("rms", formatNumber (stats.getRms()));
    printField ("nanSamples", juce::String (stats.nanSamples));
    printField ("infSamples", juce::String (stats.infiniteSamples));
    printField ("subnormalSamples", juce::String (stats.subnormalSamples));

    if (options.has ("out"))
        printField ("out", juce::File::getCurrentWorkingDirectory().getChildFile (options.getString ("out")).getFullPathName());

    return 0;
}
} // namespace quorinhost
