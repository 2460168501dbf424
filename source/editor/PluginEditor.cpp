#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

OndrelisQuorinXAudioProcessorEditor::OndrelisQuorinXAudioProcessorEditor (OndrelisQuorinXAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner), audioProcessor (owner)
{
    setResizable (true, true);
    setResizeLimits (885, 579, 2360, 1544);
    setSize (designWidth, designHeight);
}

OndrelisQuorinXAudioProcessorEditor::~OndrelisQuorinXAudioProcessorEditor() = default;

void OndrelisQuorinXAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff10141c));
    g.setColour (juce::Colour (0xffd8e2f0));
    g.setFont (juce::Font (22.0f));
    g.drawText (audioProcessor.getName(), getLocalBounds(), juce::Justification::centred);
}
