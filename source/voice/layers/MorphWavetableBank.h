#pragma once

#include <array>

// The bank of four single-cycle tables that the morphing wavetable voices read:
// a bright sine blend, a harmonic saw with a triangle edge, a half-speed driven
// blend and a folded inharmonic shape. Each table is scaled so that its largest
// magnitude is exactly 1.
namespace ondrelis
{
struct MorphWavetableBank
{
    static constexpr int numTables = 4;
    static constexpr int tableSize = 256;

    std::array<std::array<float, tableSize>, numTables> tables {};
};

// Computes the four tables from their closed forms and normalises each.
MorphWavetableBank buildMorphWavetableBank() noexcept;

// The bank every voice reads. It is built while the plug-in library loads,
// before any processor exists, so the audio thread never builds it, never
// waits for it and only reads it.
const MorphWavetableBank& getMorphWavetableBank() noexcept;
} // namespace ondrelis
