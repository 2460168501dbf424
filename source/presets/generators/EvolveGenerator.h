#pragma once

#include "presets/PresetData.h"

namespace ondrelis
{
// EVOLVE: a relative of the given sound. Nearly every continuous setting takes
// a small bounded random step, discrete choices change now and then, the
// resonator moves part of the way towards fresh draws, and the result goes
// through the finalising pass. Named "Evolved Quorin <counter>" in "All
// Sounds"; the seed stays, so the relative keeps the noise of its origin.
// Every value comes from the given generator, in a fixed order.
PresetData evolveSound (PresetData sound, juce::Random& random, int counter);

// evolveSound with a generator seeded from the given value, so a result can be
// repeated.
PresetData generateEvolvedSound (const PresetData& sound, juce::int64 seed, int counter);
} // namespace ondrelis
