#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "presets/PresetData.h"
#include "presets/files/UntrustedXml.h"

#include <optional>
#include <vector>

namespace ondrelis
{
// The stored form of a sound: a value tree with one property per field, the
// body of a user preset file and the preset child of the host state. It has no
// version: old and foreign trees are read through defaults, limits and the
// conversion of older matrix target numbers alone.
inline const juce::Identifier presetTreeType { "ONDRELIS_QUORIN_PRESET" };

constexpr int numPresetTreeProperties = 242;

// Every field in a fixed order (which is also the attribute order of the XML
// made from the tree). Floats are widened to doubles, so narrowing gives the
// same float back; the seed is written as signed decimal text so no digit of
// it is lost.
juce::ValueTree presetDataToValueTree (const PresetData& preset);

// Starts from the record defaults and takes every readable property. The type
// of the tree is not checked. The category falls back to "User"; morph mode
// and the matrix are limited, older matrix targets converted; the two mode
// flags and the two retired LFO targets are never read. A number that is NaN
// or infinite counts as missing.
PresetData valueTreeToPresetData (const juce::ValueTree& tree);

// The record valueTreeToPresetData reads from the tree the framework would
// make of a root element with these attributes, read without making the tree
// (a scan of many preset files reads quickly that way). Nothing when an
// attribute has a form that the framework turns into a property of another
// name; read those through the tree.
std::optional<PresetData> attributesToPresetData (const std::vector<UntrustedXmlAttribute>& attributes);

// The seed from its stored text: an optional sign and the leading digits,
// 0 when there are none; beyond the 64-bit range it saturates.
juce::int64 seedFromText (const juce::String& text) noexcept;
} // namespace ondrelis
