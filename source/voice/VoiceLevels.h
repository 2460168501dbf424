#pragma once

#include "voice/modulation/RenderFrame.h"

// The level of a voice on the lighter paths that the load conditions choose.
// Without the resonator (and, below full rate, with one sine in place of the
// oscillator bank) a voice would reach the output far louder than the same
// voice on the full path; these gains bring it back to the full path's level.
namespace ondrelis
{
// Measured with tools/quorinlevels over all 280 factory presets: chords of
// held keys at velocity 100, 1 s at 48 kHz, through the whole processor, each
// against the same chord in Full. Each gain centres the spread of the level
// differences of its path (Optimal with 5 keys; Optimal with 6 and 8; Ultra
// Saver with 1 and 2). The spread itself is 12 to 17 dB, since the full path's
// level depends on the sound, so a sound can still lie up to about 6 to 9 dB
// from Full. Run `quorinlevels` again after a change to the voice path and
// take the gains from its "suggested" column.
constexpr float noResonatorLevel = 0.310f;     // full rate, no resonator (Optimal, fifth voice)
constexpr float singleSineLevel = 0.236f;      // one sine, no resonator (Optimal, sixth voice on)
constexpr float ultraSingleSineLevel = 0.166f; // one sine in Ultra Saver's centred output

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
