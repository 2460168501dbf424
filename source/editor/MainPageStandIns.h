#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

// Empty place-holders for the Main page's own controls, so that the window,
// its layout and its page switching exist before the controls do. Each takes
// the constructor arguments of the control it stands for.
namespace ondrelis::editor
{
// The large seven-position selector of the exciter type or the string mode.
class MacroOrb final : public juce::Component
{
public:
    MacroOrb (const juce::String& captionToUse, juce::Colour colourToUse)
        : caption (captionToUse), colour (colourToUse) {}

private:
    juce::String caption;
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroOrb)
};

// One of the thirteen macro knobs in the two arcs.
class SmallMacroKnob final : public juce::Component
{
public:
    SmallMacroKnob (const juce::String& captionToUse, juce::Colour colourToUse)
        : caption (captionToUse), colour (colourToUse) {}

private:
    juce::String caption;
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallMacroKnob)
};

// The body-type dial between the two orbs.
class VisionCore final : public juce::Component
{
public:
    explicit VisionCore (OndrelisQuorinXAudioProcessor& processorToUse) : processorRef (processorToUse) {}

private:
    OndrelisQuorinXAudioProcessor& processorRef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisionCore)
};
} // namespace ondrelis::editor
