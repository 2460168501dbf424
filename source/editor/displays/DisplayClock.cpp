/*
 * Measures seconds since a restartable start point on a swappable millisecond counter, wrapped
 * below wrapSeconds so the float handed out stays precise.
 */
#include "editor/displays/DisplayClock.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace ondrelis::editor
{
DisplayClock::DisplayClock()
    : DisplayClock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
}

DisplayClock::DisplayClock (Counter c)
{
    setCounter (std::move (c));
}

void DisplayClock::setCounter (Counter c)
{
    counter = std::move (c);
    // The old start point came from the previous counter, so it is read again from the new one.
    restart();
}

void DisplayClock::restart()
{
    startMilliseconds = counter();
}

double DisplayClock::getElapsedSeconds() const
{
    const double elapsed = (counter() - startMilliseconds) * 0.001;

    // Written as a negated test so that a NaN reading also yields 0.
    if (! (elapsed > 0.0))
        return 0.0;

    return std::fmod (elapsed, wrapSeconds);
}

float DisplayClock::getTime (double unitsPerSecond) const
{
    return static_cast<float> (getElapsedSeconds() * unitsPerSecond);
}
} // namespace ondrelis::editor
