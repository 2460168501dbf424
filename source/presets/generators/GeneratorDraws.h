#pragma once

#include <juce_core/juce_core.h>

#include "engine/EngineMath.h"

namespace ondrelis::generator
{
// Draw helpers shared by INSPIRE and EVOLVE. Each helper takes exactly one
// value from the generator, so a sequence of calls, one per statement, fixes the
// order of the draws and with it every generated sound of a given seed.

using engine::clamp;
using engine::clamp01;

// lo + (hi - lo) r in single precision, the bounds as given.
inline float uniform (juce::Random& random, float low, float high) noexcept
{
    const float r = random.nextFloat();
    return low + (high - low) * r;
}

// Like uniform, with the two bounds put in order first; equal bounds give that
// value and still use up a draw.
inline float pick (juce::Random& random, float a, float b) noexcept
{
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    return uniform (random, low, high);
}

// pick with both bounds limited to 0..1 first.
inline float pick01 (juce::Random& random, float a, float b) noexcept
{
    return pick (random, clamp01 (a), clamp01 (b));
}

// Draws one value and says whether it fell below the probability.
inline bool chance (juce::Random& random, float probability) noexcept
{
    return random.nextFloat() < probability;
}

// Draws and discards count values: draws whose values are never used but whose
// places in the sequence are.
inline void skipFloats (juce::Random& random, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        random.nextFloat();
}
} // namespace ondrelis::generator
