#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// GoogleTest prints a JUCE string in a failure message as its quoted text,
// and a string array as its items.
namespace juce
{
inline void PrintTo (const String& text, std::ostream* os) { *os << '"' << text << '"'; }
inline void PrintTo (const StringArray& list, std::ostream* os) { *os << '{' << list.joinIntoString (", ") << '}'; }
} // namespace juce
