#include "editor/pages/FilterPage.h"

namespace ondrelis::editor
{
FilterPage::FilterPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (30);
}

FilterPage::~FilterPage()
{
    stopTimer();
}

void FilterPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void FilterPage::resized()
{
}

void FilterPage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
