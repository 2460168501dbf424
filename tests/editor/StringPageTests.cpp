// The "String" page headless: its layout at the design size, the layer
// threshold, the Mode knob's seven positions, and the inputs and status texts
// of the string displays from hand-built telemetry snapshots.

#include <gtest/gtest.h>

#include "editor/PageTestHelpers.h"
#include "editor/StringFilterPageAccess.h"
#include "editor/displays/StringDisplay.h"
#include "editor/pages/EnvPage.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"

namespace
{
using namespace ondrelis::editor;
using quorin::test::expectRow;
using quorin::test::EnvPageAccess;

// Each test gets a fresh processor and an EnvPage built on it. The processor is declared first, so
// it is constructed before page takes a reference to it.
struct StringPage : ::testing::Test
{
    OndrelisQuorinXAudioProcessor processor;
    EnvPage page { processor };

    // 1180 × 720 is the design size the layout test checks: 18 + 566 + 12 + 566 + 18 = 1180 across
    // and 18 + 336 + 12 + 336 + 18 = 720 down.
    StringPage() { page.setBounds (0, 0, 1180, 720); }

    // The value goes through the shared helper unnormalised, which is why engine3Mode takes 2.0
    // below while drift takes values from 0 to 1.
    void set (const char* id, float plainValue) { quorin::test::setPlainParameter (processor, id, plainValue); }
};

TEST_F (StringPage, LayoutAtTheDesignSize)
{
    // modules holds the four quarters in reading order: top left, top right, bottom left, bottom
    // right.
    const auto modules = EnvPageAccess::modules (page);
    EXPECT_EQ (modules[0], juce::Rectangle<int> (18, 18, 566, 336));
    EXPECT_EQ (modules[1], juce::Rectangle<int> (596, 18, 566, 336));
    EXPECT_EQ (modules[2], juce::Rectangle<int> (18, 366, 566, 336));
    EXPECT_EQ (modules[3], juce::Rectangle<int> (596, 366, 566, 336));

    // The rows are checked by their x positions. Core knobs step 98 apart, resonance knobs 114,
    // envelope knobs 106, and layer boxes and mixes 182, and each row shares the remaining
    // numbers.
    expectRow (EnvPageAccess::coreKnobs (page), { 61, 159, 257, 355, 453 }, 236, 88, 108);
    expectRow (EnvPageAccess::resonanceKnobs (page), { 656, 770, 884, 998 }, 236, 104, 108);
    EXPECT_EQ (EnvPageAccess::ampGraph (page).getBounds(), juce::Rectangle<int> (32, 408, 538, 114));
    expectRow (EnvPageAccess::envelopeKnobs (page), { 41, 147, 253, 359, 465 }, 572, 96, 120);
    expectRow (EnvPageAccess::layerBoxes (page), { 614, 796, 978 }, 429, 164, 30);
    expectRow (EnvPageAccess::layerMixes (page), { 612, 794, 976 }, 468, 168, 224);

    // The String display panels sit under the module titles.
    EXPECT_EQ (stringDisplayPanelBounds (modules[0]), juce::Rectangle<float> (34.0f, 60.0f, 534.0f, 100.0f));
    EXPECT_EQ (stringDisplayPanelBounds (modules[1]), juce::Rectangle<float> (612.0f, 60.0f, 534.0f, 100.0f));
}

TEST_F (StringPage, SmallSizesLeaveNoNegativeBounds)
{
    // At 40 × 30 the two outer margins alone already exceed the height (18 + 18 > 30), so this is
    // where sizes derived by subtracting them could fall below zero.
    page.setBounds (0, 0, 40, 30);
    for (auto* child : page.getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    page.paintEntireComponent (g, false); // nothing to assert beyond not failing
}

TEST (StringPageLayers, ThresholdIsHalfAStepInSinglePrecision)
{
    // The stored 0.0005f lies just above the double 0.0005; it still reads off.
    EXPECT_FALSE (EnvPage::isLayerMixOn (0.0005f));
    EXPECT_FALSE (EnvPage::isLayerMixOn (0.0f));
    EXPECT_TRUE (EnvPage::isLayerMixOn (0.0006f));
    EXPECT_TRUE (EnvPage::isLayerMixOn (0.001f));
}

// drift 0.5 lands on the middle of seven steps. With an interval of 1/6 the positions are 0, 1/6,
// …, 1, and 0.5 = 3/6, which reads BOWED.
TEST_F (StringPage, ModeKnobHasSevenPositionsAndTheLayerBoxesTheirOwnWords)
{
    set ("drift", 0.5f);
    auto& slider = EnvPageAccess::modeKnob (page).getSlider();
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);
    EXPECT_EQ (EnvPageAccess::modeKnob (page).formatValue (slider.getValue()), "BOWED");
    EXPECT_DOUBLE_EQ (slider.getInterval(), 1.0 / 6.0);

    // A tie between two modes goes to the even one, as the engine reads it.
    slider.setValue (0.75, juce::sendNotificationSync);
    // 0.75 is 4.5/6, exactly halfway between positions 4 and 5. The expected 4/6 is the tie going
    // to position 4.
    EXPECT_DOUBLE_EQ (slider.getValue(), 4.0 / 6.0);

    // engine3Mode 2.0 selects the third entry of layer box 3, which carries its own wording, and
    // box 1 offers five entries.
    set ("engine3Mode", 2.0f);
    EXPECT_EQ (EnvPageAccess::layerBox (page, 3).getText(), "Bright Utility");
    EXPECT_EQ (EnvPageAccess::layerBox (page, 1).getNumItems(), 5);
}

// Builds a held, active voice of age 0.5 whose amp, filter and resonance envelopes all sit at
// level. The display tests vary note, level and release fields from here.
ondrelis::VoiceTelemetry voiceAt (int note, float level)
{
    ondrelis::VoiceTelemetry v;
    v.active = true;
    v.keyDown = true;
    v.note = note;
    v.age = 0.5f;
    v.ampEnv = v.filterEnv = v.resonanceEnv = level;
    return v;
}

TEST_F (StringPage, DisplayFollowsTheLoudestVoice)
{
    set ("drift", 0.0f);
    ondrelis::EnvelopeTelemetrySnapshot snapshot;

    // An empty snapshot has no voice to follow, so the display shows Idle with zero activity and
    // slot -1.
    const auto idle = gatherStringDisplayInputs (snapshot, processor.parameterState, 1.0f);
    EXPECT_EQ (idle.statusText, "Idle");
    EXPECT_EQ (idle.activity, 0.0f);
    EXPECT_EQ (idle.voiceSlot, -1);

    // Note 60 at level 0.64 in slot 4 produces Live C3 64% after the PURE caption, since drift 0
    // is the first mode.
    snapshot.voices[4] = voiceAt (60, 0.64f);
    const auto held = gatherStringDisplayInputs (snapshot, processor.parameterState, 1.0f);
    EXPECT_EQ (stringCoreCaptionText (held), "PURE / Live C3  64%");
    // The expected activity matches (0.46 + 0.54·e^(−3·age))·level. Age 0.5 gives e^−1.5, so (0.46
    // + 0.1205)·0.64 ≈ 0.3715.
    EXPECT_NEAR (held.activity, (0.46f + 0.54f * std::exp (-1.5f)) * 0.64f, 1.0e-5f);

    // Equal levels: the lower slot leads. A released voice is followed as a tail.
    snapshot.voices[2] = voiceAt (69, 0.64f);
    snapshot.voices[2].keyDown = false;
    snapshot.voices[2].released = true;
    snapshot.voices[2].releaseAge = 0.1f;
    // Both slots hold level 0.64, so slot 2 wins only through the lower-slot rule. Its release age
    // of 0.1 gives the e^−0.3 term in the activity.
    const auto tail = gatherStringDisplayInputs (snapshot, processor.parameterState, 1.0f);
    EXPECT_EQ (tail.voiceSlot, 2);
    EXPECT_EQ (tail.statusText, "Tail A3  64%");
    EXPECT_NEAR (tail.activity, (0.46f + 0.54f * std::exp (-0.3f)) * 0.64f, 1.0e-5f);

    // A slot that is only releasing (no longer marked active) still counts.
    snapshot.voices[2].active = false;
    EXPECT_EQ (gatherStringDisplayInputs (snapshot, processor.parameterState, 1.0f).voiceSlot, 2);
}

TEST_F (StringPage, DisplayReadsTheStringParametersAndMode)
{
    set ("drift", 0.5f);
    set ("quorinStringBow", 0.9f);
    // An empty snapshot with time 3.0 shows the parameters still reach the inputs when no voice
    // plays, and the time passes through unchanged.
    const auto in = gatherStringDisplayInputs ({}, processor.parameterState, 3.0f);
    EXPECT_EQ (in.mode, bowedMode);
    EXPECT_EQ (stringCoreCaptionText (in), "BOWED / Idle");
    EXPECT_FLOAT_EQ (in.bow, 0.9f);
    EXPECT_EQ (in.time, 3.0f);

    // drift 1.0 is the last of the seven positions, which is overtoneMode.
    set ("drift", 1.0f);
    EXPECT_EQ (gatherStringDisplayInputs ({}, processor.parameterState, 0.0f).mode, overtoneMode);
}

TEST (StringDisplayStrings, DualAmountOrDualModeDrawsTwoStrings)
{
    // Each case pairs a mode and a dual amount with the expected number of string lines. The pure
    // cases put the switch between 0.18 and 0.19, while dualMode draws two even at 0 and bassMode
    // draws one.
    const struct
    {
        int mode;
        float dual;
        size_t strings;
    } cases[] = {
        { pureMode, 0.18f, 1 }, { pureMode, 0.19f, 2 }, { bowedMode, 0.5f, 2 },
        { dualMode, 0.0f, 2 },  { bassMode, 0.0f, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stringLineOffsets (c.mode, c.dual, 87.0f).size(), c.strings) << c.mode << " " << c.dual;

    // The two offsets are symmetric about zero: ±(5 + 0.12 · 0.5 · 87) = ±10.22 for dual 0.5 with
    // 87 as the third argument.
    const auto pair = stringLineOffsets (dualMode, 0.5f, 87.0f);
    EXPECT_FLOAT_EQ (pair[0], -(5.0f + 0.12f * 0.5f * 87.0f));
    EXPECT_FLOAT_EQ (pair[1], 5.0f + 0.12f * 0.5f * 87.0f);
}

TEST (StringDisplayStatus, NoteNamesPutMiddleCInOctaveThree)
{
    ondrelis::VoiceTelemetry v;
    v.note = 60;
    // Note 60 is named C3, and 0.5 prints as 50% with two spaces before it.
    EXPECT_EQ (stringDisplayStatusText (v, 0.5f), "Live C3  50%");
    v.note = 61;
    v.released = true;
    // released switches the prefix from Live to Tail. 0.125 is 12.5% and prints as 12.
    EXPECT_EQ (stringDisplayStatusText (v, 0.125f), "Tail C#3  12%");
    v.note = 200; // no name, the rest stays
    EXPECT_EQ (stringDisplayStatusText (v, 1.0f), "Tail   100%");
}
} // namespace

namespace
{
// The reddest pixel of an area: the accent's "ACTIVE" against the grey "OFF".
int reddest (const juce::Image& image, juce::Rectangle<int> area)
{
    // −255 is the lowest red-minus-blue value a pixel can have, so any pixel raises it, and an
    // empty area returns −255.
    int best = -255;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Red minus blue separates a warm accent from grey, where the two channels lie close
            // together.
            best = juce::jmax (best, static_cast<int> (c.getRed()) - static_cast<int> (c.getBlue()));
        }
    return best;
}

// The three status cells sit 184 px apart at the design size. Each must light up or stay grey from
// its own layer's mix alone.
TEST_F (StringPage, LayerRowsReadEachLayersOwnMix)
{
    // Status cells of the three "LAYER n" rows at the design size.
    const juce::Rectangle<int> status[] = { { 734, 402, 48, 18 }, { 918, 402, 48, 18 }, { 1102, 402, 48, 18 } };
    // Renders the whole page at scale 1 into an image. It is called only after the parameters are
    // set, so the cells show the new mixes.
    const auto snapshot = [this] { return page.createComponentSnapshot (page.getLocalBounds(), false, 1.0f); };

    set ("engine1Mix", 0.5f);
    set ("engine2Mix", 0.0f);
    // 0.001 is above the layer threshold (0.0006 already reads on), so layer 3 must show its
    // accent while layer 2, at 0, stays grey.
    set ("engine3Mix", 0.001f);
    const auto image = snapshot();
    EXPECT_GT (reddest (image, status[0]), 60);
    EXPECT_LT (reddest (image, status[1]), 20);
    EXPECT_GT (reddest (image, status[2]), 60);
}
} // namespace
