#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace quorinhost
{
// Finds and instantiates a VST3 bundle the way a DAW does: the VST3 format
// scans the bundle into a known-plug-in list, then the format manager creates
// an instance from the description the scan produced.
//
// Keep the loader alive for as long as the instances it created.
class PluginLoader
{
public:
    PluginLoader();

    // Scans the bundle; throws HostError when it is missing or holds no plug-in.
    juce::PluginDescription scan (const juce::String& bundlePath);

    // Creates an instance at the given rate and block size; throws HostError on failure.
    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description,
                                                            double sampleRate, int blockSize);

    // Scan and instantiate in one step.
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& bundlePath, double sampleRate, int blockSize);

    // The description of the last scanned bundle.
    const juce::PluginDescription& getDescription() const noexcept { return description; }

private:
    juce::AudioPluginFormatManager formats;
    juce::KnownPluginList knownPlugins;
    juce::PluginDescription description;
};
} // namespace quorinhost
