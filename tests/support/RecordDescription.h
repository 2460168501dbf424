#pragma once

#include "presets/PresetData.h"

#include <map>
#include <string>

namespace quorin::test
{
// Every field of a sound record as exact text (floats in hexadecimal, the two
// zeros alike), keyed by the field's key, so two records can be compared whole
// and a difference names its field.
std::map<std::string, std::string> describeRecord (const ondrelis::PresetData& record);

// The fields in which two records differ, as "key: a / b" lines; empty when
// they are the same.
std::string recordDifferences (const ondrelis::PresetData& a, const ondrelis::PresetData& b);

// A record with a value in every field that differs from the record default
// and stays within the field's stored range (so it survives storing intact),
// drawn from the given seed.
ondrelis::PresetData makeVariedRecord (int seed);
} // namespace quorin::test
