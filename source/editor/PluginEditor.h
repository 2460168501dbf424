#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class OndrelisQuorinXAudioProcessor;

// The instrument's editor window: a fixed design canvas that the host can scale
// between half-and-a-quarter smaller and twice the design size.
class OndrelisQuorinXAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1180;
    static constexpr int designHeight = 772;

    explicit OndrelisQuorinXAudioProcessorEditor (OndrelisQuorinXAudioProcessor& owner);
    ~OndrelisQuorinXAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    OndrelisQuorinXAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndrelisQuorinXAudioProcessorEditor)
};
