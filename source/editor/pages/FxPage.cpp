#include "editor/pages/FxPage.h"

namespace ondrelis::editor
{
FxPage::FxPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (30);
}

FxPage::~FxPage()
{
    stopTimer();
}

void FxPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void FxPage::resized()
{
}

void FxPage::timerCallback()
{
    if (! isShowing())
        return;
}

void FxPage::updatePerformanceModeRestrictions()
{
}
} // namespace ondrelis::editor
