/*
 * Provides the modulation tests with a lookup from parameter ID to matrix target index, a default
 * sound filled with routes, and a standalone xorshift step.
 */
#include "support/ModulationFixtures.h"

#include "voice/modulation/MatrixTables.h"

#include <gtest/gtest.h>

namespace quorin::test
{
int targetIndexOf (const char* parameterId)
{
    const auto& targets = ondrelis::getMatrixTargetDefinitionTable();
    // Starts at 1 since index 0 stands for no target.
    for (size_t i = 1; i < targets.size(); ++i)
        if (juce::String (targets[i].parameterId) == parameterId)
            return static_cast<int> (i);
    ADD_FAILURE() << "no matrix target for " << parameterId;
    return 0;
}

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

float firstUniformFrom (std::uint32_t state)
{
    // Works in 64 bits and masks after each shift to keep 32-bit wraparound.
    std::uint64_t x = state;
    x = (x ^ (x << 13)) & 0xFFFFFFFFu;
    x = (x ^ (x >> 17)) & 0xFFFFFFFFu;
    x = (x ^ (x << 5)) & 0xFFFFFFFFu;
    // The low 24 bits map 0..16777215 onto -1..1: 0 gives -1.0 and 16777215 gives 1.0.
    return static_cast<float> (static_cast<double> (x & 0xFFFFFFu) / 8388607.5 - 1.0);
}
} // namespace quorin::test
