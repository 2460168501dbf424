#pragma once

// A fingerprint of what every factory preset renders: each preset plays a
// fixed chord in a performance mode and the output samples are hashed bit for
// bit. Speed work on the voice engine must leave every hash unchanged; the
// table recorded before such work is the proof. Shared by the quorinhashes
// tool and the test suite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorin::hashes
{
// One performance: a chord of `keys` held keys, released after holdSamples,
// then releaseSamples more, at 48 kHz in blocks of 512 samples.
struct Performance
{
    const char* name; // the column heading in the table
    int mode;         // performanceMode: 0 Full, 1 Optimal, 2 CPU Saver, 3 Ultra Saver
    int keys;
    int holdSamples;
    int releaseSamples;
};

// The performances whose hashes must never change through speed work: Full
// with 8 keys and Optimal with 4 keys, each long and short (the short ones are
// what the suite checks).
const std::vector<Performance>& checkedPerformances();
// Optimal with 8 keys, CPU Saver and Ultra Saver at their limits: recorded too,
// in their own table, but these lighter paths may change level on purpose.
const std::vector<Performance>& otherPerformances();

// A processor with the preset loaded and the mode set, ready to play the
// performance. Build it on the message thread; play() may then run on any
// thread, one thread per instance.
class PreparedPerformance
{
public:
    PreparedPerformance (int factoryPresetIndex, const Performance& performance);
    ~PreparedPerformance();
    PreparedPerformance (PreparedPerformance&&) noexcept;

    // FNV-1a over the output's float bit patterns, left then right, sample by sample.
    std::uint64_t play();

private:
    struct Instance;
    std::unique_ptr<Instance> instance;
    Performance performance;
};

std::uint64_t hashPresetPerformance (int factoryPresetIndex, const Performance& performance);

int factoryPresetCount();
std::string factoryPresetLabel (int factoryPresetIndex); // "category<TAB>name"

// A hash table: one row per preset, "index, category, name" then one
// 16-digit hexadecimal hash per performance, tab-separated, with a heading row.
struct HashTable
{
    std::vector<std::string> columns;           // performance names
    std::vector<int> presets;                   // factory preset indices
    std::vector<std::vector<std::uint64_t>> rows; // rows[presetRow][column]
};

std::string formatHashTable (const HashTable& table);
bool parseHashTable (const std::string& text, HashTable& table, std::string& error);
std::string formatHash (std::uint64_t hash);
} // namespace quorin::hashes
