#include "engine/ProfileSelectors.h"

namespace ondrelis::engine
{
namespace
{
// Draw tables: the pick, felt and wood exciters and the pure and harmonic
// string modes come up twice as often as the others.
constexpr int weightedTypes[] { 0, 1, 1, 2, 2, 3, 3, 4, 5, 6 };
constexpr int weightedModes[] { 0, 0, 1, 2, 2, 3, 4, 5, 6 };
} // namespace

float getRandomExciterTypeValue (juce::Random& random)
{
    return getExciterTypeValue (weightedTypes[random.nextInt (static_cast<int> (std::size (weightedTypes)))]);
}

float getRandomStringModeValue (juce::Random& random)
{
    return getStringModeValue (weightedModes[random.nextInt (static_cast<int> (std::size (weightedModes)))]);
}
} // namespace ondrelis::engine
