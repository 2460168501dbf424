#pragma once

#include <juce_core/juce_core.h>

#include "presets/PresetData.h"

#include <optional>

namespace ondrelis
{
// The text of a user preset file: the sound's stored form as one XML element
// whose attributes are its fields. Whatever the writer puts in a file, the
// reader takes back as the same sound, name and category included.

// A preset as a file stores it: the record, and whether the file gave it a
// name and a category at all.
struct StoredPreset
{
    PresetData record;
    bool hasName = false;
    bool hasCategory = false;
};

// Writes the document the instrument saves a preset as.
void writePresetDocument (const PresetData& preset, juce::OutputStream& out);

// The preset a document holds, or nothing when it is no readable XML document
// with a preset root. A document as the instrument writes it (a root with
// attributes alone) is read straight from its attributes; any other is parsed
// into a tree first, with the same result.
std::optional<StoredPreset> readPresetDocument (const juce::String& text);
} // namespace ondrelis
