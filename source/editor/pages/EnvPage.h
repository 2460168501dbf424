#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "String" page: the three string engines and the amplitude envelope.
class EnvPage final : public juce::Component,
                      public juce::Timer
{
public:
    explicit EnvPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~EnvPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvPage)
};
} // namespace ondrelis::editor
