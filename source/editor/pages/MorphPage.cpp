#include "editor/pages/MorphPage.h"

namespace ondrelis::editor
{
MorphPage::MorphPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (30);
}

MorphPage::~MorphPage()
{
    stopTimer();
}

void MorphPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void MorphPage::resized()
{
}

void MorphPage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
