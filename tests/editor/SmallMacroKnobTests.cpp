#include <gtest/gtest.h>

#include "editor/controls/SmallMacroKnob.h"
#include "support/EditorPixels.h"
#include "support/SyntheticMouse.h"

namespace
{
using ondrelis::editor::SmallMacroKnob;

TEST (SmallMacroKnob, TheSliderSquareSitsTenBelowTheCentreUnderTheCaption)
{
    SmallMacroKnob knob ("TONE", juce::Colour (221, 173, 92));
    knob.setBounds (0, 0, 60, 40);
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (24, 24, 12, 12));

    knob.setBounds (0, 0, 80, 100);
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (4, 24, 72, 72));

    knob.setBounds (0, 0, 20, 20);
    EXPECT_EQ (knob.getSlider().getBounds().getWidth(), 0);
}

// Whether the ring at a value fraction is drawn bright (the value ring or the
// modulation arc) or shows only the dark track.
bool ringLitAt (float value, float modulation, float fraction)
{
    SmallMacroKnob knob ("CHORUS", juce::Colour (236, 160, 86));
    knob.setBounds (0, 0, 80, 100);
    knob.getSlider().setValue (value, juce::dontSendNotification);
    knob.setModulationAmount (modulation);

    juce::Image image (juce::Image::ARGB, 80, 100, true);
    {
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }

    // d = 64, so the ring has radius 28.8 around (40, 60).
    const auto point = quorin::test::pointAtDegrees ({ 40.0f, 60.0f }, 28.8f, SmallMacroKnob::valueDegrees (fraction));
    return image.getPixelAt (juce::roundToInt (point.x), juce::roundToInt (point.y)).getRed() > 120;
}

TEST (SmallMacroKnob, ValueRingAndModulationArcCoverTheirShareOfTheCircle)
{
    struct Case
    {
        float value, modulation, probe;
        bool lit;
    };
    const Case cases[] {
        { 0.0f, 0.0f, 0.125f, false }, { 0.0f, 0.0f, 0.625f, false },   // no ring at 0
        { 0.5f, 0.0f, 0.125f, true },  { 0.5f, 0.0f, 0.625f, false },   // half the ring, up to 12 o'clock
        { 1.0f, 0.0f, 0.125f, true },  { 1.0f, 0.0f, 0.875f, true },    // the whole ring
        { 0.9f, 0.0f, 0.95f, false },  { 0.9f, 0.5f, 0.95f, true },     // the arc runs on to the clamped end
        { 0.0f, 0.3f, 0.15f, true },   { 0.0f, 0.003f, 0.002f, false }, // drawn from 0 too, not for a tiny amount
    };

    for (const auto& c : cases)
        EXPECT_EQ (ringLitAt (c.value, c.modulation, c.probe), c.lit) << "v " << c.value << " m " << c.modulation << " at " << c.probe;
}

TEST (SmallMacroKnob, ModulationAmountIsClampedAndIgnoresMovesBelowTheThreshold)
{
    SmallMacroKnob knob ("AIR", juce::Colour (214, 206, 179));
    auto& repaints = quorin::test::countRepaints (knob);

    knob.setModulationAmount (0.3f);
    EXPECT_EQ (repaints.count, 1);
    knob.setModulationAmount (0.3004f);
    EXPECT_FLOAT_EQ (knob.getModulationAmount(), 0.3f);
    EXPECT_EQ (repaints.count, 1);
    knob.setModulationAmount (0.301f);
    EXPECT_FLOAT_EQ (knob.getModulationAmount(), 0.301f);
    EXPECT_EQ (repaints.count, 2);
    knob.setModulationAmount (-3.0f);
    EXPECT_FLOAT_EQ (knob.getModulationAmount(), -1.0f);
}
} // namespace
