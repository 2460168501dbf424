#pragma once

#include <array>
#include <cstdint>

namespace ondrelis
{
// Envelope state of every voice and the modulation values, published at the end
// of each block with plain 32-bit stores for the editor's timers.
struct TelemetryState
{
};

// Held-note counters and per-channel controller values of the MIDI handler.
struct MidiControllerState
{
    void clear() noexcept {}
};

// Running state of the three LFOs and the Resonance Drift. The phases run
// freely across notes and blocks; only the panic sets them back to 0.
struct ModulationSourceState
{
    std::array<double, 3> lfoPhases {};   // radians, 0..2 pi
    std::array<float, 3> lfoOutputs {};   // smoothed shaped output, -1..1, before depth
    double driftPhase = 0.0;              // radians, 0..2 pi
};

// The seeded xorshift32 generators and the random sources they drive. Every
// prepare, sound change and panic reseeds them from the sound's seed; the
// start values below only keep the states legal (never 0) until then.
struct DeterministicRandomState
{
    std::uint32_t engineNoiseState = 1;                       // white, pink and legacy noise
    std::uint32_t glintState = 1;                             // glint events, then the glass layer's noise
    std::array<float, 3> pinkState {};                        // the pink-noise filter's three poles
    std::array<std::uint32_t, 3> randomSourceStates { 1, 1, 1 }; // RND 1, 2, 3
    std::array<float, 3> randomSourceValues {};
    std::array<float, 3> randomSourceTargets {};
};
} // namespace ondrelis
