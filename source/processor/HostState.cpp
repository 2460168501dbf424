#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameterState.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void OndrelisQuorinXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameterState.state.getType()))
            parameterState.replaceState (juce::ValueTree::fromXml (*xml));
}
