/*
 * Checks the processor's host-visible parameter list against rows read from parameters.tsv, where
 * row i describes host index i. SetUpTestSuite builds one processor and loads the rows once, and
 * every test in the suite shares both, so a value one test writes stays set for the tests that run
 * after it. Tests reach parameters in host order through parameterAt and compare identifiers,
 * names, kinds, ranges, steps, defaults and item texts. They then probe the rate and step grids
 * through setFloatParameter and getFloatParameter.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"

#include <map>
#include <memory>
#include <set>

// The host parameter list against tests/data/parameters.tsv, an independent
// transcription of the published parameter list (identifiers, names, kinds,
// ranges, steps, defaults and item texts).
namespace
{
// One table row; kind decides which other fields are compared, and items is filled only for the
// plain choice kind.
struct ExpectedParameter
{
    int position = 0;
    juce::String id, name, kind;
    float minimum = 0.0f, maximum = 0.0f, step = 0.0f, defaultValue = 0.0f;
    juce::StringArray items;
};

std::vector<ExpectedParameter> loadExpectedParameters()
{
    const juce::File file (juce::String (QUORIN_TEST_DATA_DIR) + "/parameters.tsv");
    juce::StringArray lines;
    file.readLines (lines);
    lines.removeEmptyStrings();

    std::vector<ExpectedParameter> expected;

    // Starts at 1 to skip the header line; the order of rows in the file is the expected host
    // order.
    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray cells;
        cells.addTokens (lines[i], "\t", "");

        // Pads short rows to nine cells so cells[8] is an empty string for kinds that have no item
        // list.
        while (cells.size() < 9)
            cells.add ({});

        ExpectedParameter row;
        row.position = cells[0].getIntValue();
        row.id = cells[1];
        row.name = cells[2];
        row.kind = cells[3];
        row.minimum = cells[4].getFloatValue();
        row.maximum = cells[5].getFloatValue();
        row.step = cells[6].getFloatValue();
        row.defaultValue = cells[7].getFloatValue();

        // Item texts are split on '|' only for the plain choice kind; matrix kinds are checked
        // against the processor's own tables instead.
        if (row.kind == "choice")
            row.items.addTokens (cells[8], "|", "");

        expected.push_back (row);
    }

    return expected;
}

class ParameterLayout : public ::testing::Test
{
protected:
    // Runs once before the suite's tests, so a single processor is reused and parameter edits
    // carry over between tests in run order.
    static void SetUpTestSuite()
    {
        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        expected = loadExpectedParameters();
    }

    static void TearDownTestSuite() { processor.reset(); }

    // Fetches a host-order index as the ranged base class; a parameter that isn't ranged is
    // reported as a test failure.
    static juce::RangedAudioParameter& parameterAt (int index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[index]);
        EXPECT_NE (parameter, nullptr);
        return *parameter;
    }

    // getDefaultValue is normalised to 0..1, so this maps it back through the range to a plain
    // value; for a choice that value is the item index.
    static float plainDefaultOf (const juce::RangedAudioParameter& parameter)
    {
        return parameter.getNormalisableRange().convertFrom0to1 (parameter.getDefaultValue());
    }

    static inline std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
    static inline std::vector<ExpectedParameter> expected;
};

// The three classes are separate siblings, and 185 + 13 + 43 = 241, so each parameter must be
// exactly one of float, bool or choice.
TEST_F (ParameterLayout, HostSeesExactly241ParametersByKind)
{
    ASSERT_EQ (expected.size(), 241u);
    ASSERT_EQ (processor->getParameters().size(), 241);

    int continuous = 0, switches = 0, choices = 0;

    for (auto* parameter : processor->getParameters())
    {
        continuous += dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr ? 1 : 0;
        switches += dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr ? 1 : 0;
        choices += dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr ? 1 : 0;
    }

    EXPECT_EQ (continuous, 185);
    EXPECT_EQ (switches, 13);
    EXPECT_EQ (choices, 43);
}

TEST_F (ParameterLayout, EveryParameterMatchesThePublishedList)
{
    ASSERT_EQ (processor->getParameters().size(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = expected[i];
        auto& parameter = parameterAt (static_cast<int> (i));
        SCOPED_TRACE ("position " + juce::String (row.position).toStdString() + " " + row.id.toStdString());

        // Guards against a misnumbered or reordered table: the row at index i must claim position
        // i + 1.
        ASSERT_EQ (row.position, static_cast<int> (i) + 1);
        EXPECT_EQ (parameter.getParameterID(), row.id);
        EXPECT_EQ (parameter.getName (1024), row.name);
        EXPECT_EQ (parameter.getVersionHint(), 0);
        EXPECT_TRUE (parameter.getLabel().isEmpty());
        EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_FALSE (parameter.isMetaParameter());
        EXPECT_FALSE (parameter.isOrientationInverted());

        const auto& range = parameter.getNormalisableRange();

        // The rate kind is held to the same exact float checks as float, a skew of 1 included.
        if (row.kind == "float" || row.kind == "rate")
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (&parameter), nullptr);
            EXPECT_EQ (range.start, row.minimum);
            EXPECT_EQ (range.end, row.maximum);
            EXPECT_EQ (range.interval, row.step);
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);

            // The framework reports a float's default on its step grid.
            const float tolerance = 1.0e-6f * (row.maximum - row.minimum);
            // The tolerance scales with the span, so a 0..20 range allows 2e-5.
            EXPECT_NEAR (plainDefaultOf (parameter), range.snapToLegalValue (row.defaultValue), tolerance);
        }
        else if (row.kind == "switch")
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (&parameter), nullptr);
            EXPECT_EQ (parameter.getNumSteps(), 2);
            // A switch's normalised default is 0 or 1, so the table value compares directly.
            EXPECT_EQ (parameter.getDefaultValue(), row.defaultValue);
        }
        else
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter);
            ASSERT_NE (choice, nullptr);
            // For every choice-based kind the plain default is an item index, compared exactly.
            EXPECT_EQ (plainDefaultOf (parameter), row.defaultValue);

            if (row.kind == "choice")
            {
                EXPECT_EQ (choice->choices, row.items);
                EXPECT_EQ (parameter.getNumSteps(), row.items.size());
            }
            else
            {
                // These rows carry no item text in the table, only a fixed count: 28 for
                // matrixSource and 165 for any other non-choice kind.
                const int numItems = row.kind == "matrixSource" ? 28 : 165;
                EXPECT_EQ (choice->choices.size(), numItems);
                EXPECT_EQ (parameter.getNumSteps(), numItems);
            }
        }
    }
}

// Ties the matrix selectors to the processor's name tables, which must in turn equal the arrays
// built by the ondrelis helpers.
TEST_F (ParameterLayout, MatrixChoicesListTheMatrixTables)
{
    const auto sources = OndrelisQuorinXAudioProcessor::getMatrixSourceNames();
    const auto targets = OndrelisQuorinXAudioProcessor::getMatrixTargetNames();
    EXPECT_EQ (sources, ondrelis::makeStringArrayFromMatrixSources());
    EXPECT_EQ (targets, ondrelis::makeStringArrayFromMatrixTargets());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameterAt (static_cast<int> (i)));

        // Every matrix source row must list the same items, and so must every matrix target row.
        if (expected[i].kind == "matrixSource")
        {
            EXPECT_EQ (choice->choices, sources) << expected[i].id;
        }
        else if (expected[i].kind == "matrixTarget")
        {
            EXPECT_EQ (choice->choices, targets) << expected[i].id;
        }
    }
}

// Display names may repeat: each of these two belongs to two parameters, listed in host order,
// while all 241 identifiers must still differ.
TEST_F (ParameterLayout, SharedDisplayNamesStayDistinctByIdentifier)
{
    std::map<juce::String, std::vector<juce::String>> idsByName;

    for (auto* parameter : processor->getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            idsByName[withId->getName (1024)].push_back (withId->getParameterID());

    EXPECT_EQ (idsByName["Body Resonance"], (std::vector<juce::String> { "resonance", "quorinBodyResonance" }));
    EXPECT_EQ (idsByName["Filter Env Amount"], (std::vector<juce::String> { "filterEnvAmount", "env2Amount" }));

    std::set<juce::String> ids;
    for (auto* parameter : processor->getParameters())
        ids.insert (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->getParameterID());
    // A set collapses duplicates, so a repeated identifier would drop the count below 241.
    EXPECT_EQ (ids.size(), 241u);
}

// This test leaves lfo1Rate on the shared processor at its 0.001 start.
TEST_F (ParameterLayout, LfoRateSpreadsQuadraticallyAndSnapsToATenThousandth)
{
    for (const char* id : { "lfo1Rate", "lfo2Rate", "lfo3Rate" })
    {
        SCOPED_TRACE (id);
        const auto& range = processor->parameterState.getParameter (id)->getNormalisableRange();

        EXPECT_EQ (range.convertFrom0to1 (0.0f), 0.001f);
        EXPECT_EQ (range.convertFrom0to1 (1.0f), 20.0f);
        // The curve is quadratic: 0.5 maps to 0.001 + 19.999 × 0.25 = 5.00075, not to the linear
        // midpoint.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (0.5f), 5.00075f);
        // Normalised input outside 0..1 clamps to the range ends.
        EXPECT_EQ (range.convertFrom0to1 (-0.5f), 0.001f);
        EXPECT_EQ (range.convertFrom0to1 (1.5f), 20.0f);

        EXPECT_EQ (range.convertTo0to1 (0.001f), 0.0f);
        EXPECT_EQ (range.convertTo0to1 (20.0f), 1.0f);
        // Inverse of the square: sqrt((0.08 − 0.001) / 19.999) ≈ 0.0629.
        EXPECT_NEAR (range.convertTo0to1 (0.08f), 0.0629f, 1.0e-4f);
        EXPECT_EQ (range.convertTo0to1 (45.0f), 1.0f);

        // Snapping uses a 0.0001 grid (0.123456 → 0.1235) and clamps to the 0.001 start below and
        // to 20 above.
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.123456f), 0.1235f);
        EXPECT_EQ (range.snapToLegalValue (25.0f), 20.0f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.0f), 0.001f);
    }

    // Values written through setFloatParameter come back snapped and clamped.
    processor->setFloatParameter ("lfo1Rate", 0.123456f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("lfo1Rate", -1.0f), 0.1235f);

    processor->setFloatParameter ("lfo1Rate", 31.0f);
    EXPECT_EQ (processor->getFloatParameter ("lfo1Rate", -1.0f), 20.0f);

    // Index 50 is taken to be lfo1Rate here; a normalised 0 from the host side lands on the 0.001
    // start.
    processor->getParameters()[50]->setValueNotifyingHost (0.0f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("lfo1Rate", -1.0f), 0.001f);
}

TEST_F (ParameterLayout, WholeAndFineSteps)
{
    // Each read-back shows the parameter's step: 1 for unisonVoices, 0.0001 for the noise mixes
    // (0.00006 rounds up to 0.0001) and 0.001 for oscMix.
    processor->setFloatParameter ("unisonVoices", 7.4f);
    EXPECT_EQ (processor->getFloatParameter ("unisonVoices", -1.0f), 7.0f);

    processor->setFloatParameter ("whiteNoiseMix", 0.01234f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("whiteNoiseMix", -1.0f), 0.0123f);

    processor->setFloatParameter ("pinkNoiseMix", 0.00006f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("pinkNoiseMix", -1.0f), 0.0001f);

    processor->setFloatParameter ("oscMix", 0.01234f);
    EXPECT_FLOAT_EQ (processor->getFloatParameter ("oscMix", -1.0f), 0.012f);
}
} // namespace
