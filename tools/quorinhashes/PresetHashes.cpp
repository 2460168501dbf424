/*
 * Renders a fixed chord through one factory preset and folds every output sample's bits into a
 * 64-bit FNV-1a hash; it also writes and reads the tab-separated tables of those hashes. The
 * factory bank is read once from a throwaway processor and cached for every later lookup. Each
 * PreparedPerformance owns its own processor: the constructor applies the preset and the mode, and
 * play() then streams fixed-size blocks with note-ons and note-offs at set sample positions.
 * formatHashTable and parseHashTable are the two sides of one text format, and labels come from
 * the cached bank.
 */
#include "tools/quorinhashes/PresetHashes.h"

#include "processor/PluginProcessor.h"

#include <cstring>
#include <sstream>

namespace quorin::hashes
{
namespace
{
// Every recorded hash depends on these two values, so changing either one invalidates both tables.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// A spread chord over three octaves, the keys struck one after another within
// the first block with differing velocities.
constexpr int chordNotes[] = { 48, 55, 60, 64, 67, 71, 74, 79 };
// Indexed like chordNotes, so key k gets velocity chordVelocities[k % 8].
constexpr float chordVelocities[] = { 0.9f, 0.6f, 0.8f, 0.5f, 0.7f, 1.0f, 0.55f, 0.75f };
// Key k is struck at sample 37k, so with 8 keys the last strike is at 259, inside the first
// 512-sample block.
constexpr int strikeSpacing = 37;

constexpr int longHold = 36000;    // 0.75 s
constexpr int longRelease = 12000; // 0.25 s
// Short runs last 2048 + 1024 = 3072 samples, exactly 6 blocks; long runs last 48000 samples,
// which is 93 full blocks and a last block of 384.
constexpr int shortHold = 2048;
constexpr int shortRelease = 1024;

// The 64-bit FNV offset basis and prime that the header names as FNV-1a.
constexpr std::uint64_t fnvOffset = 1469598103934665603ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

std::uint64_t addSample (std::uint64_t hash, float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    for (int byte = 0; byte < 4; ++byte)
    {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= fnvPrime;
    }
    return hash;
}
// The factory bank, built once: building it per render would cost more than
// most renders.
const std::vector<ondrelis::PresetData>& factoryPresets()
{
    // A function-local static is initialised once even if several threads call this at the same
    // time.
    static const std::vector<ondrelis::PresetData> presets = []
    {
        OndrelisQuorinXAudioProcessor processor;
        std::vector<ondrelis::PresetData> list;
        for (int p = 0; p < processor.getBuiltInFactoryPresetCount(); ++p)
            list.push_back (processor.getPresetData (p));
        return list;
    }();
    return presets;
}
} // namespace

const std::vector<Performance>& checkedPerformances()
{
    static const std::vector<Performance> performances {
        { "full-8", 0, 8, longHold, longRelease },
        { "optimal-4", 1, 4, longHold, longRelease },
        { "full-8-short", 0, 8, shortHold, shortRelease },
        { "optimal-4-short", 1, 4, shortHold, shortRelease },
    };
    return performances;
}

const std::vector<Performance>& otherPerformances()
{
    static const std::vector<Performance> performances {
        { "optimal-8", 1, 8, longHold, longRelease },
        { "cpu-saver-3", 2, 3, longHold, longRelease },
        { "ultra-saver-2", 3, 2, longHold, longRelease },
    };
    return performances;
}

struct PreparedPerformance::Instance
{
    OndrelisQuorinXAudioProcessor processor;
};

// The mode is set after applyPresetData so it is the value in effect when play() starts; at()
// throws for an index outside the bank.
PreparedPerformance::PreparedPerformance (int factoryPresetIndex, const Performance& performanceToPlay)
    : instance (std::make_unique<Instance>()), performance (performanceToPlay)
{
    auto& processor = instance->processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    processor.applyPresetData (factoryPresets().at (static_cast<size_t> (factoryPresetIndex)));
    processor.setFloatParameter ("performanceMode", static_cast<float> (performance.mode));
}

// Defined here, where Instance is complete; the defaulted move only moves the pointer, so the
// processor's address stays fixed while a vector of these grows.
PreparedPerformance::~PreparedPerformance() = default;
PreparedPerformance::PreparedPerformance (PreparedPerformance&&) noexcept = default;

std::uint64_t PreparedPerformance::play()
{
    auto& processor = instance->processor;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    std::uint64_t hash = fnvOffset;
    // For a long run this is 36000 + 12000 = 48000 samples.
    const int total = performance.holdSamples + performance.releaseSamples;

    for (int start = 0; start < total; start += blockSize)
    {
        const int length = juce::jmin (blockSize, total - start);
        // With avoidReallocating set, the short last block shrinks the buffer in place; clearing
        // it stops the previous block's output being fed back in.
        block.setSize (2, length, false, false, true);
        block.clear();
        midi.clear();

        for (int k = 0; k < performance.keys; ++k)
        {
            // Keys past the eighth repeat the chord an octave higher, so k = 8 gives 48 + 12 = 60.
            const auto note = chordNotes[k % 8] + 12 * (k / 8);
            const int on = k * strikeSpacing;
            // Every key is held for exactly holdSamples: in a long run, key 3 goes on at 111 and
            // off at 36111.
            const int off = performance.holdSamples + k * strikeSpacing;
            // An event goes into the block it falls in, at an offset from that block's start: the
            // off at 36111 lands in the block starting at 35840, at offset 271.
            if (on >= start && on < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, chordVelocities[k % 8]), on - start);
            if (off >= start && off < start + length)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), off - start);
        }

        processor.processBlock (block, midi);

        const float* left = block.getReadPointer (0);
        const float* right = block.getReadPointer (1);
        // Left and right are interleaved per sample, matching the order the header describes.
        for (int i = 0; i < length; ++i)
            hash = addSample (addSample (hash, left[i]), right[i]);
    }
    return hash;
}

std::uint64_t hashPresetPerformance (int factoryPresetIndex, const Performance& performance)
{
    PreparedPerformance prepared (factoryPresetIndex, performance);
    return prepared.play();
}

int factoryPresetCount()
{
    return static_cast<int> (factoryPresets().size());
}

std::string factoryPresetLabel (int factoryPresetIndex)
{
    const auto& preset = factoryPresets().at (static_cast<size_t> (factoryPresetIndex));
    // The label holds a tab, so it fills the category and name columns of a table row.
    return (preset.category + "\t" + preset.name).toStdString();
}

std::string formatHash (std::uint64_t hash)
{
    // Padded to the 16 digits that parseHashTable requires.
    return juce::String::toHexString (static_cast<juce::int64> (hash)).paddedLeft ('0', 16).toStdString();
}

std::string formatHashTable (const HashTable& table)
{
    std::ostringstream text;
    text << "index\tcategory\tname";
    for (const auto& column : table.columns)
        text << '\t' << column;
    text << '\n';
    for (size_t row = 0; row < table.presets.size(); ++row)
    {
        text << table.presets[row] << '\t' << factoryPresetLabel (table.presets[row]);
        for (const auto hash : table.rows[row])
            text << '\t' << formatHash (hash);
        text << '\n';
    }
    return text.str();
}

bool parseHashTable (const std::string& text, HashTable& table, std::string& error)
{
    // The table is reset first; after a failure it holds the rows read before the bad line.
    table = {};
    const auto lines = juce::StringArray::fromLines (juce::String (text));
    bool heading = true;
    for (const auto& line : lines)
    {
        // Blank lines are skipped anywhere, including before the heading.
        if (line.trim().isEmpty())
            continue;
        const auto fields = juce::StringArray::fromTokens (line, "\t", "");
        if (heading)
        {
            // The heading needs "index", category, name and at least one performance column.
            if (fields.size() < 4 || fields[0] != "index")
            {
                error = "the first line is not the heading row";
                return false;
            }
            for (int f = 3; f < fields.size(); ++f)
                table.columns.push_back (fields[f].toStdString());
            heading = false;
            continue;
        }
        // No quote characters are passed, so a tab inside a field would shift the field count and
        // the row would be rejected.
        if (fields.size() != 3 + static_cast<int> (table.columns.size()) || ! fields[0].containsOnly ("0123456789"))
        {
            error = "malformed row: " + line.toStdString();
            return false;
        }
        table.presets.push_back (fields[0].getIntValue());
        std::vector<std::uint64_t> hashes;
        for (int f = 3; f < fields.size(); ++f)
        {
            // Only lowercase digits are accepted, and only exactly 16 of them.
            if (fields[f].length() != 16 || ! fields[f].containsOnly ("0123456789abcdef"))
            {
                error = "malformed hash: " + fields[f].toStdString();
                return false;
            }
            hashes.push_back (static_cast<std::uint64_t> (fields[f].getHexValue64()));
        }
        table.rows.push_back (std::move (hashes));
    }
    // If the heading flag is still set, the text had no non-blank line.
    if (heading)
    {
        error = "empty table";
        return false;
    }
    return true;
}
} // namespace quorin::hashes
