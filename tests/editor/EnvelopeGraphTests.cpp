/*
 * Tests EnvelopeGraph against a real processor's attack, decay, sustain and release parameters.
 * They cover its logarithmic time weighting, the geometry it derives from its size and values, and
 * hit testing that prefers handles to curves. They also cover drags that write parameters inside
 * host gestures, and live dots placed from voice telemetry. The fixture builds graphs at a chosen
 * size, either bound to existing parameter IDs or to IDs that find nothing, so that fallback
 * values apply. Mouse handlers are called directly with mouseEventAt events, and ParameterEventLog
 * captures the begin, value and end sequence a host would see.
 */
#include <gtest/gtest.h>

#include "editor/EditorTestSupport.h"
#include "editor/PageTestHelpers.h"
#include "editor/controls/EnvelopeGraph.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace
{
using ondrelis::editor::EnvelopeGraph;
using Target = EnvelopeGraph::DragTarget;
using quorin::test::mouseEventAt;
using quorin::test::ParameterEventLog;
using Entry = ParameterEventLog::Entry;

class EnvelopeGraphTest : public ::testing::Test
{
protected:
    OndrelisQuorinXAudioProcessor processor;

    // With existingParameters false, the IDs name no parameter, and the geometry then uses
    // fallback times of 0.25, 0.6 and 1.8 s and a sustain level of 0.7.
    std::unique_ptr<EnvelopeGraph> makeGraph (int width, int height, bool existingParameters = true)
    {
        auto graph = existingParameters
                         ? std::make_unique<EnvelopeGraph> (processor, "AMP ADSR", juce::Colour (230, 157, 84),
                                                            EnvelopeGraph::Source::Amp, "attack", "decay", "sustain",
                                                            "release")
                         : std::make_unique<EnvelopeGraph> (processor, "NONE", juce::Colour (230, 157, 84),
                                                            EnvelopeGraph::Source::Amp, "noAttack", "noDecay",
                                                            "noSustain", "noRelease");
        graph->setBounds (0, 0, width, height);
        return graph;
    }

    // Dereferences the lookup without a check, so it may only be called with an ID that exists.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameterState.getParameter (id); }

    // Takes a plain value in the parameter's own units (seconds or level), not a normalised one.
    void set (const char* id, float plainValue) { quorin::test::setPlainParameter (processor, id, plainValue); }

    // Reads the stored plain value, so results such as 20 s or 0.01 s can be compared directly
    // with the parameter's range.
    float raw (const char* id) { return processor.parameterState.getRawParameterValue (id)->load(); }

    // These helpers call the handlers directly, so drags work without a window and without a real
    // mouse source.
    static void press (EnvelopeGraph& graph, juce::Point<float> at) { graph.mouseDown (mouseEventAt (graph, at)); }
    static void drag (EnvelopeGraph& graph, juce::Point<float> to) { graph.mouseDrag (mouseEventAt (graph, to)); }
    static void release (EnvelopeGraph& graph, juce::Point<float> at) { graph.mouseUp (mouseEventAt (graph, at)); }
};

TEST (EnvelopeGraphWeights, LogarithmicWeightAndItsInverse)
{
    // Zero and negative times all give the floor weight of 0.18; 1 ms gives only slightly more, at
    // about 0.1818.
    EXPECT_NEAR (EnvelopeGraph::timeWeight (0.001f), 0.1818f, 0.00005f);
    EXPECT_FLOAT_EQ (EnvelopeGraph::timeWeight (0.0f), 0.18f);
    EXPECT_FLOAT_EQ (EnvelopeGraph::timeWeight (-3.0f), 0.18f);

    // Weights at or below the floor, including negative ones, invert to exactly 0 seconds.
    for (const float w : { 0.18f, 0.1f, -2.0f })
        EXPECT_EQ (EnvelopeGraph::secondsFromTimeWeight (w), 0.0f) << w;

    // The round trip from seconds to weight and back holds within 1e-4 relative from 1 ms to 30 s.
    for (const float t : { 0.001f, 0.25f, 1.8f, 12.0f, 30.0f })
        EXPECT_NEAR (EnvelopeGraph::secondsFromTimeWeight (EnvelopeGraph::timeWeight (t)), t, t * 1.0e-4f) << t;
}

TEST_F (EnvelopeGraphTest, FallbackValuesShareTheWidthByTheirWeights)
{
    const auto graph = makeGraph (538, 114, false);
    const auto g = graph->createGeometry();

    EXPECT_FLOAT_EQ (g.attackTime, 0.25f);
    EXPECT_FLOAT_EQ (g.decayTime, 0.6f);
    EXPECT_FLOAT_EQ (g.sustainLevel, 0.7f);
    EXPECT_FLOAT_EQ (g.releaseTime, 1.8f);

    // Each segment's share of the plot width follows its weight. With the fallbacks, the four
    // shares 13 + 21.5 + 27.1 + 38.3 come to 99.9, which is 100 within the tolerance.
    const float w = g.plot.getWidth();
    EXPECT_NEAR (100.0f * (g.attackX - g.startX) / w, 13.0f, 0.05f);
    EXPECT_NEAR (100.0f * (g.decayX - g.attackX) / w, 21.5f, 0.05f);
    EXPECT_NEAR (100.0f * (g.releaseX - g.decayX) / w, 27.1f, 0.05f);
    EXPECT_NEAR (100.0f * (g.endX - g.releaseX) / w, 38.3f, 0.05f);
}

TEST_F (EnvelopeGraphTest, GeometryInsetsTitleStripAndHandlePoints)
{
    set ("sustain", 0.5f);
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();

    // Worked: bounds are inset 0.5 on each side. The plot starts 18 further left (18.5, width 537
    // - 36 = 501) and 15 further down (15.5), and is 62 high, so its bottom is at 77.5. The label
    // strip starts 8 below that, at 85.5. A sustain of 0.5 puts sustainY at 77.5 - 0.5 * 62 =
    // 46.5.
    EXPECT_EQ (g.bounds, juce::Rectangle<float> (0.5f, 0.5f, 537.0f, 113.0f));
    EXPECT_EQ (g.plot, juce::Rectangle<float> (18.5f, 15.5f, 501.0f, 62.0f));
    EXPECT_EQ (g.labelArea, juce::Rectangle<float> (18.5f, 85.5f, 501.0f, 18.0f));
    EXPECT_FLOAT_EQ (g.sustainY, 46.5f);
    EXPECT_EQ (g.peak, juce::Point<float> (g.attackX, 15.5f));
    EXPECT_EQ (g.sustainEnd, juce::Point<float> (g.releaseX, 46.5f));
    EXPECT_EQ (g.releaseEnd, juce::Point<float> (519.5f, 77.5f));
    // Values below the shortest time are raised to it.
    set ("attack", 0.001f);
    EXPECT_FLOAT_EQ (graph->createGeometry().attackTime, 0.001f);
}

TEST_F (EnvelopeGraphTest, DegenerateSizesGiveEmptyPlots)
{
    // A width of 1 leaves no plot. The times then come from the fallbacks even though the
    // parameters exist.
    const auto empty = makeGraph (1, 50)->createGeometry();
    EXPECT_EQ (empty.plot, juce::Rectangle<float>());
    EXPECT_FLOAT_EQ (empty.releaseTime, 1.8f); // the fallbacks, not the parameters

    const auto flat = makeGraph (200, 30)->createGeometry(); // h0 is -1
    EXPECT_EQ (flat.plot.getHeight(), 0.0f);
    // Worked: the label area keeps the 18-pixel side insets, giving 199 - 36 = 163, and a height
    // of 0 once the plot's height has run out.
    EXPECT_EQ (flat.labelArea, juce::Rectangle<float> (18.5f, 20.5f, 163.0f, 0.0f));
}

TEST_F (EnvelopeGraphTest, HitTestHandlesFirstThenCurves)
{
    set ("attack", 0.3f);
    set ("decay", 0.5f);
    set ("sustain", 0.5f);
    set ("release", 2.0f);
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();
    const auto onAttackCurve = EnvelopeGraph::cubicPoint (g.start, g.attackControl1, g.attackControl2, g.peak, 0.4f);

    const struct
    {
        juce::Point<float> point;
        Target expected;
    } cases[] = {
        { g.releaseEnd.translated (0.0f, 15.0f), Target::Release },
        { g.releaseEnd.translated (0.0f, 15.01f), Target::None }, // no curve within 12 either
        { g.peak.translated (0.0f, -15.0f), Target::Attack },
        { g.peak.translated (0.0f, -15.01f), Target::None },
        { g.decayEnd.translated (-15.0f, 0.0f), Target::Decay },
        { { (g.decayX + g.releaseX) * 0.5f, g.sustainY + 12.0f }, Target::Sustain },
        { { (g.decayX + g.releaseX) * 0.5f, g.sustainY + 12.1f }, Target::None },
        { onAttackCurve.translated (8.0f, 0.0f), Target::Attack },
        { EnvelopeGraph::cubicPoint (g.sustainEnd, g.releaseControl1, g.releaseControl2, g.releaseEnd, 0.5f),
          Target::Release },
        { { g.plot.getX() + 3.0f, g.top + 3.0f }, Target::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ (graph->findDragTarget (c.point, g), c.expected) << c.point.toString();

    // A point 15.01 from a handle but on a curve: the curve decides.
    const auto nearDecayCurve = g.decayEnd.translated (-15.01f, 0.0f);
    // 15.01 to the left of the decay end is just outside that handle's radius, yet it still lies
    // on the decay curve, so the curve test finds it.
    EXPECT_EQ (graph->findDragTarget (nearDecayCurve, g), Target::Decay);
    const auto onSustainLine = g.sustainEnd.translated (-15.01f, 0.0f);
    EXPECT_EQ (graph->findDragTarget (onSustainLine, g), Target::Sustain);
}

TEST_F (EnvelopeGraphTest, EquallyNearHandlesGoToTheEarlierOne)
{
    // With no plot width every handle stands on one vertical line, so handles
    // coincide wherever their heights meet.
    const auto graph = makeGraph (37, 114);
    const struct
    {
        float sustain;
        Target expected;
        const char* where;
    } cases[] = {
        { 1.0f, Target::Attack, "peak, decay end and sustain end coincide" },
        { 0.5f, Target::Decay, "decay end and sustain end coincide" },
    };
    for (const auto& c : cases)
    {
        set ("sustain", c.sustain);
        const auto g = graph->createGeometry();
        ASSERT_EQ (g.plot.getWidth(), 0.0f);
        EXPECT_EQ (graph->findDragTarget (g.sustainEnd.translated (3.0f, 0.0f), g), c.expected) << c.where;
    }
}

TEST_F (EnvelopeGraphTest, SustainDragFollowsTheAbsoluteMouseHeightInOneGesture)
{
    set ("sustain", 0.5f);
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();
    // Only sustain is watched, so the begin and end counts below show that the whole drag forms a
    // single gesture.
    ParameterEventLog log ({ &parameter ("sustain") });

    // Grabbed 10 below the handle's centre: the first drag event already sets
    // the level from the mouse height.
    press (*graph, g.sustainEnd.translated (0.0f, 10.0f));
    EXPECT_EQ (graph->getDragTarget(), Target::Sustain);
    drag (*graph, { g.sustainEnd.x, g.plot.getY() + 0.25f * g.plot.getHeight() });
    // A quarter of the way down the plot maps to level 0.75. The level is set from the absolute
    // mouse height, so the 10-pixel grab offset plays no part.
    EXPECT_NEAR (raw ("sustain"), 0.75f, 0.0011f);
    drag (*graph, { g.sustainEnd.x, g.plot.getBottom() + 40.0f });
    // Below the plot the level clamps to 0; at the plot's top, on release, it reaches 1.
    EXPECT_EQ (raw ("sustain"), 0.0f);
    release (*graph, { g.sustainEnd.x, g.plot.getY() });

    EXPECT_EQ (raw ("sustain"), 1.0f);
    EXPECT_EQ (log.count ("sustain", Entry::begin), 1);
    EXPECT_EQ (log.count ("sustain", Entry::end), 1);
    // The release position is written before the gesture ends.
    ASSERT_GE (log.entries.size(), 2u);
    EXPECT_EQ (log.entries.back().kind, Entry::end);
    EXPECT_EQ (log.entries[log.entries.size() - 2].kind, Entry::value);
    EXPECT_EQ (log.entries[log.entries.size() - 2].normalisedValue, 1.0f);
    EXPECT_EQ (graph->getDragTarget(), Target::None);
}

TEST_F (EnvelopeGraphTest, TimeBoundaryLandsUnderTheMouse)
{
    set ("decay", 0.38f);
    const auto graph = makeGraph (538, 114);
    const auto g0 = graph->createGeometry();

    press (*graph, g0.decayEnd);
    drag (*graph, g0.decayEnd.translated (40.0f, 0.0f));
    release (*graph, g0.decayEnd.translated (40.0f, 0.0f));

    const auto g1 = graph->createGeometry();
    // Solving the time from the mouse position must reproduce that position through the weighting,
    // within half a pixel, while the attack segment stays unchanged.
    EXPECT_NEAR (g1.decayX, g0.decayX + 40.0f, 0.5f);
    EXPECT_GT (raw ("decay"), 0.38f);
    EXPECT_FLOAT_EQ (g1.attackTime, g0.attackTime);
}

TEST_F (EnvelopeGraphTest, BoundaryStopsShortOfItsNeighbour)
{
    // Worked margins: at width 538 the plot is 501 wide and 0.018 * 501 = 9.018, above the floor.
    // At width 150 it is 113 wide and 0.018 * 113 = 2.034, so the 7-pixel floor applies.
    for (const int width : { 538, 150 }) // margin 0.018 of the width, then the floor of 7
    {
        set ("attack", 0.2f);
        set ("decay", 0.4f);
        const auto graph = makeGraph (width, 114);
        const auto g0 = graph->createGeometry();
        const float margin = juce::jmax (7.0f, 0.018f * g0.plot.getWidth());

        press (*graph, g0.peak);
        // A mouse-up with no drag event before it still writes the final position, here clamped to
        // stop a margin short of the decay boundary.
        release (*graph, { static_cast<float> (width) + 200.0f, g0.peak.y });
        EXPECT_NEAR (graph->createGeometry().attackX, g0.decayX - margin, 0.3f) << width;
    }
}

TEST_F (EnvelopeGraphTest, ReleaseDraggedLeftLengthensAndRightShortens)
{
    set ("release", 1.0f);
    const auto graph = makeGraph (538, 114);
    const auto g0 = graph->createGeometry();
    const auto grab = EnvelopeGraph::cubicPoint (g0.sustainEnd, g0.releaseControl1, g0.releaseControl2, g0.releaseEnd, 0.5f);
    ASSERT_EQ (graph->findDragTarget (grab, g0), Target::Release);

    // The release segment is grabbed on its curve rather than at a handle; the hit test checked
    // above confirms the target.
    press (*graph, grab);
    release (*graph, grab.translated (-30.0f, 0.0f));
    const auto longer = graph->createGeometry();
    EXPECT_GT (raw ("release"), 1.0f);
    EXPECT_NEAR (longer.releaseX, g0.releaseX - 30.0f, 0.5f);
    // Moving the release boundary changes how long the release lasts, but the release end stays
    // pinned at the plot's bottom-right.
    EXPECT_EQ (longer.releaseEnd, g0.releaseEnd);

    press (*graph, longer.releaseEnd);
    release (*graph, longer.releaseEnd.translated (60.0f, 0.0f));
    EXPECT_LT (raw ("release"), 1.0f);
    EXPECT_EQ (graph->createGeometry().releaseEnd, g0.releaseEnd);
}

TEST_F (EnvelopeGraphTest, SolvedTimesStayInTheParameterRange)
{
    set ("release", 19.0f);
    const auto graph = makeGraph (538, 114);

    // The release boundary dragged as far left as it goes asks for more than
    // the 20 s the parameter allows, and as far right for less than 10 ms.
    const auto g0 = graph->createGeometry();
    press (*graph, g0.releaseEnd);
    release (*graph, { -400.0f, g0.releaseEnd.y });
    // The solved time is clamped to the parameter's range, 0.01 to 20 s, at both ends.
    EXPECT_EQ (raw ("release"), 20.0f);

    const auto g1 = graph->createGeometry();
    press (*graph, g1.releaseEnd);
    release (*graph, { 1000.0f, g1.releaseEnd.y });
    EXPECT_FLOAT_EQ (raw ("release"), 0.01f);
}

TEST_F (EnvelopeGraphTest, PressesThatFindNoParameterOpenNoGesture)
{
    ParameterEventLog log ({ &parameter ("attack"), &parameter ("decay"), &parameter ("sustain"), &parameter ("release") });

    auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();
    // A press on the empty corner finds no target, so no gesture opens.
    press (*graph, { g.plot.getX() + 3.0f, g.top + 3.0f });
    release (*graph, { g.plot.getX() + 3.0f, g.top + 3.0f });

    auto missing = makeGraph (538, 114, false);
    const auto gm = missing->createGeometry();
    press (*missing, gm.peak);
    EXPECT_EQ (missing->getDragTarget(), Target::None);
    // Without parameters the press still hit-tests for hover, but it never sets a drag target, so
    // the later drag and release write nothing.
    EXPECT_EQ (missing->getHoverTarget(), Target::Attack); // the hover still follows
    drag (*missing, gm.peak.translated (30.0f, 0.0f));
    release (*missing, gm.peak.translated (30.0f, 0.0f));

    EXPECT_TRUE (log.entries.empty());
}

TEST_F (EnvelopeGraphTest, DestroyingTheGraphMidDragEndsTheGesture)
{
    ParameterEventLog log ({ &parameter ("attack") });
    auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();

    press (*graph, g.peak);
    drag (*graph, g.peak.translated (10.0f, 0.0f));
    EXPECT_EQ (log.count ("attack", Entry::begin), 1);
    EXPECT_EQ (log.count ("attack", Entry::end), 0);

    // The destructor closes the open gesture, so the host does not stay stuck inside an attack
    // gesture.
    graph.reset();
    EXPECT_EQ (log.count ("attack", Entry::end), 1);
}

TEST_F (EnvelopeGraphTest, ASecondPressDuringADragIsIgnored)
{
    ParameterEventLog log ({ &parameter ("attack"), &parameter ("sustain") });
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();

    press (*graph, g.peak);
    drag (*graph, g.peak.translated (12.0f, 0.0f));
    const float attackDuringDrag = raw ("attack");
    const auto valuesSoFar = log.entries.size();

    // While one drag holds the graph, a second press neither switches the target nor writes a
    // value.
    press (*graph, g.sustainEnd); // a second touch
    EXPECT_EQ (graph->getDragTarget(), Target::Attack);
    EXPECT_EQ (log.entries.size(), valuesSoFar);
    EXPECT_EQ (raw ("attack"), attackDuringDrag);

    release (*graph, g.peak.translated (12.0f, 0.0f));
    EXPECT_EQ (log.count ("attack", Entry::begin), 1);
    EXPECT_EQ (log.count ("attack", Entry::end), 1);
    EXPECT_EQ (log.count ("sustain", Entry::begin), 0);
}

TEST_F (EnvelopeGraphTest, LiveDotsFollowTheDrawnCurve)
{
    set ("attack", 0.1f);
    set ("decay", 0.3f);
    set ("sustain", 0.4f);
    set ("release", 0.8f);
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();

    ondrelis::VoiceTelemetry held;
    held.active = held.keyDown = true;
    held.note = 60;
    held.age = 2.0f;
    // (60 + 7 * 3) mod 19 = 5
    const auto sustained = EnvelopeGraph::liveDotPosition (g, held, 3);
    EXPECT_FLOAT_EQ (sustained.x, g.decayX + (0.12f + 0.76f * 5.0f / 18.0f) * (g.releaseX - g.decayX));
    EXPECT_FLOAT_EQ (sustained.y, g.sustainY);

    held.age = 0.05f;
    // Within the attack, the dot sits on the drawn attack curve at the fraction age / attackTime,
    // here 0.05 / 0.1 = 0.5.
    EXPECT_EQ (EnvelopeGraph::liveDotPosition (g, held, 3),
               EnvelopeGraph::cubicPoint (g.start, g.attackControl1, g.attackControl2, g.peak, 0.05f / g.attackTime));

    ondrelis::VoiceTelemetry released = held;
    released.keyDown = false;
    released.released = true;
    released.releaseAge = 5.0f;
    // A releaseAge of 5 s exceeds the 0.8 s release, so the dot rests at the release end.
    EXPECT_EQ (EnvelopeGraph::liveDotPosition (g, released, 0), g.releaseEnd);

    ondrelis::VoiceTelemetry noNote = held; // a negative note counts as 0
    noNote.note = -1;
    noNote.age = 3.0f;
    // With note -1 counted as 0 and index 1, k = 7.
    EXPECT_FLOAT_EQ (EnvelopeGraph::liveDotPosition (g, noNote, 1).x,
                     g.decayX + (0.12f + 0.76f * 7.0f / 18.0f) * (g.releaseX - g.decayX));
}

TEST_F (EnvelopeGraphTest, HoverFollowsTheMouseUntilItLeaves)
{
    const auto graph = makeGraph (538, 114);
    const auto g = graph->createGeometry();
    graph->mouseMove (mouseEventAt (*graph, g.decayEnd));
    EXPECT_EQ (graph->getHoverTarget(), Target::Decay);
    // Leaving the graph clears the hover target, whatever point the exit event carries.
    graph->mouseExit (mouseEventAt (*graph, { -5.0f, -5.0f }));
    EXPECT_EQ (graph->getHoverTarget(), Target::None);
}
} // namespace
