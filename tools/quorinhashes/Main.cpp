// quorinhashes: renders every factory preset with a chord in each performance
// mode and compares the hash of each render with the recorded tables
// (tests/data/preset-hashes.tsv, which the suite also checks, and
// tests/data/preset-hashes-other-modes.tsv, the lighter paths).
//
//   quorinhashes [--record] [--jobs N] [--presets FIRST-LAST] [--data DIR] [--checked-only]
//
// --checked-only leaves out the other modes' table.
// Without --record it prints every differing hash and exits with 1 when any
// differs; with --record it rewrites the tables from the code as it is.

#include "tools/quorinhashes/PresetHashes.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace quorin::hashes;

namespace
{
// The defaults render both tables over every preset, two renders at a time, against the data
// folder given by QUORIN_HASH_DATA_DIR.
struct Options
{
    bool record = false;
    bool checkedOnly = false;
    int jobs = 2;
    // A last of -1 means through the final preset; main clamps it to the bank size.
    int first = 0, last = -1;
    juce::File dataFolder { QUORIN_HASH_DATA_DIR };
};

// Returns false for an unknown argument or for an option that needs a value but comes last, so
// main prints the usage line and exits with 2.
bool parseOptions (int argc, char** argv, Options& options)
{
    for (int a = 1; a < argc; ++a)
    {
        const juce::String arg (argv[a]);
        const bool hasValue = a + 1 < argc;
        if (arg == "--record")
            options.record = true;
        else if (arg == "--checked-only")
            options.checkedOnly = true;
        else if (arg == "--jobs" && hasValue)
            options.jobs = juce::jmax (1, juce::String (argv[++a]).getIntValue());
        else if (arg == "--presets" && hasValue)
        {
            const juce::String range (argv[++a]);
            // "5-9" gives 5 to 9, "7" gives 7 to 7, and "-3" gives 0 to 3, because the empty text
            // before the dash reads as 0.
            options.first = range.upToFirstOccurrenceOf ("-", false, false).getIntValue();
            options.last = range.contains ("-") ? range.fromFirstOccurrenceOf ("-", false, false).getIntValue() : options.first;
        }
        else if (arg == "--data" && hasValue)
            options.dataFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++a]);
        else
            return false;
    }
    return true;
}

// Renders the given presets through the given performances, `jobs` at a time.
HashTable renderTable (const std::vector<Performance>& performances, const std::vector<int>& presets, int jobs)
{
    HashTable table;
    for (const auto& p : performances)
        table.columns.push_back (p.name);
    table.presets = presets;
    // Every cell is allocated before any thread starts, so each thread writes only its own cell
    // and nothing is resized.
    table.rows.assign (presets.size(), std::vector<std::uint64_t> (performances.size(), 0));

    // Jobs are column-major: with 3 presets and 2 performances the order is (0,0), (1,0), (2,0),
    // (0,1), (1,1), (2,1).
    struct Job { size_t row, column; };
    std::vector<Job> work;
    // Column by column, so the renders of one batch take about as long.
    for (size_t column = 0; column < performances.size(); ++column)
        for (size_t row = 0; row < presets.size(); ++row)
            work.push_back ({ row, column });

    // With 10 jobs and --jobs 4, the batches are [0,4), [4,8) and [8,10).
    for (size_t begin = 0; begin < work.size(); begin += static_cast<size_t> (jobs))
    {
        const size_t end = std::min (work.size(), begin + static_cast<size_t> (jobs));
        // The instances are built here on the main thread, and only play() runs on the worker
        // threads, one thread per instance, as the header requires.
        std::vector<PreparedPerformance> prepared;
        for (size_t j = begin; j < end; ++j)
            prepared.emplace_back (presets[work[j].row], performances[work[j].column]);

        std::vector<std::thread> threads;
        for (size_t j = begin; j < end; ++j)
            threads.emplace_back ([&, j] { table.rows[work[j].row][work[j].column] = prepared[j - begin].play(); });
        for (auto& t : threads)
            t.join();

        // The carriage return rewrites one progress line in place.
        std::fprintf (stderr, "\r%zu of %zu renders", end, work.size());
    }
    std::fprintf (stderr, "\n");
    return table;
}

// Rows are matched by preset index and cells by column name, not by position; a column missing
// from the recorded table is skipped, and a missing row counts as differing.
int compareTables (const HashTable& recorded, const HashTable& rendered, const char* fileName)
{
    int differing = 0, compared = 0;
    for (size_t row = 0; row < rendered.presets.size(); ++row)
    {
        const auto found = std::find (recorded.presets.begin(), recorded.presets.end(), rendered.presets[row]);
        if (found == recorded.presets.end())
        {
            std::printf ("%s: preset %d has no recorded row\n", fileName, rendered.presets[row]);
            ++differing;
            continue;
        }
        const auto& want = recorded.rows[static_cast<size_t> (found - recorded.presets.begin())];
        for (size_t column = 0; column < rendered.columns.size(); ++column)
        {
            const auto c = std::find (recorded.columns.begin(), recorded.columns.end(), rendered.columns[column]);
            if (c == recorded.columns.end())
                continue;
            ++compared;
            const auto expected = want[static_cast<size_t> (c - recorded.columns.begin())];
            if (expected != rendered.rows[row][column])
            {
                ++differing;
                std::printf ("%s: preset %d (%s) %s: recorded %s, rendered %s\n", fileName, rendered.presets[row],
                             factoryPresetLabel (rendered.presets[row]).c_str(), rendered.columns[column].c_str(),
                             formatHash (expected).c_str(), formatHash (rendered.rows[row][column]).c_str());
            }
        }
    }
    std::printf ("%s: %d of %d hashes equal\n", fileName, compared - differing, compared);
    return differing;
}
} // namespace

// Exits with 2 on bad usage or a table that cannot be read or written, 1 if any hash differs, and
// 0 otherwise.
int main (int argc, char** argv)
{
    Options options;
    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: quorinhashes [--record] [--jobs N] [--presets FIRST-LAST] [--data DIR] [--checked-only]\n");
        return 2;
    }

    // The processor reads the user's preset folder: point it at an empty one.
    const auto home = juce::File::createTempFile ("quorinhashes-home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");

    int differing = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;

        const int count = factoryPresetCount();
        // With 120 presets, "--presets 100-500" renders 100 to 119; if first is past last, the
        // list is empty.
        const int last = options.last < 0 ? count - 1 : juce::jmin (options.last, count - 1);
        std::vector<int> presets;
        for (int p = options.first; p <= last; ++p)
            presets.push_back (p);

        const std::pair<const std::vector<Performance>*, const char*> tables[] = {
            { &checkedPerformances(), "preset-hashes.tsv" },
            { &otherPerformances(), "preset-hashes-other-modes.tsv" },
        };
        for (const auto& [performances, fileName] : tables)
        {
            // The pointers can be compared because each accessor returns the same static vector on
            // every call.
            if (options.checkedOnly && performances != &checkedPerformances())
                continue;
            const auto rendered = renderTable (*performances, presets, options.jobs);
            const auto file = options.dataFolder.getChildFile (fileName);
            // Recording overwrites the file and skips the comparison for that table.
            if (options.record)
            {
                if (! file.replaceWithText (formatHashTable (rendered)))
                {
                    std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
                    return 2;
                }
                std::printf ("recorded %s\n", file.getFullPathName().toRawUTF8());
                continue;
            }
            HashTable recorded;
            std::string error;
            // A missing file loads as an empty string, which fails with "empty table" and exits
            // with 2.
            if (! parseHashTable (file.loadFileAsString().toStdString(), recorded, error))
            {
                std::fprintf (stderr, "%s: %s\n", file.getFullPathName().toRawUTF8(), error.c_str());
                return 2;
            }
            differing += compareTables (recorded, rendered, fileName);
        }
    }
    home.deleteRecursively();
    return differing == 0 ? 0 : 1;
}
