/*
 * Exercises the seven-position macro orb through drags, presses, the wheel, layout, host values,
 * modulation amount and painting. The OrbAt fixture gives an orb its Main-page size and puts its
 * slider on a position index. Its at() method turns an angle into a point on a circle round the
 * orb's centre, and positionDegrees maps a position to that angle. Every case builds a fresh
 * fixture, so no selection or drag state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include "editor/controls/MacroOrb.h"
#include "support/EditorPixels.h"
#include "support/SyntheticMouse.h"

namespace
{
using ondrelis::editor::MacroOrb;
using quorin::test::pointAtDegrees;

// Positions 0..6 share 292 degrees, which gives six gaps of about 48.67 degrees each.
constexpr double stepDegrees = 292.0 / 6.0;

// Position 0 lies at 124 degrees and position 6 at 124 + 292 = 416, which is 56 degrees past a
// full turn. Fractional positions fall between markers; for example, 2.7 gives 124 + 48.67 * 2.7,
// about 255.4 degrees.
double positionDegrees (double position) { return 124.0 + stepDegrees * position; }

// An orb at its Main-page size, resting on a position.
struct OrbAt
{
    // The colour is only the orb's tint, and the caption defaults to the exciter orb's.
    explicit OrbAt (int position, const char* caption = "EXCITER") : orb (caption, juce::Colour (175, 101, 41))
    {
        orb.setBounds (0, 0, 450, 390);
        // The slider holds position / 6, so position 4 is 0.667. The value is set without
        // notification, so nothing else reacts before the test starts.
        orb.getSlider().setValue (position / 6.0, juce::dontSendNotification);
    }

    // The default radius of 100 lies outside the 12-unit dead zone and inside the 180-unit hit
    // circle checked below.
    juce::Point<float> at (double degrees, float radius = 100.0f) const
    {
        return pointAtDegrees (orb.getOrbCentre(), radius, degrees);
    }

    MacroOrb orb;
};

TEST (MacroOrb, DragStepsToANeighbourOnlyPastThreeQuartersOfAStepAndJumpsFromFarAway)
{
    struct Case
    {
        double stepsPast;
        int expected;
    };
    // From position 2, 0.7 of a step stays put and 0.76 moves, so the threshold lies between them
    // at three quarters of a step. Beyond one step the orb jumps to the nearest position: 1.35
    // reaches 3.35 and rounds to 3, 1.6 reaches 3.6 and rounds to 4, -1.6 reaches 0.4 and rounds
    // to 0, and 2.3 reaches 4.3 and rounds to 4.
    const Case cases[] { { 0.7, 2 }, { 0.76, 3 }, { -0.7, 2 }, { -0.76, 1 }, { 1.35, 3 }, { 1.6, 4 }, { -1.6, 0 }, { 2.3, 4 } };

    for (const auto& c : cases)
    {
        // Each case starts again from position 2, so the threshold is always measured from a
        // settled orb.
        OrbAt fixture (2);
        quorin::test::dragTo (fixture.orb, fixture.at (positionDegrees (2.0 + c.stepsPast)));
        EXPECT_EQ (fixture.orb.getPositionIndex(), c.expected) << "steps past position 2: " << c.stepsPast;
    }
}

TEST (MacroOrb, APointerInTheGapSelectsAnEndAndHoldsAnOrbAlreadyThere)
{
    struct Case
    {
        int from;
        double degrees;
        int expected;
    };
    // The gap runs from 56 degrees (position 6) to 124 (position 0), so its midpoint is 90. At 84
    // degrees the pointer is 28 from the last position and 40 from the first, a lead of 12, which
    // moves an orb resting at 0. At 88 the split is 32 against 36, a lead of only 4, so the orb
    // holds. The cases at 96 and 92 mirror this from the other end.
    const Case cases[] {
        { 4, 100.0, 0 }, { 4, 80.0, 6 }, { 3, 90.0, 0 },  // between the ends the nearer one wins, a tie the first
        { 0, 84.0, 6 },  { 0, 88.0, 0 },                  // at the first position only a clear lead moves it
        { 6, 96.0, 0 },  { 6, 92.0, 6 },                  // and the same at the last
    };

    for (const auto& c : cases)
    {
        OrbAt fixture (c.from);
        quorin::test::pressAt (fixture.orb, fixture.at (c.degrees));
        EXPECT_EQ (fixture.orb.getPositionIndex(), c.expected) << "from " << c.from << " at " << c.degrees << " degrees";
    }
}

TEST (MacroOrb, NothingHappensWithinTwelveUnitsOfTheCentre)
{
    OrbAt fixture (2);
    // A radius of 11.9 and the exact centre both fall inside the dead zone, so neither press may
    // move the orb off position 2.
    quorin::test::pressAt (fixture.orb, fixture.at (positionDegrees (5.0), 11.9f));
    quorin::test::pressAt (fixture.orb, fixture.orb.getOrbCentre());
    EXPECT_EQ (fixture.orb.getPositionIndex(), 2);

    // At 12.5 units out, the same angle selects position 5 directly rather than stepping one
    // position towards it.
    quorin::test::pressAt (fixture.orb, fixture.at (positionDegrees (5.0), 12.5f));
    EXPECT_EQ (fixture.orb.getPositionIndex(), 5);
}

TEST (MacroOrb, WheelStepsOnePositionByTheLargerDeltaWithinTheEnds)
{
    struct Case
    {
        int from;
        float deltaX, deltaY;
        int expected;
    };
    // The axis with the larger magnitude decides the direction. (0.3, -0.2) steps up and (0, -0.2)
    // steps down. A delta of 0.00005 is too small to count, and positions 6 and 0 do not move past
    // their ends.
    const Case cases[] {
        { 2, 0.3f, -0.2f, 3 }, { 2, 0.0f, -0.2f, 1 }, { 2, 0.0f, 0.00005f, 2 }, { 6, 0.0f, 0.5f, 6 }, { 0, -0.1f, 0.0f, 0 },
    };

    for (const auto& c : cases)
    {
        OrbAt fixture (c.from);
        quorin::test::wheel (fixture.orb, c.deltaX, c.deltaY);
        EXPECT_EQ (fixture.orb.getPositionIndex(), c.expected) << c.deltaX << ", " << c.deltaY << " from " << c.from;
    }
}

TEST (MacroOrb, TheSliderSquareIsClampedAndCentredAndTheHitCircleFollowsIt)
{
    MacroOrb small ("STRING", juce::Colour (19, 86, 86));
    small.setBounds (0, 0, 100, 100);
    // On a 100 by 100 orb, the slider square is 140 wide and centred, so it reaches 20 beyond each
    // edge.
    EXPECT_EQ (small.getSlider().getBounds(), juce::Rectangle<int> (-20, -20, 140, 140));

    OrbAt fixture (0);
    // At 450 by 390, a 318 square is centred at ((450 - 318) / 2, (390 - 318) / 2) = (66, 36).
    EXPECT_EQ (fixture.orb.getSlider().getBounds(), juce::Rectangle<int> (66, 36, 318, 318));
    // The hit circle is centred at (225, 195) with radius 180. An offset of 179 is inside; 180 to
    // the right or below is outside.
    EXPECT_TRUE (fixture.orb.hitTest (225 + 179, 195));
    EXPECT_FALSE (fixture.orb.hitTest (225 + 180, 195));
    EXPECT_FALSE (fixture.orb.hitTest (225, 195 + 180));

    // The slider itself never takes the mouse.
    bool takesClicks = true, childrenTakeClicks = true;
    // The orb, not its slider, must receive every mouse event, so the slider refuses clicks for
    // itself and its children.
    fixture.orb.getSlider().getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks);
    EXPECT_FALSE (childrenTakeClicks);
}

TEST (MacroOrb, AHostValueBetweenPositionsShowsTheNearestAndDragsCountFromThere)
{
    OrbAt fixture (0);
    // The attachment gives the slider the parameter's continuous range.
    fixture.orb.getSlider().setRange (0.0, 1.0);
    // On the continuous range, 0.55 * 6 = 3.3, so the orb shows position 3.
    fixture.orb.getSlider().setValue (0.55, juce::dontSendNotification);
    EXPECT_EQ (fixture.orb.getPositionIndex(), 3);
    EXPECT_EQ (fixture.orb.getDiscreteModeName(), "Wood");

    // The drag counts from the shown position 3. Reaching 3.8 is 0.8 of a step past it, beyond the
    // three-quarter threshold, so the orb moves to 4 and writes the snapped value 4/6 back.
    quorin::test::dragTo (fixture.orb, fixture.at (positionDegrees (3.8)));
    EXPECT_EQ (fixture.orb.getPositionIndex(), 4);
    EXPECT_DOUBLE_EQ (fixture.orb.getSlider().getValue(), 4.0 / 6.0);
}

TEST (MacroOrb, ModulationAmountIsClampedAndIgnoresMovesBelowTheThreshold)
{
    OrbAt fixture (0);
    auto& repaints = quorin::test::countRepaints (fixture.orb);

    // The first real change from 0 triggers exactly one repaint.
    fixture.orb.setModulationAmount (0.3f);
    EXPECT_EQ (repaints.count, 1);
    // A change of 0.0004 is below the threshold. The stored amount stays at 0.3 and no repaint is
    // triggered.
    fixture.orb.setModulationAmount (0.3004f);
    EXPECT_FLOAT_EQ (fixture.orb.getModulationAmount(), 0.3f);
    EXPECT_EQ (repaints.count, 1);
    // A change of 0.001 is enough: the value is stored and the orb repaints once more.
    fixture.orb.setModulationAmount (0.301f);
    EXPECT_FLOAT_EQ (fixture.orb.getModulationAmount(), 0.301f);
    EXPECT_EQ (repaints.count, 2);
    // Amounts are clamped to the range -1..1, so -3 is stored as -1.
    fixture.orb.setModulationAmount (-3.0f);
    EXPECT_FLOAT_EQ (fixture.orb.getModulationAmount(), -1.0f);
}

TEST (MacroOrb, PaintsTheSelectedMarkerInItsPositionColour)
{
    // The check runs for both captions, because each orb's colour for a position comes from the
    // orb itself.
    for (const auto* caption : { "EXCITER", "STRING" })
    {
        OrbAt fixture (4, caption);
        juce::Image image (juce::Image::ARGB, 450, 390, true);
        {
            juce::Graphics g (image);
            // The orb paints into an image of its own size, so image pixels match the orb's local
            // coordinates.
            fixture.orb.paintEntireComponent (g, false);
        }

        // The sample point is on the selected position's angle, at 0.66 of the disc radius, where
        // the marker dot is drawn.
        const auto dot = fixture.at (positionDegrees (4.0), 0.66f * fixture.orb.getDiscRadius());
        const auto pixel = image.getPixelAt (juce::roundToInt (dot.x), juce::roundToInt (dot.y));
        const auto expected = fixture.orb.getDiscreteModeColourForIndex (4);
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 12) << caption;
        EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 12) << caption;
        EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), 12) << caption;
    }
}
} // namespace
