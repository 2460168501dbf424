/*
 * Loads a VST3 bundle through a format manager that holds only the VST3 format. scan checks the
 * bundle and keeps the first plug-in description found in it; instantiate asks the format manager
 * for an instance, and load chains the two. The latest scanned description stays available through
 * getDescription.
 */
#include "PluginLoader.h"

#include "Options.h"

namespace quorinhost
{
PluginLoader::PluginLoader()
{
    // The manager owns the format; being the only one, it is the format that getFormat (0) returns
    // in scan.
    formats.addFormat (new juce::VST3PluginFormat());
}

juce::PluginDescription PluginLoader::scan (const juce::String& bundlePath)
{
    // Relative paths are resolved against the working directory.
    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (bundlePath));

    if (! bundle.exists())
        throw HostError ("plug-in bundle not found: " + bundle.getFullPathName().toStdString());

    auto* format = formats.getFormat (0);
    const auto path = bundle.getFullPathName();

    if (! format->fileMightContainThisPluginType (path))
        throw HostError ("not a VST3 bundle: " + path.toStdString());

    juce::OwnedArray<juce::PluginDescription> found;
    knownPlugins.scanAndAddFile (path, false, found, *format);

    if (found.isEmpty())
        throw HostError ("no VST3 plug-in could be loaded from " + path.toStdString());

    // When the bundle holds several plug-ins, only the first description is used.
    description = *found.getFirst();
    return description;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::instantiate (const juce::PluginDescription& descriptionToLoad,
                                                                      double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = formats.createPluginInstance (descriptionToLoad, sampleRate, blockSize, error);

    // An empty error text from the format manager is replaced, so the message always gives a
    // reason.
    if (instance == nullptr)
        throw HostError ("the plug-in failed to load: "
                         + (error.isNotEmpty() ? error : juce::String ("no reason given")).toStdString());

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::String& bundlePath,
                                                               double sampleRate, int blockSize)
{
    return instantiate (scan (bundlePath), sampleRate, blockSize);
}
} // namespace quorinhost
