#include "processor/PluginProcessor.h"

#include "presets/generators/EvolveGenerator.h"
#include "presets/generators/InspireGenerator.h"

// INSPIRE takes one value from the process-wide generator as the new sound's
// seed, so no two calls repeat a sound and each result can be rebuilt from the
// seed it carries.
OndrelisQuorinXAudioProcessor::PresetData OndrelisQuorinXAudioProcessor::createRandomOndrelisPreset()
{
    const juce::int64 seed = juce::Random::getSystemRandom().nextInt64();
    auto preset = ondrelis::generateInspiredSound (seed, evolveCounter);
    ++evolveCounter;
    return preset;
}

// EVOLVE draws straight from the process-wide generator; its results are not
// meant to be repeatable.
OndrelisQuorinXAudioProcessor::PresetData OndrelisQuorinXAudioProcessor::evolveCurrentOndrelisPreset()
{
    const auto current = captureCurrentPresetData();
    auto preset = ondrelis::evolveSound (current, juce::Random::getSystemRandom(), evolveCounter);
    ++evolveCounter;
    return preset;
}
