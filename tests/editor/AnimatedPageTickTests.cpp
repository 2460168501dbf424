// The Exciter, Body and String pages between ticks: a tick redraws only the displays' rectangles
// (and, on the String page, the envelope graph while voices move on it), nothing at all when the
// animation clock stands still and nothing else moved, and what the window then shows is the page
// as it looks drawn whole without any kept images.

#include "support/RepaintCollector.h"
#include "editor/LayerImage.h"
#include "editor/pages/EnginePage.h"
#include "editor/pages/EnvPage.h"
#include "editor/pages/MorphPage.h"
#include "support/ChannelDifference.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace ondrelis::editor;

using RepaintLog = quorin::test::RepaintCollector;

// One animated page in a parent that logs its repaints, with its animation clock in the test's hand.
struct PageUnderTest
{
    juce::Component parent;
    std::unique_ptr<juce::Component> page;
    RepaintLog* log = new RepaintLog();
    double now = 10000.0;
    std::function<void()> tick;                             // the timer's redraw step
    // The display rectangles, or with `moving` the parts of them a tick that moves only the clock redraws.
    std::function<std::vector<juce::Rectangle<int>> (bool moving)> displays;
    juce::String panelParameter; // moves the displays' panels

    void place()
    {
        parent.setSize (1180, 720);
        parent.addAndMakeVisible (*page);
        page->setBounds (0, 0, 1180, 720);
        parent.setVisible (true);
        parent.setCachedComponentImage (log);
    }

    ~PageUnderTest() { parent.setCachedComponentImage (nullptr); }
};

enum class Kind { exciter, body, string };

std::unique_ptr<PageUnderTest> makePage (Kind kind, OndrelisQuorinXAudioProcessor& processor)
{
    auto t = std::make_unique<PageUnderTest>();
    auto* state = t.get();
    const auto clock = [state] { return state->now; };

    switch (kind)
    {
        case Kind::exciter:
        {
            auto* page = new EnginePage (processor);
            t->page.reset (page);
            page->getDisplayClock().setCounter (clock);
            t->tick = [page] { page->repaintChangedDisplays(); };
            t->displays = [page] (bool moving)
            {
                std::vector<juce::Rectangle<int>> areas;
                for (const auto m : { EnginePage::Module::exciter, EnginePage::Module::contact,
                                      EnginePage::Module::friction, EnginePage::Module::tone })
                    areas.push_back (moving ? EnginePage::movingArea (page->getModuleArea (m))
                                            : EnginePage::displayArea (page->getModuleArea (m)));
                return areas;
            };
            t->panelParameter = "quorinExciterEnergy";
            break;
        }
        case Kind::body:
        {
            auto* page = new MorphPage (processor);
            t->page.reset (page);
            t->tick = [page] { page->advanceDisplays(); };
            t->displays = [page] (bool moving)
            {
                std::vector<juce::Rectangle<int>> areas;
                for (const auto m : { MorphPage::Module::bodyModel, MorphPage::Module::resonanceCore,
                                      MorphPage::Module::materialBlend, MorphPage::Module::surface })
                    areas.push_back (moving ? MorphPage::movingArea (page->getModuleArea (m))
                                            : MorphPage::displayArea (page->getModuleArea (m)));
                return areas;
            };
            t->panelParameter = "quorinBodySize";
            break;
        }
        case Kind::string:
        {
            auto* page = new EnvPage (processor);
            t->page.reset (page);
            page->getDisplayClock().setCounter (clock);
            t->tick = [page] { page->repaintChangedParts(); };
            t->displays = [] (bool moving) // the top modules' displays at the design size
            {
                std::vector<juce::Rectangle<int>> areas;
                for (const juce::Rectangle<int> m : { juce::Rectangle<int> { 18, 18, 566, 336 }, juce::Rectangle<int> { 596, 18, 566, 336 } })
                    areas.push_back (moving ? EnvPage::movingArea (m) : EnvPage::displayArea (m));
                return areas;
            };
            t->panelParameter = "quorinStringStiffness";
            break;
        }
    }

    t->place();
    return t;
}

// Holds the Body page's phase, which its ticks step on rather than a clock.
void holdStill (Kind kind, PageUnderTest& t, bool hold)
{
    if (kind == Kind::body)
        static_cast<MorphPage&> (*t.page).holdAnimation (hold);
}

const juce::Colour editorBackground (18, 13, 10);

juce::Image windowImage()
{
    juce::Image image (juce::Image::ARGB, 1180, 720, true);
    juce::Graphics (image).fillAll (editorBackground);
    return image;
}

// How far two pictures are apart: the largest difference in any channel of any pixel, and how many
// pixels differ by more than a few levels in some channel.
struct PictureDifference
{
    int largest = 0;
    int pixelsOverThreeLevels = 0;
};

PictureDifference pictureDifference (const juce::Image& a, const juce::Image& b)
{
    PictureDifference difference;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int largest = quorin::test::largestChannelDifference (p, q);
            difference.largest = std::max (difference.largest, largest);
            difference.pixelsOverThreeLevels += largest > 3 ? 1 : 0;
        }
    return difference;
}

struct Case
{
    Kind kind;
    const char* name;
};

class AnimatedPageTick : public ::testing::TestWithParam<Case>
{
};

TEST_P (AnimatedPageTick, AStillClockRedrawsNothingAndAMovingOneOnlyTheDisplays)
{
    const auto kind = GetParam().kind;
    quorin::test::ProcessorHarness harness;
    harness.render (512);
    auto t = makePage (kind, harness.processor());

    t->tick(); // the first tick takes the frame the page starts from
    holdStill (kind, *t, true);
    t->log->areas.clear();
    for (int i = 0; i < 3; ++i)
        t->tick();
    EXPECT_TRUE (t->log->areas.isEmpty()) << t->log->areas.getBounds().toString();

    // The clock moves: the plots, inside their panels, which stay. A setting that also moves the
    // panels has the displays redrawn whole.
    holdStill (kind, *t, false);
    for (const bool moving : { true, false })
    {
        if (! moving)
        {
            auto* parameter = harness.processor().parameterState.getParameter (t->panelParameter);
            ASSERT_NE (parameter, nullptr);
            parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.2f : 0.8f);
        }
        t->log->areas.clear();
        t->now += 66.0;
        t->tick();
        juce::RectangleList<int> expected;
        for (const auto& area : t->displays (moving))
            expected.add (area);
        EXPECT_EQ (t->log->areas.getBounds(), expected.getBounds()) << (moving ? "clock" : "setting");
        for (const auto& area : t->log->areas)
            EXPECT_TRUE (expected.containsRectangle (area)) << area.toString();
        for (const auto& area : expected)
            EXPECT_TRUE (t->log->areas.containsRectangle (area)) << area.toString();
    }
}

TEST_P (AnimatedPageTick, WhatATickRedrawsLooksLikeThePageDrawnWhole)
{
    const auto kind = GetParam().kind;
    quorin::test::ProcessorHarness harness;

    for (const bool playing : { false, true })
    {
        if (playing)
            harness.render (4096, { { 0, quorin::test::noteOn (48, 0.9f) }, { 0, quorin::test::noteOn (60, 0.8f) },
                                    { 0, quorin::test::noteOn (67, 0.7f) } });
        auto t = makePage (kind, harness.processor());

        // The window as it first shows the page, then one tick later with only the tick's areas redrawn.
        auto shown = windowImage();
        {
            juce::Graphics g (shown);
            t->page->paintEntireComponent (g, true);
        }
        t->now += 1234.0;
        if (playing)
            harness.render (512);
        t->log->areas.clear();
        t->tick();
        ASSERT_FALSE (t->log->areas.isEmpty());
        {
            juce::Graphics g (shown);
            g.reduceClipRegion (t->log->areas);
            g.fillAll (editorBackground); // the editor paints its background first, as under any page
            t->page->paintEntireComponent (g, true);
        }

        auto whole = windowImage();
        {
            const LayerImage::ScopedDirectPainting direct;
            juce::Graphics g (whole);
            t->page->paintEntireComponent (g, true);
        }

        // Kept images composite in another order than drawing straight: a level or two of rounding.
        // The wave bundles are drawn into an image of their own and put over the panel at once,
        // where drawing straight rounds every one of their strokes down onto it; in the thick of a
        // bundle that comes to a few levels, and a lone pixel at the tip of a sharp peak, where the
        // stroker joins the outline with a few chords, differs by up to a dozen. Such pixels are
        // about a tenth of a per cent of the page.
        const auto difference = pictureDifference (shown, whole);
        EXPECT_LE (difference.largest, 14) << (playing ? "playing" : "silent");
        EXPECT_LE (difference.pixelsOverThreeLevels, 1180 * 720 / 500) << (playing ? "playing" : "silent");
    }
}

// At a window scale where whole units fall on whole pixels only every few units (1.25, 1.5), the
// displays' frames are laid on that grid and copied onto the page's pixels rather than resampled
// between them, which would soften every line of the field.
TEST (AnimatedPageScales, FramesFallOnThePagesPixels)
{
    quorin::test::ProcessorHarness harness;
    auto t = makePage (Kind::body, harness.processor());

    for (const float scale : { 1.25f, 1.5f })
    {
        const auto paint = [&] (bool whole)
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (1180.0f * scale), juce::roundToInt (720.0f * scale), true);
            std::unique_ptr<LayerImage::ScopedDirectPainting> direct;
            if (whole)
                direct = std::make_unique<LayerImage::ScopedDirectPainting>();
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            t->page->paintEntireComponent (g, true);
            return image;
        };

        paint (false); // the kept images are made
        const auto window = paint (false);
        const auto difference = pictureDifference (window, paint (true));
        EXPECT_LE (difference.pixelsOverThreeLevels, window.getWidth() * window.getHeight() / 200) << scale;
    }
}

INSTANTIATE_TEST_SUITE_P (Pages, AnimatedPageTick,
                          ::testing::Values (Case { Kind::exciter, "Exciter" }, Case { Kind::body, "Body" },
                                             Case { Kind::string, "String" }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
