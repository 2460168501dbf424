/*
 * Computes per-block targets for two parallel colourings, a saturated high glass band and a warm
 * glow band, and mixes them into the block in place. glassGlowTargets runs first: it seeds targets
 * from the current control so settings hold while nothing runs, and it sets a processes flag.
 * processGlassGlow glides the stored control toward those targets each sample and runs each band's
 * one-pole filters. It then sums both bands with the dry signal into a tanh output stage. Once
 * every level has faded below the threshold, the state returns to its reset values.
 */
#include "effects/EffectMath.h"
#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"
#include "voice/modulation/DeterministicRandom.h"

namespace ondrelis::effects
{
GlassGlowTargets glassGlowTargets (const GlassGlowState& state, bool runs, const PresetData& sound,
                                   const EffectModulation& m) noexcept
{
    GlassGlowTargets targets { state.glassControl, state.glowControl, false };
    auto& glass = targets.glass;
    auto& glow = targets.glow;
    // Levels get a nonzero target only when runs is true, so a stopped stage glides down to
    // silence.
    glass.level = 0.0f;
    glow.level = 0.0f;

    if (runs || state.glassControl.level > 0.0001f || state.glowControl.level > 0.0001f)
    {
        // These settings are refreshed while the stage runs or either level is still fading;
        // otherwise they keep the current control values.
        glass.amount = clamp01 (sound.sparkleAmount + 0.4f * m[sparkleAmountTarget]);
        glass.colour = clamp01 (sound.sparkleColor + 0.35f * m[sparkleColorTarget]);
        glass.motion = clamp01 (sound.sparkleMotion + 0.35f * m[sparkleMotionTarget]);
        glow.amount = clamp01 (sound.glowAmount + 0.4f * m[glowAmountTarget]);
        glow.warmth = clamp01 (sound.glowWarmth + 0.35f * m[glowWarmthTarget]);
        glow.bloom = clamp01 (sound.glowBloom + 0.35f * m[glowBloomTarget]);

        if (runs)
        {
            // Example: glass mix 0.5 and amount 1 give 0.5 × 1.0 = 0.5, capped at 0.42; amount 0
            // gives 0.5 × 0.2 = 0.1. Glow is capped at 0.48.
            glass.level = std::min (clamp01 (sound.sparkleMix + 0.35f * m[sparkleMixTarget]) * (0.8f * glass.amount + 0.2f), 0.42f);
            glow.level = std::min (clamp01 (sound.glowMix + 0.35f * m[glowMixTarget]) * (0.8f * glow.amount + 0.2f), 0.48f);
        }
    }

    // processes stays true while either target or either current level is above 0.0001, so the
    // stage keeps running through a fade-out.
    targets.processes = glass.level > 0.0001f || state.glassControl.level > 0.0001f
                        || glow.level > 0.0001f || state.glowControl.level > 0.0001f;
    return targets;
}

// Zeroes only the two levels and leaves the other control fields alone. It clears every filter
// slot and sets the two LFOs 0.29π apart.
void resetGlassGlow (GlassGlowState& state) noexcept
{
    state.glassControl.level = 0.0f;
    state.glowControl.level = 0.0f;
    state.glassGlowFilterState = {};
    state.glassPhases = { 0.0, 0.29 * pi };
}

bool processGlassGlow (GlassGlowState& state, const GlassGlowTargets& targets, std::uint32_t& glintState,
                       float* left, float* right, int numSamples, double sampleRate) noexcept
{
    // Returning false means the block was left untouched.
    if (! targets.processes)
        return false;

    const auto& tGlass = targets.glass;
    const auto& tGlow = targets.glow;
    auto& glass = state.glassControl;
    auto& glow = state.glowControl;
    auto& f = state.glassGlowFilterState;
    auto& phaseA = state.glassPhases[0];
    auto& phaseB = state.glassPhases[1];

    // These coefficients come from the targets once per block, not from the glided values, so they
    // step at block boundaries. Example: warmth 0 puts the warm corner at 95 Hz and warmth 1 at
    // 515 Hz; glass colour 0.5 puts its corner at 1450 + 7600 × 0.25 = 3350 Hz.
    const float k = onePoleCoefficient (18.0f, sampleRate);
    const float kWarm = onePoleCoefficient (95.0f + 420.0f * tGlow.warmth, sampleRate);
    const float kHigh = onePoleCoefficient (1050.0f + 2450.0f * tGlow.bloom, sampleRate);
    const float kBloom = onePoleCoefficient (1.6f + 9.5f * tGlow.bloom, sampleRate);
    const float kColour = onePoleCoefficient (1450.0f + 7600.0f * tGlass.colour * tGlass.colour, sampleRate);
    const float kBright = onePoleCoefficient (6200.0f + 13500.0f * tGlass.colour, sampleRate);
    const float kMotion = onePoleCoefficient (5.0f + 22.0f * tGlass.motion, sampleRate);

    for (int i = 0; i < numSamples; ++i)
    {
        // Every control field glides toward its target with the 18 Hz coefficient.
        glass.amount = glass.amount + k * (tGlass.amount - glass.amount);
        glass.colour = glass.colour + k * (tGlass.colour - glass.colour);
        glass.motion = glass.motion + k * (tGlass.motion - glass.motion);
        glass.level = glass.level + k * (tGlass.level - glass.level);
        glow.amount = glow.amount + k * (tGlow.amount - glow.amount);
        glow.warmth = glow.warmth + k * (tGlow.warmth - glow.warmth);
        glow.bloom = glow.bloom + k * (tGlow.bloom - glow.bloom);
        glow.level = glow.level + k * (tGlow.level - glow.level);

        const float xL = left[i];
        const float xR = right[i];
        const float a = clamp01 (glass.amount);
        const float c = clamp01 (glass.colour);
        const float o = clamp01 (glass.motion);
        const float g = clamp01 (glow.amount);
        const float h = clamp01 (glow.warmth);
        const float b = clamp01 (glow.bloom);

        // Glow: a warm band and a high band saturated together, smeared by the bloom follower.
        float glowL = 0.0f, glowR = 0.0f;
        // The glow filters keep running whenever glow amount is above zero, even at zero level, so
        // their state is already current when the level rises.
        if (glow.level > 0.00001f || g > 0.00001f)
        {
            f[glowWarmL] = f[glowWarmL] + kWarm * (xL - f[glowWarmL]);
            f[glowHighL] = f[glowHighL] + kHigh * (xL - f[glowHighL]);
            f[glowWarmR] = f[glowWarmR] + kWarm * (xR - f[glowWarmR]);
            f[glowHighR] = f[glowHighR] + kHigh * (xR - f[glowHighR]);

            const float drive = 1.05f + 0.32f * h + 0.62f * g;
            const float warmGain = 0.72f + 0.62f * h;
            const float highGain = 0.34f + 0.42f * b;
            // The warm low-pass plus (high low-pass − 0.45 × warm) is driven into tanh at a gain
            // of 1.05..1.99, then scaled by 0.62..0.84.
            const float vL = (0.62f + 0.22f * g)
                             * engine::libm::tanhf ((f[glowWarmL] * warmGain + (f[glowHighL] - 0.45f * f[glowWarmL]) * highGain) * drive);
            const float vR = (0.62f + 0.22f * g)
                             * engine::libm::tanhf ((f[glowWarmR] * warmGain + (f[glowHighR] - 0.45f * f[glowWarmR]) * highGain) * drive);

            // The bloom follower smooths the saturated signal at 1.6..11.1 Hz. More bloom shifts
            // the blend from direct (0.64 down to 0.46) toward smoothed (0.38 up to 0.72).
            f[glowBloomL] = f[glowBloomL] + kBloom * (vL - f[glowBloomL]);
            f[glowBloomR] = f[glowBloomR] + kBloom * (vR - f[glowBloomR]);

            glowL = vL * (0.64f - 0.18f * b) + f[glowBloomL] * (0.38f + 0.34f * b);
            glowR = vR * (0.64f - 0.18f * b) + f[glowBloomR] * (0.38f + 0.34f * b);
        }

        // Glass: the band above the colour corner, driven with a touch of noise
        // and shimmering with two slow LFOs; each side subtracts the other's slow band.
        float glassL = 0.0f, glassR = 0.0f;
        if (glass.level > 0.00001f || a > 0.00001f)
        {
            // Subtracting the colour low-pass from the input leaves the band above that corner.
            f[glassColourL] = f[glassColourL] + kColour * (xL - f[glassColourL]);
            f[glassColourR] = f[glassColourR] + kColour * (xR - f[glassColourR]);
            const float pL = xL - f[glassColourL];
            const float pR = xR - f[glassColourR];

            const float mA = 0.62f + 0.38f * fastSine (phaseA);
            const float mB = 0.62f + 0.38f * fastSine (phaseB);

            // The noise scales with amount squared. It is added on the left and subtracted on the
            // right, so it differs between the sides. glintState is used only while this branch
            // runs.
            const float n = nextUniform (glintState) * a * a * 0.0022f;

            const float drive = 1.18f + 1.26f * a + 0.44f * c;
            // After the tanh, 0.18 of the band is taken back out. Each side's gain is then lifted
            // by its own LFO in proportion to motion.
            const float uL = (engine::libm::tanhf ((pL + n) * drive) - 0.18f * pL) * (0.54f + 0.34f * mA * o);
            const float uR = (engine::libm::tanhf ((pR - n) * drive) - 0.18f * pR) * (0.54f + 0.34f * mB * o);

            f[glassBrightL] = f[glassBrightL] + kBright * (uL - f[glassBrightL]);
            // The motion filter follows the bright filter at 5..27 Hz. Each output side subtracts
            // the opposite side's motion band.
            f[glassMotionL] = f[glassMotionL] + kMotion * (f[glassBrightL] - f[glassMotionL]);
            f[glassBrightR] = f[glassBrightR] + kBright * (uR - f[glassBrightR]);
            f[glassMotionR] = f[glassMotionR] + kMotion * (f[glassBrightR] - f[glassMotionR]);

            glassL = (f[glassBrightL] * (0.58f + 0.22f * c) - 0.32f * o * f[glassMotionR]) * (0.42f + 0.36f * a);
            glassR = (f[glassBrightR] * (0.58f + 0.22f * c) - 0.32f * o * f[glassMotionL]) * (0.42f + 0.36f * a);
        }

        const float glassMix = std::clamp (glass.level, 0.0f, 0.42f);
        const float glowMix = std::clamp (glow.level, 0.0f, 0.48f);
        // The divisor trims louder mixes. Example: glow 0.48 and glass 0.42 give 1 + 0.1248 +
        // 0.0756 = 1.2004. The dry signal also passes through the tanh at 1.04, so it is altered
        // whenever this stage processes.
        const float divisor = 1.0f + 0.26f * glowMix + 0.18f * glassMix;
        left[i] = engine::libm::tanhf ((xL + glassL * glassMix + glowL * glowMix) * 1.04f) / divisor;
        right[i] = engine::libm::tanhf ((xR + glassR * glassMix + glowR * glowMix) * 1.04f) / divisor;

        // LFO A runs at 0.025..0.235 Hz, set by motion and bloom. B runs at 0.71 of that rate plus
        // 0.011 Hz.
        const float rate = 0.025f + 0.165f * o + 0.045f * b;
        advancePhase (phaseA, rate, sampleRate);
        advancePhase (phaseB, 0.71f * rate + 0.011f, sampleRate);
    }

    // The reset happens only after this block is written, and only once both targets and both
    // glided levels are silent.
    if (tGlass.level <= 0.0001f && glass.level <= 0.0001f && tGlow.level <= 0.0001f && glow.level <= 0.0001f)
        resetGlassGlow (state);

    return true;
}
} // namespace ondrelis::effects
