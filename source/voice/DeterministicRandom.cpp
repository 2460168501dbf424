#include "processor/PluginProcessor.h"
#include "voice/DeterministicRandom.h"

// TODO: the sound record does not carry the noise fields yet (whiteNoiseMix,
// pinkNoiseMix, noiseColor, noiseFilterCutoff). Set this to 1 once it does;
// until then the legacy noise is silent and its filter keeps its cutoff.
#define QUORIN_SOUND_HAS_NOISE_FIELDS 0

void OndrelisQuorinXAudioProcessor::resetDeterministicRandomState (juce::int64 seed) noexcept
{
    auto& state = randomState;
    state.randomSourceValues.fill (0.0f);
    state.randomSourceTargets.fill (0.0f);
    state.pinkState.fill (0.0f);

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
#if QUORIN_SOUND_HAS_NOISE_FIELDS
    return ondrelis::nextLegacyNoise (randomState.engineNoiseState, randomState.pinkState,
                                      currentSound.whiteNoiseMix, currentSound.pinkNoiseMix, currentSound.noiseColor,
                                      [this] (float x) { return noiseFilter.processSample (0, x); });
#else
    return 0.0f;
#endif
}

void OndrelisQuorinXAudioProcessor::updateLegacyNoiseFilter() noexcept
{
    noiseFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
#if QUORIN_SOUND_HAS_NOISE_FIELDS
    noiseFilter.setCutoffFrequency (juce::jlimit (20.0f, 20000.0f, currentSound.noiseFilterCutoff));
#endif
    noiseFilter.setResonance (0.7f);
}
