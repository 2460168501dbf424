#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/controls/PageKnob.h"

namespace ondrelis::editor
{

// One route of the modulation matrix on the Matrix page: its M button, source and target boxes and
// depth knob (children of the page, not of the row), the rectangle it is painted in, and the memory
// that lets the M button bring back the depth it silenced.
//
// The memory tracks the route while it is live. A click on a live route silences it and keeps the
// depth; a second click on the same route, under the same preset, brings that depth back. Anything
// else that makes the route silent and then sounding again starts at +100 %.
struct MatrixRouteRow
{
    MatrixRouteRow (const juce::String& routeName, juce::Colour routeColour);

    // What the M button does with a route whose source and target are real (not "Off"): returns the
    // new depth, -1..1, and updates the memory.
    float toggleMute (int source, int target, float depth, const juce::String& presetName);

    // The page's per-tick check: a muted row keeps its memory only while its source, target and the
    // preset stay the same; any other row follows the current route at depth +100 %.
    void followRoute (int source, int target, const juce::String& presetName);

    juce::String name;
    juce::Colour colour;
    juce::TextButton muteButton;
    juce::ComboBox sourceBox;
    juce::ComboBox targetBox;
    PageKnob amountKnob;
    juce::Rectangle<int> bounds;
    float rememberedAmount = 1.0f;
    int rememberedSource = 0;
    int rememberedTarget = 0;
    juce::String rememberedPresetName;
    bool muted = false;

    JUCE_DECLARE_NON_COPYABLE (MatrixRouteRow)
};

// A depth this small or smaller counts as a silent route.
inline constexpr float matrixSilentDepth = 0.0005f;

// The route index a box shows: the selected item ID minus 1, or for no ID the selected index
// (so an empty box reads -1). Index 0 is "Off".
int matrixRouteIndexOf (const juce::ComboBox& box);

} // namespace ondrelis::editor
