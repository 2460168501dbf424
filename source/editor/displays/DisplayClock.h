#pragma once

#include <functional>

namespace ondrelis::editor
{
// The time base of the animated displays. It counts from a start point of its
// own, in double precision, and hands out a float that stays small: the system's
// millisecond counter runs from machine start, and after days of uptime a float
// copy of it can no longer resolve one frame's step, so the displays would
// stutter and then stall. The elapsed time wraps once an hour, which costs one
// jump of the animation per hour and keeps a float's resolution far below a
// frame.
class DisplayClock
{
public:
    // Milliseconds from some fixed origin, increasing; by default the system's
    // high-resolution counter.
    using Counter = std::function<double()>;

    static constexpr double wrapSeconds = 3600.0;

    DisplayClock();
    explicit DisplayClock (Counter counter);

    // Replaces the counter (tests pass one they move by hand) and restarts.
    void setCounter (Counter counter);

    // Takes the counter's present reading as the new start point.
    void restart();

    // Seconds since the start point, wrapped into 0 .. wrapSeconds; 0 if the
    // counter ever reads less than the start point.
    double getElapsedSeconds() const;

    // The elapsed time scaled to an animation's units per second, as a float.
    float getTime (double unitsPerSecond) const;

private:
    Counter counter;
    double startMilliseconds = 0.0;
};
} // namespace ondrelis::editor
