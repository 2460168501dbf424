/*
 * Checks the mapping between the processor's host parameters and the sound record the engine
 * plays. The refresh copies parameter values into the current sound through binding tables, which
 * pair a parameter id with a pointer to a record field, and through matrix route id triples. Along
 * the way it limits some whole numbers and the matrix values, and forces a few fields. Tests check
 * that each bound parameter reaches its field at both range ends, that defaults agree, that
 * retired parameters are not read, and that output gain and performance mode follow their rules.
 * The last group listens as a host would, checking that writes from code arrive as one begin,
 * change and end gesture, with values snapped to legal ones and non-finite writes falling back to
 * defaults.
 */
#include <gtest/gtest.h>

#include "processor/OutputGain.h"
#include "processor/PerformanceMode.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace
{
using ondrelis::PresetData;

class ParameterAccess : public ::testing::Test
{
protected:
    // A fresh processor for each test, so parameter changes do not carry over between tests.
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();

    // The refresh runs first, so the record reflects the parameters as they stand now.
    const PresetData& refreshedSound()
    {
        processor->syncParametersToCurrentSound();
        return processor->getCurrentSound();
    }

    // Looks the id up in the parameter state and returns the parameter itself, for its range and
    // default.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->parameterState.getParameter (id); }

    // Normalised values, so 0 and 1 map to each parameter's range ends; setValueNotifyingHost also
    // informs any attached listener.
    void setAllParametersTo (float normalised)
    {
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (normalised);
    }
};

// Every field the refresh writes, as text, so two refreshed sounds can be compared whole.
std::map<std::string, double> describeSound (const PresetData& sound)
{
    // Keyed by parameter id, so two records compare field by field, and a failing comparison shows
    // which id differs.
    std::map<std::string, double> fields;

    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        fields[binding.id] = sound.*(binding.field);
    for (const auto& binding : ondrelis::switchFieldBindings)
        fields[binding.id] = sound.*(binding.field) ? 1.0 : 0.0;
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        fields[binding.id] = sound.*(binding.field);

    // Each route adds three entries: source, target and amount.
    for (size_t route = 0; route < ondrelis::matrixRouteParameterIds.size(); ++route)
    {
        fields[ondrelis::matrixRouteParameterIds[route].source] = sound.matrixSources[route];
        fields[ondrelis::matrixRouteParameterIds[route].target] = sound.matrixTargets[route];
        fields[ondrelis::matrixRouteParameterIds[route].amount] = sound.matrixAmounts[route];
    }

    // The forced fields and the seed are added too, so a change to them also shows up.
    fields["lfo2Enabled"] = sound.lfo2Enabled ? 1.0 : 0.0;
    fields["lfo1Target"] = sound.lfo1Target;
    fields["lfo2Target"] = sound.lfo2Target;
    fields["infinite"] = sound.infinite ? 1.0 : 0.0;
    fields["breathe"] = sound.breathe ? 1.0 : 0.0;
    fields["seed"] = static_cast<double> (sound.seed);
    return fields;
}

//==============================================================================
TEST_F (ParameterAccess, RefreshReadsEveryParameterButTheRetiredOnes)
{
    // A multiset, so an id bound twice is counted twice and fails the layout check below.
    std::multiset<juce::String> read;

    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        read.insert (binding.id);
    for (const auto& binding : ondrelis::switchFieldBindings)
        read.insert (binding.id);
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        read.insert (binding.id);
    for (const auto& route : ondrelis::matrixRouteParameterIds)
        read.insert ({ route.source, route.target, route.amount });
    // output and performanceMode are read outside the binding tables.
    read.insert ({ "output", "performanceMode" });

    EXPECT_EQ (read.size(), 236u);

    std::multiset<juce::String> layout;
    for (auto* p : processor->getParameters())
        layout.insert (dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->getParameterID());

    auto unread = layout;
    for (const auto& id : read)
    {
        // Each read id must appear exactly once in the layout; erasing it leaves only what the
        // refresh never reads.
        ASSERT_EQ (unread.count (id), 1u) << id;
        unread.erase (id);
    }

    // These five exist in the layout, but the refresh never reads them.
    EXPECT_EQ (unread, (std::multiset<juce::String> { "cpuSaver", "lfo1Target", "lfo2Enabled", "lfo2Target", "modulationBypass" }));

    // cpuSaver gets a bound pointer as well, although the read list above leaves it out.
    const auto values = ondrelis::bindParameterValues (processor->parameterState);
    for (const auto* pointer : values.plainFloats)
        EXPECT_NE (pointer, nullptr);
    for (const auto* pointer : values.switches)
        EXPECT_NE (pointer, nullptr);
    for (const auto* pointer : values.wholeNumbers)
        EXPECT_NE (pointer, nullptr);
    for (const auto& route : values.routes)
        EXPECT_TRUE (route.source != nullptr && route.target != nullptr && route.amount != nullptr);
    EXPECT_TRUE (values.output != nullptr && values.performanceMode != nullptr && values.cpuSaver != nullptr);
}

TEST_F (ParameterAccess, MatrixRouteIdentifiersFollowTheLayout)
{
    const auto& parameters = processor->getParameters();

    for (int route = 1; route <= ondrelis::numMatrixRoutes; ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[static_cast<size_t> (route - 1)];
        // Positions are 1-based, while the parameter array is 0-based.
        const auto idAt = [&] (int position)
        { return dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[position - 1])->getParameterID(); };

        EXPECT_EQ (juce::String (ids.source), "matrix" + juce::String (route) + "Source");
        // Route 1 sits at positions 122 to 124, and route 12 at 155 to 157.
        EXPECT_EQ (idAt (119 + 3 * route), ids.source);
        EXPECT_EQ (idAt (120 + 3 * route), ids.target);
        EXPECT_EQ (idAt (121 + 3 * route), ids.amount);
    }
}

TEST_F (ParameterAccess, EveryReadParameterReachesItsField)
{
    // Normalised 1 puts every parameter at the top of its range.
    setAllParametersTo (1.0f);
    const auto& sound = refreshedSound();

    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        EXPECT_FLOAT_EQ (sound.*(binding.field), parameter (binding.id).getNormalisableRange().end) << binding.id;
    for (const auto& binding : ondrelis::switchFieldBindings)
        EXPECT_TRUE (sound.*(binding.field)) << binding.id;

    // The top of each whole-number range, one entry per binding; the size check keeps this map in
    // step with the table.
    const std::map<juce::String, int> wholeNumberMaxima {
        { "osc1Coarse", 24 }, { "osc2Coarse", 24 }, { "unisonVoices", 16 }, { "morphMode", 6 },
        { "waveType", 4 }, { "osc2WaveType", 4 }, { "filterMode", 2 }, { "filterModel", 1 },
        { "filterSlope", 1 }, { "delayType", 5 }, { "reverbType", 5 }, { "lfo1Shape", 3 },
        { "lfo2Shape", 3 }, { "lfo3Shape", 3 }, { "auraCharacter", 3 }, { "engine1Mode", 4 },
        { "engine2Mode", 4 }, { "engine3Mode", 4 }, { "filter1Mode", 3 }, { "filter2Mode", 3 },
        { "filter3Mode", 3 }
    };
    ASSERT_EQ (wholeNumberMaxima.size(), ondrelis::wholeNumberFieldBindings.size());

    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        EXPECT_EQ (sound.*(binding.field), wholeNumberMaxima.at (binding.id)) << binding.id;

    // 27 and 164 are the highest source and target numbers, and 1 the highest amount.
    for (size_t route = 0; route < 12; ++route)
    {
        EXPECT_EQ (sound.matrixSources[route], 27);
        EXPECT_EQ (sound.matrixTargets[route], 164);
        EXPECT_EQ (sound.matrixAmounts[route], 1.0f);
    }

    // Lowest values: whole numbers and matrix values at the bottom of their ranges.
    setAllParametersTo (0.0f);
    const auto& low = refreshedSound();
    EXPECT_EQ (low.osc1Coarse, -24);
    EXPECT_EQ (low.unisonVoices, 1);
    EXPECT_EQ (low.cutoff, 20.0f);
    EXPECT_FALSE (low.chorus);
    EXPECT_EQ (low.matrixTargets[11], 0);
    EXPECT_EQ (low.matrixAmounts[11], -1.0f);
}

TEST_F (ParameterAccess, RecordDefaultsAreTheParameterDefaultsSaveSevenLowerOnes)
{
    // These seven fields default lower in the record than in their parameters.
    const std::set<juce::String> lower { "drift", "lfo1Depth", "lfo2Depth", "lfo3Depth", "rnd1Depth", "rnd2Depth", "rnd3Depth" };
    const PresetData sound;

    const auto parameterDefault = [this] (const char* id)
    {
        auto& p = parameter (id);
        // Converts the normalised default into the parameter's plain value.
        return p.getNormalisableRange().convertFrom0to1 (p.getDefaultValue());
    };

    for (const auto& binding : ondrelis::plainFloatFieldBindings)
    {
        const auto& range = parameter (binding.id).getNormalisableRange();
        // Scaled by the range span: for cutoff's 20 to 20000 the tolerance is 1e-6 × 19980, about
        // 0.02.
        const float tolerance = 1.0e-6f * (range.end - range.start);

        if (lower.count (binding.id) > 0)
            EXPECT_LT (sound.*(binding.field), parameterDefault (binding.id) - 0.01f) << binding.id;
        else
            EXPECT_NEAR (sound.*(binding.field), parameterDefault (binding.id), tolerance) << binding.id;
    }

    for (const auto& binding : ondrelis::switchFieldBindings)
        EXPECT_EQ (sound.*(binding.field), parameterDefault (binding.id) >= 0.5f) << binding.id;
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        EXPECT_EQ (sound.*(binding.field), juce::roundToInt (parameterDefault (binding.id))) << binding.id;

    for (size_t route = 0; route < 12; ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[route];
        EXPECT_EQ (sound.matrixSources[route], juce::roundToInt (parameterDefault (ids.source)));
        EXPECT_EQ (sound.matrixTargets[route], juce::roundToInt (parameterDefault (ids.target)));
        EXPECT_EQ (sound.matrixAmounts[route], parameterDefault (ids.amount));
    }

    // The forced and unread fields still start from their parameters' defaults.
    EXPECT_EQ (sound.lfo2Enabled, parameterDefault ("lfo2Enabled") >= 0.5f);
    EXPECT_EQ (sound.lfo1Target, juce::roundToInt (parameterDefault ("lfo1Target")));
    EXPECT_EQ (sound.lfo2Target, juce::roundToInt (parameterDefault ("lfo2Target")));
}

TEST_F (ParameterAccess, RefreshLeavesNameCategoryAndSeedAlone)
{
    // Copied, so it keeps the values from before the refresh.
    const auto before = processor->getCurrentSound();
    setAllParametersTo (0.3f);
    const auto& after = refreshedSound();

    EXPECT_EQ (after.name, before.name);
    EXPECT_EQ (after.category, before.category);
    // Only parameter-backed fields change; these three belong to the preset.
    EXPECT_EQ (after.seed, before.seed);
}

TEST_F (ParameterAccess, OutputGainSpansMinus24ToPlus9Decibels)
{
    struct Case
    {
        float raw, gain;
    };

    // The points lie on one line in decibels, -24 + 33 × raw, clamped outside 0 to 1. Raw 8/11
    // gives -24 + 24 = 0 dB, i.e. unity, and raw 1 gives +9 dB, i.e. 10^0.45.
    for (const auto& c : { Case { -1.0f, std::pow (10.0f, -1.2f) }, Case { 0.0f, std::pow (10.0f, -1.2f) },
                           Case { 8.0f / 11.0f, 1.0f }, Case { 1.0f, std::pow (10.0f, 0.45f) },
                           Case { 3.0f, std::pow (10.0f, 0.45f) } })
        EXPECT_NEAR (ondrelis::outputGainFromParameter (c.raw), c.gain, 1.0e-6f * c.gain) << c.raw;

    processor->setFloatParameter ("output", 0.0f);
    // The comma operator runs the refresh before reading the gain.
    EXPECT_FLOAT_EQ ((processor->syncParametersToCurrentSound(), processor->getOutputGain()), std::pow (10.0f, -1.2f));

    processor->setFloatParameter ("output", 1.0f);
    EXPECT_FLOAT_EQ ((processor->syncParametersToCurrentSound(), processor->getOutputGain()), std::pow (10.0f, 0.45f));

    // The default 8/11 lies between two 0.001 steps; it still reaches the
    // refresh exactly, so a fresh instance plays at unity and the output stage
    // leaves the samples untouched. Its neighbours on the grid stay legal.
    auto& output = parameter ("output");
    output.setValueNotifyingHost (output.getDefaultValue());
    processor->syncParametersToCurrentSound();
    // Exact equality: the stored value is 8/11 itself, not a neighbouring grid value.
    EXPECT_EQ (processor->getFloatParameter ("output", -1.0f), 8.0f / 11.0f);
    EXPECT_NEAR (processor->getOutputGain(), 1.0f, 1.0e-6f);

    processor->setFloatParameter ("output", 0.726f);
    // 0.726 lies on the 0.001 grid and stays as it is.
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("output", -1.0f), 0.726f);
    processor->setFloatParameter ("output", 0.7272f);
    // 0.7272 comes back as exactly 8/11, not as a 0.001 step.
    EXPECT_EQ (processor->getFloatParameter ("output", -1.0f), 8.0f / 11.0f);
}

TEST_F (ParameterAccess, FreshInstancePlaysAtUnityGain)
{
    OndrelisQuorinXAudioProcessor fresh;
    fresh.syncParametersToCurrentSound();
    // Checks a new instance without setting any parameter first.
    EXPECT_NEAR (fresh.getOutputGain(), 1.0f, 1.0e-6f);
}

TEST_F (ParameterAccess, MatrixValuesStayInsideTheirTables)
{
    // 400 lies above the top target, -3 below the lowest source, and 1.7 above the highest amount;
    // the checks below expect 164, 0 and 1.
    processor->setFloatParameter ("matrix1Target", 164.0f);
    processor->setFloatParameter ("matrix2Target", 400.0f);
    processor->setFloatParameter ("matrix3Source", 27.0f);
    processor->setFloatParameter ("matrix4Source", -3.0f);
    processor->setFloatParameter ("matrix5Amount", -1.0f);
    processor->setFloatParameter ("matrix6Amount", 1.7f);
    const auto& sound = refreshedSound();

    EXPECT_EQ (sound.matrixTargets[0], 164);
    EXPECT_EQ (sound.matrixTargets[1], 164);
    EXPECT_EQ (sound.matrixSources[2], 27);
    EXPECT_EQ (sound.matrixSources[3], 0);
    EXPECT_EQ (sound.matrixAmounts[4], -1.0f);
    EXPECT_EQ (sound.matrixAmounts[5], 1.0f);
}

TEST_F (ParameterAccess, ParametersCannotChangeTheForcedFields)
{
    processor->setBoolParameter ("lfo2Enabled", false);
    processor->setFloatParameter ("lfo1Target", 7.0f);
    processor->setFloatParameter ("lfo2Target", 15.0f);
    const auto& sound = refreshedSound();

    // Whatever the parameters hold, the refresh forces LFO 2 on, both LFO targets to 0, and
    // infinite and breathe off.
    EXPECT_TRUE (sound.lfo2Enabled);
    EXPECT_EQ (sound.lfo1Target, 0);
    EXPECT_EQ (sound.lfo2Target, 0);
    EXPECT_FALSE (sound.infinite);
    EXPECT_FALSE (sound.breathe);

    // The parameters themselves keep what was set; capture reads lfo2Enabled from there.
    EXPECT_FALSE (processor->getBoolParameter ("lfo2Enabled", true));
    EXPECT_EQ (processor->getFloatParameter ("lfo1Target", -1.0f), 7.0f);
}

TEST_F (ParameterAccess, ModulationBypassChangesNothing)
{
    // Starts from off, so the two refreshes differ only in the bypass switch.
    processor->setBoolParameter ("modulationBypass", false);
    const auto before = describeSound (refreshedSound());
    const auto gainBefore = processor->getOutputGain();
    const auto modeBefore = processor->getActivePerformanceMode();

    processor->setBoolParameter ("modulationBypass", true);
    // The whole refreshed record, the gain and the active mode must all stay identical with the
    // bypass on.
    EXPECT_EQ (describeSound (refreshedSound()), before);
    EXPECT_EQ (processor->getOutputGain(), gainBefore);
    EXPECT_EQ (processor->getActivePerformanceMode(), modeBefore);
}

TEST (SoundRefresh, MissingParametersKeepTheFieldThenLimitIt)
{
    PresetData sound;
    sound.aether = 0.9f;
    sound.osc1Coarse = 30;
    sound.unisonVoices = 40;
    sound.morphMode = 9;
    sound.waveType = 12;
    sound.matrixSources[0] = 31;
    sound.matrixTargets[1] = 305;
    sound.matrixTargets[2] = -4;
    sound.matrixAmounts[3] = 3.0f;
    sound.infinite = true;
    sound.breathe = true;
    sound.lfo1Target = 5;

    // No pointers are given, so no parameter is read: each field keeps its value and then the
    // limits apply.
    ondrelis::copyParametersIntoSound ({}, sound);

    EXPECT_EQ (sound.aether, 0.9f);
    // osc1Coarse 30, waveType 12 and aether pass unchanged. Voices, morph mode and the matrix
    // values are limited: 40 to 16, 9 to 6, 31 to 27, 305 to 164, -4 to 0 and 3 to 1.
    EXPECT_EQ (sound.osc1Coarse, 30);
    EXPECT_EQ (sound.unisonVoices, 16);
    EXPECT_EQ (sound.morphMode, 6);
    EXPECT_EQ (sound.waveType, 12);
    EXPECT_EQ (sound.matrixSources[0], 27);
    EXPECT_EQ (sound.matrixTargets[1], 164);
    EXPECT_EQ (sound.matrixTargets[2], 0);
    EXPECT_EQ (sound.matrixAmounts[3], 1.0f);
    EXPECT_FALSE (sound.infinite);
    EXPECT_FALSE (sound.breathe);
    // The forced fields are set even when no parameter is read.
    EXPECT_TRUE (sound.lfo2Enabled);
    EXPECT_EQ (sound.lfo1Target, 0);
}

TEST (SoundRefresh, WholeNumbersRoundHalvesToEven)
{
    // Raw values arrive on whole steps from the host; the rounding still decides
    // for values written straight into the state.
    std::atomic<float> coarse { 2.5f }, voices { 3.5f }, mode { 0.5f };
    // Only three whole-number slots get values; the loop below sets every other whole-number slot
    // to nullptr.
    ondrelis::ParameterValuePointers values;

    for (size_t i = 0; i < ondrelis::wholeNumberFieldBindings.size(); ++i)
    {
        const juce::String id (ondrelis::wholeNumberFieldBindings[i].id);
        values.wholeNumbers[i] = id == "osc1Coarse" ? &coarse : id == "unisonVoices" ? &voices : id == "morphMode" ? &mode : nullptr;
    }

    PresetData sound;
    // 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0: each half goes to its even neighbour.
    ondrelis::copyParametersIntoSound (values, sound);
    EXPECT_EQ (sound.osc1Coarse, 2);
    EXPECT_EQ (sound.unisonVoices, 4);
    EXPECT_EQ (sound.morphMode, 0);
}

//==============================================================================
TEST (PerformanceModeRule, CpuSaverStandsInOnlyForAMissingMode)
{
    using std::nullopt;

    struct Case
    {
        std::optional<float> mode, cpuSaver;
        int expected;
        bool saver, ultra;
    };

    // Without a mode, a cpuSaver at or above 0.5 gives 2, below it gives 1, and none gives 1. With
    // a mode, cpuSaver is ignored and the mode is limited to 0 to 3 and rounded half to even, so
    // 1.5 and 2.5 both give 2 and 7 gives 3. saver holds for results 2 and 3, ultra only for 3.
    const Case cases[] {
        { nullopt, 1.0f, 2, true, false },
        { nullopt, 0.4f, 1, false, false },
        { nullopt, 0.5f, 2, true, false },
        { nullopt, nullopt, 1, false, false },
        { 0.0f, 1.0f, 0, false, false },
        { 1.0f, 1.0f, 1, false, false },
        { 2.0f, 0.0f, 2, true, false },
        { 3.0f, 0.0f, 3, true, true },
        { 7.0f, nullopt, 3, true, true },
        { -2.0f, 1.0f, 0, false, false },
        { 1.5f, nullopt, 2, true, false },
        { 2.5f, nullopt, 2, true, false },
    };

    for (const auto& c : cases)
    {
        // -99 marks a missing value in the trace.
        SCOPED_TRACE (testing::Message() << "mode " << c.mode.value_or (-99.0f) << " cpuSaver " << c.cpuSaver.value_or (-99.0f));
        EXPECT_EQ (ondrelis::resolvePerformanceMode (c.mode, c.cpuSaver), c.expected);
        EXPECT_EQ (ondrelis::isCpuSaverPerformanceMode (c.mode, c.cpuSaver), c.saver);
        // The ultra check takes the mode alone; cpuSaver plays no part in it.
        EXPECT_EQ (ondrelis::isUltraSaverPerformanceMode (c.mode), c.ultra);
    }
}

TEST_F (ParameterAccess, PerformanceModeFollowsTheParameterAtTheNextRefresh)
{
    for (int mode = 0; mode <= 3; ++mode)
    {
        // The legacy switch disagrees on purpose: it is not read while performanceMode exists.
        processor->setBoolParameter ("cpuSaver", mode < 2);
        processor->setFloatParameter ("performanceMode", static_cast<float> (mode));

        // These getters follow the parameter at once; only the active mode waits for a refresh.
        EXPECT_EQ (processor->getPerformanceMode(), mode);
        EXPECT_EQ (processor->isCpuSaverPerformanceMode(), mode >= 2);
        EXPECT_EQ (processor->isUltraSaverPerformanceMode(), mode == 3);

        // Still 1, because each pass ends by resetting to 1 and refreshing.
        EXPECT_EQ (processor->getActivePerformanceMode(), 1) << "the mode changes only at a refresh";
        processor->syncParametersToCurrentSound();
        EXPECT_EQ (processor->getActivePerformanceMode(), mode);
        // Resets, so the next pass starts from an active mode of 1.
        processor->setFloatParameter ("performanceMode", 1.0f);
        processor->syncParametersToCurrentSound();
    }
}

//==============================================================================
struct HostRecorder final : juce::AudioProcessorListener
{
    // Each callback appends one line, so the order of gestures and changes can be compared as a
    // whole.
    std::vector<std::string> events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // The value is normalised and printed with six decimals.
        events.push_back ("change " + std::to_string (index) + " " + juce::String (value, 6).toStdString());
    }

    // Not recorded; the tests look only at parameter gestures and changes.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + std::to_string (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + std::to_string (index));
    }
};

// The same fixture with a recorder attached, so each write from the tests is seen as a host sees
// it.
class ParameterWrites : public ParameterAccess
{
protected:
    // Removed in TearDown, before the fixture and its recorder are destroyed.
    void SetUp() override { processor->addListener (&recorder); }
    void TearDown() override { processor->removeListener (&recorder); }

    HostRecorder recorder;
};

TEST_F (ParameterWrites, FloatValuesAreSnappedAndSentInOneGesture)
{
    processor->setFloatParameter ("unisonVoices", 3.6f); // position 29, interval 1: 4 of 1..16

    // Listener indices are 0-based, so position 29 reports as 28. The normalised value is (4 - 1)
    // / (16 - 1) = 0.2.
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "begin 28", "change 28 0.200000", "end 28" }));
    EXPECT_EQ (processor->getFloatParameter ("unisonVoices", -1.0f), 4.0f);
    EXPECT_EQ (refreshedSound().unisonVoices, 4);
}

TEST_F (ParameterWrites, OutOfRangeValuesReachTheHostAsLegalValues)
{
    processor->setFloatParameter ("cutoff", 50000.0f);
    processor->setFloatParameter ("reverbType", -2.0f);
    processor->setFloatParameter ("osc1Fine", 3.333f);

    // Each write yields begin, change and end, so indices 1 and 4 hold the first two changes.
    // 50000 reaches the host as normalised 1.
    EXPECT_EQ (recorder.events[1], "change 36 1.000000");
    EXPECT_EQ (recorder.events[4], "change 175 0.000000");
    EXPECT_EQ (processor->getFloatParameter ("cutoff", -1.0f), 20000.0f);
    EXPECT_EQ (processor->getFloatParameter ("reverbType", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("osc1Fine", -1.0f), 3.33f);
}

TEST_F (ParameterWrites, ValuesThatAreNotNumbersFallBackToTheDefault)
{
    struct Case
    {
        const char* id;
        float before, expected;
    };

    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    for (float bad : { notANumber, infinity, -infinity })
    {
        // Each case first sets a value away from the default, so the fallback is visible: cutoff
        // goes from 500 back to 3200, morphMode from 5 back to 3.
        for (const auto& c : { Case { "cutoff", 500.0f, 3200.0f }, Case { "lfo2Rate", 7.0f, 0.1f },
                               Case { "morphMode", 5.0f, 3.0f }, Case { "reverb", 0.0f, 1.0f },
                               Case { "matrix3Amount", 0.25f, 1.0f } })
        {
            SCOPED_TRACE (testing::Message() << c.id << " given " << bad);
            processor->setFloatParameter (c.id, c.before);
            recorder.events.clear();

            processor->setFloatParameter (c.id, bad);

            // One gesture of three events, even for a value that is not a number.
            ASSERT_EQ (recorder.events.size(), 3u);
            // The change sent to the host carries no nan text.
            EXPECT_EQ (recorder.events[1].find ("nan"), std::string::npos);
            EXPECT_FLOAT_EQ (processor->getFloatParameter (c.id, -1.0f), c.expected);
            // The normalised value must be finite too, not only the plain one.
            EXPECT_TRUE (std::isfinite (parameter (c.id).getValue()));
        }
    }

    // The defaults also reach the record; matrix3Amount is route index 2.
    const auto& sound = refreshedSound();
    EXPECT_EQ (sound.cutoff, 3200.0f);
    EXPECT_EQ (sound.morphMode, 3);
    EXPECT_EQ (sound.matrixAmounts[2], 1.0f);
}

TEST_F (ParameterWrites, SwitchesAreSentInOneGesture)
{
    // Position 107 reports as index 106.
    processor->setBoolParameter ("delayEnabled", true); // position 107
    processor->setBoolParameter ("delayEnabled", false);

    // Switches reach the host as normalised 1 and 0, each in its own gesture.
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "begin 106", "change 106 1.000000", "end 106",
                                                            "begin 106", "change 106 0.000000", "end 106" }));
    EXPECT_FALSE (processor->getBoolParameter ("delayEnabled", true));
}

TEST_F (ParameterWrites, UnknownIdentifiersAreIgnored)
{
    processor->setFloatParameter ("noSuchParameter", 0.5f);
    processor->setBoolParameter ("noSuchParameter", true);
    processor->setFloatParameter ("", 0.5f);

    // Unknown and empty ids send nothing to the host.
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (processor->getFloatParameter ("noSuchParameter", 0.123f), 0.123f);
    // The readers return whichever fallback they are given.
    EXPECT_TRUE (processor->getBoolParameter ("noSuchParameter", true));
    EXPECT_FALSE (processor->getBoolParameter ("noSuchParameter", false));
}

TEST_F (ParameterWrites, ReadersSeeThePlainValue)
{
    processor->setFloatParameter ("filterSlope", 0.0f);
    processor->setFloatParameter ("noiseFilterCutoff", 1234.4f);
    processor->setBoolParameter ("chorus", false);

    EXPECT_EQ (processor->getFloatParameter ("filterSlope", -1.0f), 0.0f);
    // 1234.4 comes back as 1234, so this parameter takes whole steps.
    EXPECT_EQ (processor->getFloatParameter ("noiseFilterCutoff", -1.0f), 1234.0f);
    EXPECT_FALSE (processor->getBoolParameter ("chorus", true));
    // A switch read as a float gives its plain 0 or 1.
    EXPECT_EQ (processor->getFloatParameter ("chorus", -1.0f), 0.0f);
}
} // namespace
