#pragma once

#include <juce_core/juce_core.h>

namespace ondrelis
{
// The flat record of one whole sound. Copied by value; every clamp happens in
// the routine that reads or writes a field, never in the record itself.
struct PresetData
{
    juce::String name { "Resonant Origin" };
    juce::String category { "All Sounds" };
    juce::int64 seed = 1;
    int unisonVoices = 4;
};
} // namespace ondrelis
