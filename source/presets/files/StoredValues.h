#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace ondrelis
{
// Careful readers for values that arrive from outside (host states, preset
// files): every property of a tree read back from XML is text, and a tree
// built in memory may hold any variant. None of these can overflow, and
// none lets a value that is not a finite number through as a number.

// Leading whitespace, an optional sign, then the leading decimal digits; 0 when
// there are none ("abc", "", "nan"). Values beyond the type's range saturate.
int parseWholeNumber (const juce::String& text) noexcept;
juce::int64 parseLargeWholeNumber (const juce::String& text) noexcept;

// The variant as a number, or nothing when it holds no value, is not a number
// the framework would read as one, or is NaN or infinite ("nan", "inf", "1e999").
std::optional<double> readFiniteNumber (const juce::var& value);

// As readFiniteNumber, and also nothing when the number is beyond float range,
// so narrowing can never produce an infinity.
std::optional<float> readFiniteFloat (const juce::var& value);

// The variant as an int the way the framework converts it (text by its leading
// digits, numbers truncated), saturated to the int range; nothing for a void
// variant or a number that is not finite.
std::optional<int> readWholeNumber (const juce::var& value);

// The variant as a 64-bit integer (text by its leading digits, saturated).
std::optional<juce::int64> readLargeWholeNumber (const juce::var& value);

// The variant as a boolean the way the framework converts it: a non-zero
// whole number, or the text "true" or "yes" in any case.
std::optional<bool> readFlag (const juce::var& value);

// A property of a tree read with the readers above; the fallback when it is
// missing or unreadable.
float readFloatProperty (const juce::ValueTree& tree, const juce::Identifier& key, float fallback);
int readIntProperty (const juce::ValueTree& tree, const juce::Identifier& key, int fallback);
bool readBoolProperty (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback);
} // namespace ondrelis
