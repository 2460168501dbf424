#include "editor/pages/EnvPage.h"

namespace ondrelis::editor
{
EnvPage::EnvPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (20);
}

EnvPage::~EnvPage()
{
    stopTimer();
}

void EnvPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void EnvPage::resized()
{
}

void EnvPage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
