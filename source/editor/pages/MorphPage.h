#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Body" page: the resonating body.
class MorphPage final : public juce::Component,
                        public juce::Timer
{
public:
    explicit MorphPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~MorphPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphPage)
};
} // namespace ondrelis::editor
