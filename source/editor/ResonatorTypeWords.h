#pragma once

#include <array>

namespace ondrelis::editor
{
// The words the editor shows for the exciter types and string modes, by
// their seven positions 0..6.
inline constexpr std::array<const char*, 7> exciterTypeWords { "FINGER", "PICK", "FELT", "WOOD", "METAL", "BOW", "HAMMER" };
inline constexpr std::array<const char*, 7> stringModeWords { "PURE", "DUAL", "HARMONIC", "BOWED", "DAMPED", "BASS", "OVERTONE" };
} // namespace ondrelis::editor
