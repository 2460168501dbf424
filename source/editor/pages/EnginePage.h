#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Exciter" page: the exciter's material, strike and contact.
class EnginePage final : public juce::Component,
                         public juce::Timer
{
public:
    explicit EnginePage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~EnginePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnginePage)
};
} // namespace ondrelis::editor
