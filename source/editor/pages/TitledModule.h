#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// The module panel of the Exciter and Body pages: the shared rounded panel with
// a title that takes the whole title row (no subtitle), every alpha multiplied
// by an opacity clamped to 0..1. The Body page draws it at opacity 1.
void drawTitledModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, juce::Colour accent,
                       float opacity);
} // namespace ondrelis::editor
