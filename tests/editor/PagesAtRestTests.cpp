// An open editor at rest leaves the machine alone: the whole editor on the desktop with no note,
// no parameter moving and the animation clocks held still, and every timer of a showing component
// fired by hand (support/PageTicks.h). A tick where nothing changed asks for no repaint; a tick
// after a change asks for the changed display only; and what the window shows after its ticks,
// painted piece by piece from the kept images, is what a whole paint without kept images shows.
//
// With QUORIN_SIDE_BY_SIDE_DIR set, the two pictures of every page are written there side by side
// (the window's on the left, the whole paint's on the right) as PNG files, with their largest
// difference printed.

#include "editor/PluginEditor.h"
#include "editor/LayerImage.h"
#include "processor/PluginProcessor.h"
#include "support/EditorTestAccess.h"
#include "support/PageTicks.h"
#include "support/ShowingEditorWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using quorin::test::EditorTestAccess;
using quorin::test::PageTicks;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Page = Editor::Page;

constexpr double stillClockMilliseconds = 123456.0;

// The editor showing one page, with every animation clock of the page held still.
struct EditorAtRest
{
    explicit EditorAtRest (Page page)
    {
        editor = std::make_unique<Editor> (processor);
        editor->setActivePage (page);
        holdClocksStill();
        ticks = std::make_unique<PageTicks> (*editor);
        // The window system's first events (the window mapped, focus given, the pointer seen)
        // come late on a loaded machine; they are handled before anything is measured.
        quorin::test::pumpMessages (1000);
        ticks->runFor (200); // the page's first ticks take in its state
        ticks->settle();
    }

    ~EditorAtRest()
    {
        ticks.reset();
        editor.reset();
    }

    void holdClocksStill()
    {
        auto& motion = dynamic_cast<ondrelis::editor::LfoPage&> (EditorTestAccess::page (*editor, Page::Motion));
        motion.setClock ([] { return stillClockMilliseconds; });
        auto& exciter = dynamic_cast<ondrelis::editor::EnginePage&> (EditorTestAccess::page (*editor, Page::Exciter));
        exciter.getDisplayClock().setCounter ([] { return stillClockMilliseconds; });
    }

    void setParameter (const char* id, float plainValue)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // A page's area in the editor's pixels.
    juce::Rectangle<int> inEditor (Page page, juce::Rectangle<int> pageArea)
    {
        auto& component = EditorTestAccess::page (*editor, page);
        return editor->getLocalArea (&component, pageArea);
    }

    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<PageTicks> ticks;
};

struct PageCase
{
    Page page;
    const char* name;
};

// The pages whose displays keep still while the clock does. The Main page's vision core turns by
// a step on every tick of its own: its area is the only one a still Main page repaints.
constexpr PageCase stillPages[] { { Page::Main, "Main" },     { Page::Filter, "Filter" },   { Page::Motion, "Motion" },
                                  { Page::Fx, "Fx" },         { Page::Matrix, "Matrix" },   { Page::Presets, "Presets" } };

juce::RectangleList<int> withoutVisionCore (Editor& editor, juce::RectangleList<int> region)
{
    for (auto* child : editor.getChildren())
        if (dynamic_cast<ondrelis::editor::VisionCore*> (child) != nullptr)
            region.subtract (child->getBoundsInParent().expanded (1));
    return region;
}

TEST (PagesAtRest, ATickOnAStillPageRepaintsNothing)
{
    QUORIN_REQUIRE_DISPLAY();

    for (const auto& [page, name] : stillPages)
    {
        SCOPED_TRACE (name);
        EditorAtRest shown (page);

        for (int tick = 0; tick < 3; ++tick)
        {
            const auto region = withoutVisionCore (*shown.editor, shown.ticks->tickOnce());
            EXPECT_TRUE (region.isEmpty()) << "tick " << tick << " repaints " << region.getBounds().toString();
        }
    }
}

TEST (PagesAtRest, AChangeRepaintsTheDisplayThatShowsIt)
{
    QUORIN_REQUIRE_DISPLAY();

    {
        EditorAtRest shown (Page::Filter);
        shown.setParameter ("cutoff", 800.0f);
        const auto region = shown.ticks->tickOnce();
        auto& filter = dynamic_cast<ondrelis::editor::FilterPage&> (EditorTestAccess::page (*shown.editor, Page::Filter));
        const auto plot = shown.inEditor (Page::Filter, filter.getFilterResponseGraphBounds().toNearestInt());
        EXPECT_TRUE (region.intersects (plot));
        EXPECT_LT (region.getBounds().getHeight(), 400) << "the plot and the cutoff knob, not the page";
    }
    {
        // Another mode restricts the effect controls: they repaint once, on the tick that sees it.
        EditorAtRest shown (Page::Fx);
        shown.setParameter ("performanceMode", 3.0f);
        EXPECT_FALSE (shown.ticks->tickOnce().isEmpty());
        const auto region = shown.ticks->tickOnce();
        EXPECT_TRUE (region.isEmpty()) << "the next tick repaints " << region.getBounds().toString();
    }
    {
        EditorAtRest shown (Page::Motion);
        auto& motion = dynamic_cast<ondrelis::editor::LfoPage&> (EditorTestAccess::page (*shown.editor, Page::Motion));
        motion.setClock ([] { return stillClockMilliseconds + 200.0; });
        auto region = shown.ticks->tickOnce();
        EXPECT_FALSE (region.isEmpty()) << "the dots moved";
        for (int lfo = 0; lfo < ondrelis::editor::LfoPage::numLfos; ++lfo)
            region.subtract (shown.inEditor (Page::Motion, motion.getDisplayBounds (lfo)));
        EXPECT_TRUE (region.isEmpty()) << "only the previews repaint, not " << region.getBounds().toString();
    }
}

// How two pictures of the same size differ: the largest difference of one colour channel, and how
// many pixels differ by more than 2 of 255.
struct Difference
{
    int largest = 0;
    int pixelsOverTwo = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference difference;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y);
            const auto cb = pb.getPixelColour (x, y);
            const auto d = juce::jmax (std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                                       std::abs (ca.getBlue() - cb.getBlue()));
            difference.largest = juce::jmax (difference.largest, d);
            difference.pixelsOverTwo += d > 2 ? 1 : 0;
        }
    return difference;
}

void writeSideBySide (const juce::File& folder, const char* name, const juce::Image& left, const juce::Image& right)
{
    juce::Image both (juce::Image::RGB, left.getWidth() * 2 + 8, left.getHeight(), true);
    {
        juce::Graphics g (both);
        g.drawImageAt (left, 0, 0);
        g.drawImageAt (right, left.getWidth() + 8, 0);
    }
    const auto file = folder.getChildFile (juce::String (name) + "-side-by-side.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (both, out);
}

TEST (PagesAtRest, TheWindowShowsWhatAWholePaintWithoutKeptImagesShows)
{
    QUORIN_REQUIRE_DISPLAY();

    const auto folder = juce::SystemStats::getEnvironmentVariable ("QUORIN_SIDE_BY_SIDE_DIR", {});
    if (folder.isNotEmpty())
        juce::File (folder).createDirectory();

    constexpr PageCase allPages[] { { Page::Main, "Main" },     { Page::Exciter, "Exciter" }, { Page::Body, "Body" },
                                    { Page::String, "String" }, { Page::Filter, "Filter" },   { Page::Motion, "Motion" },
                                    { Page::Fx, "Fx" },         { Page::Matrix, "Matrix" },   { Page::Presets, "Presets" } };

    for (const auto& [page, name] : allPages)
    {
        SCOPED_TRACE (name);
        EditorAtRest shown (page);

        // Something changes while the page shows, so the window is painted piece by piece.
        shown.setParameter ("cutoff", 640.0f);
        shown.setParameter ("lfo1Rate", 2.0f);
        shown.setParameter ("matrix2Amount", 0.0f);
        shown.setParameter ("performanceMode", 2.0f);
        shown.ticks->runFor (100);
        const auto window = shown.ticks->getImage().createCopy();

        juce::Image whole (juce::Image::ARGB, shown.editor->getWidth(), shown.editor->getHeight(), true);
        {
            const ondrelis::editor::LayerImage::ScopedDirectPainting direct;
            juce::Graphics g (whole);
            shown.editor->paintEntireComponent (g, true);
        }

        const auto difference = compare (window, whole);
        if (folder.isNotEmpty())
        {
            writeSideBySide (juce::File (folder), name, window, whole);
            std::cout << name << ": largest difference " << difference.largest << " of 255, " << difference.pixelsOverTwo
                      << " pixels over 2\n";
        }

        // The Exciter, Body and String displays draw their waves with a raster of their own where
        // a whole paint strokes them as paths, and two of them run on clocks this test cannot hold:
        // their own tick tests hold them to the whole picture. A kept image blends its
        // anti-aliased edges once more than a direct paint does, which moves a few edge pixels
        // by a few steps; a stale or missing piece differs over whole areas.
        if (page != Page::Exciter && page != Page::Body && page != Page::String)
        {
            EXPECT_LE (difference.largest, 32) << "a visible difference between the window and a whole paint";
            EXPECT_LE (difference.pixelsOverTwo, window.getWidth() * window.getHeight() / 10000)
                << "a visible difference between the window and a whole paint";
        }
    }
}
} // namespace
