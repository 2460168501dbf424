/*
 * Builds synthetic left-button mouse events and calls a component's mouseDown, mouseDrag and
 * mouseWheelMove directly, with no desktop peer or hit testing in between. Every gesture goes
 * through makeEvent, so each event names the main mouse source, has the component as both event
 * component and originator, and carries the current time as both event time and mouse-down time.
 */
#include "support/SyntheticMouse.h"

namespace quorin::test
{
namespace
{
// The position doubles as the mouse-down position, so a drag reports no distance from its own
// press. The click count is 1 and the left button is held for every event, wheel events included.
juce::MouseEvent makeEvent (juce::Component& component, juce::Point<float> position, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             1,
             dragged };
}
} // namespace

void pressAt (juce::Component& component, juce::Point<float> position)
{
    component.mouseDown (makeEvent (component, position, false));
}

void dragTo (juce::Component& component, juce::Point<float> position)
{
    component.mouseDrag (makeEvent (component, position, true));
}

void wheel (juce::Component& component, float deltaX, float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    // The wheel event is placed at the component's centre; a component with empty bounds gets its
    // origin.
    const auto centre = component.getLocalBounds().toFloat().getCentre();
    component.mouseWheelMove (makeEvent (component, centre, false), details);
}

// With y pointing down, a centre of (100, 100), a radius of 10 and 90 degrees give (100, 110)
// below the centre, up to the rounding of cos.
juce::Point<float> pointAtDegrees (juce::Point<float> centre, float radius, double degrees)
{
    const auto radians = juce::degreesToRadians (degrees);
    return { centre.x + radius * static_cast<float> (std::cos (radians)), centre.y + radius * static_cast<float> (std::sin (radians)) };
}
} // namespace quorin::test
