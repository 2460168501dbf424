#include "editor/pages/LfoPage.h"

namespace ondrelis::editor
{
LfoPage::LfoPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (30);
}

LfoPage::~LfoPage()
{
    stopTimer();
}

void LfoPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void LfoPage::resized()
{
}

void LfoPage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
