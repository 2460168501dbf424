#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace ondrelis
{
// Hash containers keyed by text, for lookups over lists that may hold as
// many entries as a user's folder has files.
struct StringHash
{
    std::size_t operator() (const juce::String& text) const noexcept { return text.hash(); }
};

using StringSet = std::unordered_set<juce::String, StringHash>;

template <typename Value>
using StringMap = std::unordered_map<juce::String, Value, StringHash>;
} // namespace ondrelis
