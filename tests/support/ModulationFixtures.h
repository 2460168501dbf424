#pragma once

#include "presets/PresetData.h"

#include <cstdint>
#include <initializer_list>

namespace quorin::test
{
// One matrix route as a test writes it: source, target and amount as stored.
struct Route
{
    int source;
    int target;
    float amount;
};

// The default sound with the given routes in route slots 1, 2, ... in order;
// the other slots keep the default sound's empty routes (no source, no target).
ondrelis::PresetData soundWithRoutes (std::initializer_list<Route> routes);

// The index a matrix route's target parameter stores for the parameter with
// this ID (a test failure and 0, no target, when none has it).
int targetIndexOf (const char* parameterId);

// The uniform -1..1 value of one xorshift32 step (13, 17, 5) from a state,
// worked out here on its own so that expectations do not lean on the engine's
// generator.
float firstUniformFrom (std::uint32_t state);
} // namespace quorin::test
