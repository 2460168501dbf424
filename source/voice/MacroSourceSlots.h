#pragma once

#include <array>

#include "presets/PresetData.h"

namespace ondrelis
{
// The first eleven values of the macro frame, each 0..1: exciter, string, tone,
// body, damp, width, space, air, warmth, glass, glow. They are the macro
// matrix sources (as 2x - 1) that a note reads when it starts: the nine macros
// and the sparkle and glow amounts shaped, cross-coupled and coloured by the
// body type of the sound.
constexpr int numMacroSourceSlots = 11;

std::array<float, numMacroSourceSlots> computeMacroSourceSlots (const PresetData& sound) noexcept;
} // namespace ondrelis
