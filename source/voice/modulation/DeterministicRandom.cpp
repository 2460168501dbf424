/*
 * Reseeds the processor's noise and random-source generators from a sound's seed and steps them
 * through the shared ondrelis helpers. White, pink and legacy noise all draw on the one engine
 * noise state, so a call to any of them moves the sequence the others see next. Pink and legacy
 * noise also share the pink filter's poles. Legacy noise reads the current sound's mixes and runs
 * noiseFilter, whose settings come from updateLegacyNoiseFilter.
 */
#include "processor/PluginProcessor.h"
#include "voice/modulation/DeterministicRandom.h"

void OndrelisQuorinXAudioProcessor::resetDeterministicRandomState (juce::int64 seed) noexcept
{
    auto& state = randomState;
    state.randomSourceValues.fill (0.0f);
    state.randomSourceTargets.fill (0.0f);
    state.pinkState.fill (0.0f);

    // The states come back in the fixed order noise, glint, RND 1, RND 2, RND 3, so the indexes
    // below must keep that order; each state is nonzero, so no generator starts stuck at 0.
    const auto generators = ondrelis::seedEngineGenerators (seed);
    state.engineNoiseState = generators[0];
    state.glintState = generators[1];
    state.randomSourceStates = { generators[2], generators[3], generators[4] };
}

float OndrelisQuorinXAudioProcessor::getNextWhiteNoiseSample() noexcept
{
    return ondrelis::nextWhiteNoise (randomState.engineNoiseState);
}

float OndrelisQuorinXAudioProcessor::getNextPinkNoiseSample() noexcept
{
    return ondrelis::nextPinkNoise (randomState.engineNoiseState, randomState.pinkState);
}

float OndrelisQuorinXAudioProcessor::getNextLegacyNoiseSample() noexcept
{
    return ondrelis::nextLegacyNoise (randomState.engineNoiseState, randomState.pinkState,
                                      currentSound.whiteNoiseMix, currentSound.pinkNoiseMix, currentSound.noiseColor,
                                      [this] (float x) { return noiseFilter.processSample (0, x); });
}

void OndrelisQuorinXAudioProcessor::updateLegacyNoiseFilter() noexcept
{
    noiseFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    // Below 40 kHz a 20 kHz cutoff would pass half the sample rate, where the
    // filter is unstable, so the ceiling also follows the sample rate.
    const float ceiling = juce::jmin (20000.0f, 0.49f * static_cast<float> (currentSampleRate));
    // At 32 kHz the ceiling is 0.49 x 32000 = 15680 Hz, so a stored cutoff of 18 kHz runs at 15680
    // Hz.
    noiseFilter.setCutoffFrequency (juce::jlimit (20.0f, ceiling, currentSound.noiseFilterCutoff));
    noiseFilter.setResonance (0.7f);
}
