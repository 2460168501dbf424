#pragma once

#include "processor/PluginProcessor.h"

#include <string>

namespace quorin::test
{
// Writes the sound as a preset file the way the instrument does, making the
// file's folder first.
void writePresetFile (const juce::File& file, const ondrelis::PresetData& preset);

// Writes exactly these bytes, making the file's folder first.
void writeBytes (const juce::File& file, const std::string& bytes);

// The piece, count times over.
std::string repeated (const std::string& piece, int count);

// The file's bytes; empty for a missing file.
std::string readBytes (const juce::File& file);

// Everything a failed preset-file operation must leave as it was, as one text:
// the current preset's name, category, index, factory flag and seed, whether a
// sound change is pending, every parameter value, every user preset record and
// the favourites.
std::string describePresetState (OndrelisQuorinXAudioProcessor& processor);
} // namespace quorin::test

namespace quorin::test
{
// While it lives, writing a file beyond this many bytes fails (as on a full
// disk) instead of raising the signal that would end the process.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (long long bytes);
    ~ScopedFileSizeLimit();

private:
    unsigned long long previousSoftLimit = 0;
    void (*previousHandler) (int) = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};
} // namespace quorin::test
