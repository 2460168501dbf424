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

// Phases and carried values of the three LFOs, the drift and slow motion.
struct ModulationSourceState
{
};

// The seeded xorshift32 generators and the random sources they drive.
struct DeterministicRandomState
{
};
} // namespace ondrelis
