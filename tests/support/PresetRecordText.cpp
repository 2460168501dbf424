/*
 * Turns a sound record into an ordered list of (key, text) pairs. The list is used to compare two
 * sounds field by field and to check records against a tab-separated golden file. That file has a
 * header row of record labels and one row per field. expectGoldenRecords writes it from the
 * records when the regeneration variable is exactly 1. Otherwise it reads the file into a
 * label-to-field map and reports each record's differing, missing or surplus fields.
 */
#include "support/PresetRecordText.h"

#include "processor/SoundParameterBindings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace quorin::test
{
namespace
{
using ondrelis::PresetData;

std::string floatText (float value)
{
    char text[32];
    // Nine significant digits read back as the same float, e.g. 0.1f prints as 0.100000001.
    std::snprintf (text, sizeof (text), "%.9g", static_cast<double> (value));
    return text;
}

std::string intText (juce::int64 value) { return std::to_string (value); }
std::string boolText (bool value) { return value ? "1" : "0"; }

std::vector<std::string> splitTabs (const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream stream (line);
    // getline yields no cell after a trailing tab, so one is added: "a<tab>" gives ["a", ""],
    // "a<tab><tab>b" gives ["a", "", "b"], and an empty line gives no cells.
    while (std::getline (stream, cell, '\t'))
        cells.push_back (cell);
    if (! line.empty() && line.back() == '\t')
        cells.emplace_back();
    return cells;
}

std::string goldenPath (const std::string& fileName)
{
    return std::string (QUORIN_TEST_DATA_DIR) + "/" + fileName;
}

bool regenerating()
{
    const char* value = std::getenv ("QUORIN_REGENERATE_GOLDEN");
    // Any value other than exactly "1" leaves the golden file to be read, not written.
    return value != nullptr && std::string (value) == "1";
}

void writeGolden (const std::string& fileName, const std::vector<GoldenRecord>& records)
{
    std::vector<std::vector<std::pair<std::string, std::string>>> columns;
    for (const auto& record : records)
        columns.push_back (presetFieldTexts (record.sound));

    std::ofstream out (goldenPath (fileName));
    out << "field";
    for (const auto& record : records)
        out << '\t' << record.label;
    out << '\n';

    // Rows follow the first record's keys; presetFieldTexts yields the same keys in the same order
    // for every record, and the caller asserts the list is not empty.
    for (size_t row = 0; row < columns.front().size(); ++row)
    {
        out << columns.front()[row].first;
        for (const auto& column : columns)
            out << '\t' << column[row].second;
        out << '\n';
    }
}

// label -> field -> text
using GoldenTable = std::map<std::string, std::map<std::string, std::string>>;

bool readGolden (const std::string& fileName, GoldenTable& table)
{
    std::ifstream in (goldenPath (fileName));
    std::string line;
    // A missing or empty file reports false, which the caller turns into a failure.
    if (! std::getline (in, line))
        return false;

    const auto labels = splitTabs (line);
    while (std::getline (in, line))
    {
        const auto cells = splitTabs (line);
        // Column 0 is the field key and the header's first cell is skipped; a short line fills
        // only the labels it reaches, and an empty line fills none.
        for (size_t column = 1; column < labels.size() && column < cells.size(); ++column)
            table[labels[column]][cells[0]] = cells[column];
    }
    return true;
}
} // namespace

std::vector<std::pair<std::string, std::string>> presetFieldTexts (const PresetData& sound)
{
    std::vector<std::pair<std::string, std::string>> fields;
    fields.emplace_back ("name", sound.name.toStdString());
    fields.emplace_back ("category", sound.category.toStdString());
    fields.emplace_back ("seed", intText (sound.seed));

    // This order sets the golden file's row order and lets samePresetData pair fields by index.
    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        fields.emplace_back (binding.id, floatText (sound.*binding.field));
    for (const auto& binding : ondrelis::switchFieldBindings)
        fields.emplace_back (binding.id, boolText (sound.*binding.field));
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        fields.emplace_back (binding.id, intText (sound.*binding.field));

    fields.emplace_back ("lfo2Enabled", boolText (sound.lfo2Enabled));
    fields.emplace_back ("lfo1Target", intText (sound.lfo1Target));
    fields.emplace_back ("lfo2Target", intText (sound.lfo2Target));
    fields.emplace_back ("infinite", boolText (sound.infinite));
    fields.emplace_back ("breathe", boolText (sound.breathe));

    for (size_t route = 0; route < sound.matrixSources.size(); ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[route];
        fields.emplace_back (ids.source, intText (sound.matrixSources[route]));
        fields.emplace_back (ids.target, intText (sound.matrixTargets[route]));
        fields.emplace_back (ids.amount, floatText (sound.matrixAmounts[route]));
    }
    return fields;
}

::testing::AssertionResult samePresetData (const PresetData& expected, const PresetData& actual)
{
    const auto wanted = presetFieldTexts (expected);
    const auto got = presetFieldTexts (actual);
    std::string differences;

    // Both lists come from presetFieldTexts, so entry i names the same field in each.
    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i].second != got[i].second)
            differences += "\n  " + wanted[i].first + ": expected " + wanted[i].second + ", got " + got[i].second;

    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fields differ:" << differences;
}

void expectGoldenRecords (const std::string& fileName, const std::vector<GoldenRecord>& records)
{
    ASSERT_FALSE (records.empty());

    // Regeneration writes the file and returns without comparing anything.
    if (regenerating())
    {
        writeGolden (fileName, records);
        std::printf ("Regenerated %s\n", goldenPath (fileName).c_str());
        return;
    }

    GoldenTable table;
    ASSERT_TRUE (readGolden (fileName, table))
        << "cannot read " << goldenPath (fileName) << "; run with QUORIN_REGENERATE_GOLDEN=1 to write it";

    for (const auto& record : records)
    {
        const auto found = table.find (record.label);
        // A label not in the file fails this record, and the remaining records are still checked.
        if (found == table.end())
        {
            ADD_FAILURE() << fileName << " has no record \"" << record.label
                          << "\"; run with QUORIN_REGENERATE_GOLDEN=1 to write it";
            continue;
        }

        const auto& expected = found->second;
        std::string differences;
        size_t compared = 0;

        for (const auto& [key, text] : presetFieldTexts (record.sound))
        {
            const auto cell = expected.find (key);
            if (cell == expected.end())
            {
                differences += "\n  " + key + ": not in the golden file, got " + text;
                continue;
            }
            ++compared;
            if (cell->second != text)
                differences += "\n  " + key + ": expected " + cell->second + ", got " + text;
        }

        // Each matched key is counted once, so a golden record of 60 fields of which only 59 were
        // found here means the record lost a field.
        if (compared != expected.size())
            differences += "\n  the golden file holds fields that the record no longer has";

        EXPECT_TRUE (differences.empty()) << fileName << ", record \"" << record.label << "\" differs:" << differences;
    }
}
} // namespace quorin::test
