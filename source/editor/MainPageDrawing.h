#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ondrelis::editor
{
// The outline that wraps the two orbs and the body-type dial on the Main
// page: three circular lobes joined by four curves, in page-area units.
juce::Path makeMainFrameOutline();

// The output level of a 0..1 control value, 33 v - 24 dB with one decimal.
// A level that rounds to zero reads "0.0 dB", never "-0.0 dB": the default
// level snaps to just under 0 dB.
juce::String formatOutputLevel (double value);

// The output dial the editor paints under its invisible output slider: a
// knob with a pointer from 132 to 408 degrees and a level pill to its right.
void drawOutputDial (juce::Graphics& g, juce::Rectangle<int> sliderBounds, double value);
} // namespace ondrelis::editor
