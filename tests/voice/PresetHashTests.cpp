// A dozen factory presets, one from each of twelve categories, play the short
// chord of the preset hash table in Full and in Optimal with four keys; every
// render must hash to what the table recorded. The quorinhashes tool checks
// every preset through the long performances as well. With the batch maths
// kept to each narrower path than the processor's widest (down to one value
// at a time, as on a processor without AVX2), a few of them give the same
// samples.

#include "engine/LibmBatch.h"
#include "tools/quorinhashes/PresetHashes.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>

using namespace quorin::hashes;

namespace
{
void expectRecordedHashes (std::initializer_list<int> presets)
{
    HashTable recorded;
    std::string error;
    const auto file = juce::File (QUORIN_TEST_DATA_DIR).getChildFile ("preset-hashes.tsv");
    ASSERT_TRUE (parseHashTable (file.loadFileAsString().toStdString(), recorded, error)) << error;

    for (const auto& performance : checkedPerformances())
    {
        if (! juce::String (performance.name).endsWith ("-short"))
            continue;
        const auto column = std::find (recorded.columns.begin(), recorded.columns.end(), performance.name);
        ASSERT_NE (column, recorded.columns.end()) << performance.name;

        for (const int preset : presets)
        {
            const auto row = std::find (recorded.presets.begin(), recorded.presets.end(), preset);
            ASSERT_NE (row, recorded.presets.end()) << preset;
            const auto want = recorded.rows[static_cast<size_t> (row - recorded.presets.begin())]
                                           [static_cast<size_t> (column - recorded.columns.begin())];
            EXPECT_EQ (formatHash (hashPresetPerformance (preset, performance)), formatHash (want))
                << "preset " << preset << " (" << factoryPresetLabel (preset) << "), " << performance.name;
        }
    }
}
} // namespace

TEST (PresetHashes, ADozenPresetsRenderTheRecordedSamples)
{
    expectRecordedHashes ({ 0, 23, 46, 69, 92, 115, 138, 161, 184, 207, 230, 253 });
}

// The narrower maths paths (AVX2 alone, and one value at a time, as on a
// processor without AVX2) give the same samples.
TEST (PresetHashes, TheNarrowerMathsPathsRenderTheRecordedSamples)
{
    using namespace ondrelis::engine::libm;
    for (const auto path : availableBatchPaths())
    {
        if (path == widestBatchPath())
            continue;
        SCOPED_TRACE (batchPathName (path));
        limitBatchPath (path);
        expectRecordedHashes ({ 0, 115, 230 });
    }
    limitBatchPath (BatchPath::wideLanes);
}
