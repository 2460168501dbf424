#pragma once

#include "presets/PresetData.h"

namespace ondrelis
{
// A new INSPIRE sound from a 64-bit seed: one of the eight archetypes, composed
// with the resonator generator and brought into safe ranges, named after the
// archetype with the given number ("Hammered Lift 3"). The same seed and number
// always give the same sound; the sound keeps the seed for its engine noise.
PresetData generateInspiredSound (juce::int64 seed, int counter);
} // namespace ondrelis
