#include "processor/PluginProcessor.h"

juce::AudioProcessorValueTreeState::ParameterLayout OndrelisQuorinXAudioProcessor::createParameterLayout()
{
    return {};
}
