/*
 * Checks the engine page's layout, its exciter knobs and caption, and the painting and timing of
 * its displays. Each test builds its own processor and page and calls setSize before reading any
 * bounds. Parameter changes go through setPlainParameter. They are then read back three ways: as
 * the text a knob formats, as the caption from readExciterDisplayValues and exciterCaption, and as
 * raw tree values. Painting tests pin the page's display clock to a local counter so that two
 * paints can be compared pixel by pixel.
 */
#include "editor/pages/EnginePage.h"
#include "editor/PageRoutines.h"
#include "editor/displays/DisplayField.h"
#include "editor/displays/ExciterDisplay.h"
#include "support/BareParameterTree.h"
#include "editor/PageTestHelpers.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using ondrelis::editor::EnginePage;
using Module = EnginePage::Module;

namespace
{
// Formats the slider's current position with the knob's own formatter, so tests see the knob's
// displayed text rather than the parameter's stored value.
juce::String knobText (EnginePage& page, int index)
{
    auto& knob = page.getKnob (index);
    return knob.formatValue (knob.getSlider().getValue());
}
} // namespace


TEST (ExciterPage, LayoutAtDesignSize)
{
    OndrelisQuorinXAudioProcessor processor;
    EnginePage page (processor);
    page.setSize (1180, 720);

    // At 1180 x 720 the four modules form a 2 x 2 grid with an 18 margin and a 12 gap: 18 + 566 +
    // 12 = 596 on x, and 18 + 336 + 12 = 366 on y.
    EXPECT_EQ (page.getModuleArea (Module::exciter), juce::Rectangle<int> (18, 18, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::contact), juce::Rectangle<int> (596, 18, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::friction), juce::Rectangle<int> (18, 366, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::tone), juce::Rectangle<int> (596, 366, 566, 336));

    // Five-knob rows step by 98. The tone row repeats the same spacing 578 further right. The
    // contact row holds six narrower knobs (79 wide) stepping by 89.
    const int fiveX[] = { 61, 159, 257, 355, 453 };
    const int toneX[] = { 639, 737, 835, 933, 1031 };
    const int sixX[] = { 617, 706, 795, 884, 973, 1062 };

    for (int i = 0; i < EnginePage::numKnobs; ++i)
    {
        const auto& spec = EnginePage::knobSpecs[static_cast<size_t> (i)];
        // Top-row knobs sit at y 232 and bottom-row knobs at 580, which is 348 lower, the same
        // offset as between the module rows. With height 108, a top knob ends at 340, 14 above the
        // module's bottom at 354.
        const bool top = spec.module == Module::exciter || spec.module == Module::contact;
        const int x = spec.module == Module::contact ? sixX[spec.slot]
                      : spec.module == Module::tone  ? toneX[spec.slot]
                                                     : fiveX[spec.slot];
        const int w = spec.module == Module::contact ? 79 : 88;
        EXPECT_EQ (page.getKnob (i).getBounds(), juce::Rectangle<int> (x, top ? 232 : 580, w, 108)) << spec.caption;
        EXPECT_TRUE (page.getKnob (i).isVisible());
    }

    // Each panel is its module inset by 20 on both sides (566 - 40 = 526) and starts 48 below the
    // module's top, with height 104.
    const juce::Rectangle<float> panels[] = { { 38, 66, 526, 104 }, { 616, 66, 526, 104 }, { 38, 414, 526, 104 }, { 616, 414, 526, 104 } };
    const Module modules[] = { Module::exciter, Module::contact, Module::friction, Module::tone };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (ondrelis::editor::displayPanelBounds (page.getModuleArea (modules[i])), panels[i]);
}

TEST (ExciterPage, KnobRowsShrinkWithTheModule)
{
    OndrelisQuorinXAudioProcessor processor;
    EnginePage page (processor);

    // Page heights that give modules 286, 200 and 178 high.
    struct Case { int pageHeight, moduleHeight, knobHeight; };
    // Module height is (pageHeight - 48) / 2, for example (620 - 48) / 2 = 286. In these cases the
    // knob height is moduleHeight - 178, clamped at 0: 108, 22 and 0.
    for (const auto c : { Case { 620, 286, 108 }, Case { 448, 200, 22 }, Case { 404, 178, 0 } })
    {
        page.setSize (1180, c.pageHeight);
        ASSERT_EQ (page.getModuleArea (Module::exciter).getHeight(), c.moduleHeight);
        const auto module = page.getModuleArea (Module::friction);
        const auto knob = page.getKnob (8).getBounds();
        EXPECT_EQ (knob.getHeight(), c.knobHeight);
        // Whatever the height, the knob's bottom stays pinned 14 above the friction module's
        // bottom.
        EXPECT_EQ (knob.getBottom(), module.getBottom() - 14);
    }

    // Too narrow for knobs: width 0, the row still centred on its module.
    page.setSize (160, 720);
    // A 160-wide page leaves (160 - 48) / 2 = 56 per module. Knob 0's expected x works out to the
    // module's x plus 8.
    const auto module = page.getModuleArea (Module::exciter); // 56 wide: u = 12
    EXPECT_EQ (page.getKnob (2).getWidth(), 0);
    EXPECT_EQ (page.getKnob (0).getX(), module.getX() + 22 + 6 - 20);
}

TEST (ExciterPage, SevenPositionKnobsAgreeWithTheCaption)
{
    OndrelisQuorinXAudioProcessor processor;
    EnginePage page (processor);
    auto& tree = processor.parameterState;
    // Reads the tree anew on each call, so the caption reflects whatever the knobs or host last
    // wrote.
    const auto caption = [&tree]
    {
        const auto shown = ondrelis::editor::readExciterDisplayValues (tree, {}, 0.0f);
        return ondrelis::editor::exciterCaption (shown.typeIndex, shown.variantIndex);
    };

    // The host sets values: the knobs show the nearer sixth and leave the
    // parameter as it was set.
    quorin::test::setPlainParameter (processor, "aether", 0.5f);
    // Both knobs snap to the nearest sixth: 0.5 is exactly position 3, shown as WOOD, and variant
    // position 3 is shown 1-based as VAR 4.
    quorin::test::setPlainParameter (processor, "quorinExciterMaterialVariant", 0.5f);
    EXPECT_EQ (knobText (page, 0), "WOOD");
    EXPECT_EQ (knobText (page, 1), "VAR 4");
    EXPECT_EQ (caption(), "WOOD / SOLID");

    // 0.3 times 6 is 1.8, which rounds to position 2 (FELT). The slider moves to 2/6, but the next
    // check shows the stored parameter keeps 0.3.
    quorin::test::setPlainParameter (processor, "aether", 0.3f);
    EXPECT_EQ (knobText (page, 0), "FELT");
    EXPECT_DOUBLE_EQ (page.getKnob (0).getSlider().getValue(), 2.0 / 6.0);
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("aether")->load(), 0.3f);

    // Turned to a tie, a knob takes the even position, as the engine and the
    // caption read it, and writes that position.
    struct Case { double aether, variant; const char* type; const char* variantText; const char* caption; };
    // Each tie lies halfway between two sixths and goes to the even one: 0.25 times 6 is 1.5,
    // giving position 2 (FELT), and 0.75 times 6 is 4.5, giving position 4 (METAL and VAR 5).
    for (const auto c : { Case { 0.25, 0.0, "FELT", "VAR 1", "FELT / SOFT FELT" },
                          Case { 0.75, 0.75, "METAL", "VAR 5", "METAL / BELL" } })
    {
        // Synchronous notification makes the slider write its snapped value into the parameter
        // before the caption is read.
        page.getKnob (0).getSlider().setValue (c.aether, juce::sendNotificationSync);
        page.getKnob (1).getSlider().setValue (c.variant, juce::sendNotificationSync);
        EXPECT_EQ (knobText (page, 0), c.type) << c.aether;
        EXPECT_EQ (knobText (page, 1), c.variantText) << c.variant;
        EXPECT_EQ (caption(), c.caption);
    }

    // A value tree holding an exact tie: the caption rounds it to even too.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "aether", 1 }, "Type",
                                                             juce::NormalisableRange<float> (0.0f, 1.0f), 0.75f));
    // A tree holding only aether at 0.75 feeds readExciterDisplayValues directly; 4.5 rounds to
    // even, giving index 4.
    quorin::test::BareParameterTree exact (std::move (layout));
    const auto shown = ondrelis::editor::readExciterDisplayValues (exact.tree, {}, 0.0f);
    EXPECT_EQ (shown.typeIndex, 4);

    // The saver modes leave every control as it is.
    quorin::test::setPlainParameter (processor, "performanceMode", 3.0f);
    // The timer callback is driven by hand so that it sees performance mode 3 at once. Unlike the
    // effects page, the engine page must leave every knob enabled and fully opaque.
    page.timerCallback();
    for (int i = 0; i < EnginePage::numKnobs; ++i)
    {
        EXPECT_TRUE (page.getKnob (i).isEnabled());
        EXPECT_EQ (page.getKnob (i).getAlpha(), 1.0f);
    }
}

TEST (ExciterPage, DisplaysFallBackWhenParametersAreMissing)
{
    quorin::test::BareParameterTree bare;
    const auto v = ondrelis::editor::readExciterDisplayValues (bare.tree, {}, 0.0f);
    // With no parameters at all, the display falls back to fixed defaults. Exact float comparisons
    // mean the literals are returned unchanged. Drive is 0.72 × 0.55 = 0.396, and type 3 with
    // variant 2 is captioned WOOD / HARD WOOD.
    EXPECT_EQ (v.typeIndex, 3);
    EXPECT_EQ (v.variantIndex, 2);
    EXPECT_EQ (v.energy, 0.55f);
    EXPECT_EQ (v.grain, 0.16f);
    EXPECT_FLOAT_EQ (v.drive, 0.72f * 0.55f);
    EXPECT_EQ (ondrelis::editor::exciterCaption (v.typeIndex, v.variantIndex), "WOOD / HARD WOOD");
}

TEST (ExciterPage, PaintShowsTheLeadingVoiceOnlyInsideTheDisplays)
{
    // The harness supplies a processor that can render audio, so a held voice feeds the displays.
    quorin::test::ProcessorHarness harness;
    EnginePage page (harness.processor());
    page.setSize (1180, 720);
    double now = 5000.0;
    page.getDisplayClock().setCounter ([&now] { return now; });
    // The counter moves once, before either silent paint, so both see the same time and any later
    // difference comes from the note alone.
    now += 2500.0;

    const auto silent = quorin::test::paintedOnly (page);
    EXPECT_EQ (quorin::test::comparePixels (silent, quorin::test::paintedOnly (page), {}).count, 0); // the same frame twice

    // Renders 2048 samples with note 60 at velocity 0.9 starting at sample 0.
    harness.render (2048, { { 0, quorin::test::noteOn (60, 0.9f) } });
    const auto playing = quorin::test::paintedOnly (page);

    juce::RectangleList<int> panels;
    for (const auto module : { Module::exciter, Module::contact, Module::friction, Module::tone })
        panels.add (ondrelis::editor::displayPanelBounds (page.getModuleArea (module)).toNearestInt().expanded (1, 3));

    const auto difference = quorin::test::comparePixels (silent, playing, panels);
    EXPECT_EQ (difference.outsideAllowed, 0);
    EXPECT_GT (difference.count, 1000);

    // The caption's level bar: the track's first pixels carry the tint only
    // while a voice sounds.
    const auto trackPixelSilent = silent.getPixelAt (52, 148);
    const auto trackPixelPlaying = playing.getPixelAt (52, 148);
    EXPECT_GT (trackPixelPlaying.getRed() - trackPixelPlaying.getBlue(), trackPixelSilent.getRed() - trackPixelSilent.getBlue() + 10);
}

TEST (ExciterPage, SmallSizesDrawOnlyWhatFits)
{
    OndrelisQuorinXAudioProcessor processor;
    EnginePage page (processor);

    // Down to nothing: no knob size turns negative, and nothing but the window's
    // background and the faint backdrop is drawn outside the modules (a module
    // 40 wide or less has no display, whose panel would stick out of it).
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (30, 30), juce::Point<int> (128, 400),
                             juce::Point<int> (200, 720) })
    {
        page.setSize (size.x, size.y);
        for (int i = 0; i < EnginePage::numKnobs; ++i)
        {
            // Checked for every size, including 0 x 0, before any painting.
            EXPECT_GE (page.getKnob (i).getWidth(), 0);
            EXPECT_GE (page.getKnob (i).getHeight(), 0);
        }

        // A zero-width image cannot be compared pixel by pixel, so the 0 x 0 case stops after the
        // size checks.
        if (size.x == 0)
            continue;

        juce::RectangleList<int> modules;
        for (const auto module : { Module::exciter, Module::contact, Module::friction, Module::tone })
            modules.add (page.getModuleArea (module).expanded (0, 4));

        const auto painted = quorin::test::paintedOnly (page);
        juce::Image backdrop (juce::Image::ARGB, size.x, size.y, true);
        {
            juce::Graphics g (backdrop);
            ondrelis::editor::paintWindowBackgroundUnder (g, page);
            ondrelis::editor::paintPageBackdrop (g, page);
        }
        int outside = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (! modules.containsPoint ({ x, y }) && painted.getPixelAt (x, y) != backdrop.getPixelAt (x, y))
                    ++outside;
        EXPECT_EQ (outside, 0) << size.x << " x " << size.y;
    }
}

TEST (ExciterPage, DisplayTimeStepsEvenlyAfterDaysOfUptime)
{
    OndrelisQuorinXAudioProcessor processor;
    EnginePage page (processor);

    // 30 days in milliseconds is 2.592e9. At that magnitude a float holding whole seconds has a
    // spacing of 0.25, far coarser than the 0.001 tolerance below.
    double now = 30.0 * 24.0 * 3600.0 * 1000.0; // the counter after 30 days
    page.getDisplayClock().setCounter ([&now] { return now; });

    for (int frame = 0; frame < 4; ++frame)
    {
        const float before = page.getDisplayTime();
        // Advancing by one timer period must raise the display time by 0.08 on every frame, not
        // just on average.
        now += 1000.0 / EnginePage::timerHz;
        EXPECT_NEAR (page.getDisplayTime() - before, 0.08f, 0.001f);
    }
}
