// The lighter render paths (no resonator; one sine in place of the oscillator
// bank) keep a voice at the level of the full path, and the full path itself
// stays exactly as it was.

#include "support/ChordLevels.h"
#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

using namespace quorin::test;

namespace
{
bool regenerating()
{
    const char* flag = std::getenv ("QUORIN_REGENERATE_GOLDEN");
    return flag != nullptr && std::string (flag) == "1";
}

// FNV-1a over the bits of every sample, left then right.
std::uint64_t hashOf (const juce::AudioBuffer<float>& buffer)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            const float value = buffer.getSample (ch, i);
            std::uint32_t bits = 0;
            std::memcpy (&bits, &value, sizeof (bits));
            for (int b = 0; b < 4; ++b)
            {
                h ^= (bits >> (8 * b)) & 0xFFu;
                h *= 1099511628211ull;
            }
        }
    return h;
}

struct FullPathCase
{
    const char* name;
    int preset;
    int mode;
    std::vector<TimedMidi> events;
};

// Performances that never leave the full path: at most four voices in
// Optimal (a lone voice with every layer, then a chord that loses and gains
// keys), CPU Saver's resonator voices, and Full with many keys.
std::vector<FullPathCase> fullPathCases()
{
    const std::vector<TimedMidi> lone { { 0, noteOn (57, 0.9f) }, { 3000, juce::MidiMessage::pitchWheel (1, 11000) } };
    const std::vector<TimedMidi> four { { 0, noteOn (48, 0.8f) }, { 200, noteOn (55, 0.7f) }, { 700, noteOn (64, 1.0f) },
                                        { 1500, noteOn (71, 0.6f) }, { 4000, noteOff (55) }, { 6000, noteOn (76, 0.9f) },
                                        { 8000, noteOff (48) }, { 8000, noteOff (64) } };
    const std::vector<TimedMidi> three { { 0, noteOn (50, 0.8f) }, { 500, noteOn (62, 0.7f) }, { 1000, noteOn (69, 1.0f) },
                                         { 5000, noteOff (62) }, { 6500, noteOn (74, 0.5f) } };
    std::vector<TimedMidi> eight;
    for (int k = 0; k < 8; ++k)
        eight.push_back ({ 100 * k, noteOn (quorin::levels::chordNotes[static_cast<size_t> (k)], 0.8f) });

    std::vector<FullPathCase> cases;
    for (int preset : { 0, 57, 131, 222 })
    {
        const juce::String p (preset);
        cases.push_back ({ "optimal-lone", preset, 1, lone });
        cases.push_back ({ "optimal-four", preset, 1, four });
        cases.push_back ({ "cpu-saver-three", preset, 2, three });
    }
    cases.push_back ({ "full-eight", 0, 0, eight });
    return cases;
}

juce::File fullPathHashFile()
{
    return juce::File (QUORIN_TEST_DATA_DIR).getChildFile ("full_path_hashes.txt");
}
} // namespace

// The hashes were recorded from the render loop before the lighter paths got
// their gains; the full path must not move by a single bit.
TEST (RenderPathLevel, FullPathRendersAreBitForBitUnchanged)
{
    std::ostringstream rendered;
    for (const auto& c : fullPathCases())
    {
        ProcessorHarness harness (48000.0, 256);
        harness.processor().loadFactoryPreset (c.preset);
        setPlainParameter (harness.processor(), "performanceMode", static_cast<float> (c.mode));
        const auto buffer = harness.render (9600, c.events);
        rendered << c.name << ' ' << c.preset << ' ' << std::hex << hashOf (buffer) << std::dec << '\n';
    }

    const auto file = fullPathHashFile();
    if (regenerating())
    {
        ASSERT_TRUE (file.replaceWithText (rendered.str(), false, false, "\n"));
        return;
    }
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
    EXPECT_EQ (file.loadFileAsString().toStdString(), rendered.str());
}
