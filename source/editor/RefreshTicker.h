#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ondrelis::editor
{
// Runs a component's timer tick `hz` times a second while the component is visible, in step with
// its window's refresh.
//
// On screen the framework already wakes the message thread at every refresh of the window (and
// paints what the ticks marked right after), so the ticks ride on those wake-ups instead of the
// timer's own: each tick falls on the refresh nearest its time, and the ticks keep their rate on
// average. Every separate timer costs the machine a wake-up of the timer thread and of the
// message thread per tick, which on a busy or virtual machine weighs more than a quiet page draws.
// Off screen (before the window exists, or without one), the timer itself ticks as before. While
// the host hides the window the refreshes go on, but no tick comes until the window is seen again.
//
// The owner calls follow() from its constructor and from visibilityChanged (or start() to tick
// whether or not it is visible), and stop() first in its destructor.
class RefreshTicker
{
public:
    RefreshTicker (juce::Component& owner, juce::Timer& timer, int hz);
    ~RefreshTicker();

    // Ticks while the owner is visible, and not while it is hidden.
    void follow();

    // Ticks from now on (unless already ticking).
    void start();

    // No more ticks.
    void stop();

    bool isRunning() const noexcept { return running; }
    int getRateHz() const noexcept { return rateHz; }
    juce::Timer& getTimer() const noexcept { return timer; }

    // The ticker of a component, if it has one.
    static RefreshTicker* of (const juce::Component& owner);

    // A refresh of the window, at the given time in milliseconds (Time::getMillisecondCounterHiRes):
    // ticks when the next tick is due at or before it, give or take half a refresh period, and the
    // window system shows the owner's window. The window's refreshes call this; tests may too.
    void refreshed (double nowMs);

private:
    juce::Component& owner;
    juce::Timer& timer;
    const int rateHz;
    const double intervalMs;
    bool running = false;
    double dueMs = 0.0, lastRefreshMs = 0.0;
    std::optional<juce::VBlankAttachment> refresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RefreshTicker)
};

// Whether a component shows on screen: it and all its parents are visible, the outermost is on the
// desktop and the window system shows its window (editor/WindowVisibility.h: a host may hide its own
// window around the editor's, which the framework cannot tell). The ticks ask this rather than
// Component::isShowing, which on Linux asks the X server on every call whether the window is
// minimised; this asks the server at most a few times a second.
bool isShownOnScreen (const juce::Component& component) noexcept;
} // namespace ondrelis::editor
