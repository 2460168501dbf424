// The lighter render paths (no resonator; one sine in place of the oscillator
// bank) keep a voice at the level of the full path, and the full path itself
// stays exactly as it was.

#include "support/ChordLevels.h"
#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"
#include "support/VoiceInspection.h"
#include "voice/VoiceLevels.h"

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

// Performances that never leave the full path: a lone voice in Optimal with
// every layer, CPU Saver's resonator voices (a chord that loses and gains
// keys), and Full with many keys.
std::vector<FullPathCase> fullPathCases()
{
    const std::vector<TimedMidi> lone { { 0, noteOn (57, 0.9f) }, { 3000, juce::MidiMessage::pitchWheel (1, 11000) } };
    const std::vector<TimedMidi> three { { 0, noteOn (50, 0.8f) }, { 500, noteOn (62, 0.7f) }, { 1000, noteOn (69, 1.0f) },
                                         { 5000, noteOff (62) }, { 6500, noteOn (74, 0.5f) } };
    std::vector<TimedMidi> eight;
    for (int k = 0; k < 8; ++k)
        eight.push_back ({ 100 * k, noteOn (quorin::levels::chordNotes[static_cast<size_t> (k)], 0.8f) });

    std::vector<FullPathCase> cases;
    for (int preset : { 0, 57, 131, 222 })
    {
        cases.push_back ({ "optimal-lone", preset, 1, lone });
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

namespace
{
// The first preset of each factory category, up to a dozen.
std::vector<int> presetsAcrossCategories()
{
    OndrelisQuorinXAudioProcessor processor;
    std::vector<int> presets;
    juce::StringArray seen;
    const int count = processor.getBuiltInFactoryPresetCount();
    for (int p = 0; p < count && presets.size() < 12; ++p)
    {
        const auto category = processor.getPresetData (p).category;
        if (! seen.contains (category))
        {
            seen.add (category);
            presets.push_back (p);
        }
    }
    return presets;
}
} // namespace

// Before the mend, these chords were 5 to 24 dB louder than in Full and the
// saver modes clipped. Each preset is held to one lighter chord in turn, so
// that every lighter path meets several categories.
TEST (RenderPathLevel, LighterPathsKeepTheLevelOfFull)
{
    using namespace quorin::levels;
    constexpr ChordCase lighter[] = { { 1, 5 }, { 1, 6 }, { 3, 1 }, { 1, 8 }, { 3, 2 } };
    constexpr double seconds = 0.1;
    // The fixed gains of the lighter paths hold nearly the whole bank within
    // 8 dB of Full, the worst sound about 9 dB (tools/quorinlevels); a closer
    // match needs each sound's own level.
    constexpr double maximumDifference = 8.0;

    const auto presets = presetsAcrossCategories();
    ASSERT_GE (presets.size(), 10u);
    for (size_t k = 0; k < presets.size(); ++k)
    {
        const int preset = presets[k];
        const auto chord = lighter[k % std::size (lighter)];
        const auto light = renderChord (preset, chord.mode, chord.keys, seconds);
        const auto full = renderChord (preset, 0, chord.keys, seconds);

        const double difference = decibels (light.rms / full.rms);
        EXPECT_LE (std::abs (difference), maximumDifference)
            << "preset " << preset << ", mode " << chord.mode << ", " << chord.keys << " keys: " << difference << " dB from Full";
        if (full.peak <= 1.0f)
        {
            EXPECT_LE (light.peak, 1.0f) << "preset " << preset << ", mode " << chord.mode << ", " << chord.keys << " keys";
        }
    }
}

// A change of load between two spans glides the voices' gain: a held chord in
// Optimal gains a fifth key (the resonator goes off), then the mode turns to
// Full and the gain comes back to exactly 1.
TEST (RenderPathLevel, AChangeOfPathGlidesTheGain)
{
    ProcessorHarness harness (48000.0, 16);
    auto& processor = harness.processor();
    setPlainParameter (processor, "performanceMode", 1.0f);
    harness.render (16, { { 0, noteOn (48) }, { 0, noteOn (55) }, { 0, noteOn (60) }, { 0, noteOn (64) } });
    harness.render (2400);
    ASSERT_NE (findVoice (processor, 48), nullptr);
    EXPECT_EQ (findVoice (processor, 48)->pathLevel, 1.0f);

    // Follows the gain of the first key block by block until it settles.
    const auto glide = [&] (float from, float to, std::vector<TimedMidi> events)
    {
        float level = from;
        int blocks = 0;
        for (; blocks < 40 && level != to; ++blocks)
        {
            harness.render (16, blocks == 0 ? events : std::vector<TimedMidi> {});
            const float next = findVoice (processor, 48)->pathLevel;
            EXPECT_LE (std::abs (next - level), 16.0f / 240.0f + 1.0e-6f); // one unit of gain per 5 ms
            level = next;
        }
        EXPECT_EQ (level, to);
        return blocks;
    };

    const int start = harness.samplesRendered();
    const int down = glide (1.0f, ondrelis::noResonatorLevel, { { start, noteOn (67) } });
    EXPECT_GE (down, 8); // about 3.5 ms
    // The new voice starts at its path's level at once.
    EXPECT_EQ (findVoice (processor, 67)->pathLevel, ondrelis::noResonatorLevel);

    setPlainParameter (processor, "performanceMode", 0.0f);
    glide (ondrelis::noResonatorLevel, 1.0f, {});
}
