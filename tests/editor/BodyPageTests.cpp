/*
 * Checks the Body page (MorphPage) at its 1180 by 720 design size: where its four modules, twenty
 * knobs and one combo box sit, how the seven-position variant knob reads, how the animation phase
 * steps and restarts, which material name and body outline the display helpers choose, and that a
 * sounding voice changes pixels only inside the display panels. Each test builds its own processor
 * or ProcessorHarness. Expected knob bounds come from a per-module row table, looked up through
 * each knob's module and slot in knobSpecs.
 */
#include "editor/displays/BodyDisplay.h"
#include "editor/displays/DisplayField.h"
#include "editor/pages/MorphPage.h"
#include "support/BareParameterTree.h"
#include "editor/PageTestHelpers.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using ondrelis::editor::MorphPage;
using Module = MorphPage::Module;


TEST (BodyPage, LayoutAtDesignSize)
{
    OndrelisQuorinXAudioProcessor processor;
    MorphPage page (processor);
    page.setSize (1180, 720);

    EXPECT_EQ (page.getModuleArea (Module::bodyModel), juce::Rectangle<int> (18, 18, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::resonanceCore), juce::Rectangle<int> (596, 18, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::materialBlend), juce::Rectangle<int> (18, 366, 566, 336));
    EXPECT_EQ (page.getModuleArea (Module::surface), juce::Rectangle<int> (596, 366, 566, 336));
    EXPECT_EQ (page.getBodyTypeBox().getBounds(), juce::Rectangle<int> (41, 271, 112, 30));

    // A row holds one module's knob x positions indexed by slot, plus the y, width and height all
    // its knobs share. For example, a bodyModel knob in slot 2 is expected at (301, 232, 58, 108).
    struct Row { Module module; std::vector<int> x; int y, w, h; };
    const Row rows[] = {
        { Module::bodyModel, { 165, 233, 301, 369, 437, 505 }, 232, 58, 108 },
        { Module::resonanceCore, { 639, 737, 835, 933, 1031 }, 232, 88, 108 },
        { Module::materialBlend, { 61, 159, 257, 355, 453 }, 580, 88, 108 },
        { Module::surface, { 656, 770, 884, 998 }, 572, 104, 120 },
    };

    for (int i = 0; i < MorphPage::numKnobs; ++i)
    {
        const auto& spec = MorphPage::knobSpecs[static_cast<size_t> (i)];
        for (const auto& row : rows)
        {
            // Only the row of the knob's own module applies, so each knob is checked exactly once.
            if (row.module != spec.module)
                continue;
            EXPECT_EQ (page.getKnob (i).getBounds(),
                       juce::Rectangle<int> (row.x[static_cast<size_t> (spec.slot)], row.y, row.w, row.h))
                << spec.caption;
        }
    }

    // Exactly 20 knobs and one box.
    int knobs = 0, boxes = 0;
    // Only direct children are counted: each child adds one to knobs if it is a PageKnob, and one
    // to boxes if it is a ComboBox.
    for (auto* child : page.getChildren())
    {
        knobs += dynamic_cast<ondrelis::editor::PageKnob*> (child) != nullptr;
        boxes += dynamic_cast<juce::ComboBox*> (child) != nullptr;
    }
    EXPECT_EQ (knobs, 20);
    EXPECT_EQ (boxes, 1);
}

TEST (BodyPage, VariantKnobStepsThroughSevenBodies)
{
    OndrelisQuorinXAudioProcessor processor;
    MorphPage page (processor);
    auto& variant = page.getKnob (8);
    ASSERT_EQ (juce::String (MorphPage::knobSpecs[8].parameterId), "quorinBodyVariant");

    // The normalised value k/6 for k from 0 to 6 selects the seven bodies, which are shown
    // 1-based; for example, 4/6 reads "BODY 5".
    for (int k = 0; k <= 6; ++k)
    {
        quorin::test::setPlainParameter (processor, "quorinBodyVariant", static_cast<float> (k) / 6.0f);
        EXPECT_EQ (variant.formatValue (variant.getSlider().getValue()), "BODY " + juce::String (k + 1));
    }

    // Turned to a tie, the knob takes the even position, the one the display names.
    variant.getSlider().setValue (0.75, juce::sendNotificationSync);
    // 0.75 times 6 is 4.5, which lies between positions 4 and 5. Position 4 is shown as "BODY 5",
    // and readBodyDisplayValues reports the same index, 4.
    EXPECT_EQ (variant.formatValue (variant.getSlider().getValue()), "BODY 5");
    EXPECT_EQ (ondrelis::editor::readBodyDisplayValues (processor.parameterState, {}, 0.0f).variantIndex, 4);
}

TEST (BodyPage, PhaseStepAndRestart)
{
    struct Case { float phase, aura, motion, drift, expected; };
    // At full aura, motion and drift the phase steps by 0.4. At small settings the step is 0.34
    // times aura plus small terms. From 200.6 the step reaches 201.0, but from 200.7 the phase
    // restarts at 0.
    for (const auto c : { Case { 0.0f, 1.0f, 1.0f, 1.0f, 0.4f },
                          Case { 0.0f, 0.045f, 0.1f, 0.1f, 0.34f * 0.045f + 0.012f + 0.003f + 0.0018f },
                          Case { 200.6f, 1.0f, 1.0f, 1.0f, 201.0f },
                          Case { 200.7f, 1.0f, 1.0f, 1.0f, 0.0f } })
        EXPECT_NEAR (MorphPage::advancePhase (c.phase, c.aura, c.motion, c.drift), c.expected, 1.0e-4f) << c.phase;

    // A hidden page's timer moves nothing.
    OndrelisQuorinXAudioProcessor processor;
    MorphPage page (processor);
    // The page was never sized or shown, so its timer leaves the phase at 0.
    page.timerCallback();
    EXPECT_EQ (page.getAnimationPhase(), 0.0f);
}

TEST (BodyPage, DisplayChoicesOfMaterialAndShape)
{
    using namespace ondrelis::editor;

    struct Case { float wood, glass, metal, dark, cavity; const char* name; };
    // Each case gives five material weights and the name expected to win.
    for (const auto c : { Case { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, "Wood" }, Case { 0.1f, 0.6f, 0.6f, 0.2f, 0.3f, "Glass" },
                          Case { 0.0f, 0.0f, 0.0f, 0.2f, 0.9f, "Cavity" }, Case { 0.2f, 0.1f, 0.1f, 0.7f, 0.7f, "Dark" } })
        EXPECT_EQ (dominantMaterialName (c.wood, c.glass, c.metal, c.dark, c.cavity), c.name);

    // All at their fallbacks: wood leads; type and variant fall back to Hybrid, variant 2.
    {
        quorin::test::BareParameterTree bare;
        const auto v = readBodyDisplayValues (bare.tree, {}, 0.0f);
        EXPECT_EQ (dominantMaterialName (v.wood, v.glass, v.metal, v.dark, v.cavity), "Wood");
        EXPECT_EQ (v.typeIndex, 3);
        EXPECT_EQ (v.variantIndex, 2);
        // A variantValue of 0.33 agrees with variantIndex 2, roughly 2/6 on the seven-position
        // scale.
        EXPECT_EQ (v.variantValue, 0.33f);
    }

    // Hybrid: a plain ellipse without marks; Crystal: eight corners, taller
    // than the ellipse it replaces, with sparkles.
    EXPECT_EQ (bodyOutlineFor (3), BodyOutline::ellipse);
    EXPECT_EQ (bodyMarksFor (3), BodyMarks::none);
    EXPECT_EQ (bodyOutlineFor (6), BodyOutline::crystal);
    EXPECT_EQ (bodyMarksFor (6), BodyMarks::sparkles);
    // Both silhouettes take the same arguments and differ only in type index. The crystal's height
    // is therefore 1.08 times 40, or 43.2, while its width stays at 80.
    const auto hybrid = bodySilhouette (3, 100.0f, 50.0f, 80.0f, 40.0f, 0.5f).getBounds();
    const auto crystal = bodySilhouette (6, 100.0f, 50.0f, 80.0f, 40.0f, 0.5f).getBounds();
    EXPECT_NEAR (hybrid.getHeight(), 40.0f, 0.01f);
    EXPECT_NEAR (crystal.getHeight(), 1.08f * 40.0f, 0.01f);
    EXPECT_NEAR (crystal.getWidth(), 80.0f, 0.01f);
}

TEST (BodyPage, PaintShowsTheLeadingVoiceOnlyInsideTheDisplays)
{
    quorin::test::ProcessorHarness harness;
    MorphPage page (harness.processor());
    page.setSize (1180, 720);

    // Two paints with nothing sounding must match pixel for pixel, so any later difference comes
    // from the voice.
    const auto silent = quorin::test::paintedOnly (page);
    EXPECT_EQ (quorin::test::comparePixels (silent, quorin::test::paintedOnly (page), {}).count, 0);

    // 2048 samples are rendered with note 60 at velocity 0.9, so a voice is sounding when the page
    // paints.
    harness.render (2048, { { 0, quorin::test::noteOn (60, 0.9f) } });
    const auto playing = quorin::test::paintedOnly (page);

    juce::RectangleList<int> panels;
    // The allowed region is each display panel, rounded to whole pixels and grown by 1 pixel
    // horizontally and 3 vertically. No changed pixel may fall outside it, and more than 1000
    // pixels must change.
    for (const auto module : { Module::bodyModel, Module::resonanceCore, Module::materialBlend, Module::surface })
        panels.add (ondrelis::editor::displayPanelBounds (page.getModuleArea (module)).toNearestInt().expanded (1, 3));

    const auto difference = quorin::test::comparePixels (silent, playing, panels);
    EXPECT_EQ (difference.outsideAllowed, 0);
    EXPECT_GT (difference.count, 1000);
}
