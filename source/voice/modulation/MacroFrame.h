#pragma once

#include <array>
#include <cstddef>

namespace ondrelis
{
struct PresetData;

// The main page's macros (and the glass and glow amounts) as the engine uses
// them: shaped, cross-coupled and coloured by the body type, with bipolar and
// plain copies and a few combined quantities. Built once per render call and
// held on the stack; slots 0 to 10 are also the matrix sources "Main Exciter"
// to "Macro Glow".
struct MacroFrame
{
    enum Slot
    {
        exciter, string, tone, body, damp, width, space, air, warmth, glass, glow,
        spare,                                              // always 0
        exciterBipolar, toneBipolar, bodyBipolar, dampBipolar, widthBipolar,
        spaceBipolar, airBipolar, warmthBipolar,
        exciterLevel, stringLevel, bodyLevel, dampLevel, widthLevel, spaceLevel,
        airLevel, warmthLevel,
        spread, mix, drive, driveNormalized, airSquared, brightness, warmthBody,
        exciterShape, exciterCore, stringCore, toneCore, bodyCore,
        numSlots
    };

    std::array<float, numSlots> values {};

    float operator[] (int slot) const noexcept { return values[static_cast<std::size_t> (slot)]; }
    float& operator[] (int slot) noexcept { return values[static_cast<std::size_t> (slot)]; }
};

static_assert (MacroFrame::numSlots == 40, "the macro frame has 40 slots");

// Derives the frame from a sound: the nine macros, `sparkleAmount` and
// `glowAmount`, the internal motions, `slowDriftAmount`, `unisonSpread`,
// `oscMix`, `filterDrive` and the body type `morphMode`. No allocation.
MacroFrame buildMacroFrame (const PresetData& sound) noexcept;
} // namespace ondrelis
