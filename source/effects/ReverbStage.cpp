/*
 * Runs the reverb stage on the block. The dry block is copied to scratch, optionally given a
 * modulated, band-filtered pre-delay, and sent through the framework reverb. The wet signal then
 * gets a style-specific colouring and is crossfaded into the dry block. reverbWetLevel gives the
 * crossfade weight w that processReverb takes, processReverb returns the wet peak, and clearReverb
 * empties the pre-delay and the reverb together.
 */
#include "effects/EffectMath.h"
#include "effects/EffectResets.h"
#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"

#include <cmath>

namespace ondrelis::effects
{
namespace
{
// These style indices are compared against sound.reverbType after the framework reverb runs.
constexpr int plateStyle = 3;
constexpr int lastDiffuseStyle = 4; // the styles above it are the Cloud

// Pre-delay with slow modulation, then a high-pass and a low-pass, on the
// scratch copy of the block ahead of the reverb.
void runPreStage (ReverbPreState& pre, const ReverbStyleSettings& style, float* scratchL, float* scratchR,
                  int numSamples, double sampleRate) noexcept
{
    auto& bufferL = pre.reverbPreBuffers[0];
    auto& bufferR = pre.reverbPreBuffers[1];
    // The shorter line sets the ring length. At two samples or fewer the pre-stage leaves the
    // scratch copy unfiltered.
    const int length = static_cast<int> (std::min (bufferL.size(), bufferR.size()));
    if (length <= 2)
        return;

    const float cHigh = onePoleCoefficient (style.preHighPassHz, sampleRate);
    const float cLow = onePoleCoefficient (style.preLowPassHz, sampleRate);
    const auto sr = static_cast<float> (sampleRate);
    const auto longest = static_cast<float> (length - 2);

    auto& idx = pre.reverbPreWriteIndex;
    // A stored index outside the ring restarts at 0.
    if (idx < 0 || idx >= length)
        idx = 0;

    auto& hL = pre.reverbPreFilterState[reverbPreHighPassL];
    auto& hR = pre.reverbPreFilterState[reverbPreHighPassR];
    auto& lL = pre.reverbPreFilterState[reverbPreLowPassL];
    auto& lR = pre.reverbPreFilterState[reverbPreLowPassR];

    for (int i = 0; i < numSamples; ++i)
    {
        // Example: Hall's 26 ms at 48 kHz is 1248 samples, and Cathedral adds ±0.45 ms of drift at
        // 0.035 Hz. Clamping to 1..length−2 keeps the read at least one sample behind the write
        // and inside the ring.
        float v = (fastSine (pre.reverbPreLfoPhase) * style.preDelayModDepthMs + style.preDelayMs) * 0.001f * sr;
        v = std::clamp (v, 1.0f, longest);
        advancePhase (pre.reverbPreLfoPhase, style.preDelayModRateHz, sampleRate);

        // The write comes before the read, so the 1-sample minimum delay reads the previous
        // sample.
        bufferL[static_cast<size_t> (idx)] = scratchL[i];
        bufferR[static_cast<size_t> (idx)] = scratchR[i];

        // The fractional read position is wrapped into the ring, then linearly interpolated
        // between i0 and i1.
        float p = static_cast<float> (idx) - v;
        while (p < 0.0f)
            p += static_cast<float> (length);
        const float floorP = std::floor (p);
        const float frac = p - floorP;
        const int i0 = static_cast<int> (floorP) % length;
        const int i1 = (i0 + 1) % length;
        const float readL = bufferL[static_cast<size_t> (i0)] + (bufferL[static_cast<size_t> (i1)] - bufferL[static_cast<size_t> (i0)]) * frac;
        const float readR = bufferR[static_cast<size_t> (i0)] + (bufferR[static_cast<size_t> (i1)] - bufferR[static_cast<size_t> (i0)]) * frac;

        idx = (idx + 1) % length;

        // hL is a low-pass at the high-pass corner, so readL − hL is a high-pass; lL then
        // low-passes that at the low-pass corner.
        hL = hL + cHigh * (readL - hL);
        lL = lL + cLow * ((readL - hL) - lL);
        hR = hR + cHigh * (readR - hR);
        lR = lR + cLow * ((readR - hR) - lR);
        scratchL[i] = lL;
        scratchR[i] = lR;
    }
}
} // namespace

float reverbWetLevel (const PresetData& sound, const EffectModulation& m, float reverbAmount,
                      const ReverbStyleSettings& style) noexcept
{
    // Example: mix 0.5 at full amount in Hall (wet scale 1.0) gives 0.5; mix 1 in Cloud (1.04)
    // would give 1.04 and is capped at 0.76.
    return std::min (clamp01 (sound.reverbMix + 0.35f * m[reverbMixTarget]) * reverbAmount * style.wetScale, 0.76f);
}

float processReverb (ReverbPreState& pre, juce::Reverb& reverb, juce::Reverb::Parameters& parameters,
                     juce::AudioBuffer<float>& scratch, const ReverbStyleSettings& style, bool usePreStage,
                     const PresetData& sound, const EffectModulation& m, float w, float* left, float* right,
                     int numSamples, double sampleRate) noexcept
{
    // Parameters are recomputed and set every block, so size and damp modulation take effect.
    parameters = reverbParametersForStyle (style, clamp01 (sound.reverbSize + 0.35f * m[reverbSizeTarget]),
                                           clamp01 (sound.reverbDamp + 0.35f * m[reverbDampTarget]));
    reverb.setParameters (parameters);

    // scratch must have two channels of at least numSamples each. The framework reverb works in
    // place on this copy, leaving the dry block intact for the crossfade.
    float* wetL = scratch.getWritePointer (0);
    float* wetR = scratch.getWritePointer (1);
    std::copy (left, left + numSamples, wetL);
    std::copy (right, right + numSamples, wetR);

    if (usePreStage)
        runPreStage (pre, style, wetL, wetR, numSamples, sampleRate);

    reverb.processStereo (wetL, wetR, numSamples);

    // Plate gets a soft tanh saturation and Cloud a 1.16× side widening; the other styles pass
    // unchanged.
    const bool plate = sound.reverbType == plateStyle;
    const bool cloud = sound.reverbType > lastDiffuseStyle;
    float peak = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        float rL = wetL[i];
        float rR = wetR[i];

        if (plate)
        {
            rL = 0.94f * engine::libm::tanhf (1.1f * rL);
            rR = 0.94f * engine::libm::tanhf (1.1f * rR);
        }
        else if (cloud)
        {
            const float mid = 0.5f * (rL + rR);
            const float side = 0.5f * (rL - rR) * 1.16f;
            rL = mid + side;
            rR = mid - side;
        }

        // w crossfades dry and wet. The returned peak measures only the coloured wet signal.
        left[i] = left[i] * (1.0f - w) + rL * w;
        right[i] = right[i] * (1.0f - w) + rR * w;
        peak = std::max (peak, std::max (std::abs (rL), std::abs (rR)));
    }

    return peak;
}

// This also zeroes every slot of reverbPreFilterState, including the slots the ultra-tone stage
// uses.
void clearReverb (ReverbPreState& pre, juce::Reverb& reverb) noexcept
{
    zeroBufferPair (pre.reverbPreBuffers);
    pre.reverbPreWriteIndex = 0;
    pre.reverbPreLfoPhase = 0.0;
    pre.reverbPreFilterState = {};
    reverb.reset();
}
} // namespace ondrelis::effects
