/*
 * Drives the processor's effects chain through EffectsRig and reads its internal state through
 * EffectsProbe. The tests pin the bypass cases (everything off, empty blocks, mono blocks) and the
 * delay-buffer sizes for each rate and block. They also cover what prepareToPlay,
 * panicOndrelisEffects and releaseResources each reset or keep, the tail-window grid, CPU saver
 * modes 2 and 3, the glint generator's stepping, the splitting of long host blocks, and the
 * absence of heap calls while processing. Finally they check that reverb and delay tails come out
 * the same whatever the block lengths, with most tests building a fresh rig and feeding it
 * toneBuffer blocks.
 */
#include "support/AllocationCounter.h"
#include "support/EffectsProbe.h"
#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"
#include "voice/modulation/DeterministicRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace quorin::test;

namespace
{
// The expected start phases below are written as multiples of this constant.
constexpr double pi = 3.14159265358979323846;

// A stereo test tone: two detuned sines, a little apart on the two sides.
juce::AudioBuffer<float> toneBuffer (int numSamples, float level = 0.3f, int channels = 2, int offset = 0)
{
    // Passing offset = block · blockSize continues the waveform across blocks, so consecutive
    // buffers join without a jump.
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = static_cast<double> (i + offset);
            // Each channel's main sine runs at 0.031 + 0.004·channel radians per sample, so the
            // two sides differ. The 0.7 and 0.3 weights keep every sample within ±level.
            buffer.setSample (channel, i, level * static_cast<float> (std::sin (t * (0.031 + 0.004 * channel)) * 0.7
                                                                      + std::sin (t * 0.0071) * 0.3));
        }
    return buffer;
}

// Turns on all six switchable stages and sets their amounts and mixes. It is used wherever a test
// needs every stage engaged at once.
void switchEverythingOn (EffectsRig& rig)
{
    for (const char* id : { "chorus", "ensemble", "dimension", "reverb", "sparkleGlowEnabled", "delayEnabled" })
        rig.setSwitch (id, true);

    const std::pair<const char*, float> values[] = {
        { "chorusAmount", 0.64f }, { "chorusMix", 0.26f },   { "ensembleAmount", 0.6f }, { "ensembleMix", 0.34f },
        { "dimensionAmount", 0.5f }, { "dimensionMix", 0.26f }, { "sparkleAmount", 0.22f }, { "sparkleMix", 0.24f },
        { "glowAmount", 0.28f },   { "glowMix", 0.24f },     { "delayType", 5.0f },      { "delayMix", 0.12f },
        { "reverbAmount", 0.68f }, { "reverbMix", 0.32f },
    };
    for (const auto& [id, value] : values)
        rig.setValue (id, value);
}
} // namespace

// Four consecutive blocks of silence and of a 0.4 tone must come back bit for bit, with delay and
// reverb still inactive after every block.
TEST (EffectsChain, EverythingOffPassesTheBlockUntouched)
{
    EffectsRig rig;
    rig.switchEffectsOff();

    for (float level : { 0.0f, 0.4f })
        for (int block = 0; block < 4; ++block)
        {
            auto input = toneBuffer (rig.blockSize(), level, 2, block * rig.blockSize());
            auto output = input;
            rig.process (output);
            ASSERT_TRUE (bitIdentical (input, output)) << level << " " << block;
            EXPECT_FALSE (rig.state().chain.delayActive);
            EXPECT_FALSE (rig.state().chain.reverbActive);
        }
}

TEST (EffectsChain, EmptyBlocksChangeNothing)
{
    EffectsRig rig;
    switchEverythingOn (rig);
    rig.state().chain.chorusLevel = 0.5f;

    // One buffer has channels but no samples, the other samples but no channels. Neither may move
    // the chorus level or start the reverb, even with every stage switched on.
    juce::AudioBuffer<float> noSamples (2, 0), noChannels (0, 64);
    rig.process (noSamples, 1.0f);
    rig.process (noChannels, 1.0f);
    EXPECT_EQ (rig.state().chain.chorusLevel, 0.5f);
    EXPECT_FALSE (rig.state().chain.reverbActive);
}

TEST (EffectsChain, BuffersAreSizedForRateAndBlock)
{
    struct Case
    {
        double rate;
        int block;
        size_t ensemble, dimension, reverbPre;
    };
    // reverbPre holds 1.2 s at each rate whatever the block (57600 = 1.2 × 48000, 52920 = 1.2 ×
    // 44100). The ensemble and dimension buffers instead grow with the block, and 8192-sample
    // blocks need 32768 for both.
    const Case cases[] = {
        { 48000.0, 512, 3848, 4328, 57600 },
        { 48000.0, 8192, 32768, 32768, 57600 },
        { 44100.0, 512, 3536, 3977, 52920 },
        { 0.0, 64, 3536, 3977, 52920 }, // an unusable rate prepares for 44100
    };

    OndrelisQuorinXAudioProcessor processor;
    auto& state = EffectsProbe::state (processor);
    for (const auto& c : cases)
    {
        // The same processor is prepared again for each case after the previous release, so each
        // size check also covers prepare following release.
        processor.prepareToPlay (c.rate, c.block);
        for (size_t side = 0; side < 2; ++side)
        {
            EXPECT_EQ (state.ensemble.ensembleBuffers[side].size(), c.ensemble) << c.rate << " " << c.block;
            EXPECT_EQ (state.dimension.dimensionBuffers[side].size(), c.dimension) << c.rate << " " << c.block;
            EXPECT_EQ (state.reverbPre.reverbPreBuffers[side].size(), c.reverbPre) << c.rate << " " << c.block;
        }

        // After release the big buffers are emptied, not merely zeroed.
        processor.releaseResources();
        EXPECT_TRUE (state.ensemble.ensembleBuffers[0].empty());
        EXPECT_TRUE (state.dimension.dimensionBuffers[1].empty());
        EXPECT_TRUE (state.reverbPre.reverbPreBuffers[0].empty());
    }
}

TEST (EffectsChain, PreparePanicAndReleaseRestartTheStateAsTheyShould)
{
    EffectsRig rig;
    auto& state = rig.state();
    switchEverythingOn (rig);
    juce::AudioBuffer<float> nothing (2, 0);
    // An empty block is enough to load the settings, so the start phases and control values can be
    // checked before any audio runs.
    rig.process (nothing); // takes the settings in
    const auto& sound = rig.sound();

    // Side 1 starts offset from side 0: by 0.37π for the ensemble, 0.61π for the dimension and
    // 0.29π for the glass stage.
    EXPECT_DOUBLE_EQ (state.ensemble.ensemblePhases[1], 0.37 * pi);
    EXPECT_DOUBLE_EQ (state.dimension.dimensionPhases[1], 0.61 * pi);
    EXPECT_DOUBLE_EQ (state.glassGlow.glassPhases[1], 0.29 * pi);
    EXPECT_EQ (state.ensemble.ensembleControl.rate, sound.ensembleRate);
    EXPECT_EQ (state.dimension.dimensionControl.tone, sound.dimensionTone);
    EXPECT_EQ (state.glassGlow.glowControl.bloom, sound.glowBloom);

    // Forty tone blocks switch delay and reverb on and lift the ensemble level above 0.01, which
    // gives panic state to clear.
    for (int block = 0; block < 40; ++block)
    {
        auto buffer = toneBuffer (rig.blockSize(), 0.3f, 2, block * rig.blockSize());
        rig.process (buffer);
    }
    ASSERT_TRUE (state.chain.delayActive);
    ASSERT_TRUE (state.chain.reverbActive);
    ASSERT_GT (state.ensemble.ensembleControl.level, 0.01f);
    const float chorusLevel = state.chain.chorusLevel;
    const float delayTail = state.chain.delayTailLevel;
    const float reverbTail = state.chain.reverbTailLevel;

    // Panic zeroes the big buffers but keeps their size (3848 at 48 kHz and 512), and restarts the
    // phases at their start offsets with the stage levels at zero. It switches delay and reverb
    // off and leaves the chorus level and both tail levels untouched.
    rig.processor().panicOndrelisEffects();
    auto allZero = [] (const std::vector<float>& v) { return std::all_of (v.begin(), v.end(), [] (float x) { return x == 0.0f; }); };
    EXPECT_TRUE (allZero (state.ensemble.ensembleBuffers[0]) && allZero (state.dimension.dimensionBuffers[1]));
    EXPECT_TRUE (allZero (state.reverbPre.reverbPreBuffers[0]) && allZero (state.reverbPre.reverbPreBuffers[1]));
    EXPECT_EQ (state.ensemble.ensembleBuffers[0].size(), 3848u);
    EXPECT_EQ (state.ensemble.ensembleControl.level, 0.0f);
    EXPECT_DOUBLE_EQ (state.ensemble.ensemblePhases[0], 0.0);
    EXPECT_DOUBLE_EQ (state.ensemble.ensemblePhases[1], 0.37 * pi);
    EXPECT_DOUBLE_EQ (state.glassGlow.glassPhases[1], 0.29 * pi);
    EXPECT_EQ (state.glassGlow.glassControl.level, 0.0f);
    EXPECT_FALSE (state.chain.delayActive);
    EXPECT_FALSE (state.chain.reverbActive);
    EXPECT_EQ (state.chain.chorusLevel, chorusLevel);
    EXPECT_EQ (state.chain.delayTailLevel, delayTail);
    EXPECT_EQ (state.chain.reverbTailLevel, reverbTail);

    // Prepare keeps the chorus level and both tails.
    rig.processor().prepareToPlay (48000.0, 512);
    // prepareToPlay at the same rate and block must not reset the chorus level or the delay tail.
    EXPECT_EQ (state.chain.chorusLevel, chorusLevel);
    EXPECT_EQ (state.chain.delayTailLevel, delayTail);

    // Release empties the big buffers; glass and glow keep their state.
    state.glassGlow.glassPhases = { 1.0, 2.0 };
    // Release sets the ensemble phases to zero rather than to their start offsets, and clears the
    // delay tail while keeping the reverb tail level. The glass phases, set to 1 and 2 by hand,
    // survive it.
    rig.processor().releaseResources();
    EXPECT_DOUBLE_EQ (state.ensemble.ensemblePhases[1], 0.0);
    EXPECT_DOUBLE_EQ (state.glassGlow.glassPhases[1], 2.0);
    EXPECT_EQ (state.chain.delayTailLevel, 0.0f);
    EXPECT_EQ (state.chain.reverbTailLevel, reverbTail);

    // A block after release still runs, without the stages whose buffers are gone.
    auto buffer = toneBuffer (rig.blockSize());
    // With the ensemble buffers emptied, the ensemble stage must be skipped, so its level stays
    // where release left it and the output must stay finite.
    const auto ensembleBefore = state.ensemble.ensembleControl.level;
    rig.process (buffer);
    EXPECT_EQ (state.ensemble.ensembleControl.level, ensembleBefore);
    EXPECT_EQ (censusOf (buffer).nans + censusOf (buffer).infinities, 0);
}

// A block of odd length leaves the tail windows' grid part-way through a
// window. Prepare, panic and release each start the grid again, so a host
// playing blocks of one window's length after them gets each block measured
// as one whole window again, with no part window left over from before.
TEST (EffectsChain, PreparePanicAndReleaseStartTheTailWindowsAgain)
{
    // release is followed by prepare, so the chain has its buffers back before the three later
    // blocks run.
    const std::pair<const char*, std::function<void (OndrelisQuorinXAudioProcessor&)>> restarts[] {
        { "prepare", [] (auto& p) { p.prepareToPlay (48000.0, 512); } },
        { "panic", [] (auto& p) { p.panicOndrelisEffects(); } },
        { "release", [] (auto& p) { p.releaseResources(); p.prepareToPlay (48000.0, 512); } },
    };

    for (const auto& [label, restart] : restarts)
    {
        SCOPED_TRACE (label);
        EffectsRig rig;
        switchEverythingOn (rig);
        auto& chain = rig.state().chain;

        for (int block = 0; block < 20; ++block)
        {
            // Nineteen blocks of 512 are followed by one of 100, which leaves the last window
            // part-way full at 100 samples.
            auto buffer = toneBuffer (block == 19 ? 100 : 512, 0.3f, 2, block * 512);
            rig.process (buffer);
        }
        ASSERT_EQ (chain.tailWindowFill, 100);
        // A non-zero reverb peak shows the open window had measured sound, so each restart has
        // something to clear.
        ASSERT_GT (chain.reverbTailWindow.peak, 0.0f);

        restart (rig.processor());
        EXPECT_EQ (chain.tailWindowFill, 0);
        EXPECT_EQ (chain.delayTailWindow.peak, 0.0f);
        EXPECT_EQ (chain.reverbTailWindow.peak, 0.0f);

        for (int block = 0; block < 3; ++block)
        {
            auto buffer = toneBuffer (512, 0.3f, 2, block * 512);
            rig.process (buffer);
            // A fill of 0 after every 512-sample block means a whole number of windows fits into
            // 512. With the fill of 100 above, each window is longer than 100 samples.
            EXPECT_EQ (chain.tailWindowFill, 0);
            EXPECT_EQ (chain.reverbTailWindow.peak, 0.0f);
            // After each whole window the reverb tail level equals the window's lastPeak, while
            // the running peak is back at zero.
            EXPECT_EQ (chain.reverbTailLevel, chain.reverbTailWindow.lastPeak);
        }
    }
}

TEST (EffectsChain, ColourStageSettlesAtItsSmallSignalGain)
{
    EffectsRig rig;
    rig.switchEffectsOff();
    // A chorus still fading out keeps the colour stage on; without signal the
    // chorus itself does not process.
    rig.state().chain.chorusLevel = 0.5f;

    juce::AudioBuffer<float> block (2, rig.blockSize());
    // Forty blocks of constant 0.001 let the stage settle. The last sample of each side comes out
    // near 0.0010332, a gain of about 1.033.
    for (int i = 0; i < 40; ++i)
    {
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (block.getWritePointer (channel), 0.001f, block.getNumSamples());
        rig.process (block, 0.0f);
    }

    EXPECT_NEAR (block.getSample (0, 511), 0.0010332f, 1.0e-7f);
    EXPECT_NEAR (block.getSample (1, 511), 0.0010332f, 1.0e-7f);

    // Below 0.001 the fading chorus no longer opens it.
    rig.state().chain.chorusLevel = 0.0005f;
    // At 0.0005 the chorus level is under 0.001, so the block must pass bit for bit.
    auto input = block;
    rig.process (block, 0.0f);
    EXPECT_TRUE (bitIdentical (input, block));
}

TEST (EffectsChain, ChorusBlendsFromTheFirstBlockAndStopsWithTheSignal)
{
    // 44100 Hz with 512-sample blocks fixes the level after one block at 0.78 × 0.0034136 ≈
    // 0.0026626.
    EffectsRig rig (44100.0, 512);
    rig.switchEffectsOff();
    rig.setSwitch ("chorus", true);
    rig.setValue ("chorusAmount", 1.0f);
    rig.setValue ("chorusMix", 1.0f);

    // The scratch buffer is cleared before each block, and its peak is read as the sign that the
    // chorus processed.
    auto& scratch = EffectsProbe::scratch (rig.processor());
    scratch.clear();
    auto block = toneBuffer (512);
    rig.process (block);
    EXPECT_NEAR (rig.state().chain.chorusLevel, 0.78f * 0.0034136f, 1.0e-6f);
    EXPECT_GT (peakOf (scratch), 0.0f) << "the chorus processed";

    scratch.clear();
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    // Silence leaves scratch untouched although the chorus level is still above 0.001, so the
    // signal, not the level, decides whether the chorus runs.
    rig.process (silence);
    EXPECT_EQ (peakOf (scratch), 0.0f) << "no chorus without signal";
    EXPECT_GT (rig.state().chain.chorusLevel, 0.001f);
}

// With chorus, reverb and delay off, only the ensemble, dimension and glass stages are measured,
// and 20 blocks lift their levels above 0.01.
TEST (EffectsChain, CpuSaverCutsTheModulationStagesAfterOneBlock)
{
    EffectsRig rig;
    switchEverythingOn (rig);
    for (const char* id : { "chorus", "reverb", "delayEnabled" })
        rig.setSwitch (id, false);
    rig.setValue ("ensembleAmount", 0.8f);
    rig.setValue ("dimensionAmount", 0.8f);

    for (int block = 0; block < 20; ++block)
    {
        auto buffer = toneBuffer (rig.blockSize(), 0.3f, 2, block * rig.blockSize());
        rig.process (buffer);
    }
    ASSERT_GT (rig.state().ensemble.ensembleControl.level, 0.01f);
    ASSERT_GT (rig.state().dimension.dimensionControl.level, 0.01f);
    ASSERT_GT (rig.state().glassGlow.glassControl.level, 0.01f);

    // Mode 2 fades those stages out over one block: that block still changes the sound and steps
    // the glint generator. Afterwards the levels are 0, the glass phase is back at 0.29π, and
    // later blocks pass bit for bit.
    rig.setMode (2);
    const auto glint = EffectsProbe::glintState (rig.processor());
    auto input = toneBuffer (rig.blockSize(), 0.3f, 2, 20 * rig.blockSize());
    auto output = input;
    rig.process (output);
    EXPECT_FALSE (bitIdentical (input, output)) << "the stages fade for one block";
    EXPECT_NE (EffectsProbe::glintState (rig.processor()), glint);
    EXPECT_EQ (rig.state().ensemble.ensembleControl.level, 0.0f);
    EXPECT_EQ (rig.state().dimension.dimensionControl.level, 0.0f);
    EXPECT_EQ (rig.state().glassGlow.glowControl.level, 0.0f);
    EXPECT_DOUBLE_EQ (rig.state().glassGlow.glassPhases[1], 0.29 * pi);

    for (int block = 21; block < 24; ++block)
    {
        input = toneBuffer (rig.blockSize(), 0.3f, 2, block * rig.blockSize());
        output = input;
        rig.process (output);
        EXPECT_TRUE (bitIdentical (input, output)) << block;
    }
}

TEST (EffectsChain, CpuSaverStillAppliesReverbRoutes)
{
    // Two processors differing only in the sign of a route to the reverb mix
    // sound different; a route to the chorus rate changes nothing.
    auto render = [] (int target, float amount) {
        // Each render starts from a fresh rig, so the two signs differ only in the route amount.
        EffectsRig rig;
        rig.switchEffectsOff();
        rig.setSwitch ("reverb", true);
        rig.setValue ("reverbAmount", 0.68f);
        rig.setValue ("reverbMix", 0.32f);
        rig.setRoute (1, 1, target, amount);
        rig.setMode (2);
        EffectsProbe::sourceValues (rig.processor())[0] = 1.0f;
        return rig.processInBlocks (toneBuffer (8 * 512));
    };

    EXPECT_FALSE (bitIdentical (render (118, 1.0f), render (118, -1.0f)));
    EXPECT_TRUE (bitIdentical (render (98, 1.0f), render (98, -1.0f)));
}

TEST (EffectsChain, SaverModesLeaveThePreStageAlone)
{
    // Modes 2 and 3 both keep the reverb audible and active, yet leave the pre stage's buffer at
    // zero. Only mode 2 writes the scratch copy.
    for (int mode : { 2, 3 })
    {
        EffectsRig rig;
        rig.switchEffectsOff();
        rig.setSwitch ("reverb", true);
        rig.setValue ("reverbAmount", 0.68f);
        rig.setMode (mode);
        auto& scratch = EffectsProbe::scratch (rig.processor());
        scratch.clear();

        const auto input = toneBuffer (4 * 512);
        const auto output = rig.processInBlocks (input);
        EXPECT_FALSE (bitIdentical (input, output)) << mode;
        EXPECT_TRUE (rig.state().chain.reverbActive) << mode;

        const auto& pre = rig.state().reverbPre.reverbPreBuffers[0];
        EXPECT_TRUE (std::all_of (pre.begin(), pre.end(), [] (float x) { return x == 0.0f; })) << mode;
        // The Ultra tone needs no scratch copy; the reduced reverb does.
        EXPECT_EQ (peakOf (scratch) == 0.0f, mode == 3) << mode;
    }
}

TEST (EffectsChain, UltraSaverToneCrossesTheChannels)
{
    EffectsRig rig;
    rig.switchEffectsOff();
    rig.setSwitch ("reverb", true);
    rig.setValue ("reverbAmount", 0.68f);
    rig.setValue ("reverbMix", 0.32f);
    rig.setValue ("reverbSize", 0.5f); // gain 0.27
    rig.setMode (3);

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    block.setSample (0, 0, 1.0f);
    rig.process (block);

    // With reverbSize 0.5 the gain is 0.16 + 0.22 · 0.5 = 0.27, so the first left sample drops to
    // 1 − 0.18 · 0.27 · 0.047872 ≈ 0.997673.
    const float level = 0.047872f;
    const float gain = 0.16f + 0.22f * 0.5f;
    EXPECT_NEAR (block.getSample (0, 0), 1.0f - 0.18f * gain * level, 1.0e-7f);
    // The left impulse reaches the right output through the right-hand state,
    // and comes back to the left through the feedback.
    EXPECT_GT (block.getSample (1, 0), 0.0f);
    EXPECT_GT (block.getSample (0, 1), 0.0f);
    EXPECT_TRUE (rig.state().chain.reverbActive);
}

TEST (EffectsChain, GlassNoiseStepsTheGlintGeneratorOncePerSample)
{
    EffectsRig rig;
    rig.switchEffectsOff();
    rig.setSwitch ("sparkleGlowEnabled", true);
    rig.setValue ("sparkleAmount", 0.22f);
    rig.setValue ("sparkleMix", 0.24f);

    // The expected generator state is the start state stepped once for each of the rig's
    // blockSize() samples.
    auto expected = EffectsProbe::glintState (rig.processor());
    for (int i = 0; i < rig.blockSize(); ++i)
        ondrelis::nextXorshift32 (expected);

    auto block = toneBuffer (rig.blockSize());
    rig.process (block);
    EXPECT_EQ (EffectsProbe::glintState (rig.processor()), expected);

    // A mono block skips the stage.
    auto mono = toneBuffer (rig.blockSize(), 0.3f, 1);
    // The one-channel block must leave the generator exactly where the stereo block left it.
    rig.process (mono);
    EXPECT_EQ (EffectsProbe::glintState (rig.processor()), expected);
}

TEST (EffectsChain, LongHostBlocksRunInPreparedSizePieces)
{
    // whole receives the input as 2048-sample views of one buffer, while pieces goes through
    // processInBlocks, and the two results must match bit for bit.
    EffectsRig whole, pieces;
    for (auto* rig : { &whole, &pieces })
        switchEverythingOn (*rig);

    const auto input = toneBuffer (3 * 2048);
    auto output = input;
    for (int start = 0; start < output.getNumSamples(); start += 2048)
    {
        // The view uses output's own channel pointers from start on, so processing writes straight
        // into output.
        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, 2048);
        whole.process (view);
    }

    const auto reference = pieces.processInBlocks (input);
    EXPECT_TRUE (bitIdentical (output, reference));
    // A reverb tail and a chorus level above 0.001 show the comparison covers stages that actually
    // ran.
    EXPECT_GT (whole.state().chain.reverbTailLevel, 0.0f);
    EXPECT_GT (whole.state().chain.chorusLevel, 0.001f);
}

TEST (EffectsChain, RunsWithoutTouchingTheHeap)
{
    QUORIN_SKIP_WITHOUT_ALLOCATION_COUNTER();
    EffectsRig rig;
    switchEverythingOn (rig);
    rig.setRoute (1, 7, 112, 1.0f); // a voice source makes the chain read the voices

    // AllocationScope counts the heap calls made while it lives, so each run measures a single
    // process call.
    auto run = [&] (juce::AudioBuffer<float>& buffer) {
        AllocationScope scope;
        rig.process (buffer);
        return scope.heapCalls();
    };

    auto stereo = toneBuffer (512);
    auto mono = toneBuffer (512, 0.3f, 1);
    auto longBlock = toneBuffer (1500);
    juce::AudioBuffer<float> silence (2, 512);

    // In each of the four modes, stereo, mono and 1500-sample blocks run eight times, followed by
    // a cleared silent block. The first heap call stops the test.
    for (int mode = 0; mode < 4; ++mode)
    {
        rig.setMode (mode);
        for (int i = 0; i < 8; ++i)
        {
            ASSERT_EQ (run (stereo), 0u) << mode;
            ASSERT_EQ (run (mono), 0u) << mode;
            ASSERT_EQ (run (longBlock), 0u) << mode;
        }
        silence.clear();
        ASSERT_EQ (run (silence), 0u) << mode;
    }

    // Panic is measured as well, since it zeroes the buffers while keeping their size.
    AllocationScope scope;
    rig.processor().panicOndrelisEffects();
    EXPECT_EQ (scope.heapCalls(), 0u);
}

// Hosts split blocks at automation points and loop ends: the tail after a
// note must not depend on it. The same note (a fading tone) goes through the
// chain in blocks of one length or of random lengths; the tails match the
// render in 512-sample blocks until they fade below -90 dBFS.
TEST (EffectsChain, TailsDoNotDependOnTheBlockSizes)
{
    // 12000 samples of note, 0.25 s at 48 kHz, sit inside a 6 s render of 288000 samples.
    constexpr int noteLength = 12000;
    constexpr int totalLength = 6 * 48000;
    // 10^(−90/20) ≈ 3.16e−5.
    const float minus90dB = std::pow (10.0f, -90.0f / 20.0f);

    // The tone is shaped by e^(−3i/12000), which falls to about 0.05 of its start (−26 dB) by the
    // note's end, and it is zero after that.
    auto note = toneBuffer (totalLength, 0.5f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < totalLength; ++i)
            note.setSample (channel, i, i < noteLength ? note.getSample (channel, i) * std::exp (-3.0f * i / noteLength) : 0.0f);

    const auto render = [&] (bool withDelay, const std::function<int()>& nextLength)
    {
        EffectsRig rig;
        rig.switchEffectsOff();
        rig.setSwitch ("reverb", true);
        rig.setValue ("reverbAmount", 0.8f);
        rig.setValue ("reverbMix", 0.4f);
        rig.setValue ("reverbSize", 0.2f);
        if (withDelay)
        {
            rig.setSwitch ("delayEnabled", true);
            rig.setValue ("delayMix", 0.2f);
        }

        auto output = note;
        for (int start = 0; start < totalLength;)
        {
            // The last block is cut to what remains, so every partition covers exactly totalLength
            // samples.
            const int length = std::min (nextLength(), totalLength - start);
            juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, length);
            rig.process (view);
            start += length;
        }
        return output;
    };

    for (const bool withDelay : { false, true })
    {
        SCOPED_TRACE (withDelay ? "reverb and delay" : "reverb");
        // The render in 512-sample blocks is the reference every partition is compared against.
        const auto reference = render (withDelay, [] { return 512; });

        // Where the reference tail has faded below -80 dBFS and -90 dBFS for good.
        const auto fadedBelow = [&] (float level)
        {
            int end = totalLength;
            // Scans back from the end while both channels stay below level. The result is the
            // index just past the last sample at or above it.
            while (end > 0 && std::abs (reference.getSample (0, end - 1)) < level && std::abs (reference.getSample (1, end - 1)) < level)
                --end;
            return end;
        };
        // 10 × minus90dB is −80 dBFS. The tail must stay above it past 60000 samples (the note end
        // plus one second) and fall below −90 dBFS before 240000, so the comparison spans a whole
        // fade.
        ASSERT_GT (fadedBelow (10.0f * minus90dB), noteLength + 48000) << "the tail should ring for over a second";
        ASSERT_LT (fadedBelow (minus90dB), totalLength - 48000) << "the tail should fade within the render";

        // Random lengths put the block ends anywhere inside the windows the
        // tail gates measure, also past the chain's prepared block size.
        std::uint32_t randomState = 7;
        // randomState starts at 7 in each pass of the outer loop and is shared by both random
        // partitions, so random long continues the sequence random left off. Lengths run from 1 to
        // 512 and from 1 to 1500.
        const std::pair<const char*, std::function<int()>> partitions[] {
            { "1", [] { return 1; } },
            { "2", [] { return 2; } },
            { "8", [] { return 8; } },
            { "64", [] { return 64; } },
            { "random", [&randomState] { return 1 + static_cast<int> (ondrelis::nextXorshift32 (randomState) % 512u); } },
            { "random long", [&randomState] { return 1 + static_cast<int> (ondrelis::nextXorshift32 (randomState) % 1500u); } },
        };

        for (const auto& [label, nextLength] : partitions)
        {
            SCOPED_TRACE (label);
            const auto output = render (withDelay, nextLength);
            float difference = 0.0f;

            // difference ends up as the largest absolute sample difference over both channels and
            // the whole render.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < totalLength; ++i)
                    difference = std::max (difference, std::abs (output.getSample (channel, i) - reference.getSample (channel, i)));

            // The renders differ by less than -90 dBFS over the whole tail, the
            // stretch where the reference fades below -90 dBFS included: the
            // gates open and close at the same sample whatever the blocks.
            EXPECT_LT (difference, minus90dB);
        }
    }
}
