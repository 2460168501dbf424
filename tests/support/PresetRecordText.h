#pragma once

#include "presets/PresetData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorin::test
{
// Every field of a sound as (key, text) pairs in a fixed order: name, category
// and seed, the parameter-backed fields, the fields without a parameter and the
// twelve matrix routes. Floats are written with nine significant digits, which
// gives back the same float when read, so equal texts mean equal bits.
std::vector<std::pair<std::string, std::string>> presetFieldTexts (const ondrelis::PresetData& sound);

// Passes when both sounds agree in every field; otherwise names each field
// that differs with both values.
::testing::AssertionResult samePresetData (const ondrelis::PresetData& expected, const ondrelis::PresetData& actual);

struct GoldenRecord
{
    std::string label;
    ondrelis::PresetData sound;
};

// Compares the records with the golden file of that name in the test data
// folder: one line per field, one column per record. A record that differs is
// reported with the fields that changed. With QUORIN_REGENERATE_GOLDEN=1 in the
// environment the file is written from the records instead.
void expectGoldenRecords (const std::string& fileName, const std::vector<GoldenRecord>& records);
} // namespace quorin::test
