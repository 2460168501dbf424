#pragma once

#include "engine/FloatBits.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace ondrelis
{
// Envelope state of every voice and the modulation values, published at the end
// of each block with plain 32-bit stores for the editor's timers. Every word is
// its own relaxed atomic: the audio thread never waits, and a reader may see
// rows and values from two consecutive blocks side by side.
struct TelemetryState
{
    static constexpr int numVoiceRows = 32;
    static constexpr int wordsPerVoice = 13;
    static constexpr int numLfoPhases = 3;
    static constexpr int numSourceValues = 8;

    // The words of one voice row. The first four hold ints, the rest floats
    // stored by their bit pattern.
    enum VoiceWord : int
    {
        activeWord, keyDownWord, releasedWord, noteWord,
        ageWord, releaseAgeWord, ampEnvWord, filterEnvWord, resonanceEnvWord,
        brightnessEnvWord, bodySendEnvWord, velocityWord, driftWord
    };

    using Word = std::atomic<std::uint32_t>;
    using VoiceRow = std::array<Word, wordsPerVoice>;

    std::array<VoiceRow, numVoiceRows> voiceTelemetryWords {};
    std::array<std::atomic<float>, numLfoPhases> publishedLfoPhases {}; // fractions of a period, 0..1
    std::array<std::atomic<float>, numSourceValues> publishedSourceValues {}; // -1..1
    // The performance mode the last block ran in, for the modulation rings.
    std::atomic<int> publishedPerformanceMode { 1 };

    static_assert (Word::is_always_lock_free && std::atomic<float>::is_always_lock_free
                   && std::atomic<int>::is_always_lock_free);

    TelemetryState() noexcept
    {
        for (auto& row : voiceTelemetryWords)
            storeIdleRow (row);
        for (auto& phase : publishedLfoPhases)
            phase.store (0.0f, std::memory_order_relaxed);
        for (auto& value : publishedSourceValues)
            value.store (0.0f, std::memory_order_relaxed);
    }

    TelemetryState (const TelemetryState&) = delete;
    TelemetryState& operator= (const TelemetryState&) = delete;

    static std::uint32_t wordFromInt (int value) noexcept { return static_cast<std::uint32_t> (value); }
    static int intFromWord (std::uint32_t word) noexcept
    {
        int value;
        std::memcpy (&value, &word, sizeof (value));
        return value;
    }

    static std::uint32_t wordFromFloat (float value) noexcept { return floatBits (value); }
    static float floatFromWord (std::uint32_t word) noexcept { return floatFromBits (word); }

    // An idle slot: note -1, every other word 0 (0.0f is the all-zero pattern).
    static void storeIdleRow (VoiceRow& row) noexcept
    {
        for (auto& word : row)
            word.store (0u, std::memory_order_relaxed);
        row[noteWord].store (wordFromInt (-1), std::memory_order_relaxed);
    }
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
