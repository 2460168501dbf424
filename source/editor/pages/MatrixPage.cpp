#include "editor/pages/MatrixPage.h"

namespace ondrelis::editor
{
MatrixPage::MatrixPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (30);
}

MatrixPage::~MatrixPage()
{
    stopTimer();
}

void MatrixPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void MatrixPage::resized()
{
}

void MatrixPage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
