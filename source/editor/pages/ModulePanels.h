#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// The four module panels of the Exciter and Body pages in a two-by-two grid
// over the page area reduced by 18: rows and columns split with a 12-unit gap,
// the first row (column) taking (length - 12) / 2, so an odd remainder widens
// the second. Nothing turns negative.
struct ModuleGrid
{
    juce::Rectangle<int> topLeft, topRight, bottomLeft, bottomRight;
};

ModuleGrid layoutModuleGrid (int pageWidth, int pageHeight) noexcept;

// The module panel of the Exciter and Body pages: the shared rounded panel with
// a title that takes the whole title row (no subtitle), every alpha multiplied
// by an opacity clamped to 0..1. The Body page draws it at opacity 1.
void drawTitledModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, juce::Colour accent,
                       float opacity);
} // namespace ondrelis::editor
