/*
 * Tests how a preset record (PresetData) turns into the value tree that preset files and host
 * states carry, and how such a tree is read back into a record. Most checks go through real XML
 * text: throughXmlText writes a tree with exact numbers and parses it again with the untrusted-XML
 * reader. readProperties builds a preset-typed tree from bare properties, so the reader's rules
 * can be tried on trees the writer would never produce. The cases cover property order and types,
 * the limits on morph mode and the matrix, the retired fields, the seed as text, non-finite and
 * extreme numbers, strict UTF-8 texts, and switch words.
 */
#include <gtest/gtest.h>

#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/UntrustedXml.h"
#include "support/RecordDescription.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using ondrelis::PresetData;
using ondrelis::presetDataToValueTree;
using ondrelis::valueTreeToPresetData;
using quorin::test::describeRecord;

// Through the XML text, as a preset file or a host state carries the tree.
juce::ValueTree throughXmlText (const juce::ValueTree& tree)
{
    // The exact-number writer matters here: EveryStoredDoubleReadsBackToItself below depends on
    // each double reading back bit for bit.
    const auto text = ondrelis::createXmlWithExactNumbers (tree)->toString();
    const auto xml = ondrelis::parseUntrustedXml (text);
    // A refused document gives an invalid ValueTree instead of a null pointer, so the result can
    // be passed straight to the record reader.
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

// Only the properties listed are set, and they go through XML text like the rest, so every value
// reaches the reader as it would from a file; a property that is left out counts as missing.
PresetData readProperties (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    juce::ValueTree tree (ondrelis::presetTreeType);

    for (const auto& [key, value] : properties)
        tree.setProperty (key, value, nullptr);

    return valueTreeToPresetData (throughXmlText (tree));
}

TEST (PresetValueTree, WritesEveryFieldOnceInTheStoredOrder)
{
    // A default-constructed record, so the test checks the layout of the tree and not its values.
    const auto tree = presetDataToValueTree (PresetData {});

    EXPECT_TRUE (tree.hasType ("ONDRELIS_QUORIN_PRESET"));
    // Every field is stored as a property of the one element; nothing is nested.
    EXPECT_EQ (tree.getNumChildren(), 0);
    // Landmark positions are counted from 1, hence the `position - 1` used with getPropertyName
    // below.
    ASSERT_EQ (tree.getNumProperties(), 242);

    // Spot checks along the 242 names instead of a full list. The twelve matrix routes take three
    // properties each, in source, target, amount order: 12 × 3 = 36, so positions 104 to 139.
    const std::pair<int, const char*> landmarks[] {
        { 1, "name" },              { 2, "category" },       { 12, "morphMode" },     { 13, "infinite" },
        { 20, "chorusAmount" },     { 21, "ensembleAmount" }, { 22, "ensembleRate" },  { 40, "glowMix" },
        { 41, "seed" },             { 45, "osc2Coarse" },     { 95, "lfo1Target" },    { 103, "lfo2Target" },
        { 104, "matrix1Source" },   { 105, "matrix1Target" }, { 106, "matrix1Amount" }, { 139, "matrix12Amount" },
        { 140, "auraCharacter" },   { 212, "quorinStringOvertone" }, { 213, "lfo1Shape" }, { 242, "filter3Mode" },
    };

    for (const auto& [position, key] : landmarks)
        EXPECT_EQ (tree.getPropertyName (position - 1).toString(), key) << "property " << position;

    // Floats travel as doubles, whole numbers as ints, switches as booleans
    // and the seed as text.
    EXPECT_TRUE (tree["cutoff"].isDouble());
    // Matrix amounts are floats and stored as doubles, while matrix targets are whole numbers
    // stored as ints.
    EXPECT_TRUE (tree["matrix1Amount"].isDouble());
    EXPECT_TRUE (tree["unisonVoices"].isInt());
    EXPECT_TRUE (tree["matrix1Target"].isInt());
    EXPECT_TRUE (tree["chorus"].isBool());
    EXPECT_TRUE (tree["seed"].isString());
}

TEST (PresetValueTree, ARecordInRangeComesBackUnchangedThroughXmlText)
{
    // Varied records fill every field, so a field dropped or mixed up on either side shows up in
    // the description.
    for (int seed = 1; seed <= 4; ++seed)
    {
        auto record = quorin::test::makeVariedRecord (seed);
        // The two LFO targets are retired and always read back as 0 (see
        // TheRetiredFieldsAreWrittenButNeverRead), so they are zeroed here for the round trip to
        // compare equal.
        record.lfo1Target = 0;
        record.lfo2Target = 0;

        const auto readBack = valueTreeToPresetData (throughXmlText (presetDataToValueTree (record)));
        EXPECT_EQ (describeRecord (readBack), describeRecord (record)) << "record " << seed;
    }
}

TEST (PresetValueTree, ATreeWithoutPropertiesReadsAsTheDefaultsInTheUserCategory)
{
    // Every field keeps its default except the category, which an absent property turns into
    // "User".
    PresetData expected;
    expected.category = "User";

    // The tree goes straight to the reader without any XML text, so this is the reader's own
    // fallback for missing properties.
    EXPECT_EQ (describeRecord (valueTreeToPresetData (juce::ValueTree (ondrelis::presetTreeType))),
               describeRecord (expected));
}

TEST (PresetValueTree, MorphModeAndTheMatrixAreLimitedAndOlderTargetsConverted)
{
    PresetData record;
    record.morphMode = 9;
    // Only the first two sources fall outside the range the reader accepts; the others stay in
    // bounds.
    record.matrixSources = { 40, -3, 5, 27, 0, 0, 0, 0, 0, 0, 0, 0 };
    record.matrixTargets = { 164, 305, 321, 200, 342, -1, 300, 341, 0, 0, 0, 0 };
    record.matrixAmounts = { 1.7f, -5.0f, 0.25f, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

    const auto tree = presetDataToValueTree (record);
    // A morph mode of 9 is written as 6, so the limit applies on writing as well as on reading.
    EXPECT_EQ (static_cast<int> (tree["morphMode"]), 6);
    EXPECT_EQ (static_cast<int> (tree["matrix1Source"]), 40) << "sources are written unchanged";
    EXPECT_EQ (static_cast<double> (tree["matrix1Amount"]), static_cast<double> (1.7f)) << "amounts are written unchanged";

    // Targets are converted on writing too: 164 is kept, 305 becomes 132, and 321, 200, 342 and -1
    // all become 0.
    const int writtenTargets[] { 164, 132, 0, 0, 0, 0 };
    for (int route = 0; route < 6; ++route)
        EXPECT_EQ (static_cast<int> (tree[juce::Identifier (ondrelis::matrixRouteParameterIds[(size_t) route].target)]),
                   writtenTargets[route]) << "route " << route + 1;

    // The reader applies the same rules to trees it did not write.
    const auto read = readProperties ({ { "morphMode", 9 }, { "matrix1Source", 40 }, { "matrix2Source", -3 },
                                        { "matrix1Target", 164 }, { "matrix2Target", 305 }, { "matrix3Target", 321 },
                                        { "matrix4Target", 200 }, { "matrix5Target", 342 }, { "matrix6Target", -1 },
                                        { "matrix1Amount", 1.7 }, { "matrix2Amount", -5 } });
    EXPECT_EQ (read.morphMode, 6);
    // A negative morph mode reads as 0, the bottom of the range.
    EXPECT_EQ (readProperties ({ { "morphMode", -2 } }).morphMode, 0);
    // Source 40 reads as 27 and source -3 as 0, so out-of-range sources are limited only when
    // read.
    EXPECT_EQ (read.matrixSources[0], 27);
    EXPECT_EQ (read.matrixSources[1], 0);

    const int readTargets[] { 164, 132, 0, 0, 0, 0 };
    for (int route = 0; route < 6; ++route)
        EXPECT_EQ (read.matrixTargets[(size_t) route], readTargets[route]) << "route " << route + 1;

    // Amounts are limited to the range -1 to 1 on reading: 1.7 becomes 1 and -5 becomes -1,
    // although the writer keeps 1.7 as it is.
    EXPECT_EQ (read.matrixAmounts[0], 1.0f);
    EXPECT_EQ (read.matrixAmounts[1], -1.0f);
}

TEST (PresetValueTree, TheRetiredFieldsAreWrittenButNeverRead)
{
    PresetData record;
    record.lfo1Target = 5;
    record.infinite = true;
    record.breathe = true;

    // lfo1Target is written with the record's value, but infinite and breathe are written as false
    // even when the record sets them.
    const auto tree = presetDataToValueTree (record);
    EXPECT_EQ (static_cast<int> (tree["lfo1Target"]), 5);
    EXPECT_FALSE (static_cast<bool> (tree["infinite"]));
    EXPECT_FALSE (static_cast<bool> (tree["breathe"]));
    EXPECT_EQ (valueTreeToPresetData (tree).lfo1Target, 0);

    // Even values that would read as true or as valid targets are ignored for these four fields.
    const auto read = readProperties ({ { "infinite", "1" }, { "breathe", "1" }, { "lfo1Target", 7 }, { "lfo2Target", 3 } });
    EXPECT_FALSE (read.infinite);
    EXPECT_FALSE (read.breathe);
    EXPECT_EQ (read.lfo1Target, 0);
    EXPECT_EQ (read.lfo2Target, 0);
}

TEST (PresetValueTree, TheSeedTravelsAsTextWithoutLosingADigit)
{
    // 2^53 + 1 = 9007199254740993 is the first integer a double cannot hold exactly, so a seed
    // stored as a number would lose its last digit; as text it keeps them all.
    constexpr auto beyondDoublePrecision = (juce::int64 (1) << 53) + 1;

    for (const auto seed : { beyondDoublePrecision, -beyondDoublePrecision, std::numeric_limits<juce::int64>::max(),
                             std::numeric_limits<juce::int64>::min(), juce::int64 (0x4F5150000LL) })
    {
        PresetData record;
        record.seed = seed;
        EXPECT_EQ (valueTreeToPresetData (throughXmlText (presetDataToValueTree (record))).seed, seed);
    }

    // Text with no leading digits reads as 0, while a missing seed keeps the record's default of
    // 1.
    EXPECT_EQ (readProperties ({ { "seed", "abc" } }).seed, 0);
    EXPECT_EQ (readProperties ({}).seed, 1) << "a missing seed is the default";
}

TEST (PresetValueTree, SeedTextIsReadByItsSignAndLeadingDigits)
{
    // seedFromText skips leading blanks, reads an optional sign and then digits up to the first
    // other character. "12abc" stops at 'a' and gives 12; "-" and "nan" have no digits and give 0.
    const std::pair<const char*, juce::int64> cases[] {
        { "1", 1 },
        { "-17", -17 },
        { "+17", 17 },
        { "  42", 42 },
        { "12abc", 12 },
        { "", 0 },
        { "-", 0 },
        { "nan", 0 },
        { "9007199254740993", 9007199254740993LL },
        { "9223372036854775807", std::numeric_limits<juce::int64>::max() },
        { "-9223372036854775808", std::numeric_limits<juce::int64>::min() },
        // Beyond the 64-bit range the value saturates instead of wrapping.
        { "9223372036854775808", std::numeric_limits<juce::int64>::max() },
        { "-99999999999999999999999", std::numeric_limits<juce::int64>::min() },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ondrelis::seedFromText (text), expected) << '"' << text << '"';
}

TEST (PresetValueTree, AFloatSurvivesTheDoubleTextForm)
{
    PresetData record;
    // Each float is widened to a double, written as text, read back and narrowed again, and it
    // must compare equal to the original.
    record.aether = 0.35f;
    record.cutoff = 12345.678f;
    record.attack = 0.001f;
    record.matrixAmounts[0] = -0.3333333f;

    const auto read = valueTreeToPresetData (throughXmlText (presetDataToValueTree (record)));
    EXPECT_EQ (read.aether, 0.35f);
    EXPECT_EQ (read.cutoff, 12345.678f);
    EXPECT_EQ (read.attack, 0.001f);
    EXPECT_EQ (read.matrixAmounts[0], -0.3333333f);
}

TEST (PresetValueTree, EveryStoredDoubleReadsBackToItself)
{
    // Widened floats across many magnitudes; the framework's own 16-digit form
    // loses the last bits of about a third of them.
    juce::Random random (7);
    // 2000 properties named v0 to v1999 on a single tree.
    juce::ValueTree tree (ondrelis::presetTreeType);
    std::vector<double> written;

    for (int i = 0; i < 2000; ++i)
    {
        // nextFloat() - 0.5 lies in [-0.5, 0.5), and ldexp scales it by 2^e with e from -30 up to
        // 39 (the range's upper end is excluded), so values run from about 1e-10 up to about
        // 2.7e11.
        const auto value = static_cast<double> (std::ldexp (random.nextFloat() - 0.5f, random.nextInt ({ -30, 40 })));
        written.push_back (value);
        tree.setProperty (juce::Identifier ("v" + juce::String (i)), value, nullptr);
    }

    const auto readBack = throughXmlText (tree);

    // The value read back is parsed from its text and must equal the written double exactly, not
    // just approximately.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ (readBack["v" + juce::String (i)].toString().getDoubleValue(), written[(size_t) i]) << i;
}

// A number that is NaN, infinite or beyond float range never reaches the
// record: the field keeps its default, as if the property were missing.
TEST (PresetValueTree, NumbersThatAreNotFiniteCountAsMissing)
{
    // The reference for "keeps its default".
    const PresetData defaults;

    // 1e39 is finite as a double but larger than the biggest float (about 3.4e38), so it counts as
    // missing just like NaN and infinity.
    for (const char* text : { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e999", "-1e999", "1e39" })
    {
        const auto read = readProperties ({ { "cutoff", text }, { "aether", text }, { "matrix3Amount", text } });
        EXPECT_EQ (read.cutoff, defaults.cutoff) << text;
        EXPECT_EQ (read.aether, defaults.aether) << text;
        // The default for a matrix amount is 1.
        EXPECT_EQ (read.matrixAmounts[2], 1.0f) << text;
    }

    // Exponents too long for the framework's int accumulator still read as
    // the infinity or zero they denote, and never wrap round to a finite value.
    for (const char* text : { "1e99999999999", "-1e000000000000099999999999", "1E+4294967296" })
        EXPECT_EQ (readProperties ({ { "cutoff", text } }).cutoff, defaults.cutoff) << text;

    // Exponents this negative denote values that underflow to zero, and cutoff reads them as 0.
    for (const char* text : { "1e-99999999999", "5.5e-4294967296", "-1e-2147483648" })
        EXPECT_EQ (readProperties ({ { "cutoff", text } }).cutoff, 0.0f) << text;

    // Leading zeros in the exponent still give 1e1 = 10, and the trailing 'x' is ignored, as
    // seedFromText does with text after the digits.
    EXPECT_EQ (readProperties ({ { "cutoff", "1e00000000000000001x" } }).cutoff, 10.0f);

    // Finite extremes are kept as read (only the matrix is limited here).
    const auto huge = readProperties ({ { "cutoff", "1e30" }, { "release", "-5" }, { "matrix1Amount", "1e30" },
                                        { "waveType", "99999999999" }, { "osc1Coarse", "-2147483649" } });
    // 1e30 fits in a float and is kept, and -5 is kept for release. Only the matrix amount is
    // limited, to 1.
    EXPECT_EQ (huge.cutoff, 1e30f);
    EXPECT_EQ (huge.release, -5.0f);
    EXPECT_EQ (huge.matrixAmounts[0], 1.0f);
    // Whole numbers saturate: 99999999999 becomes INT_MAX, and -2147483649, one below INT_MIN,
    // becomes INT_MIN.
    EXPECT_EQ (huge.waveType, std::numeric_limits<int>::max());
    EXPECT_EQ (huge.osc1Coarse, std::numeric_limits<int>::min());

    // Text that is no number reads as 0 for numbers and false for switches.
    const auto words = readProperties ({ { "cutoff", "abc" }, { "waveType", "abc" }, { "chorus", "abc" } });
    EXPECT_EQ (words.cutoff, 0.0f);
    EXPECT_EQ (words.waveType, 0);
    EXPECT_FALSE (words.chorus);
}

TEST (PresetValueTree, TextsReadAsStrictUtf8AndSurviveWritingAgain)
{
    // "\xc1\x9b" is an overlong form of '[': a document holding one is refused.
    // (Copied in as bytes: the framework's copy from a character pointer
    // miscounts overlong forms.)
    const std::string overlong = "<ONDRELIS_QUORIN_PRESET name=\"\xc1\x9bge\"/>";
    // The explicit length makes the framework copy exactly these bytes.
    EXPECT_EQ (ondrelis::parseUntrustedXml (juce::String::fromUTF8 (overlong.data(), static_cast<int> (overlong.size()))), nullptr);

    // "\xc3\xa9" is a plain e acute.
    const juce::String document (juce::CharPointer_UTF8 ("<ONDRELIS_QUORIN_PRESET name=\"[ge \xc3\xa9\" category=\"&lt;&amp;&#10;\"/>"));
    const auto xml = ondrelis::parseUntrustedXml (document);
    ASSERT_NE (xml, nullptr);

    const auto read = valueTreeToPresetData (juce::ValueTree::fromXml (*xml));
    // Compared byte for byte: the framework's own text comparison decodes first.
    EXPECT_EQ (read.name.toStdString(), "[ge \xc3\xa9");
    EXPECT_EQ (read.category, "<&\n");

    // Writing the record again must escape '<', '&' and the line break, so that the text parses
    // back to the same bytes.
    const auto again = valueTreeToPresetData (throughXmlText (presetDataToValueTree (read)));
    EXPECT_EQ (again.name.toStdString(), read.name.toStdString());
    EXPECT_EQ (again.category, read.category);
}

TEST (PresetValueTree, SwitchesReadNumbersAndWords)
{
    // Any nonzero number reads as true ("2"), and the words are matched without regard to case
    // ("TRUE").
    const std::pair<const char*, bool> cases[] { { "1", true }, { "0", false }, { "true", true }, { "TRUE", true },
                                                 { "yes", true }, { "no", false }, { "2", true }, { "false", false } };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (readProperties ({ { "delayEnabled", text } }).delayEnabled, expected) << text;
}
} // namespace
