#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Filter" page: the filters and the filter envelope.
class FilterPage final : public juce::Component,
                         public juce::Timer
{
public:
    explicit FilterPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~FilterPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPage)
};
} // namespace ondrelis::editor
