/*
 * Turns the sound's settings into per-block ensemble targets and runs a stereo modulated-delay
 * ensemble on the block in place. ensembleTargets runs first and is seeded from the stage's
 * current control. processEnsemble then glides the stored control toward those targets each
 * sample, reads four modulated taps from the shared delay pair and writes the cross-fed input. It
 * blends a filtered, softly saturated wet signal with the dry one, and it keeps running while the
 * level fades out after runs goes false.
 */
#include "effects/EffectMath.h"
#include "effects/EffectResets.h"
#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"

namespace ondrelis::effects
{
EnsembleTargets ensembleTargets (const EnsembleState& state, bool runs, const PresetData& sound,
                                 const EffectModulation& m, float amount) noexcept
{
    EnsembleTargets targets { state.ensembleControl };
    auto& t = targets.control;

    // Example: mix 0.5, no modulation and amount 1 give 0.5 × 1.0 = 0.5; amount 0 gives 0.5 × 0.3
    // = 0.15. Anything above 0.72 is capped, and a stage that isn't running targets 0 so its level
    // glides down.
    t.level = runs ? std::min (clamp01 (sound.ensembleMix + 0.35f * m[ensembleMixTarget]) * (0.7f * amount + 0.3f), 0.72f)
                   : 0.0f;

    // While the stage is idle its settings stay where they are.
    if (runs || state.ensembleControl.level > 0.0001f)
    {
        // Modulation moves the rate in octaves: +1 doubles it and −1 halves it. The result is then
        // held to 0.01..1.2 Hz.
        t.rate = std::clamp (sound.ensembleRate * std::pow (2.0f, m[ensembleRateTarget]), 0.01f, 1.2f);
        t.depth = clamp01 ((0.65f * amount + 0.35f) * sound.ensembleDepth + 0.35f * m[ensembleDepthTarget]);
        t.spread = clamp01 (sound.ensembleSpread + 0.35f * m[ensembleSpreadTarget]);
    }

    return targets;
}

bool processEnsemble (EnsembleState& state, const EnsembleTargets& targets, bool runs, float* left, float* right,
                      int numSamples, double sampleRate) noexcept
{
    auto& lines = state.ensembleBuffers;
    const auto& bufferL = lines[0];
    const auto& bufferR = lines[1];
    auto& c = state.ensembleControl;
    const auto& t = targets.control;

    if (! isUsableDelayPair (lines))
        return false;
    // When both the target and the current level are silent, returning false before any write
    // leaves both the block and the state untouched.
    if (! (t.level > 0.0001f || c.level > 0.0001f))
        return false;

    // There is an 18 Hz glide coefficient for the controls and an 11.5 kHz one-pole corner for the
    // wet tone. Both depend only on sampleRate.
    const float k = onePoleCoefficient (18.0f, sampleRate);
    const float kTone = onePoleCoefficient (11500.0f, sampleRate);
    const auto sr = static_cast<float> (sampleRate);
    const auto samplesFor = [sr] (float ms) { return ms * 0.001f * sr; };

    auto& w = state.ensembleWriteIndex;
    auto& phaseA = state.ensemblePhases[0];
    auto& phaseB = state.ensemblePhases[1];
    auto& toneL = state.ensembleToneState[0];
    auto& toneR = state.ensembleToneState[1];

    for (int i = 0; i < numSamples; ++i)
    {
        // Every control field glides toward its target each sample, so a parameter change doesn't
        // jump.
        c.rate = c.rate + k * (t.rate - c.rate);
        c.depth = c.depth + k * (t.depth - c.depth);
        c.spread = c.spread + k * (t.spread - c.spread);
        c.level = c.level + k * (t.level - c.level);

        const float xL = left[i];
        const float xR = right[i];

        const float s = clamp01 (c.spread);
        const float d = clamp01 (c.depth);
        const float cross = 0.025f + 0.075f * s;
        // As spread goes 0..1, tap A sits at 8.5..12 ms and tap B at 15..21 ms, and swing widens
        // with depth. Example at spread 0 and depth 1: tap A's delay moves 8.5 ± 5 ms for a sine
        // swing of ±1.
        const float baseA = 8.5f + 3.5f * s;
        const float baseB = 15.0f + 6.0f * s;
        const float swingA = 0.8f + 4.2f * d;
        const float swingB = 1.2f + 6.0f * d;
        // The left/right phase offsets within each tap pair grow with spread, from 0.42π to 0.88π
        // for A and from 0.58π to 0.92π for B.
        const double offA = static_cast<double> (0.42f + 0.46f * s) * pi;
        const double offB = static_cast<double> (0.58f + 0.34f * s) * pi;

        const float a1 = fastSine (phaseA);
        const float a2 = fastSine (phaseA + offA);
        const float b1 = fastSine (phaseB + 1.17);
        const float b2 = fastSine (phaseB + 1.17 + offB);

        // All four taps are read before writeCrossFedSample stores the current input at w.
        const float tapA1 = readCircularTap (bufferL, w, samplesFor (baseA + a1 * swingA));
        const float tapA2 = readCircularTap (bufferR, w, samplesFor (baseA + a2 * swingA));
        const float tapB1 = readCircularTap (bufferL, w, samplesFor (baseB + b1 * swingB));
        const float tapB2 = readCircularTap (bufferR, w, samplesFor (baseB + b2 * swingB));

        writeCrossFedSample (lines, w, xL, xR, cross);

        const float wetL = 0.58f * tapA1 + 0.42f * tapB1;
        const float wetR = 0.58f * tapA2 + 0.42f * tapB2;
        const float mid = 0.5f * (wetL + wetR);
        // The side signal is widened by up to 1.72× at full spread.
        const float side = 0.5f * (wetL - wetR) * (1.0f + 0.72f * s);

        // Each wet side goes through a one-pole low-pass, then a tanh saturation at a gain of
        // 1.08.
        toneL = toneL + kTone * ((mid + side) - toneL);
        toneR = toneR + kTone * ((mid - side) - toneR);

        const float yL = engine::libm::tanhf (1.08f * toneL);
        const float yR = engine::libm::tanhf (1.08f * toneR);

        // The mix is held to 0..0.72. The wet side is scaled by 0.94 and the dry side by 1 − mix.
        const float mix = std::clamp (c.level, 0.0f, 0.72f);
        left[i] = 0.94f * yL * mix + xL * (1.0f - mix);
        right[i] = 0.94f * yR * mix + xR * (1.0f - mix);

        const float rate = std::clamp (c.rate, 0.01f, 1.2f);
        advancePhase (phaseA, rate, sampleRate);
        // Oscillator B runs at 0.61..0.83 of A's rate, so the two tap pairs drift against each
        // other.
        advancePhase (phaseB, rate * (0.61f + 0.22f * s), sampleRate);
    }

    // Faded out: start silent next time.
    if (! runs && c.level <= 0.0001f)
    {
        // Zeroing the lines and tone filters here means a later restart doesn't replay old audio.
        zeroBufferPair (lines);
        w = 0;
        state.ensembleToneState = {};
    }

    return true;
}
} // namespace ondrelis::effects
