#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Matrix" page: the twelve modulation routes.
class MatrixPage final : public juce::Component,
                         public juce::Timer
{
public:
    explicit MatrixPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~MatrixPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPage)
};
} // namespace ondrelis::editor
