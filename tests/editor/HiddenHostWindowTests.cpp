// A host that hides its own window and keeps the editor attached (Ardour closes a plug-in's window
// so): the editor's window stays mapped inside an unmapped parent, and the framework still calls it
// showing. The editor sits here as in a plug-in host, in a window of its own inside the host's, and
// the host's window is unmapped and mapped again by another client, as a window manager or xdotool
// does. While it is hidden no tick runs and nothing repaints; once it is shown the ticks come back.

#include "editor/PluginEditor.h"
#include "editor/RefreshTicker.h"
#include "editor/WindowVisibility.h"
#include "processor/PluginProcessor.h"
#include "support/EditorTestAccess.h"
#include "support/RepaintCollector.h"
#include "support/ShowingEditorWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using quorin::test::EditorTestAccess;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Page = Editor::Page;
using ondrelis::editor::isShownOnScreen;
using ondrelis::editor::MorphPage;
using ondrelis::editor::RefreshTicker;

// One instance's editor showing the Body page inside a host window, its repaints collected.
struct EditorInHostWindow
{
    EditorInHostWindow()
    {
        editor = std::make_unique<Editor> (processor);
        editor->setActivePage (Page::Body);
        editor->setCachedComponentImage (repaints);
        host.setSize (editor->getWidth(), editor->getHeight());
        hostWindow = std::make_unique<quorin::test::ShowingEditorWindow> (host);
        if (host.getPeer() == nullptr)
            return;

        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0, host.getPeer()->getNativeHandle());
        editor->setVisible (true);
        EXPECT_TRUE (quorin::test::pumpUntil ([this] { return isShownOnScreen (body()); })) << "the editor never showed";
    }

    ~EditorInHostWindow()
    {
        editor->setCachedComponentImage (nullptr);
        editor->removeFromDesktop();
        hostWindow.reset();
        editor.reset();
    }

    MorphPage& body() { return dynamic_cast<MorphPage&> (EditorTestAccess::page (*editor, Page::Body)); }

    // Hands every running ticker of the shown components a refresh a little ahead of time, when each
    // is due (the slowest ticks eight times a second). Returns what the ticks asked to repaint.
    juce::RectangleList<int> refreshAll()
    {
        repaints->areas.clear();
        refreshTickers (*editor, juce::Time::getMillisecondCounterHiRes() + 150.0);
        auto asked = repaints->areas;
        repaints->areas.clear();
        return asked;
    }

    // The parts of the Body page's displays that a tick moving their animation redraws, in the
    // editor's pixels.
    juce::RectangleList<int> movingDisplays()
    {
        juce::RectangleList<int> areas;
        for (const auto m : { MorphPage::Module::bodyModel, MorphPage::Module::resonanceCore,
                              MorphPage::Module::materialBlend, MorphPage::Module::surface })
            areas.add (editor->getLocalArea (&body(), MorphPage::movingArea (body().getModuleArea (m))));
        return areas;
    }

    // The effect toggles follow the performance mode on the editor's own tick.
    bool effectsRestricted() { return ! EditorTestAccess::effectToggles (*editor)[0].isEnabled(); }

    void setPerformanceMode (float mode)
    {
        auto* parameter = processor.parameterState.getParameter ("performanceMode");
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (mode));
    }

    OndrelisQuorinXAudioProcessor processor;
    juce::Component host;
    std::unique_ptr<quorin::test::ShowingEditorWindow> hostWindow;
    std::unique_ptr<Editor> editor;
    quorin::test::RepaintCollector* repaints = new quorin::test::RepaintCollector(); // owned by the editor

private:
    static void refreshTickers (juce::Component& c, double nowMs)
    {
        if (! c.isVisible())
            return;
        if (auto* ticker = RefreshTicker::of (c); ticker != nullptr && ticker->isRunning())
            ticker->refreshed (nowMs);
        for (auto* child : c.getChildren())
            refreshTickers (*child, nowMs);
    }
};

// Counts the paints of the editor's window, drawing nothing: on top of the editor's other children
// and as large as the editor, it is painted with any part of the window.
struct PaintCounter final : juce::Component
{
    explicit PaintCounter (Editor& editor)
    {
        setInterceptsMouseClicks (false, false);
        setBounds (editor.getLocalBounds());
        editor.addAndMakeVisible (this);
    }

    void paint (juce::Graphics&) override { ++paints; }

    int paints = 0;
};

bool containsAll (const juce::RectangleList<int>& region, const juce::RectangleList<int>& areas)
{
    for (const auto& area : areas)
        if (! region.containsRectangle (area))
            return false;
    return true;
}

TEST (HiddenHostWindow, NoTickRepaintsWhileTheHostHidesItsWindowAndTheFirstAfterShowingDoes)
{
    QUORIN_REQUIRE_DISPLAY();
    EditorInHostWindow hidden, other;
    ASSERT_TRUE (isShownOnScreen (hidden.body()) && isShownOnScreen (other.body()));
    ASSERT_FALSE (hidden.effectsRestricted());

    // Shown, the Body page's displays move on every tick.
    const auto moving = hidden.movingDisplays();
    EXPECT_TRUE (containsAll (hidden.refreshAll(), moving));

    // The server has unmapped the window once this returns; the editor asks again within a
    // quarter of a second of wall time, however slowly the message loop runs meanwhile.
    quorin::test::setWindowMapped (hidden.host, false);
    quorin::test::pumpMessages (ondrelis::editor::windowVisibilityRecheckMs + 100);
    EXPECT_FALSE (isShownOnScreen (hidden.body())) << "the page still counts as shown in the host's hidden window";

    // The window's refreshes go on while it is hidden, but no tick paints, nor does a setting that
    // the editor's own tick shows reach the editor.
    hidden.setPerformanceMode (3.0f);
    hidden.repaints->areas.clear();
    quorin::test::pumpMessages (500);
    EXPECT_TRUE (hidden.repaints->areas.isEmpty()) << hidden.repaints->areas.getBounds().toString();
    for (int tick = 0; tick < 3; ++tick)
    {
        const auto asked = hidden.refreshAll();
        EXPECT_TRUE (asked.isEmpty()) << "tick " << tick << " repaints " << asked.getBounds().toString();
        hidden.body().timerCallback();
        EXPECT_TRUE (hidden.repaints->areas.isEmpty()) << "the page's own tick";
    }
    EXPECT_FALSE (hidden.effectsRestricted());

    // Another instance's editor, in a window that shows, goes on as before.
    EXPECT_TRUE (isShownOnScreen (other.body()));
    EXPECT_TRUE (containsAll (other.refreshAll(), other.movingDisplays()));

    // Shown again: the first tick redraws the displays and the editor takes in the mode.
    quorin::test::setWindowMapped (hidden.host, true);
    ASSERT_TRUE (quorin::test::pumpUntil ([&] { return isShownOnScreen (hidden.body()); }));
    const auto asked = hidden.refreshAll();
    EXPECT_TRUE (containsAll (asked, moving)) << asked.getBounds().toString();
    EXPECT_TRUE (hidden.effectsRestricted());
}

// The answer kept for a hidden window would hold back the ticks for up to a quarter of a second
// after the host shows it again. The window system asks for the shown window to be painted, and
// that paint has the next tick ask again: the first refresh after the paint ticks.
TEST (HiddenHostWindow, TheFirstTickAfterTheShownWindowIsPaintedRedraws)
{
    QUORIN_REQUIRE_DISPLAY();
    EditorInHostWindow shown;
    PaintCounter painted (*shown.editor);
    const auto moving = shown.movingDisplays();

    // Hidden, and found so a moment ago: the answer is kept, and no tick paints.
    quorin::test::setWindowMapped (shown.host, false);
    ASSERT_TRUE (quorin::test::pumpUntil ([&] { return ! isShownOnScreen (shown.body()); }));
    EXPECT_TRUE (shown.refreshAll().isEmpty());

    // The server shows the window again and asks for its paint. The message loop stops right after
    // that paint, before any refresh that follows it, and the next refresh is handed out at once:
    // the hidden answer, found a moment ago, would still be kept then, had the paint not had it
    // asked again.
    quorin::test::setWindowMapped (shown.host, true);
    const auto paintsWhileHidden = painted.paints;
    ASSERT_TRUE (quorin::test::dispatchUntil ([&] { return painted.paints > paintsWhileHidden; }))
        << "the shown window was never painted";
    const auto asked = shown.refreshAll();
    EXPECT_TRUE (containsAll (asked, moving)) << "the first tick after the paint repaints " << asked.getBounds().toString();
}
} // namespace
