#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Fx" page: the effects chain.
class FxPage final : public juce::Component,
                     public juce::Timer
{
public:
    explicit FxPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~FxPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // Greys out the effects that the CPU-saving performance modes switch off.
    void updatePerformanceModeRestrictions();

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPage)
};
} // namespace ondrelis::editor
