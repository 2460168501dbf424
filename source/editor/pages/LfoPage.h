#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Motion" page: the LFOs and the random sources.
class LfoPage final : public juce::Component,
                      public juce::Timer
{
public:
    explicit LfoPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~LfoPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPage)
};
} // namespace ondrelis::editor
