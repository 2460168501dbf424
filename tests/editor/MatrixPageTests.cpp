/*
 * Tests the modulation matrix page: twelve route rows split across two modules, source and target
 * boxes, and mute buttons that remember a route's depth. The fixture builds the page at 1180 by
 * 720 over a fresh processor, and row(n) maps 1-based route numbers to the page's 0-based rows.
 * Muting goes through the row's toggleMute, which takes the source, target, depth and preset name
 * and returns the new depth. updateRouteMemories compares each row's remembered route and preset
 * with the current ones and decides whether the memory survives.
 */
#include <gtest/gtest.h>

#include "editor/PageTestHelpers.h"
#include "editor/pages/MatrixPage.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace
{
// A component keeps its alpha in 256 steps.
constexpr float alphaStep = 0.5f / 255.0f;

using ondrelis::editor::MatrixPage;
using ondrelis::editor::MatrixRouteRow;

// Counts the change gestures and the values a host would see from one parameter.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    int begins = 0;
    int ends = 0;
    int valueChanges = 0;

    void parameterValueChanged (int, float) override { ++valueChanges; }
    // Each gesture callback adds to begins when starting and to ends otherwise.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
};

class MatrixPageTest : public ::testing::Test
{
protected:
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    std::unique_ptr<MatrixPage> page;

    void SetUp() override
    {
        page = std::make_unique<MatrixPage> (*processor);
        // This is the design size; every rectangle in the layout test assumes it.
        page->setSize (1180, 720);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor->parameterState.getParameter (id); }

    void setPlain (const juce::String& id, float value) { quorin::test::setPlainParameter (*processor, id, value); }

    float plain (const juce::String& id) { return processor->parameterState.getRawParameterValue (id)->load(); }

    // Route n (1..12) from source to target at depth.
    void setRoute (int n, int source, int target, float depth)
    {
        const auto prefix = "matrix" + juce::String (n);
        setPlain (prefix + "Source", static_cast<float> (source));
        setPlain (prefix + "Target", static_cast<float> (target));
        setPlain (prefix + "Amount", depth);
    }

    // Route 1 is row 0.
    MatrixRouteRow& row (int n) { return page->getRouteRow (n - 1); }
    // The click handler is called directly, as a mouse click would trigger it.
    void clickMute (int n) { row (n).muteButton.onClick(); }

    void paintPage()
    {
        juce::Image image (juce::Image::ARGB, 1180, 720, true);
        // The Graphics object outlives the paint call, so the page draws into a valid image.
        juce::Graphics g (image);
        page->paint (g);
    }

    // Source index 1 is the "LFO 1" entry of the source list, as checked below. Target 7 is simply
    // some target other than Off.
    static constexpr int lfo1 = 1;
    static constexpr int someTarget = 7;
};

TEST_F (MatrixPageTest, RowsAndTheirControlsAtTheDesignSize)
{
    EXPECT_EQ (page->getLeftModuleBounds(), juce::Rectangle<int> (18, 18, 567, 684));
    EXPECT_EQ (page->getRightModuleBounds(), juce::Rectangle<int> (595, 18, 567, 684));

    // Rows sit 102 apart, a 96-high row plus a 6 gap. Routes 1 to 6 fill the left module at x = 32
    // and routes 7 to 12 fill the right module at x = 609.
    const int rowYs[] = { 82, 184, 286, 388, 490, 592 };
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ (page->getRouteRow (r).bounds, juce::Rectangle<int> (r < 6 ? 32 : 609, rowYs[r % 6], 539, 96)) << r;

    auto& first = page->getRouteRow (0);
    EXPECT_EQ (first.muteButton.getBounds(), juce::Rectangle<int> (45, 90, 46, 24));
    EXPECT_EQ (first.sourceBox.getBounds(), juce::Rectangle<int> (102, 108, 178, 28));
    EXPECT_EQ (first.targetBox.getBounds(), juce::Rectangle<int> (292, 108, 179, 28));
    EXPECT_EQ (first.amountKnob.getBounds(), juce::Rectangle<int> (483, 101, 74, 58));

    // Route 12 sits in the right module's last row.
    auto& last = page->getRouteRow (11);
    EXPECT_EQ (last.muteButton.getBounds(), juce::Rectangle<int> (622, 600, 46, 24));
    EXPECT_EQ (last.muteButton.getButtonText(), "M12");
    EXPECT_EQ (last.name, "ROUTE 12");
}

TEST_F (MatrixPageTest, BoxesListTheSourcesAndTargetsAndShowTheRoutes)
{
    auto& box = row (1).sourceBox;
    // The lists have 28 sources and 165 targets, both starting with "Off" at index 0.
    EXPECT_EQ (box.getNumItems(), 28);
    EXPECT_EQ (box.getItemText (0), "Off");
    EXPECT_EQ (box.getItemText (1), "LFO 1");
    EXPECT_EQ (row (1).targetBox.getNumItems(), 165);
    EXPECT_EQ (row (1).targetBox.getItemText (0), "Off");

    setRoute (5, 3, 40, -0.25f);
    // Box item IDs are the parameter index plus 1, so source 3 selects ID 4 and target 40 selects
    // ID 41. JUCE reserves ID 0 for no selection.
    EXPECT_EQ (row (5).sourceBox.getSelectedId(), 4);
    EXPECT_EQ (row (5).targetBox.getSelectedId(), 41);
    EXPECT_NEAR (row (5).amountKnob.getSlider().getValue(), -0.25, 1.0e-6);
}

TEST_F (MatrixPageTest, MuteSilencesALiveRouteInOneGestureAndBringsItsDepthBack)
{
    setRoute (3, lfo1, someTarget, 0.45f);
    GestureCounter counter;
    parameter ("matrix3Amount").addListener (&counter);

    // Muting writes 0 to the depth in one begin/end gesture with a single value change. The
    // button's toggle shows the route as playing, so it turns off.
    clickMute (3);
    EXPECT_FLOAT_EQ (plain ("matrix3Amount"), 0.0f);
    EXPECT_FALSE (row (3).muteButton.getToggleState());
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_EQ (counter.valueChanges, 1);

    // An update with the same route and preset keeps the remembered depth, so unmuting restores
    // 0.45.
    page->updateRouteMemories(); // the same route and preset: the memory holds
    clickMute (3);
    EXPECT_NEAR (plain ("matrix3Amount"), 0.45f, 1.0e-6f);
    EXPECT_TRUE (row (3).muteButton.getToggleState());
    EXPECT_EQ (counter.begins, 2);
    EXPECT_EQ (counter.ends, 2);

    parameter ("matrix3Amount").removeListener (&counter);
}

TEST_F (MatrixPageTest, ARouteOrPresetChangeWhileMutedForgetsTheDepth)
{
    setRoute (3, lfo1, someTarget, -0.6f);
    clickMute (3);
    ASSERT_FLOAT_EQ (plain ("matrix3Amount"), 0.0f);

    // Choosing ID someTarget + 2 sets the target parameter to index 8, a different route.
    row (3).targetBox.setSelectedId (someTarget + 2, juce::sendNotificationSync);
    page->updateRouteMemories();
    clickMute (3);
    // Once the memory is dropped, unmuting restores full depth, 1.0, rather than -0.6.
    EXPECT_FLOAT_EQ (plain ("matrix3Amount"), 1.0f);

    setPlain ("matrix3Amount", -0.6f);
    clickMute (3);
    auto sound = processor->captureCurrentPresetData();
    sound.name = "Another Sound";
    // Only the preset name changes; the route is unchanged and is still muted.
    processor->applyPresetData (sound);
    page->updateRouteMemories();
    clickMute (3);
    EXPECT_FLOAT_EQ (plain ("matrix3Amount"), 1.0f);
}

TEST_F (MatrixPageTest, SilentRoutesGetFullDepthAndOffRoutesIgnoreTheButton)
{
    struct Case { const char* what; int source; int target; float depth; float afterClick; };
    // A live route with zero depth is not muted, so a click gives it full depth. A route with
    // source or target Off keeps its depth, and its muted flag stays as it was.
    const Case cases[] = {
        { "depth 0, never muted", lfo1, someTarget, 0.0f, 1.0f },
        { "source Off", 0, someTarget, 0.45f, 0.45f },
        { "target Off", lfo1, 0, 0.45f, 0.45f },
    };
    for (const auto& c : cases)
    {
        setRoute (4, c.source, c.target, c.depth);
        const bool wasMuted = row (4).muted;
        clickMute (4);
        EXPECT_NEAR (plain ("matrix4Amount"), c.afterClick, 1.0e-6f) << c.what;
        EXPECT_EQ (row (4).muted, wasMuted) << c.what;
    }
}

TEST (MatrixRouteRow, ADepthOfAtMostFiveTenThousandthsCountsAsSilent)
{
    // The depth parameter moves in steps of 0.001, so the threshold itself is met only here.
    MatrixRouteRow row ("ROUTE 1", juce::Colours::orange);
    for (const float depth : { 0.0005f, -0.0005f, 0.0f })
    {
        // Depths with a magnitude of 0.0005 or less count as silent: toggleMute returns 1 and does
        // not mute.
        EXPECT_FLOAT_EQ (row.toggleMute (1, 7, depth, "Sound"), 1.0f) << depth;
        EXPECT_FALSE (row.muted) << depth;
    }
    // A depth of 0.0006 is live, so it mutes to 0, and the next call returns the remembered
    // 0.0006.
    EXPECT_FLOAT_EQ (row.toggleMute (1, 7, 0.0006f, "Sound"), 0.0f);
    EXPECT_TRUE (row.muted);
    EXPECT_FLOAT_EQ (row.toggleMute (1, 7, 0.0f, "Sound"), 0.0006f);

    // Remembered depths are held to -1..1 both ways.
    EXPECT_FLOAT_EQ (row.toggleMute (1, 7, -3.0f, "Sound"), 0.0f);
    EXPECT_FLOAT_EQ (row.rememberedAmount, -1.0f);
    row.rememberedAmount = 2.5f;
    // A remembered 2.5 comes back clamped to 1.
    EXPECT_FLOAT_EQ (row.toggleMute (1, 7, 0.0f, "Sound"), 1.0f);
    row.muteButton.setLookAndFeel (nullptr);
}

TEST_F (MatrixPageTest, PaintDimsSilentAndUnroutedRowsAndSetsTheButtons)
{
    setRoute (1, lfo1, someTarget, 0.5f);       // live
    setRoute (2, lfo1, someTarget, 0.0f);       // silent
    setRoute (3, 0, someTarget, 0.5f);          // source Off
    // The toggles are set to on before painting, so painting must be what turns off the silent and
    // unrouted rows' buttons.
    row (3).muteButton.setToggleState (true, juce::dontSendNotification);
    row (2).muteButton.setToggleState (true, juce::dontSendNotification);

    paintPage();

    struct Expected { int route; bool on; float controlAlpha; float buttonAlpha; };
    // Live rows stay at full alpha. Silent rows and rows with Off sources dim their controls to
    // 0.38 and their button to 0.58.
    for (const auto& e : { Expected { 1, true, 1.0f, 1.0f }, Expected { 2, false, 0.38f, 0.58f },
                           Expected { 3, false, 0.38f, 0.58f } })
    {
        auto& r = row (e.route);
        EXPECT_EQ (r.muteButton.getToggleState(), e.on) << e.route;
        EXPECT_NEAR (r.sourceBox.getAlpha(), e.controlAlpha, alphaStep) << e.route;
        EXPECT_NEAR (r.targetBox.getAlpha(), e.controlAlpha, alphaStep) << e.route;
        EXPECT_NEAR (r.amountKnob.getAlpha(), e.controlAlpha, alphaStep) << e.route;
        EXPECT_NEAR (r.muteButton.getAlpha(), e.buttonAlpha, alphaStep) << e.route;
    }
}

TEST_F (MatrixPageTest, WithNoPresetNameTheMemoryIgnoresPresetChanges)
{
    auto unnamed = processor->captureCurrentPresetData();
    // With an empty preset name, the memory is not tied to any preset.
    unnamed.name = "";
    processor->applyPresetData (unnamed);
    setRoute (6, lfo1, someTarget, 0.3f);
    clickMute (6);

    auto named = processor->captureCurrentPresetData();
    named.name = "Later Sound";
    processor->applyPresetData (named);
    page->updateRouteMemories();

    // After a named preset is applied and the update runs, the row is still muted and still holds
    // 0.3.
    EXPECT_TRUE (row (6).muted);
    EXPECT_FLOAT_EQ (row (6).rememberedAmount, 0.3f);
}

TEST_F (MatrixPageTest, TheMemoryFollowsTheRouteWhileNotMuted)
{
    // A tick on an unmuted row takes the current route and preset, so a route set up and
    // silenced by hand is met with +100 % and not with a depth from long ago.
    setRoute (7, lfo1, someTarget, 0.8f);
    // Muting and then unmuting restores 0.8 and leaves the row unmuted, ready to follow the route.
    clickMute (7);
    clickMute (7);
    ASSERT_NEAR (plain ("matrix7Amount"), 0.8f, 1.0e-6f);

    // A new source with zero depth is set by hand. The next update on the unmuted row adopts this
    // route and resets the remembered depth to full.
    setRoute (7, lfo1 + 1, someTarget, 0.0f);
    page->updateRouteMemories();
    EXPECT_EQ (row (7).rememberedSource, lfo1 + 1);
    EXPECT_EQ (row (7).rememberedTarget, someTarget);
    EXPECT_FLOAT_EQ (row (7).rememberedAmount, 1.0f);
    EXPECT_EQ (row (7).rememberedPresetName, processor->getCurrentPresetName());
}

} // namespace
