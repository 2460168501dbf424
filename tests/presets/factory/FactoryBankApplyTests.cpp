/*
 * Checks that applying a factory preset pushes each sound field into the processor's parameters,
 * snapped and limited the way the host holds them. It also checks that the user's output, bypass,
 * saver and performance settings are left alone. The helpers read parameters back by ID and
 * compare them with the preset's fields through the shared binding tables. Reseeding is deferred:
 * applyPresetData records the new seed at once, but the generators and the current sound change
 * only when the next block is processed, which these tests drive with empty blocks. A listener
 * records gesture begins to check how many parameters are written and in what order.
 */
#include <gtest/gtest.h>

#include "presets/factory/FactoryPresetComposer.h"
#include "processor/SoundParameterBindings.h"
#include "support/ProcessorHarness.h"

#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

using ondrelis::PresetData;
using namespace quorin::test;

namespace
{
// Throws std::runtime_error naming the ID when the lookup fails, so a misspelt or removed ID fails
// the test with a clear message instead of dereferencing null.
juce::RangedAudioParameter& parameter (OndrelisQuorinXAudioProcessor& processor, const char* id)
{
    auto* found = processor.parameterState.getParameter (id);
    if (found == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *found;
}

// The plain value a parameter holds after being set to `value`: snapped to its
// grid and limited to its range, as the host sees it.
float heldAfterSetting (juce::RangedAudioParameter& target, float value)
{
    // Snapping first and then going through 0..1 and back gives the exact float the parameter
    // would hold, so callers can compare with EXPECT_EQ rather than a tolerance.
    const auto& range = target.getNormalisableRange();
    return target.convertFrom0to1 (range.convertTo0to1 (range.snapToLegalValue (value)));
}

float plainValue (OndrelisQuorinXAudioProcessor& processor, const char* id)
{
    // The lookup runs only so that an unknown ID throws. The NaN fallback never compares equal to
    // anything, so a read that falls back also fails the check.
    parameter (processor, id);
    return processor.getFloatParameter (id, std::numeric_limits<float>::quiet_NaN());
}

// Every parameter a sound carries holds that sound's field, snapped.
void expectParametersHold (OndrelisQuorinXAudioProcessor& processor, const PresetData& sound)
{
    // Float fields are compared against the snapped, range-limited value rather than the raw
    // field, because a preset value off the grid or out of range is stored adjusted.
    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        EXPECT_EQ (plainValue (processor, binding.id), heldAfterSetting (parameter (processor, binding.id), sound.*binding.field))
            << binding.id;

    // Switches are read back as floats, and anything at or above 0.5 counts as on.
    for (const auto& binding : ondrelis::switchFieldBindings)
        EXPECT_EQ (plainValue (processor, binding.id) >= 0.5f, sound.*binding.field) << binding.id;

    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
    {
        const int field = sound.*binding.field;
        // Only morphMode is limited to 0..6 before snapping; for example, a field of 9 is expected
        // to read 6, as OutOfRangeFieldsAreLimitedOnTheWayIn also checks.
        const float expected = juce::String (binding.id) == "morphMode" ? (float) juce::jlimit (0, 6, field) : (float) field;
        EXPECT_EQ (plainValue (processor, binding.id), heldAfterSetting (parameter (processor, binding.id), expected))
            << binding.id;
    }

    // Each route has a source, target and amount parameter. Sources are compared raw, targets
    // after remapLegacyMatrixTarget, and amounts after snapping.
    for (size_t route = 0; route < ondrelis::matrixRouteParameterIds.size(); ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[route];
        EXPECT_EQ (plainValue (processor, ids.source), (float) sound.matrixSources[route]) << ids.source;
        EXPECT_EQ (plainValue (processor, ids.target), (float) ondrelis::remapLegacyMatrixTarget (sound.matrixTargets[route]))
            << ids.target;
        EXPECT_EQ (plainValue (processor, ids.amount),
                         heldAfterSetting (parameter (processor, ids.amount), sound.matrixAmounts[route]))
            << ids.amount;
    }
}

// Gathers the five generator states into one array so two processors can be compared with a single
// equality.
std::array<std::uint32_t, 5> generatorStates (const OndrelisQuorinXAudioProcessor& processor)
{
    const auto& state = processor.getDeterministicRandomState();
    return { state.engineNoiseState, state.glintState, state.randomSourceStates[0], state.randomSourceStates[1],
             state.randomSourceStates[2] };
}

// Runs one stereo block of 256 samples with no MIDI events; only the fact that a block is
// processed matters, since that is when deferred preset work takes effect.
void processOneEmptyBlock (ProcessorHarness& harness)
{
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    harness.processOneBlock (block, midi);
}
} // namespace

TEST (FactoryBankApply, FreshProcessorCarriesTheFirstFactoryPreset)
{
    OndrelisQuorinXAudioProcessor processor;
    const auto first = ondrelis::factory::composeFactoryPreset (0, 0);

    // Program 7 reports the same name as program 0, so the name does not depend on the index
    // passed.
    EXPECT_EQ (processor.getProgramName (0), "Resonant Origin");
    EXPECT_EQ (processor.getProgramName (7), "Resonant Origin");
    EXPECT_EQ (processor.getSoundSeed(), first.seed);
    expectParametersHold (processor, first);
}

TEST (FactoryBankApply, EveryFactoryPresetReachesTheParameters)
{
    OndrelisQuorinXAudioProcessor processor;
    // Flat indices split as category = index / 20 and position = index % 20; for example, 170
    // becomes category 8, position 10.
    for (int index : { 37, 170, 279 })
    {
        const auto sound = ondrelis::factory::composeFactoryPreset (index / 20, index % 20);
        SCOPED_TRACE (sound.name);
        processor.applyPresetData (sound);
        EXPECT_EQ (processor.getProgramName (0), sound.name);
        expectParametersHold (processor, sound);
    }
}

TEST (FactoryBankApply, TheNextBlockReseedsFromTheAppliedSound)
{
    ProcessorHarness harness (48000.0, 256);
    auto& processor = harness.processor();
    // A block runs before the preset is applied, so the processor under test has already been
    // through processing before the new sound arrives.
    processOneEmptyBlock (harness);

    const auto sound = ondrelis::factory::composeFactoryPreset (8, 10);
    processor.applyPresetData (sound);
    // getSoundSeed reports the applied seed immediately, while getCurrentSound keeps the old one
    // until a block runs.
    EXPECT_EQ (processor.getSoundSeed(), sound.seed);
    EXPECT_NE (processor.getCurrentSound().seed, sound.seed); // not before the block
    processOneEmptyBlock (harness);

    // A reference prepared straight from the sound runs the same block: the
    // generators must agree, whatever the idle sources drew in that block.
    ProcessorHarness referenceHarness (48000.0, 256);
    auto& reference = referenceHarness.processor();
    reference.applyPresetData (sound);
    // The reference applies the sound and is then prepared, so its single block starts from that
    // sound. The processor under test must reach the same generator states by the deferred path.
    reference.prepareToPlay (48000.0, 256);
    processOneEmptyBlock (referenceHarness);

    EXPECT_EQ (processor.getCurrentSound().seed, sound.seed);
    EXPECT_EQ (generatorStates (processor), generatorStates (reference));
    EXPECT_EQ (processor.getCurrentSound().cutoff, sound.cutoff);

    // The same sound once more still reseeds: the generators start over.
    processor.getNextWhiteNoiseSample();
    processor.getNextWhiteNoiseSample();
    EXPECT_NE (generatorStates (processor), generatorStates (reference));
    processor.applyPresetData (sound);
    processOneEmptyBlock (harness);
    EXPECT_EQ (generatorStates (processor), generatorStates (reference));
}

TEST (FactoryBankApply, OutOfRangeFieldsAreLimitedOnTheWayIn)
{
    OndrelisQuorinXAudioProcessor processor;
    // Four user settings are moved off their defaults first, so the end of the test can show that
    // a preset change leaves them untouched.
    processor.setFloatParameter ("output", 0.3f);
    processor.setBoolParameter ("modulationBypass", true);
    processor.setBoolParameter ("cpuSaver", true);
    processor.setFloatParameter ("performanceMode", 3.0f);

    PresetData sound;
    // Leading and trailing spaces are expected to survive in the program name.
    sound.name = "  Odd Sound ";
    sound.category = "User";
    sound.morphMode = 9;
    // Mixes out-of-range and negative targets: the checks below expect 305 to read 132, expect
    // 321, 200 and -1 to read 0, and expect 164 to pass unchanged.
    sound.matrixTargets = { 305, 321, 200, -1, 164, 0, 0, 0, 0, 0, 0, 0 };
    // A cutoff above its range is expected at the range top of 20000, and waveType 12 is expected
    // to read back as 4.
    sound.cutoff = 90000.0f;
    sound.waveType = 12;
    sound.pwmEnabled = true;
    processor.applyPresetData (sound);

    EXPECT_EQ (processor.getProgramName (0), "  Odd Sound ");
    EXPECT_EQ (plainValue (processor, "morphMode"), 6.0f);
    EXPECT_EQ (plainValue (processor, "matrix1Target"), 132.0f);
    EXPECT_EQ (plainValue (processor, "matrix2Target"), 0.0f);
    EXPECT_EQ (plainValue (processor, "matrix3Target"), 0.0f);
    EXPECT_EQ (plainValue (processor, "matrix4Target"), 0.0f);
    EXPECT_EQ (plainValue (processor, "matrix5Target"), 164.0f);
    EXPECT_EQ (plainValue (processor, "cutoff"), 20000.0f);
    EXPECT_EQ (plainValue (processor, "waveType"), 4.0f);
    EXPECT_TRUE (processor.getBoolParameter ("pwmEnabled", false));

    // A negative morphMode is expected at 0, the low end of its 0..6 limit.
    sound.morphMode = -3;
    processor.applyPresetData (sound);
    EXPECT_EQ (plainValue (processor, "morphMode"), 0.0f);

    // The user's own settings survive every sound change.
    EXPECT_FLOAT_EQ (plainValue (processor, "output"), 0.3f);
    EXPECT_TRUE (processor.getBoolParameter ("modulationBypass", false));
    EXPECT_TRUE (processor.getBoolParameter ("cpuSaver", false));
    EXPECT_EQ (plainValue (processor, "performanceMode"), 3.0f);
}

namespace
{
// Records, in order, each parameter whose change gesture begins.
struct GestureRecorder final : juce::AudioProcessorListener
{
    // Registers on construction and unregisters in the destructor; it holds a reference, so it
    // must not outlive the processor it listens to.
    explicit GestureRecorder (OndrelisQuorinXAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        // Parameters without an ID are recorded as an empty string, which keeps exactly one entry
        // per gesture.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        ids.add (withId != nullptr ? withId->getParameterID() : juce::String());
    }

    OndrelisQuorinXAudioProcessor& processor;
    juce::StringArray ids;
};
} // namespace

TEST (FactoryBankApply, WritesEverySoundParameterOnceInItsOrder)
{
    OndrelisQuorinXAudioProcessor processor;
    GestureRecorder recorder (processor);
    processor.applyPresetData (ondrelis::factory::composeFactoryPreset (5, 5));

    const auto& ids = recorder.ids;
    // 237 gestures with 237 distinct IDs means each sound parameter is written exactly once, and
    // the next loop checks that the four user settings are never written.
    ASSERT_EQ (ids.size(), 237);
    EXPECT_EQ (std::set<juce::String> (ids.begin(), ids.end()).size(), 237u);
    for (const char* own : { "output", "modulationBypass", "cpuSaver", "performanceMode" })
        EXPECT_FALSE (ids.contains (own)) << own;

    EXPECT_EQ (ids[0], "aether");
    EXPECT_EQ (ids[9], "morphMode");
    // The matrix block is found relative to lfo2Target. Twelve routes of three IDs occupy offsets
    // 0 to 35, so lfo3Rate follows at offset 36.
    const int matrixStart = ids.indexOf ("lfo2Target") + 1;
    EXPECT_EQ (ids[matrixStart], "matrix1Source");
    EXPECT_EQ (ids[matrixStart + 1], "matrix1Target");
    EXPECT_EQ (ids[matrixStart + 2], "matrix1Amount");
    EXPECT_EQ (ids[matrixStart + 35], "matrix12Amount");
    EXPECT_EQ (ids[matrixStart + 36], "lfo3Rate");
    EXPECT_EQ (ids[236], "softClipEnabled");
}
