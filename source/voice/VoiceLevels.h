#pragma once

#include "voice/modulation/RenderFrame.h"

// The level of a voice on the lighter paths that the load conditions choose.
// Without the resonator (and, below full rate, with one sine in place of the
// oscillator bank) a voice would reach the output far louder than the same
// voice on the full path; these gains bring it back to the full path's level.
namespace ondrelis
{
// Measured over the whole factory bank with tools/quorinlevels (chords held
// against the same chords in Full; the factor is the one that centres the
// spread of level differences). Run `quorinlevels` again after a change to
// the voice path and update them from its "suggested" line.
constexpr float noResonatorLevel = 0.302f;   // full rate, no resonator (Optimal, fifth voice)
constexpr float singleSineLevel = 0.212f;    // one sine, no resonator (Optimal, sixth voice on)
constexpr float ultraSingleSineLevel = 0.145f; // one sine in Ultra Saver's centred output

// The gain a voice's output takes under these load conditions: exactly 1 on
// the full path, so that path stays bit for bit what it was.
inline float lightPathLevel (const LoadConditions& load, int mode) noexcept
{
    if (load.resonatorOn)
        return 1.0f;
    if (load.fullRate)
        return noResonatorLevel;
    return mode >= ultraSaverMode ? ultraSingleSineLevel : singleSineLevel;
}

// Samples over which a voice's gain moves to a new path's level (5 ms at 48 kHz).
constexpr float pathLevelGlideSeconds = 0.005f;
} // namespace ondrelis
