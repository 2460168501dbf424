#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <iostream>

namespace quorinhost
{
// Everything the tool prints for machines: "key: value" lines and
// tab-separated rows whose first field names the row.

inline juce::String formatNumber (double value)
{
    char text[64];
    std::snprintf (text, sizeof (text), "%.9g", value);
    return text;
}

inline juce::String formatBool (bool value)
{
    return value ? "true" : "false";
}

inline void printField (const juce::String& key, const juce::String& value)
{
    std::cout << key << ": " << value << '\n';
}

inline void printRow (const juce::StringArray& fields)
{
    std::cout << fields.joinIntoString ("\t") << '\n';
}
} // namespace quorinhost
