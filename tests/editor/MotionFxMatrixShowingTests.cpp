// The Motion, Fx and Matrix pages in a real window (an X display; Xvfb in the test run), where
// their 30 Hz timers run: what they do on a real tick, and that they do nothing while hidden.

#include "editor/PageTestHelpers.h"
#include "editor/pages/FxPage.h"
#include "editor/pages/LfoPage.h"
#include "editor/pages/MatrixPage.h"
#include "processor/PluginProcessor.h"
#include "support/EditorPixels.h"
#include "support/ShowingEditorWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace quorin::test;
using ondrelis::editor::FxPage;
using ondrelis::editor::LfoPage;
using ondrelis::editor::MatrixPage;

constexpr float alphaStep = 0.5f / 255.0f;

// A page inside a window of the page area's size. The page is hidden and shown inside it, never by
// unmapping the window: a window manager may treat a window mapped again as a new one to be placed.
struct PageInWindow
{
    explicit PageInWindow (juce::Component& page)
    {
        holder.setSize (1180, 720);
        page.setBounds (holder.getLocalBounds());
        holder.addAndMakeVisible (page);
        window.emplace (holder);
    }

    juce::Component holder;
    std::optional<ShowingEditorWindow> window;
};

TEST (MotionFxMatrixShowing, TheFxPageFollowsModeAutomationOnlyWhileShown)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    setPlainParameter (processor, "performanceMode", 1.0f);
    FxPage page (processor);
    page.setSize (1180, 720);
    page.updatePerformanceModeRestrictions();
    PageInWindow shown (page);
    ASSERT_TRUE (page.isShowing());

    auto& chorusAmount = *page.getKnobs()[0];
    auto& reverbType = *page.getKnobs()[19];

    setPlainParameter (processor, "performanceMode", 3.0f); // as host automation would
    EXPECT_TRUE (pumpUntil ([&] { return ! chorusAmount.isEnabled(); }));
    EXPECT_NEAR (chorusAmount.getAlpha(), 0.3f, alphaStep);
    EXPECT_FALSE (reverbType.isEnabled());
    EXPECT_NEAR (page.getToggles()[4]->getAlpha(), 0.68f, alphaStep);

    page.setVisible (false);
    setPlainParameter (processor, "performanceMode", 0.0f);
    pumpMessages (120);
    EXPECT_FALSE (chorusAmount.isEnabled()) << "a hidden page keeps its last state";
    EXPECT_FALSE (reverbType.isEnabled());

    page.setVisible (true);
    EXPECT_TRUE (pumpUntil ([&] { return chorusAmount.isEnabled(); }));
    EXPECT_TRUE (reverbType.isEnabled());
    EXPECT_NEAR (reverbType.getAlpha(), 1.0f, alphaStep);
}

TEST (MotionFxMatrixShowing, TheMotionDotsMoveOnTheEditorsClock)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    setPlainParameter (processor, "lfo1Rate", 1.3f);
    setPlainParameter (processor, "lfo1Depth", 1.0f);
    LfoPage page (processor);
    PageInWindow shown (page);

    const auto preview = page.getDisplayBounds (0);
    const auto paintedPreview = [&] {
        return drawnImage (1180, 720, [&] (juce::Graphics& g) { page.paint (g); })
            .getClippedImage (preview)
            .createCopy();
    };

    const auto before = paintedPreview();
    EXPECT_TRUE (pumpUntil ([&] { return ! samePixels (before, paintedPreview()); })) << "the dots stay where they were";

    // The page's own ticks ask for those repaints while it shows, and stop when it hides.
    auto& repaints = countRepaints (page);
    EXPECT_TRUE (pumpUntil ([&] { return repaints.count >= 3; }));
    page.setVisible (false);
    repaints.count = 0;
    pumpMessages (150);
    EXPECT_EQ (repaints.count, 0);
}

TEST (MotionFxMatrixShowing, TheMatrixMemoryForgetsAfterARouteChangeOnARealTick)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    setPlainParameter (processor, "matrix3Source", 1.0f);
    setPlainParameter (processor, "matrix3Target", 7.0f);
    setPlainParameter (processor, "matrix3Amount", 0.45f);
    MatrixPage page (processor);
    PageInWindow shown (page);
    auto& row = page.getRouteRow (2);
    const auto depth = [&processor] { return processor.parameterState.getRawParameterValue ("matrix3Amount")->load(); };

    row.muteButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return depth() == 0.0f; }));
    EXPECT_TRUE (pumpUntil ([&] { return row.sourceBox.getAlpha() < 0.5f; })) << "the painted row dims";
    pumpMessages (100);
    EXPECT_TRUE (row.muted) << "ticks on the same route keep the memory";

    row.muteButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return depth() != 0.0f; }));
    EXPECT_NEAR (depth(), 0.45f, 1.0e-6f);
    EXPECT_TRUE (row.muteButton.getToggleState());

    row.muteButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return depth() == 0.0f; }));
    row.targetBox.setSelectedId (12, juce::sendNotificationSync);
    EXPECT_TRUE (pumpUntil ([&] { return ! row.muted; })) << "a tick sees the new target";

    row.muteButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return depth() != 0.0f; }));
    EXPECT_FLOAT_EQ (depth(), 1.0f);
}

} // namespace
