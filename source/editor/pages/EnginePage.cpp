#include "editor/pages/EnginePage.h"

namespace ondrelis::editor
{
EnginePage::EnginePage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (15);
}

EnginePage::~EnginePage()
{
    stopTimer();
}

void EnginePage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
}

void EnginePage::resized()
{
}

void EnginePage::timerCallback()
{
    if (! isShowing())
        return;
}
} // namespace ondrelis::editor
