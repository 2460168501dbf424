/*
 * Tests the delay stage of the effects chain through an EffectsRig, which holds the chain state
 * and runs stereo or mono buffers either whole or split into blocks of rig.blockSize(). Each test
 * calls delayOnly to switch off the other effects and set the delay's type, time, feedback and
 * mix. It then feeds in an impulse and reads the echo peaks near multiples of echoSpacing. The
 * chain's delayActive flag and delayTailLevel are read after processing to check when the delay
 * lines are reset, held or left running, including how a ringing reverb affects the delay's tail.
 */
#include "support/EffectsProbe.h"

#include <gtest/gtest.h>

using namespace quorin::test;

namespace
{
// With an impulse at sample 0, echo k is looked for near k * echoSpacing.
constexpr int echoSpacing = 24000; // 0.5 s at 48 kHz

// Delay alone: "Stereo", 0.5 s, feedback 0.5, mix 0.5.
void delayOnly (EffectsRig& rig, int type = 0)
{
    // Switching everything off before enabling the delay means the echoes measured below come from
    // the delay alone.
    rig.switchEffectsOff();
    rig.setSwitch ("delayEnabled", true);
    // The type index is passed as a float parameter value; the tests pass 0 by default and 2 in
    // the ping-pong test.
    rig.setValue ("delayType", static_cast<float> (type));
    rig.setValue ("delayTime", 0.5f);
    rig.setValue ("delayFeedback", 0.5f);
    rig.setValue ("delayMix", 0.5f);
}

// Returns a silent stereo buffer with one sample set at index at on each channel, so left and
// right can differ, as the ping-pong test needs; at must lie inside numSamples.
juce::AudioBuffer<float> impulse (int numSamples, int at, float left, float right)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    buffer.setSample (0, at, left);
    buffer.setSample (1, at, right);
    return buffer;
}

// getMagnitude gives the largest absolute sample over before + after samples from centre - before,
// so the default window covers centre - 2 to centre + 39 and still catches an echo a few samples
// late; centre must be at least before.
float peakAround (const juce::AudioBuffer<float>& buffer, int channel, int centre, int before = 2, int after = 40)
{
    return buffer.getMagnitude (channel, centre - before, before + after);
}
} // namespace

TEST (EffectsDelay, EchoesKeepComingAfterTheInputStops)
{
    EffectsRig rig;
    delayOnly (rig);

    // Twenty echo spacings give the echoes time to fall below the silence threshold before the
    // buffer ends.
    const auto output = rig.processInBlocks (impulse (20 * echoSpacing, 0, 0.5f, 0.5f));

    float previous = peakAround (output, 0, echoSpacing);
    // tanh(0.55) is about 0.5005, so the first echo must be about 0.2503 within 1e-4.
    EXPECT_NEAR (previous, std::tanh (0.55f) * 0.5f, 1.0e-4f);
    for (int k = 2; k <= 8; ++k)
    {
        const float echo = peakAround (output, 0, k * echoSpacing);
        // The bounds of 35% and 55% of the previous echo bracket the feedback of 0.5 with some
        // margin on each side.
        EXPECT_GT (echo, 0.35f * previous) << "echo " << k;
        EXPECT_LT (echo, 0.55f * previous) << "echo " << k;
        // Nothing between two echoes of the left line.
        EXPECT_LT (output.getMagnitude (0, (k - 1) * echoSpacing + 3000, echoSpacing - 6000), 1.0e-5f) << k;
        // Each echo is measured against the one before it, so the ratio test applies to every step
        // and not only to the first echo.
        previous = echo;
    }

    // Once the echoes have fallen below the silence threshold the lines are reset.
    EXPECT_FALSE (rig.state().chain.delayActive);
    // The tail level must read exactly zero, not just small, once the lines are reset.
    EXPECT_EQ (rig.state().chain.delayTailLevel, 0.0f);
    // The last spacing, samples 456000 to 480000, must be exactly silent, which shows that the
    // reset also cleared what the lines held.
    EXPECT_EQ (output.getMagnitude (0, 19 * echoSpacing, echoSpacing), 0.0f);
}

TEST (EffectsDelay, SwitchingOffResetsTheLines)
{
    EffectsRig rig;
    delayOnly (rig);
    const int block = rig.blockSize();

    // Ten blocks put the impulse into the line and leave delayActive set, which the next assertion
    // requires.
    auto first = impulse (10 * block, 0, 0.5f, 0.5f);
    rig.processInBlocks (first);
    ASSERT_TRUE (rig.state().chain.delayActive);

    rig.setSwitch ("delayEnabled", false);
    juce::AudioBuffer<float> silence (2, block);
    silence.clear();
    // A single silent block with the delay disabled is enough to clear both the flag and the tail
    // level.
    rig.process (silence);
    EXPECT_FALSE (rig.state().chain.delayActive);
    EXPECT_EQ (rig.state().chain.delayTailLevel, 0.0f);

    // Re-enabled 11 blocks in: only the new impulse comes back.
    rig.setSwitch ("delayEnabled", true);
    // restart counts the samples already processed, ten blocks plus the silent one, so an echo of
    // the old impulse would land at echoSpacing - restart in the new output.
    const int restart = 11 * block;
    const auto output = rig.processInBlocks (impulse (echoSpacing + 2 * block, 0, 0.5f, 0.5f));
    // A 200-sample window centred on where the old echo would fall must be exactly zero.
    EXPECT_EQ (output.getMagnitude (0, echoSpacing - restart - 100, 200), 0.0f) << "the old echo is gone";
    // 0.2 sits below the first echo of about 0.25 that the first test measures.
    EXPECT_GT (peakAround (output, 0, echoSpacing), 0.2f) << "the new echo arrives";
}

TEST (EffectsDelay, PingPongAlternatesSides)
{
    EffectsRig rig;
    delayOnly (rig, 2);

    // An impulse on the right only: the left line takes half of it.
    const auto output = rig.processInBlocks (impulse (2 * echoSpacing + 1000, 0, 0.0f, 0.5f));

    // The left line takes half of the 0.5 right input: tanh(0.25) * 0.5 is about 0.1225.
    EXPECT_NEAR (peakAround (output, 0, echoSpacing), std::tanh (0.25f) * 0.5f, 1.0e-5f);
    // The right output is silent at the first echo and the left output is silent at the second, so
    // each echo moves to the other side.
    EXPECT_LT (peakAround (output, 1, echoSpacing), 1.0e-6f);
    EXPECT_GT (peakAround (output, 1, 2 * echoSpacing), 0.02f);
    EXPECT_LT (peakAround (output, 0, 2 * echoSpacing), 1.0e-6f);
}

TEST (EffectsDelay, MonoBlocksRunChannelZeroAlone)
{
    EffectsRig rig;
    delayOnly (rig);
    // The reverb is turned on so that the assertion below can see what a mono block does to
    // reverbActive.
    rig.setSwitch ("reverb", true);
    rig.setValue ("reverbAmount", 0.68f);

    juce::AudioBuffer<float> first (1, rig.blockSize());
    first.clear();
    first.setSample (0, 0, 0.5f);
    rig.process (first);
    EXPECT_TRUE (rig.state().chain.reverbActive) << "a mono block only marks the reverb active";
    // The first sample comes back exactly as it went in.
    EXPECT_EQ (first.getSample (0, 0), 0.5f);

    juce::AudioBuffer<float> rest (1, echoSpacing + 1024);
    rest.clear();
    const auto output = rig.processInBlocks (rest);
    // The first block was processed on its own, so in rest the echo falls one block earlier than
    // echoSpacing.
    const int echoSpacingInRest = echoSpacing - rig.blockSize();

    // The left line's echo, with the mono sample standing in for the right input too.
    EXPECT_NEAR (output.getSample (0, echoSpacingInRest), std::tanh (0.55f) * 0.5f, 1.0e-4f);
}

TEST (EffectsDelay, TailHoldsStillWhileNoStageProcesses)
{
    EffectsRig rig;
    delayOnly (rig);
    // A mix of 0 keeps the delay out of the output, so only the stored tail level is under test.
    rig.setValue ("delayMix", 0.0f);
    auto& chain = rig.state().chain;
    // The tail level is set by hand so that the delay counts as still ringing.
    chain.delayTailLevel = 0.01f;

    juce::AudioBuffer<float> silence (2, rig.blockSize());
    for (int i = 0; i < 5; ++i)
    {
        silence.clear();
        rig.process (silence);
        // While no stage processes, the tail level is neither decayed nor cleared, block after
        // block.
        EXPECT_EQ (chain.delayTailLevel, 0.01f) << i;
        EXPECT_TRUE (chain.delayActive);
    }

    // A reverb still ringing processes, and the delay's tail starts to fall.
    rig.setSwitch ("reverb", true);
    rig.setValue ("reverbAmount", 0.68f);
    rig.setValue ("reverbMix", 0.32f);
    chain.reverbTailLevel = 0.01f;
    silence.clear();
    rig.process (silence);
    // One block with the reverb ringing takes the tail from 0.01 to 0.0094, a factor of 0.94.
    EXPECT_FLOAT_EQ (chain.delayTailLevel, 0.0094f);
}

TEST (EffectsDelay, ReverbTakesEchoesThatArriveAfterItFellSilent)
{
    // A short room and long echo spacing: the reverb dies away between two
    // echoes and must wake up for the next one.
    auto render = [] (bool reverb, bool* reverbRestedBetweenEchoes) {
        EffectsRig rig;
        delayOnly (rig);
        rig.setValue ("delayTime", 1.2f);
        rig.setValue ("delayFeedback", 0.6f);
        rig.setSwitch ("reverb", reverb);
        rig.setValue ("reverbType", 0.0f);
        rig.setValue ("reverbSize", 0.0f);
        rig.setValue ("reverbDamp", 1.0f);
        rig.setValue ("reverbMix", 0.5f);
        rig.setValue ("reverbAmount", 1.0f);

        // 57600 samples is 1.2 s at 48 kHz, so three of them cover the impulse and its first two
        // echoes.
        juce::AudioBuffer<float> output (2, 3 * 57600);
        output.clear();
        output.setSample (0, 0, 0.5f);
        output.setSample (1, 0, 0.5f);
        for (int start = 0; start < output.getNumSamples(); start += rig.blockSize())
        {
            const int length = std::min (rig.blockSize(), output.getNumSamples() - start);
            // The view points into output's own channel data from start onward, so processing
            // writes the result straight into output.
            juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, length);
            rig.process (view);
            // The window runs from 1 s after the first echo to one block before the second;
            // reverbActive being false anywhere in it shows that the room fell silent in between.
            if (start > 57600 + 48000 && start < 2 * 57600 - 1024 && ! rig.state().chain.reverbActive)
                *reverbRestedBetweenEchoes = true;
        }
        return output;
    };

    bool rested = false, unused = false;
    const auto wet = render (true, &rested);
    // The render with the reverb off is the reference; its flag is not read.
    const auto dry = render (false, &unused);
    ASSERT_TRUE (rested) << "the room should have fallen silent before the second echo";

    // The largest wet-minus-dry difference on either channel over the 4800 samples from 115200
    // shows whether the second echo reached the reverb.
    float difference = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 2 * 57600; i < 2 * 57600 + 4800; ++i)
            difference = std::max (difference, std::abs (wet.getSample (channel, i) - dry.getSample (channel, i)));
    EXPECT_GT (difference, 1.0e-3f) << "the second echo is reverberated";
}
