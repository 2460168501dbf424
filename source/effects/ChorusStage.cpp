/*
 * Chorus stage driven by three calls. chorusBlendTarget picks a wet level, and stepChorusLevel
 * moves the caller's stored chorusLevel one smoothing step toward it. processChorus then runs a
 * fully wet chorus on copies of the signal and crossfades them in by that level.
 */
#include "effects/EffectMath.h"
#include "effects/EffectStages.h"

namespace ondrelis::effects
{
float chorusBlendTarget (bool chorusRuns, const PresetData& sound, const EffectModulation& m, float chorusAmount) noexcept
{
    if (! chorusRuns)
        return 0.0f;

    // Modulation adds up to 0.35 to the mix before clamping, and the product is capped so at least
    // 22% stays dry: mix 0.9 at amount 1 gives 0.78.
    return std::min (clamp01 (sound.chorusMix + 0.35f * m[chorusMixTarget]) * chorusAmount, 0.78f);
}

void stepChorusLevel (float& chorusLevel, float target, double sampleRate) noexcept
{
    const float k = onePoleCoefficient (24.0f, sampleRate);
    chorusLevel = chorusLevel + k * (target - chorusLevel);

    // Tiny levels snap to exactly 0 only when the target is also off, so a fading chorus reaches
    // true silence instead of decaying without end.
    if (chorusLevel < 0.000001f && target <= 0.000001f)
        chorusLevel = 0.0f;
}

void processChorus (juce::dsp::Chorus<float>& chorus, juce::AudioBuffer<float>& scratch, float* left, float* right,
                    int numSamples, float chorusLevel, const PresetData& sound, const EffectModulation& m,
                    float chorusAmount) noexcept
{
    // The scratch buffer needs two channels of at least numSamples. Because the chorus runs on
    // these copies at mix 1, the dry/wet balance comes only from chorusLevel.
    float* wetLeft = scratch.getWritePointer (0);
    float* wetRight = scratch.getWritePointer (1);
    std::copy (left, left + numSamples, wetLeft);
    std::copy (right, right + numSamples, wetRight);

    chorus.setRate (std::clamp (sound.chorusRate * std::pow (2.0f, m[chorusRateTarget]), 0.03f, 0.95f));
    chorus.setDepth (std::clamp (clamp01 (sound.chorusDepth + 0.35f * m[chorusDepthTarget]) + 0.14f * chorusAmount,
                                 0.05f, 0.95f));
    chorus.setCentreDelay (7.0f);
    chorus.setFeedback (0.06f);
    chorus.setMix (1.0f);

    float* channels[] = { wetLeft, wetRight };
    juce::dsp::AudioBlock<float> block (channels, 2, static_cast<size_t> (numSamples));
    chorus.process (juce::dsp::ProcessContextReplacing<float> (block));

    const float dry = 1.0f - chorusLevel;
    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = left[i] * dry + wetLeft[i] * chorusLevel;
        right[i] = right[i] * dry + wetRight[i] * chorusLevel;
    }
}
} // namespace ondrelis::effects
