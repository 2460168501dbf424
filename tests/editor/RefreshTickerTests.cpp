// The ticker that runs a page's timer tick on its window's refreshes: the ticks keep their rate on
// average whatever the refresh rate, fall on the refresh nearest their time, stop with the page and
// start afresh after a stall. Refreshes are handed to it by hand, with their times.

#include "editor/RefreshTicker.h"

#include "support/ShowingEditorWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ondrelis::editor::RefreshTicker;

struct CountingComponent final : juce::Component, juce::Timer
{
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};

struct Owner
{
    explicit Owner (int hz) : ticker (component, component, hz) { component.setVisible (true); }

    // Refreshes every periodMs over the given span, from the ticker's start.
    std::vector<double> refresh (double periodMs, double spanMs)
    {
        std::vector<double> tickTimes;
        const double start = juce::Time::getMillisecondCounterHiRes();
        for (double t = periodMs; t <= spanMs + 1.0e-9; t += periodMs)
        {
            const int before = component.ticks;
            ticker.refreshed (start + t);
            if (component.ticks != before)
                tickTimes.push_back (t);
        }
        return tickTimes;
    }

    CountingComponent component;
    RefreshTicker ticker;
};
} // namespace

TEST (RefreshTicker, KeepsItsRateOnAverageAndFallsOnTheNearestRefresh)
{
    struct Case
    {
        int hz;
        double refreshHz;
    };
    for (const auto& c : { Case { 30, 100.0 }, Case { 30, 60.0 }, Case { 20, 60.0 }, Case { 15, 144.0 }, Case { 8, 100.0 },
                           Case { 20, 100.0 } })
    {
        SCOPED_TRACE (juce::String (c.hz) + " Hz on " + juce::String (c.refreshHz) + " Hz");
        Owner owner (c.hz);
        owner.ticker.start();
        const double period = 1000.0 / c.refreshHz, interval = 1000.0 / c.hz;
        const auto ticks = owner.refresh (period, 10000.0);

        // Ten seconds hold ten seconds' ticks, give or take one.
        EXPECT_NEAR (static_cast<double> (ticks.size()), 10.0 * c.hz, 1.0);

        // No gap between two ticks is off its interval by more than a refresh period.
        for (size_t i = 1; i < ticks.size(); ++i)
            ASSERT_NEAR (ticks[i] - ticks[i - 1], interval, period + 1.0e-6) << "tick " << i;
    }
}

TEST (RefreshTicker, StopsWithItsOwnerAndStartsAfreshAfterAStall)
{
    Owner owner (30);
    owner.ticker.follow();
    ASSERT_TRUE (owner.ticker.isRunning());
    EXPECT_EQ (owner.ticker.getRateHz(), 30);

    // Hidden: no ticks, however many refreshes come.
    owner.component.setVisible (false);
    owner.ticker.follow();
    EXPECT_FALSE (owner.ticker.isRunning());
    EXPECT_TRUE (owner.refresh (10.0, 1000.0).empty());

    // Shown again, then the message thread stalls for two seconds: one tick when it is back, not the
    // sixty it missed, then the rate as before.
    owner.component.setVisible (true);
    owner.ticker.follow();
    const double start = juce::Time::getMillisecondCounterHiRes();
    owner.ticker.refreshed (start + 10.0);
    owner.ticker.refreshed (start + 2010.0);
    owner.ticker.refreshed (start + 2020.0);
    EXPECT_EQ (owner.component.ticks, 2);
    for (int k = 3; k <= 100; ++k)
        owner.ticker.refreshed (start + 2010.0 + 10.0 * k);
    EXPECT_NEAR (owner.component.ticks, 2 + 30, 1);
}

TEST (RefreshTicker, WithoutAWindowItsTimerTicksAndTheFirstRefreshTakesOver)
{
    Owner owner (20);
    owner.ticker.follow();
    EXPECT_TRUE (owner.component.isTimerRunning()); // no window yet: the timer ticks
    EXPECT_EQ (owner.component.getTimerInterval(), 50);

    owner.ticker.refreshed (juce::Time::getMillisecondCounterHiRes());
    EXPECT_FALSE (owner.component.isTimerRunning());
    EXPECT_TRUE (owner.ticker.isRunning());

    owner.ticker.stop();
    EXPECT_FALSE (owner.component.isTimerRunning());
    EXPECT_EQ (RefreshTicker::of (owner.component), &owner.ticker);
}

// A page ticks only while it and every parent are visible and the outermost lies on a window that
// the window system shows.
TEST (RefreshTicker, APageShowsOnScreenOnlyVisibleOnAWindow)
{
    QUORIN_REQUIRE_DISPLAY();
    juce::Component window, page;
    window.setBounds (0, 0, 120, 80);
    window.addChildComponent (page);
    EXPECT_FALSE (ondrelis::editor::isShownOnScreen (page));
    page.setVisible (true);
    EXPECT_FALSE (ondrelis::editor::isShownOnScreen (page)); // on no window yet

    window.addToDesktop (0);
    window.setVisible (true);
    // Once the window manager has mapped the window.
    EXPECT_TRUE (quorin::test::pumpUntil ([&] { return ondrelis::editor::isShownOnScreen (page); }));
    EXPECT_TRUE (page.isShowing());
    page.setVisible (false);
    EXPECT_FALSE (ondrelis::editor::isShownOnScreen (page));
    page.setVisible (true);
    window.setVisible (false);
    EXPECT_FALSE (ondrelis::editor::isShownOnScreen (page));
    window.removeFromDesktop();
}
