#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

// Real windows for tests that need a component to be showing: component
// timers only run, and repaints only happen, while a component is on screen.
// These need an X display (scripts/test.sh starts Xvfb and twm for the whole
// run when DISPLAY is unset).
//
//     TEST (MySuite, SomethingThatNeedsAWindow)
//     {
//         QUORIN_REQUIRE_DISPLAY();
//         MyComponent component;
//         quorin::test::ShowingEditorWindow window (component);
//         quorin::test::pumpMessages (200); // timers fire, paints happen
//     }
//
// Without a display such a test fails; with QUORIN_NO_DISPLAY=1 it is skipped
// with a message instead.
namespace quorin::test
{
// Empty when a display can be used; otherwise why not.
juce::String whyNoDisplay();

// True when the display tests should be skipped rather than failed.
bool displayTestsSkipped();

// Puts the component on the desktop as a top-level window of its current
// size (1180 x 772 when it has none), shows it and waits until the window is
// mapped and the component showing. The window is taken down again when this
// object goes (unless the component has been deleted first, which takes it
// down itself), and waited for until it is gone. A wait that runs past tens
// of seconds fails the test.
class ShowingEditorWindow
{
public:
    explicit ShowingEditorWindow (juce::Component& component);
    ~ShowingEditorWindow();

    juce::Component* getComponent() const noexcept { return component.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> component;
    unsigned long window = 0; // the X window's id

    JUCE_DECLARE_NON_COPYABLE (ShowingEditorWindow)
};

// Unmaps or maps the window of a component on the desktop from another client, as a host hides
// and shows its own window around a plug-in's (xdotool windowunmap / windowmap), and returns once
// the server hides or shows it (a window that is mapped again shows when the window manager has
// taken it back on, in its own time). The framework hears of it afterwards, in the message loop,
// which does not run meanwhile. A wait that runs past tens of seconds fails the test.
void setWindowMapped (juce::Component& onDesktop, bool mapped);

// Runs the message loop on this thread for about the given time: timer
// callbacks, asynchronous updates, repaints and window events are handled.
void pumpMessages (int milliseconds);

// Runs the message loop until the condition holds or about the given time has passed, and returns
// the condition. Timers are late on a loaded machine, so waits for a tick use this; the default
// deadline is generous for a machine loaded on every core.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 30000);

// Like pumpUntil, but asks the condition after every message or window event: for a wait that
// must end right after one event (the window's paint) and before the loop handles the next (the
// refresh after it).
bool dispatchUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 30000);
} // namespace quorin::test

#define QUORIN_REQUIRE_DISPLAY()                                                              \
    do                                                                                        \
    {                                                                                         \
        if (const auto reason = quorin::test::whyNoDisplay(); reason.isNotEmpty())            \
        {                                                                                     \
            if (quorin::test::displayTestsSkipped())                                          \
                GTEST_SKIP() << "no display (" << reason << "), skipped: QUORIN_NO_DISPLAY=1"; \
            FAIL() << "this test needs an X display: " << reason                              \
                   << " (run it through scripts/test.sh, or set QUORIN_NO_DISPLAY=1 to skip)"; \
        }                                                                                     \
    } while (false)
