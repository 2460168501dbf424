#pragma once

// What the open editor asks of the machine, tick by tick, without a message loop: the editor (or
// any top-level component) is put on the desktop so its pages see themselves showing, every timer
// of a showing component is fired by hand in the order a second of wall time would fire them, and
// after each firing the area the tick asked to repaint is painted the way the window's peer paints
// it: one software image, clipped to the repaint region, the whole component stack inside it.
//
// The repaint requests are caught on their way to the window by a cached-image hook on the top-level
// component, which keeps them from the real window and adds them to a region instead, so the
// region is exactly what a tick would have made the host redraw. Shared by the page tick
// benchmarks and the tests that check a still page repaints nothing.

#include "editor/RefreshTicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorin::test
{
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, true); }

    bool invalidateAll() override
    {
        region.add (component.getLocalBounds());
        ++requests;
        return false;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        region.add (area.getIntersection (component.getLocalBounds()));
        ++requests;
        return false;
    }

    void releaseResources() override {}

    // What was asked for since the last take, and forgets it.
    juce::RectangleList<int> take()
    {
        auto taken = region;
        taken.consolidate();
        region.clear();
        requests = 0;
        return taken;
    }

    int getRequests() const noexcept { return requests; }

private:
    juce::Component& component;
    juce::RectangleList<int> region;
    int requests = 0;
};

class PageTicks
{
public:
    // Puts the component on the desktop (a window of its current size), paints it whole as a new
    // window is painted, and starts catching its repaint requests. Needs an X display.
    explicit PageTicks (juce::Component& top) : component (top)
    {
        component.addToDesktop (0);
        component.setVisible (true);
        waitUntilTheWindowShows();
        recorder = new RepaintRecorder (component);
        component.setCachedComponentImage (recorder);
        recorder->take();
        paintRegion (juce::RectangleList<int> (component.getLocalBounds())); // the window's first paint
    }

    ~PageTicks()
    {
        component.setCachedComponentImage (nullptr);
        component.removeFromDesktop();
    }

    // The running timers of every showing component, found afresh (a page change starts and stops
    // some), with their periods.
    std::vector<std::pair<juce::Timer*, int>> findTimers() const
    {
        std::vector<std::pair<juce::Timer*, int>> timers;
        collectTimers (component, timers);
        return timers;
    }

    // Forgets whatever was asked to be repainted so far (a page shown, a first layout).
    void settle()
    {
        paintRegion (recorder->take());
    }

    // Fires each running timer of a showing component as often as it fires in the given time, in
    // the order of its firing times, and paints what each firing asked to repaint; between
    // firings `between` runs with the time that passed (the audio of that stretch). Returns the
    // number of firings; adds the painted area, in pixels, to paintedPixels.
    template <typename Between>
    int runFor (int milliseconds, Between&& between)
    {
        struct Firing
        {
            int at;
            juce::Timer* timer;
        };
        std::vector<Firing> firings;
        for (const auto& [timer, period] : findTimers())
            for (int at = 0; at < milliseconds; at += std::max (1, period))
                firings.push_back ({ at, timer });
        std::stable_sort (firings.begin(), firings.end(), [] (const Firing& a, const Firing& b) { return a.at < b.at; });

        int now = 0;
        for (const auto& firing : firings)
        {
            if (firing.at > now)
                between (firing.at - now);
            now = firing.at;
            firing.timer->timerCallback();
            paintRegion (recorder->take());
        }
        if (milliseconds > now)
            between (milliseconds - now);
        return static_cast<int> (firings.size());
    }

    int runFor (int milliseconds)
    {
        return runFor (milliseconds, [] (int) {});
    }

    // Fires each running timer once and returns what they asked to repaint, unpainted.
    juce::RectangleList<int> tickOnce()
    {
        for (const auto& timer : findTimers())
            timer.first->timerCallback();
        return recorder->take();
    }

    const juce::Image& getImage() const noexcept { return image; }
    double paintedPixels = 0.0;

private:
    // The window manager maps the window in its own time, and until the window system shows it the
    // pages' ticks do nothing. The editor asks the server again by wall time, so this needs no
    // message loop; a window that has not shown after tens of seconds is left to the caller's checks.
    void waitUntilTheWindowShows()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (! ondrelis::editor::isShownOnScreen (component) && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (10);
    }

    static void collectTimers (juce::Component& c, std::vector<std::pair<juce::Timer*, int>>& into)
    {
        if (! c.isShowing())
            return;
        if (auto* ticker = ondrelis::editor::RefreshTicker::of (c); ticker != nullptr && ticker->isRunning())
            into.emplace_back (&ticker->getTimer(), 1000 / ticker->getRateHz());
        for (auto* child : c.getChildren())
            collectTimers (*child, into);
    }

    void paintRegion (const juce::RectangleList<int>& region)
    {
        if (region.isEmpty())
            return;

        if (image.getWidth() != component.getWidth() || image.getHeight() != component.getHeight())
            image = juce::Image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                                 juce::SoftwareImageType());

        juce::LowLevelGraphicsSoftwareRenderer context (image, {}, region);
        juce::Graphics g (context);
        component.paintEntireComponent (g, true);

        for (const auto& r : region)
            paintedPixels += static_cast<double> (r.getWidth()) * static_cast<double> (r.getHeight());
    }

    juce::Component& component;
    RepaintRecorder* recorder = nullptr; // owned by the component
    juce::Image image;
};
} // namespace quorin::test
