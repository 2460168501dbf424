#pragma once

#include "presets/PresetData.h"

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
} // namespace quorin::test
