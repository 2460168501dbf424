#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// Knobs that pick one of seven positions (0, 1/6, ..., 1) of a 0..1 parameter:
// the Exciter page's Type and Variant, the String page's Mode. The engine and
// the displays read such a parameter as roundToInt (6 v), which sends a tie to
// the even position, so the knob snaps the same way; the slider's own interval
// snapping would send a tie upwards and show a neighbour of what sounds (at 0.75
// "BOW" where the engine plays "METAL").

// The position that a 0..1 value selects, 0..6; values outside 0..1 take the
// nearer end.
int sevenPositionIndex (double value) noexcept;

// The value of that position: sevenPositionIndex (value) / 6.
double snapToSevenPositions (double value) noexcept;

// Gives a slider the range 0..1 in sixths, snapping ties to the even position.
// Call it after the slider's attachment is made, since binding sets the range
// from the parameter; the slider's value moves to its position without a
// notification, so the parameter is not rewritten.
void setSevenPositionRange (juce::Slider& slider);
} // namespace ondrelis::editor
