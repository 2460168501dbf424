/*
 * Adds a cross-coupled, low-passed copy of the block to itself, driven by the reverb's mix, size
 * and damp controls, and reports the peak of the added signal. ultraToneLevel gives the level that
 * processUltraTone takes. The filter state lives in the reverb pre-stage's filter array.
 */
#include "effects/EffectMath.h"
#include "effects/EffectStages.h"

#include <cmath>

namespace ondrelis::effects
{
float ultraToneLevel (const PresetData& sound, const EffectModulation& m, float reverbAmount) noexcept
{
    const float q = clamp01 (sound.reverbMix + 0.35f * m[reverbMixTarget]);
    // Below a mix of 0.25 the level is fixed at 0.25 × reverbAmount; from there it follows the
    // mix, capped at 0.28. At full amount: mix 0.1 gives 0.25, mix 0.26 gives 0.26, mix 0.5 gives
    // 0.28.
    return q < 0.25f ? 0.25f * reverbAmount : std::min (q * reverbAmount, 0.28f);
}

float processUltraTone (ReverbPreState& pre, const PresetData& sound, const EffectModulation& m, float level,
                        float* left, float* right, int numSamples, double sampleRate) noexcept
{
    // Damp 0..1 moves the corner from 900 to 5100 Hz. Size sets feedback at 0.68..0.86 and gain at
    // 0.16..0.38.
    const float cutoff = 900.0f + 4200.0f * clamp01 (sound.reverbDamp + 0.35f * m[reverbDampTarget]);
    const float c = onePoleCoefficient (cutoff, sampleRate);
    const float z = clamp01 (sound.reverbSize + 0.35f * m[reverbSizeTarget]);
    const float feedback = 0.68f + 0.18f * z;
    const float gain = 0.16f + 0.22f * z;

    // Two cross-coupled low-passes: the left output carries the state fed by
    // the right input, and the other way round.
    auto& s0 = pre.reverbPreFilterState[ultraToneLeft];
    auto& s1 = pre.reverbPreFilterState[ultraToneRight];
    float peak = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float xL = left[i];
        const float xR = right[i];
        // previousS0 lets both filters update from the same prior state, so s1's update doesn't
        // see the new s0.
        const float previousS0 = s0;

        s0 = s0 + c * (feedback * s1 + xR - s0);
        s1 = s1 + c * (feedback * previousS0 + xL - s1);

        // 0.18 of the dry input is taken back out of each side. The peak is measured before level
        // scaling.
        const float uL = (s0 - 0.18f * xL) * gain;
        const float uR = (s1 - 0.18f * xR) * gain;
        left[i] = xL + uL * level;
        right[i] = xR + uR * level;
        peak = std::max (peak, std::max (std::abs (uL), std::abs (uR)));
    }

    return peak;
}
} // namespace ondrelis::effects
