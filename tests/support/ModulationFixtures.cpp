#include "support/ModulationFixtures.h"

namespace quorin::test
{
ondrelis::PresetData soundWithRoutes (std::initializer_list<Route> routes)
{
    ondrelis::PresetData sound;
    size_t slot = 0;
    for (const auto& route : routes)
    {
        sound.matrixSources[slot] = route.source;
        sound.matrixTargets[slot] = route.target;
        sound.matrixAmounts[slot] = route.amount;
        ++slot;
    }
    return sound;
}
} // namespace quorin::test
