#include "editor/RefreshTicker.h"

#include "editor/WindowVisibility.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ondrelis::editor
{
namespace
{
// Every ticker alive, on the message thread.
std::vector<RefreshTicker*>& tickers()
{
    static std::vector<RefreshTicker*> all;
    return all;
}
} // namespace

RefreshTicker::RefreshTicker (juce::Component& ownerToUse, juce::Timer& timerToUse, int hz)
    : owner (ownerToUse), timer (timerToUse), rateHz (hz), intervalMs (1000.0 / static_cast<double> (hz))
{
    jassert (hz > 0);
    tickers().push_back (this);
}

RefreshTicker::~RefreshTicker()
{
    stop();
    auto& all = tickers();
    all.erase (std::remove (all.begin(), all.end(), this), all.end());
}

RefreshTicker* RefreshTicker::of (const juce::Component& component)
{
    for (auto* ticker : tickers())
        if (&ticker->owner == &component)
            return ticker;
    return nullptr;
}

void RefreshTicker::follow()
{
    if (! owner.isVisible())
        stop();
    else
        start();
}

void RefreshTicker::start()
{
    if (running)
        return;

    running = true;
    lastRefreshMs = juce::Time::getMillisecondCounterHiRes();
    dueMs = 0.0; // the first refresh ticks, and the ticks count on from it
    refresh.emplace (&owner, std::function<void()> ([this] { refreshed (juce::Time::getMillisecondCounterHiRes()); }));

    // Until the first refresh (none comes without a window), the timer ticks.
    if (owner.getPeer() == nullptr)
        timer.startTimerHz (rateHz);
}

void RefreshTicker::stop()
{
    running = false;
    refresh.reset();
    timer.stopTimer();
}

void RefreshTicker::refreshed (double nowMs)
{
    if (! running)
        return;

    // The window has refreshes now: they take over from the timer.
    if (timer.isTimerRunning())
        timer.stopTimer();

    // Half the time since the last refresh, held to a sensible range, is the slack that lets a tick
    // fall on the refresh nearest its time rather than always on the one after.
    const double slackMs = 0.5 * std::clamp (nowMs - lastRefreshMs, 1.0, 50.0);
    lastRefreshMs = nowMs;
    if (nowMs + slackMs < dueMs)
        return;

    // A window the host has hidden shows nothing: the tick waits, still due, and comes with the
    // first refresh after the window is seen again.
    if (auto* peer = owner.getPeer(); peer != nullptr && ! isWindowSeen (*peer))
        return;

    // The next tick is one interval after this one was due, so that the rate holds on average; after
    // a stall (the message thread busy elsewhere) the ticks start afresh rather than catch up.
    dueMs = dueMs > 0.0 ? std::max (dueMs + intervalMs, nowMs + 0.5 * intervalMs) : nowMs + intervalMs;
    timer.timerCallback();
}

bool isShownOnScreen (const juce::Component& component) noexcept
{
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (c->getParentComponent() == nullptr)
        {
            const auto* peer = c->getPeer();
            return c->isOnDesktop() && peer != nullptr && isWindowSeen (*peer);
        }
    }
    return false;
}
} // namespace ondrelis::editor
