/*
 * Stereo dimension effect. dimensionTargets derives control targets from the sound, modulation and
 * amount. processDimension glides its controls toward those targets per sample while reading four
 * LFO-swung taps from a cross-fed pair of circular buffers. It band-limits two paths and blends
 * them with the dry input. It returns false without touching audio when the buffers are unusable
 * or both levels are silent, and clears buffers and filters once stopped and faded out.
 */
#include "effects/EffectMath.h"
#include "effects/EffectResets.h"
#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"

namespace ondrelis::effects
{
DimensionTargets dimensionTargets (const DimensionState& state, bool runs, const PresetData& sound,
                                   const EffectModulation& m, float amount) noexcept
{
    // Targets start as the current controls, so fields left unset below keep their values.
    DimensionTargets targets { state.dimensionControl };
    auto& t = targets.control;

    // Amount scales the modulated mix by 0.28..1, capped at 0.62; for example, mix 0.5 at amount 0
    // gives 0.14.
    t.level = runs ? std::min (clamp01 (sound.dimensionMix + 0.35f * m[dimensionMixTarget]) * (0.72f * amount + 0.28f),
                               0.62f)
                   : 0.0f;

    // While the stage is idle its settings stay where they are.
    if (runs || state.dimensionControl.level > 0.0001f)
    {
        t.rate = std::clamp (sound.dimensionRate * std::pow (2.0f, m[dimensionRateTarget]), 0.01f, 1.2f);
        t.depth = clamp01 ((0.65f * amount + 0.35f) * sound.dimensionDepth + 0.35f * m[dimensionDepthTarget]);
        t.spread = clamp01 (sound.dimensionSpread + 0.35f * m[dimensionSpreadTarget]);
        t.tone = clamp01 (sound.dimensionTone + 0.35f * m[dimensionToneTarget]);
    }

    return targets;
}

bool processDimension (DimensionState& state, const DimensionTargets& targets, bool runs, float* left, float* right,
                       int numSamples, double sampleRate) noexcept
{
    auto& lines = state.dimensionBuffers;
    const auto& bufferL = lines[0];
    const auto& bufferR = lines[1];
    auto& c = state.dimensionControl;
    const auto& t = targets.control;

    if (! isUsableDelayPair (lines))
        return false;
    if (! (t.level > 0.0001f || c.level > 0.0001f))
        return false;

    // All five controls glide with the same one-pole coefficient, so preset changes ramp instead
    // of stepping.
    const float k = onePoleCoefficient (22.0f, sampleRate);
    const float kHigh = onePoleCoefficient (120.0f + 120.0f * t.spread, sampleRate);
    // Spread lifts the path high-pass from 120 to 240 Hz, and tone lifts the low-pass from 3.8 to
    // 16.5 kHz.
    const float kLow = onePoleCoefficient (3800.0f + 12700.0f * t.tone, sampleRate);
    const auto sr = static_cast<float> (sampleRate);
    const auto samplesFor = [sr] (float ms) { return ms * 0.001f * sr; };

    auto& w = state.dimensionWriteIndex;
    auto& phaseA = state.dimensionPhases[0];
    auto& phaseB = state.dimensionPhases[1];
    auto& toneA = state.dimensionFilterState[0];
    auto& toneB = state.dimensionFilterState[1];
    auto& highA = state.dimensionFilterState[2];
    auto& highB = state.dimensionFilterState[3];

    for (int i = 0; i < numSamples; ++i)
    {
        c.rate = c.rate + k * (t.rate - c.rate);
        c.depth = c.depth + k * (t.depth - c.depth);
        c.spread = c.spread + k * (t.spread - c.spread);
        c.tone = c.tone + k * (t.tone - c.tone);
        c.level = c.level + k * (t.level - c.level);

        const float xL = left[i];
        const float xR = right[i];

        const float s = clamp01 (c.spread);
        const float d = clamp01 (c.depth);
        const float cross = 0.01f + 0.055f * s;
        // At spread 0 the tap bases lie 4.8..15 ms back, and at spread 1 they lie 13.6..30 ms
        // back. Each is swung by up to 0.35 + 5.8 · depth ms.
        const float base1 = 4.8f + 8.8f * s;
        const float base2 = 6.2f + 11.5f * s;
        const float base3 = 12.0f + 13.5f * s;
        const float base4 = 15.0f + 15.0f * s;
        const float swing = 0.35f + 5.8f * d;
        // The second LFO of each pair is offset by 0.55π at spread 0, up to 0.93π at spread 1.
        const double off = static_cast<double> (0.55f + 0.38f * s) * pi;

        const float a1 = fastSine (phaseA);
        const float a2 = fastSine (phaseA + off);
        const float c1 = fastSine (phaseB + 0.73);
        const float c2 = fastSine (phaseB + 0.73 + off);

        // The larger share of each path comes from the other channel's buffer.
        const float tap1 = readCircularTap (bufferR, w, samplesFor (base1 + a1 * swing));
        const float tap2 = readCircularTap (bufferL, w, samplesFor (base2 + a2 * swing));
        const float tap3 = readCircularTap (bufferL, w, samplesFor (base3 + 0.72f * c1 * swing));
        const float tap4 = readCircularTap (bufferR, w, samplesFor (base4 + 0.72f * c2 * swing));

        // Taps are read before this write, so their delays count back from the position about to
        // be overwritten.
        writeCrossFedSample (lines, w, xL, xR, cross);

        const float pathA = 0.62f * tap1 + 0.38f * tap3;
        const float pathB = 0.62f * tap2 + 0.38f * tap4;

        highA = highA + kHigh * (pathA - highA);
        toneA = toneA + kLow * ((pathA - highA) - toneA);
        highB = highB + kHigh * (pathB - highB);
        toneB = toneB + kLow * ((pathB - highB) - toneB);

        const float mid = 0.21f * (toneA + toneB);
        // Side gains up to 2.25 times at spread 1 against a reduced mid before soft clipping.
        const float side = 0.5f * (toneA - toneB) * (1.0f + 1.25f * s);
        const float yL = engine::libm::tanhf (1.08f * (mid + side));
        const float yR = engine::libm::tanhf (1.08f * (mid - side));

        // The wet share stays within 0..0.62 whatever the smoothed level holds.
        const float mix = std::clamp (c.level, 0.0f, 0.62f);
        left[i] = yL * mix + xL * (1.0f - mix);
        right[i] = yR * mix + xR * (1.0f - mix);

        const float rate = std::clamp (c.rate, 0.01f, 1.2f);
        advancePhase (phaseA, rate, sampleRate);
        // The second LFO runs at 0.43..0.67 of the rate, depending on spread.
        advancePhase (phaseB, rate * (0.43f + 0.24f * s), sampleRate);
    }

    // Faded out: start silent next time.
    if (! runs && c.level <= 0.0001f)
    {
        // Clearing only after the fade ends lets the tail finish; the next start then replays no
        // stale audio.
        zeroBufferPair (lines);
        w = 0;
        state.dimensionFilterState = {};
    }

    return true;
}
} // namespace ondrelis::effects
