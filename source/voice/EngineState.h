#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace ondrelis
{
// Envelope state of every voice and the modulation values, published at the end
// of each block with plain 32-bit stores for the editor's timers.
struct TelemetryState
{
};

// Held-note counters and per-channel controller values of the MIDI handler.
// Every table is indexed by MIDI channel - 1, then by note where it has one.
// The smoothed copies are advanced by the render loop.
struct MidiControllerState
{
    static constexpr int numChannels = 16;
    static constexpr int numNotes = 128;

    using ChannelValues = std::array<float, numChannels>;
    template <typename Value>
    using NoteTable = std::array<std::array<Value, numNotes>, numChannels>;

    NoteTable<int> heldNoteCounts {};            // note-ons minus note-offs, 0..64
    std::array<bool, numChannels> sustainDown {};
    ChannelValues pitchWheel {};                 // -1..1
    ChannelValues smoothedPitchWheel {};
    ChannelValues modWheel {};                   // controller 1, 0..1
    ChannelValues smoothedModWheel {};
    ChannelValues channelPressure {};            // 0..1
    ChannelValues smoothedChannelPressure {};
    NoteTable<float> polyPressure {};            // 0..1

    void clear() noexcept
    {
        for (auto& counts : heldNoteCounts)
            counts.fill (0);
        sustainDown.fill (false);
        for (auto* values : { &pitchWheel, &smoothedPitchWheel, &modWheel, &smoothedModWheel,
                              &channelPressure, &smoothedChannelPressure })
            values->fill (0.0f);
        for (auto& pressures : polyPressure)
            pressures.fill (0.0f);
    }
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
