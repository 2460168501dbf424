#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::renderOndrelisVoices (juce::AudioBuffer<float>&) noexcept {}
