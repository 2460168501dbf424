// Short fixed performances in every performance mode, compared sample for
// sample with stored renders. Set QUORIN_REGENERATE_GOLDEN=1 to rewrite the
// stored renders after an intended change of the sound.

#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

using namespace quorin::test;

namespace
{
// 480 samples, which is 10 ms at 48 kHz; every stored file must hold exactly this many lines.
constexpr int goldenLength = 480;

struct GoldenCase
{
    const char* name;
    // The performanceMode value, from 0 to 3, in the order of modeNames.
    int mode;
    // Sample offsets within the render paired with the messages to handle there.
    std::vector<TimedMidi> events;
    std::vector<std::pair<const char*, float>> settings; // on top of the first sound
};

// The aura, glow, air texture and morph layers well up, with their spreads on.
const std::vector<std::pair<const char*, float>> layersUp {
    { "auraAmount", 0.8f }, { "auraMorph", 0.7f }, { "auraRate", 0.2f }, { "harmonicGlowAmount", 0.6f },
    { "harmonicTilt", 0.3f }, { "airTextureAmount", 0.7f }, { "airTextureColor", 0.6f }, { "internalMotion2", 0.5f },
    { "aether", 0.6f }, { "tone", 0.75f }, { "air", 0.7f }, { "space", 0.7f }, { "motion", 0.7f },
};

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    // Every event falls before sample 480. The note-off of key 60 at 330 leaves keys 67 and 43
    // still sounding when the render ends.
    const std::vector<TimedMidi> chords { { 0, noteOn (60, 0.8f) }, { 90, noteOn (67, 0.6f) }, { 200, noteOn (43, 1.0f) },
                                          { 260, juce::MidiMessage::pitchWheel (1, 12000) }, { 330, noteOff (60) } };
    const char* modeNames[] = { "full", "optimal", "cpu-saver", "ultra-saver" };
    for (int mode = 0; mode < 4; ++mode)
        cases.push_back ({ modeNames[mode], mode, chords, {} });

    auto glassThird = layersUp;
    // Appended after layersUp, so auraCharacter is set last.
    glassThird.push_back ({ "auraCharacter", 2.0f });
    cases.push_back ({ "full-layers", 0, chords, glassThird });

    // A lone key in Optimal keeps every layer on.
    auto metalFifth = layersUp;
    metalFifth.push_back ({ "auraCharacter", 3.0f });
    // Mode 1 with a single key, using its own events instead of the shared chord.
    cases.push_back ({ "optimal-lone-layers", 1,
                       { { 0, noteOn (72, 0.9f) }, { 240, juce::MidiMessage::pitchWheel (1, 4000) } }, metalFifth });

    // The whole effects chain behind the voices: every stage on, a short delay
    // so its echoes fall inside the render, and a route moving the reverb mix.
    const std::vector<std::pair<const char*, float>> effectsOn {
        { "chorus", 1.0f }, { "ensemble", 1.0f }, { "ensembleAmount", 0.6f }, { "dimension", 1.0f },
        { "dimensionAmount", 0.5f }, { "reverb", 1.0f }, { "sparkleGlowEnabled", 1.0f }, { "sparkleAmount", 0.6f },
        { "delayEnabled", 1.0f }, { "delayTime", 0.02f }, { "delayMix", 0.5f }, { "delayFeedback", 0.6f },
        { "delayType", 1.0f }, { "matrix1Source", 1.0f }, { "matrix1Target", 118.0f }, { "matrix1Amount", 0.7f },
    };
    // The same effects settings are rendered in modes 0, 2 and 3, so that each of these modes has
    // its own stored render.
    cases.push_back ({ "full-effects", 0, chords, effectsOn });
    cases.push_back ({ "cpu-saver-effects", 2, chords, effectsOn });
    cases.push_back ({ "ultra-saver-effects", 3, chords, effectsOn });
    return cases;
}

juce::File goldenFile (const GoldenCase& c)
{
    // Each case reads and writes its own file, named render-<name>.txt, under the golden
    // subdirectory.
    return juce::File (QUORIN_TEST_DATA_DIR).getChildFile ("golden").getChildFile (juce::String ("render-") + c.name + ".txt");
}

juce::AudioBuffer<float> renderCase (const GoldenCase& c)
{
    // A fresh harness per case keeps voices and effect tails from one case out of the next.
    ProcessorHarness harness (48000.0, 128);
    setPlainParameter (harness.processor(), "performanceMode", static_cast<float> (c.mode));
    // The order matters: effects are switched off first, so any effect that a case's settings turn
    // on stays on.
    switchEffectsOff (harness.processor());
    for (const auto& [id, value] : c.settings)
        setPlainParameter (harness.processor(), id, value);
    return harness.render (goldenLength, c.events);
}

// One line per sample: left and right with nine significant digits, which
// read back to the same floats.
juce::String toText (const juce::AudioBuffer<float>& buffer)
{
    std::ostringstream text;
    // Nine significant digits let every float parse back to the identical value, which the exact
    // comparison below depends on.
    text.precision (9);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        text << buffer.getSample (0, i) << ' ' << buffer.getSample (1, i) << '\n';
    return text.str();
}

std::vector<std::array<float, 2>> fromText (const juce::String& text)
{
    std::vector<std::array<float, 2>> samples;
    std::istringstream in (text.toStdString());
    float left = 0.0f, right = 0.0f;
    // Reading stops at the first failed extraction, so an incomplete last line is dropped and the
    // length check catches it.
    while (in >> left >> right)
        samples.push_back ({ left, right });
    return samples;
}

bool regenerating()
{
    const char* flag = std::getenv ("QUORIN_REGENERATE_GOLDEN");
    // Only the exact value "1" turns regeneration on; any other value compares as usual.
    return flag != nullptr && std::string (flag) == "1";
}
} // namespace

TEST (RenderGolden, FixedPerformancesMatchTheirStoredRenders)
{
    for (const auto& c : goldenCases())
    {
        const auto rendered = renderCase (c);
        const auto file = goldenFile (c);

        if (regenerating())
        {
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE (file.replaceWithText (toText (rendered))) << file.getFullPathName();
            // When regenerating, every case is rewritten and none is compared.
            continue;
        }

        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName() << " is missing; run with QUORIN_REGENERATE_GOLDEN=1";
        const auto expected = fromText (file.loadFileAsString());
        // Checked before indexing, so a short file fails here instead of being read past its end.
        ASSERT_EQ (static_cast<int> (expected.size()), goldenLength) << c.name;

        int differing = 0, first = -1;
        float largest = 0.0f;
        // Uses exact float equality over both channels. It counts every differing value, keeps the
        // first sample index that differs, and tracks the largest absolute change.
        for (int i = 0; i < goldenLength; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                const float want = expected[static_cast<size_t> (i)][static_cast<size_t> (ch)];
                const float got = rendered.getSample (ch, i);
                if (want != got)
                {
                    ++differing;
                    if (first < 0)
                        first = i;
                    largest = std::max (largest, std::abs (want - got));
                }
            }

        if (differing > 0)
        {
            const auto& want = expected[static_cast<size_t> (first)];
            // The total reported is both channels, so 960 values.
            ADD_FAILURE() << c.name << ": " << differing << " of " << 2 * goldenLength << " samples changed, the first at sample "
                          << first << " (stored " << want[0] << " " << want[1] << ", rendered " << rendered.getSample (0, first)
                          << " " << rendered.getSample (1, first) << "), the largest change " << largest
                          << ". If the change is intended, run with QUORIN_REGENERATE_GOLDEN=1.";
        }
    }
}
