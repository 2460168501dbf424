#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::resetDeterministicRandomState (juce::int64) noexcept {}
