#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// GoogleTest prints a JUCE string in a failure message as its quoted text.
namespace juce
{
inline void PrintTo (const String& text, std::ostream* os) { *os << '"' << text << '"'; }
} // namespace juce
