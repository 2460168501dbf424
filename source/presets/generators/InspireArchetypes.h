#pragma once

#include "voice/modulation/MatrixTables.h"

#include <array>

namespace ondrelis::inspire
{
struct ValueRange
{
    float minimum;
    float maximum;
};

// One of the eight starting points of INSPIRE: the identity of the sound, its
// engine types and effect switches, and the ranges its settings are drawn from.
struct Archetype
{
    const char* name;
    const char* category;
    int exciterType;
    int bodyType; // morphMode
    int stringMode;
    int waveType;
    int osc2WaveType;
    int osc2Coarse;
    bool delay;
    bool sparkleGlow;
    bool ensemble;
    bool dimension;
    ValueRange attack;
    ValueRange decay;
    ValueRange sustain;
    ValueRange release;
    ValueRange cutoff;
    ValueRange resonance;
    ValueRange motion;
    ValueRange width;
    ValueRange space;
    ValueRange air;
    ValueRange warmth;
    ValueRange depth;
    ValueRange lfo1Depth;
    ValueRange slowDriftAmount;

    // Archetypes with a lot of motion get faster modulation and echoes.
    bool isLively() const noexcept { return motion.maximum > 0.7f; }
};

constexpr int numArchetypes = 8;

// The archetype, with the index limited to 0..7.
const Archetype& getArchetype (int archetype) noexcept;

// One of the twelve modulation routes every INSPIRE sound gets; the amount
// depends on the archetype.
struct ModulationRoute
{
    int source;
    int target;
    std::array<float, 4> amounts; // archetype 0, archetype 2, archetype 3, every other
};

extern const std::array<ModulationRoute, numMatrixRoutes> modulationRoutes;

float getRouteAmount (const ModulationRoute& route, int archetype) noexcept;

// Octaves and fifths the second oscillator may jump to.
constexpr std::array<int, 6> consonantIntervals { -12, -7, 0, 7, 12, 19 };
} // namespace ondrelis::inspire
