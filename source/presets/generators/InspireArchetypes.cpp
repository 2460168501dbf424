#include "presets/generators/InspireArchetypes.h"

#include <algorithm>

namespace ondrelis::inspire
{
namespace
{
// Columns: name, category; exciter type, body type, string mode, wave, second
// wave, second oscillator interval; delay, sparkle/glow, ensemble, dimension;
// then the ranges of attack, decay, sustain, release, cutoff, resonance, motion,
// width, space, air, warmth, depth, LFO 1 depth and slow drift.
const std::array<Archetype, numArchetypes> archetypes { {
    { "Wooden Pluck", "Cinematic Plucks",
      1, 0, 0, 0, 2, 12,
      true, false, false, false,
      { 0.0035f, 0.018f }, { 0.16f, 0.45f }, { 0.04f, 0.18f }, { 0.18f, 0.75f },
      { 1700.0f, 4200.0f }, { 0.06f, 0.2f }, { 0.18f, 0.42f }, { 0.42f, 0.78f },
      { 0.18f, 0.42f }, { 0.18f, 0.44f }, { 0.58f, 0.86f }, { 0.45f, 0.72f },
      { 0.025f, 0.085f }, { 0.004f, 0.035f } },
    { "Glass Thread", "Glass & Metal",
      4, 1, 6, 1, 3, 7,
      true, true, false, true,
      { 0.0025f, 0.024f }, { 0.22f, 0.62f }, { 0.06f, 0.24f }, { 0.28f, 1.1f },
      { 3200.0f, 6800.0f }, { 0.14f, 0.34f }, { 0.3f, 0.66f }, { 0.58f, 0.94f },
      { 0.46f, 0.84f }, { 0.58f, 0.9f }, { 0.18f, 0.44f }, { 0.56f, 0.88f },
      { 0.03f, 0.12f }, { 0.01f, 0.05f } },
    { "Dark Bowed Body", "Dark Strings",
      5, 5, 5, 0, 0, -12,
      false, false, false, false,
      { 0.025f, 0.11f }, { 0.42f, 1.2f }, { 0.16f, 0.46f }, { 0.72f, 1.45f },
      { 620.0f, 1900.0f }, { 0.05f, 0.18f }, { 0.16f, 0.42f }, { 0.34f, 0.72f },
      { 0.58f, 0.92f }, { 0.08f, 0.3f }, { 0.74f, 0.96f }, { 0.6f, 0.9f },
      { 0.01f, 0.055f }, { 0.02f, 0.095f } },
    { "Hollow Motion", "Organic Motion",
      0, 4, 3, 4, 1, 0,
      true, false, true, true,
      { 0.01f, 0.06f }, { 0.36f, 0.95f }, { 0.2f, 0.48f }, { 0.48f, 1.3f },
      { 1200.0f, 3600.0f }, { 0.08f, 0.24f }, { 0.44f, 0.78f }, { 0.5f, 0.88f },
      { 0.52f, 0.9f }, { 0.3f, 0.62f }, { 0.48f, 0.8f }, { 0.54f, 0.86f },
      { 0.055f, 0.14f }, { 0.04f, 0.12f } },
    { "Hammered Lift", "Cinematic",
      6, 3, 4, 3, 4, 12,
      true, true, true, false,
      { 0.004f, 0.03f }, { 0.24f, 0.75f }, { 0.08f, 0.32f }, { 0.34f, 1.2f },
      { 1600.0f, 4800.0f }, { 0.08f, 0.26f }, { 0.38f, 0.72f }, { 0.52f, 0.9f },
      { 0.44f, 0.86f }, { 0.3f, 0.64f }, { 0.34f, 0.68f }, { 0.58f, 0.92f },
      { 0.035f, 0.11f }, { 0.02f, 0.085f } },
    { "Smoked Wood", "Wood Bodies",
      3, 0, 1, 0, 2, -12,
      false, false, false, false,
      { 0.006f, 0.055f }, { 0.3f, 0.82f }, { 0.1f, 0.36f }, { 0.42f, 1.25f },
      { 900.0f, 2600.0f }, { 0.04f, 0.16f }, { 0.18f, 0.46f }, { 0.36f, 0.76f },
      { 0.3f, 0.66f }, { 0.12f, 0.36f }, { 0.64f, 0.92f }, { 0.48f, 0.78f },
      { 0.02f, 0.075f }, { 0.01f, 0.065f } },
    { "Crystal Overtone", "Glass & Metal",
      4, 6, 6, 1, 3, 19,
      true, true, false, true,
      { 0.002f, 0.018f }, { 0.18f, 0.52f }, { 0.04f, 0.22f }, { 0.35f, 1.2f },
      { 3800.0f, 7600.0f }, { 0.16f, 0.38f }, { 0.34f, 0.7f }, { 0.62f, 0.96f },
      { 0.58f, 0.94f }, { 0.64f, 0.96f }, { 0.12f, 0.36f }, { 0.6f, 0.94f },
      { 0.03f, 0.125f }, { 0.01f, 0.05f } },
    { "Metal Bass String", "Dark Strings",
      6, 2, 2, 0, 0, -12,
      false, false, false, false,
      { 0.0035f, 0.03f }, { 0.18f, 0.56f }, { 0.06f, 0.24f }, { 0.18f, 0.8f },
      { 520.0f, 1600.0f }, { 0.04f, 0.14f }, { 0.12f, 0.34f }, { 0.3f, 0.62f },
      { 0.18f, 0.48f }, { 0.08f, 0.26f }, { 0.44f, 0.76f }, { 0.72f, 0.96f },
      { 0.01f, 0.055f }, { 0.002f, 0.03f } },
} };
} // namespace

const Archetype& getArchetype (int archetype) noexcept
{
    return archetypes[(size_t) std::clamp (archetype, 0, numArchetypes - 1)];
}

// Velocity opens the strike, the envelopes bloom the body and the filter, and
// slow sources keep damping, width, air and space alive.
const std::array<ModulationRoute, numMatrixRoutes> modulationRoutes { {
    { 12, 21, { 0.2f, 0.2f, 0.2f, 0.2f } },           // Velocity -> Exciter: Velocity
    { 12, 17, { 0.13f, 0.13f, 0.07f, 0.13f } },       // Velocity -> Exciter: Hardness
    { 7, 36, { 0.11f, 0.11f, 0.11f, 0.14f } },        // Amp Env -> Body: Bloom
    { 8, 136, { 0.12f, 0.16f, 0.12f, 0.12f } },       // Filter Env -> Filter: Tone Cutoff
    { 1, 8, { -0.045f, -0.045f, -0.025f, -0.045f } }, // LFO 1 -> String: Damping
    { 2, 4, { 0.035f, 0.035f, 0.035f, 0.065f } },     // LFO 2 -> Main: Width
    { 4, 51, { 0.035f, 0.065f, 0.035f, 0.035f } },    // RND 1 -> Body: Air
    { 16, 116, { 0.03f, 0.03f, 0.03f, 0.06f } },      // Slow Motion -> FX: Reverb Size
    { 17, 17, { 0.055f, 0.055f, 0.055f, 0.055f } },   // Main Exciter -> Exciter: Hardness
    { 21, 46, { 0.075f, 0.075f, 0.075f, 0.075f } },   // Macro Damp -> Body: Resonance
    { 13, 9, { 0.05f, 0.05f, -0.04f, 0.05f } },       // Key Track -> String: Stiffness
    { 20, 161, { 0.035f, 0.035f, 0.035f, 0.075f } },  // Macro Body -> Morph: Core Motion
} };

float getRouteAmount (const ModulationRoute& route, int archetype) noexcept
{
    switch (archetype)
    {
        case 0:  return route.amounts[0];
        case 2:  return route.amounts[1];
        case 3:  return route.amounts[2];
        default: return route.amounts[3];
    }
}
} // namespace ondrelis::inspire
