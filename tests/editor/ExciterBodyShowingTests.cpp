// The Exciter and Body pages in a real window: their timers work only while
// the page shows.

#include "editor/pages/EnginePage.h"
#include "editor/pages/MorphPage.h"
#include "support/ModulationFixtures.h"
#include "support/ShowingEditorWindow.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace quorin::test;

namespace
{
// Route 1: Macro Tone onto the parameter at full amount, Tone turned up, and
// the source values published as a block's end would.
void routeMacroToneTo (OndrelisQuorinXAudioProcessor& processor, const char* parameterId)
{
    constexpr int macroToneSource = 19;
    // The matrix parameters take indices as floats; targetIndexOf looks up the target index, so
    // the route follows the parameter ID rather than a fixed number.
    processor.setFloatParameter ("matrix1Source", static_cast<float> (macroToneSource));
    processor.setFloatParameter ("matrix1Target", static_cast<float> (targetIndexOf (parameterId)));
    processor.setFloatParameter ("matrix1Amount", 1.0f);
    processor.setFloatParameter ("tone", 1.0f);
    processor.publishMatrixSourceTelemetry();
}
} // namespace

TEST (ExciterBodyShowing, ExciterRingsMoveOnlyWhileThePageShows)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    routeMacroToneTo (processor, "quorinExciterContact");
    const float expected = processor.getModulationLedAmountForParameter ("quorinExciterContact");
    // Confirms that the routing yields a clearly nonzero amount, so the later check that the ring
    // moved off 0 means something.
    ASSERT_GT (std::abs (expected), 0.01f);

    ondrelis::editor::EnginePage page (processor);
    page.setSize (1180, 720);
    auto& contact = page.getKnob (5);
    ASSERT_EQ (juce::String (ondrelis::editor::EnginePage::knobSpecs[5].parameterId), "quorinExciterContact");

    // Called directly while the page is not in a window; the ring staying at 0 shows that the
    // callback does no work unless the page is showing.
    page.timerCallback(); // not showing: no work
    EXPECT_EQ (contact.getModulationAmount(), 0.0f);

    {
        ShowingEditorWindow window (page);
        ASSERT_TRUE (page.isShowing());
        // Once the page shows, its own timer copies the processor's amount into the ring, and the
        // value must match it exactly.
        EXPECT_TRUE (pumpUntil ([&] { return contact.getModulationAmount() != 0.0f; }));
        EXPECT_FLOAT_EQ (contact.getModulationAmount(), expected);
        EXPECT_EQ (page.getKnob (0).getModulationAmount(), 0.0f); // Type shows no ring
    }
}

TEST (ExciterBodyShowing, BodyPhaseAdvancesOnlyWhileThePageShows)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    routeMacroToneTo (processor, "quorinBodySize");
    ondrelis::editor::MorphPage page (processor);
    page.setSize (1180, 720);

    ShowingEditorWindow window (page);
    // Both the animation phase and the Size knob's ring must move once the page shows; pumpUntil
    // waits for both.
    EXPECT_TRUE (pumpUntil ([&] { return page.getAnimationPhase() > 0.0f && page.getKnob (9).getModulationAmount() != 0.0f; }));
    const float shownPhase = page.getAnimationPhase();
    EXPECT_GT (shownPhase, 0.0f);
    EXPECT_NE (page.getKnob (9).getModulationAmount(), 0.0f); // Size

    page.setVisible (false);
    pumpMessages (200);
    // Hidden, the page's timer stops, so after 200 pumped messages the phase is exactly where it
    // was when shown.
    EXPECT_EQ (page.getAnimationPhase(), shownPhase);

    page.setVisible (true);
    // Showing the page again restarts the timer, and the phase moves on from where it stopped.
    EXPECT_TRUE (pumpUntil ([&] { return page.getAnimationPhase() > shownPhase; }));
}
