#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorin::test
{
// Mouse gestures handed straight to a component's handlers, as the framework
// would deliver them, with no window and no real pointer. Positions are in
// the component's own coordinates.
void pressAt (juce::Component& component, juce::Point<float> position);
void dragTo (juce::Component& component, juce::Point<float> position);
void wheel (juce::Component& component, float deltaX, float deltaY);

// The point at a distance from a centre along an angle in degrees, clockwise
// from 3 o'clock with y pointing down.
juce::Point<float> pointAtDegrees (juce::Point<float> centre, float radius, double degrees);
} // namespace quorin::test
