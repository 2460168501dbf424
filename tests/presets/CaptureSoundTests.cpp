/*
 * Tests how the processor turns its parameters and current-preset state into a PresetData record:
 * with every parameter at its default, after a refresh that overrides the second LFO switch, and
 * after a trip through a second instance. Each test gets a fresh processor from the fixture.
 * ProcessorTestAccess sets the current preset and the sound seed, and the record takes its name,
 * category and seed from them.
 */
#include <gtest/gtest.h>

#include "support/HostStateFixtures.h"
#include "support/RecordDescription.h"
#include "support/ProcessorTestAccess.h"

#include <memory>

namespace
{
using quorin::test::ProcessorTestAccess;

class CaptureSound : public ::testing::Test
{
protected:
    void setEveryParameterToItsDefault()
    {
        for (auto* parameter : processor->getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }

    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
};

// The expected record starts from PresetData's defaults. It overrides the preset's name, category
// and seed, and the seven fields whose record defaults lie below their parameter defaults (drift
// 0.12 in the record against 0.25 here).
TEST_F (CaptureSound, DefaultParametersGiveTheRecordDefaultsBarTheSevenLowerOnes)
{
    setEveryParameterToItsDefault();
    ProcessorTestAccess::setCurrentPreset (*processor, 4, true, "Named", "Somewhere");
    ProcessorTestAccess::setSoundSeed (*processor, -99);

    ondrelis::PresetData expected;
    expected.name = "Named";
    expected.category = "Somewhere";
    expected.seed = -99;
    expected.drift = 0.25f;
    expected.lfo1Depth = 0.1f;
    expected.lfo2Depth = 0.03f;
    expected.lfo3Depth = 0.08f;
    expected.rnd1Depth = 0.2f;
    expected.rnd2Depth = 0.14f;
    expected.rnd3Depth = 0.1f;
    // The LFO rates sit on a 0.0001 Hz grid, which holds 0.1 only as the float below it.
    expected.lfo2Rate = processor->getFloatParameter ("lfo2Rate", 0.0f);
    EXPECT_NEAR (expected.lfo2Rate, 0.1f, 1.0e-7f);

    // An empty string from recordDifferences is taken as every field matching, so one check covers
    // the whole record.
    EXPECT_EQ (quorin::test::recordDifferences (processor->captureCurrentPresetData(), expected), "");
}

// The parameter is switched off before the refresh. The captured record must then hold false while
// the current sound holds true, so capture reads the parameter and not the refreshed sound.
TEST_F (CaptureSound, TheSecondLfoSwitchIsReadWhereTheRefreshForcesItOn)
{
    processor->setBoolParameter ("lfo2Enabled", false);
    processor->setFloatParameter ("lfo1Target", 7.0f);
    processor->syncParametersToCurrentSound();

    const auto captured = processor->captureCurrentPresetData();
    EXPECT_FALSE (captured.lfo2Enabled);
    EXPECT_TRUE (processor->getCurrentSound().lfo2Enabled);
    // A target of 7 written to the parameter comes back as 0 in the record.
    EXPECT_EQ (captured.lfo1Target, 0);
    EXPECT_FALSE (captured.infinite);
    EXPECT_FALSE (captured.breathe);

    processor->setBoolParameter ("lfo2Enabled", true);
    EXPECT_TRUE (processor->captureCurrentPresetData().lfo2Enabled);
}

// Whatever the host did to the parameters, applying a captured sound to
// another instance and capturing there gives the same record.
TEST_F (CaptureSound, ACapturedSoundAppliedElsewhereIsCapturedAlike)
{
    for (int seed : { 1, 2, 3 })
    {
        // Three scrambles, each with its own sound seed (1001 to 1003), so no single set of values
        // can pass by chance.
        quorin::test::scrambleParameters (*processor, seed);
        ProcessorTestAccess::setSoundSeed (*processor, 1000 + seed);
        const auto captured = processor->captureCurrentPresetData();

        OndrelisQuorinXAudioProcessor other;
        other.applyPresetData (captured);
        EXPECT_EQ (quorin::test::recordDifferences (other.captureCurrentPresetData(), captured), "") << "seed " << seed;
        EXPECT_FALSE (captured.infinite);
        EXPECT_FALSE (captured.breathe);
    }
}
} // namespace
