/*
 * Exercises the VisionCore body-type dial against one processor shared by the whole suite.
 * Pointing and dragging choose one of seven positions spread over 292 degrees from 124 degrees.
 * The hit circle bounds where presses count, and the palette inputs read the effect amounts only
 * while their switches are on. The animation timer holds still while the dial is not showing, and
 * painting puts the selected marker in its body-type colour. Each test builds its own dial with
 * makeDial, but parameters set through the shared processor stay set for later tests.
 */
#include <gtest/gtest.h>

#include "editor/controls/VisionCore.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"
#include "support/SyntheticMouse.h"

#include <memory>

namespace
{
using ondrelis::editor::VisionCore;
using quorin::test::pointAtDegrees;

class VisionCoreTest : public ::testing::Test
{
protected:
    // The processor is built once before the first test and released after the last, so every dial
    // in the suite reads and writes the same parameter state.
    static void SetUpTestSuite() { processor = std::make_unique<OndrelisQuorinXAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }

    // A dial at its Main-page size on the given body type.
    std::unique_ptr<VisionCore> makeDial (int bodyType)
    {
        // 280 × 320 puts the dial centre at (140, 160), the point every angle and radius below is
        // measured from.
        auto dial = std::make_unique<VisionCore> (*processor);
        dial->setBounds (0, 0, 280, 320);
        // Setting the slider with synchronous notification selects the body type before the test
        // presses or paints.
        dial->getSlider().setValue (bodyType, juce::sendNotificationSync);
        return dial;
    }

    static inline std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
};

TEST_F (VisionCoreTest, PointingSelectsTheNearestPositionWithTheOrbsGapRule)
{
    struct Case
    {
        int from;
        double degrees;
        float radius;
        int expected;
    };
    // Position k sits at 124 + 292·k/6 degrees. Position 1 is about 172.67 and position 2 about
    // 221.33, so their midpoint is 197: +20 (192.67) stays at 1 and +25 (197.67) goes to 2.
    const double position1 = 124.0 + 292.0 / 6.0;
    // Position 6 wraps to 416 − 360 = 56 and position 0 sits at 124, leaving a 68-degree gap
    // around 90. The cases put the split between 84 and 88 degrees whatever the start, so it is
    // neither the midpoint 90 nor the nearest marker, since 88 lies nearer 56 than 124.
    const Case cases[] {
        { 0, 270.0, 100.0f, 3 },           // straight up
        { 5, position1 + 20.0, 100.0f, 1 }, // no hysteresis: 20 degrees past position 1 is still 1
        { 5, position1 + 25.0, 100.0f, 2 }, // and 25 degrees past is nearer 2
        { 0, 84.0, 100.0f, 6 },  { 0, 88.0, 100.0f, 0 },  { 6, 96.0, 100.0f, 0 }, { 4, 100.0, 100.0f, 0 }, { 4, 80.0, 100.0f, 6 },
        { 2, 300.0, 11.9f, 2 }, // dead zone
    };

    for (const auto& c : cases)
    {
        auto dial = makeDial (c.from);
        // Each press lands at the case's radius from the centre. A radius of 11.9 falls in the
        // dead zone, where the selection stays at its start.
        quorin::test::pressAt (*dial, pointAtDegrees ({ 140.0f, 160.0f }, c.radius, c.degrees));
        EXPECT_EQ (dial->getModeIndex(), c.expected) << "from " << c.from << " at " << c.degrees;
    }

    auto dial = makeDial (0);
    // A drag to 270 degrees, straight up in screen coordinates, is 124 + 146, which is position 3.
    // The slider value, the Hybrid label and the label's accent colour all have to agree.
    quorin::test::dragTo (*dial, pointAtDegrees ({ 140.0f, 160.0f }, 80.0f, 270.0));
    EXPECT_EQ (dial->getSlider().getValue(), 3.0);
    EXPECT_EQ (dial->getModeLabel().getText(), "Hybrid");
    EXPECT_EQ (dial->getModeLabel().findColour (juce::Label::textColourId), juce::Colour (228, 170, 96).withAlpha (0.94f));
}

TEST_F (VisionCoreTest, TheHitCircleReachesEightUnitsPastTheDisc)
{
    auto dial = std::make_unique<VisionCore> (*processor);
    // With 100 × 60 bounds the centre is (50, 30). Points 26 units off in x or in y are hits, 27
    // units off is a miss, and the corner is outside.
    dial->setBounds (0, 0, 100, 60);
    EXPECT_TRUE (dial->hitTest (50 + 26, 30));
    EXPECT_TRUE (dial->hitTest (50, 30 - 26));
    EXPECT_FALSE (dial->hitTest (50 + 27, 30));
    EXPECT_FALSE (dial->hitTest (0, 0));
}

TEST_F (VisionCoreTest, SwitchedOffEffectsLeaveOnlyTheConstantWeights)
{
    auto& p = *processor;
    // All amounts are set to 0.8 first, so the four switches alone decide what readPaletteInputs
    // reports.
    for (const auto* id : { "chorusAmount", "ensembleAmount", "dimensionAmount", "reverbAmount" })
        p.setFloatParameter (id, 0.8f);

    const auto switchAll = [&p] (bool on) {
        for (const auto* id : { "chorus", "ensemble", "dimension", "reverb" })
            p.setBoolParameter (id, on);
    };

    auto dial = makeDial (3);
    switchAll (false);
    const auto off = dial->readPaletteInputs();
    EXPECT_EQ (off.chorusAmount, 0.0f);
    EXPECT_EQ (off.ensembleAmount, 0.0f);
    EXPECT_EQ (off.dimensionAmount, 0.0f);
    EXPECT_EQ (off.reverbAmount, 0.0f);

    switchAll (true);
    const auto on = dial->readPaletteInputs();
    EXPECT_FLOAT_EQ (on.chorusAmount, 0.8f);
    EXPECT_FLOAT_EQ (on.reverbAmount, 0.8f);

    // The effect colours then weigh only their constant parts, so the palette
    // is the one of amounts at zero.
    auto zeroed = on;
    zeroed.chorusAmount = zeroed.ensembleAmount = zeroed.dimensionAmount = zeroed.reverbAmount = 0.0f;
    // Equal p3 shows that mixPalette depends on the amounts it is given, and the switches reach it
    // only by zeroing those amounts.
    EXPECT_EQ (VisionCore::mixPalette (off).p3, VisionCore::mixPalette (zeroed).p3);
    EXPECT_NE (VisionCore::mixPalette (on).p3, VisionCore::mixPalette (zeroed).p3);
}

TEST_F (VisionCoreTest, TheAnimationStandsStillWhileTheDialIsNotShowing)
{
    auto dial = makeDial (3);
    // The dial is never put on screen, so ten timer ticks must leave the phase at 0.
    for (int i = 0; i < 10; ++i)
        dial->timerCallback();
    EXPECT_EQ (dial->getAnimationPhase(), 0.0f);
}

TEST_F (VisionCoreTest, PaintsTheSelectedMarkerInItsBodyTypeColour)
{
    for (int type : { 1, 5 })
    {
        auto dial = makeDial (type);
        juce::Image image (juce::Image::ARGB, 280, 320, true);
        {
            juce::Graphics g (image);
            dial->paintEntireComponent (g, false);
        }

        // The marker for type k is sampled at radius 0.66 · 128 = 84.48 on the angle of position
        // k. Each channel must come within 12 of getModeColour for that type.
        const auto dot = pointAtDegrees ({ 140.0f, 160.0f }, 0.66f * 128.0f, 124.0 + 292.0 * type / 6.0);
        const auto pixel = image.getPixelAt (juce::roundToInt (dot.x), juce::roundToInt (dot.y));
        const auto expected = VisionCore::getModeColour (type);
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 12) << type;
        EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 12) << type;
        EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), 12) << type;
    }
}
} // namespace
