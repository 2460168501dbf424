#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::processOndrelisEffects (juce::AudioBuffer<float>&, float) noexcept {}
