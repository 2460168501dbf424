#include "editor/displays/DisplayClock.h"
#include "editor/displays/LeadingVoice.h"
#include "editor/controls/SteppedKnob.h"

#include <gtest/gtest.h>

using namespace ondrelis::editor;

namespace
{
ondrelis::VoiceTelemetry sounding (float amp, float age)
{
    ondrelis::VoiceTelemetry v;
    v.active = true;
    v.keyDown = true;
    v.note = 60;
    v.age = age;
    v.ampEnv = amp;
    return v;
}
} // namespace

TEST (DisplayClock, StepsStayExactAfterLongUptimeAndWrapHourly)
{
    // 30 days of machine uptime in milliseconds: a float of the counter itself
    // can no longer resolve a 15 Hz frame.
    double now = 30.0 * 24.0 * 3600.0 * 1000.0;
    DisplayClock clock ([&now] { return now; });

    for (int frame = 0; frame < 3; ++frame)
    {
        const float before = clock.getTime (1.2);
        now += 1000.0 / 15.0;
        EXPECT_NEAR (clock.getTime (1.2) - before, 0.08f, 0.001f);
    }

    // Just before and after an hour of running: the time wraps to near 0 and
    // never grows past an hour's worth.
    now += DisplayClock::wrapSeconds * 1000.0 - 200.0 - 3.0 * 1000.0 / 15.0;
    EXPECT_NEAR (clock.getTime (1.2), 1.2f * (3600.0f - 0.2f), 0.01f);
    now += 400.0;
    EXPECT_NEAR (clock.getTime (1.2), 1.2f * 0.2f, 0.001f);

    // A counter that reads behind the start point gives time 0.
    now = 0.0;
    EXPECT_EQ (clock.getTime (1.2), 0.0f);
}

TEST (SevenPositionKnob, TiesSnapToTheEvenPositionLikeTheEngine)
{
    struct Case { double value; int index; };
    for (const auto c : { Case { 0.0, 0 }, Case { 0.25, 2 }, Case { 0.5, 3 }, Case { 0.75, 4 }, Case { 0.3, 2 },
                          Case { 0.9, 5 }, Case { 1.0, 6 }, Case { -0.4, 0 }, Case { 7.0, 6 } })
    {
        EXPECT_EQ (sevenPositionIndex (c.value), c.index) << c.value;
        EXPECT_DOUBLE_EQ (snapToSevenPositions (c.value), c.index / 6.0) << c.value;
    }

    // A slider given the range takes the same positions, dragged or set.
    juce::Slider slider;
    setSevenPositionRange (slider);
    slider.setValue (0.75);
    EXPECT_DOUBLE_EQ (slider.getValue(), 4.0 / 6.0);
    slider.setValue (0.26);
    EXPECT_DOUBLE_EQ (slider.getValue(), 2.0 / 6.0);
    EXPECT_DOUBLE_EQ (slider.valueToProportionOfLength (0.5), 0.5);
}

TEST (LeadingVoice, LoudestVoiceLeadsLowerSlotOnTiesReleaseAgeCounts)
{
    ondrelis::EnvelopeTelemetrySnapshot snapshot;

    // No voice: nothing leads and nothing glows.
    auto none = findLeadingVoice (snapshot, exciterLeadingVoiceWeights);
    EXPECT_EQ (none.slot, -1);
    EXPECT_EQ (none.activity, 0.0f);
    EXPECT_EQ (none.toneMix, 0.0f);

    // An idle slot with levels left over does not count.
    snapshot.voices[1].ampEnv = 1.0f;

    // Two equal voices: the lower slot leads, with its own age and tone.
    snapshot.voices[9] = sounding (0.5f, 4.0f);
    snapshot.voices[5] = sounding (0.5f, 0.0f);
    snapshot.voices[5].brightnessEnv = 1.0f;
    auto lead = findLeadingVoice (snapshot, exciterLeadingVoiceWeights);
    EXPECT_EQ (lead.slot, 5);
    EXPECT_FLOAT_EQ (lead.activity, 0.74f * 0.5f); // a fresh voice: (0.55 + 0.45) x level
    EXPECT_FLOAT_EQ (lead.toneMix, 0.55f);

    // A released voice counts from its release: long held, just released, it
    // glows like a fresh note.
    snapshot.voices[5] = {};
    snapshot.voices[9].active = false;
    snapshot.voices[9].released = true;
    snapshot.voices[9].releaseAge = 0.0f;
    lead = findLeadingVoice (snapshot, bodyLeadingVoiceWeights);
    EXPECT_EQ (lead.slot, 9);
    EXPECT_FLOAT_EQ (lead.activity, 0.72f * 0.5f);

    snapshot.voices[9].releaseAge = 1.0f;
    lead = findLeadingVoice (snapshot, bodyLeadingVoiceWeights);
    EXPECT_FLOAT_EQ (lead.activity, (0.45f + 0.55f * std::exp (-2.9f)) * 0.36f);
}
