// The sound layers as the host hears them: each layer turned up alone changes
// the output, and a layer turned down, or switched off by the performance
// mode, leaves the output exactly as it is without that layer.

#include "support/EngineProbe.h"
#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"

#include "voice/layers/SoundLayerCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace quorin::test;

namespace
{
using Setting = std::pair<const char*, float>;

constexpr double rate = 48000.0;
constexpr int renderLength = 14400; // 0.3 s

// Every layer as low as the sound can take it: the macros that feed the
// layers at 0 on the "Hollow" body (which leaves tone, air and glow at 0),
// every layer amount at 0, and two routes from velocity that pull damp and
// space, which this body lifts a little, down to 0 for each voice.
std::vector<Setting> quietSound()
{
    std::vector<Setting> settings {
        { "morphMode", 4.0f }, { "aether", 0.0f }, { "drift", 0.0f }, { "tone", 0.0f }, { "motion", 0.0f },
        { "depth", 0.0f }, { "width", 0.0f }, { "space", 0.0f }, { "air", 0.0f }, { "glowAmount", 0.0f },
        { "sparkleAmount", 0.0f }, { "internalMotion1", 0.0f }, { "internalMotion2", 0.0f },
        { "internalMotion3", 0.0f }, { "slowDriftAmount", 0.0f }, { "voiceVariation", 0.0f },
        { "auraAmount", 0.0f }, { "auraMorph", 0.0f }, { "harmonicGlowAmount", 0.0f },
        { "airTextureAmount", 0.0f }, { "airTextureColor", 0.0f }, { "env2Amount", 0.0f },
        { "matrix1Source", 12.0f }, { "matrix1Target", 3.0f }, { "matrix1Amount", -1.0f },
        { "matrix2Source", 12.0f }, { "matrix2Target", 5.0f }, { "matrix2Amount", -1.0f },
    };
    static const juce::StringArray otherSlots { "matrix3Source", "matrix4Source", "matrix5Source", "matrix6Source",
                                                "matrix7Source", "matrix8Source", "matrix9Source", "matrix10Source",
                                                "matrix11Source", "matrix12Source" };
    for (const auto& id : otherSlots)
        settings.emplace_back (id.toRawUTF8(), 0.0f);
    return settings;
}

struct LayerCase
{
    const char* name;
    std::uint32_t bit;
    std::vector<Setting> turnUp; // on top of the quiet sound
};

const std::vector<LayerCase>& layerCases()
{
    static const std::vector<LayerCase> cases {
        { "morph core", ondrelis::morphCoreLayerBit, { { "auraMorph", 1.0f } } },
        { "morph harmonic", ondrelis::morphHarmonicLayerBit, { { "harmonicGlowAmount", 1.0f } } },
        { "morph granular", ondrelis::morphGranularLayerBit, { { "auraMorph", 1.0f } } },
        { "morph texture", ondrelis::morphTextureLayerBit, { { "airTextureAmount", 1.0f } } },
        { "morph air", ondrelis::morphAirLayerBit, { { "airTextureColor", 1.0f } } },
        { "aura", ondrelis::auraLayerBit, { { "auraAmount", 1.0f } } },
        { "glow", ondrelis::glowLayerBit, { { "harmonicGlowAmount", 1.0f } } },
        { "air texture", ondrelis::airTextureLayerBit, { { "airTextureAmount", 1.0f } } },
    };
    return cases;
}

// Plays `keys` keys from the first sample on the quiet sound with `extra`
// settings, leaving out the layers in `muted`.
juce::AudioBuffer<float> renderLayers (int mode, const std::vector<Setting>& extra, std::uint32_t muted, int keys = 1)
{
    ProcessorHarness harness (rate, 256);
    auto& processor = harness.processor();
    setPlainParameter (processor, "performanceMode", static_cast<float> (mode));
    switchEffectsOff (processor);
    for (const auto& settings : { quietSound(), extra })
        for (const auto& [id, value] : settings)
            setPlainParameter (processor, id, value);
    EngineProbe::mutedSoundLayers (processor) = muted;

    std::vector<TimedMidi> events;
    for (int k = 0; k < keys; ++k)
        events.push_back ({ 0, noteOn (55 + 7 * k, 0.8f) });
    return harness.render (renderLength, events);
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return largest;
}
} // namespace

TEST (SoundLayerRender, EachLayerTurnedUpAloneIsHeard)
{
    for (const auto& layer : layerCases())
    {
        const std::uint32_t others = ondrelis::allSoundLayerBits & ~layer.bit;
        const auto without = renderLayers (0, layer.turnUp, others | layer.bit);
        const auto with = renderLayers (0, layer.turnUp, others);
        EXPECT_GT (largestDifference (with, without), 1.0e-4f) << layer.name;
        EXPECT_EQ (censusOf (with).nans + censusOf (with).infinities, 0) << layer.name;
    }
}

TEST (SoundLayerRender, ALayerTurnedDownLeavesTheOutputBitIdentical)
{
    // On the quiet sound the morph layers' gates are still open (the body
    // type lifts damp and space for the whole call), but their own levels
    // are 0 for the voice; the aura, glow and air texture are gated off.
    const auto withoutAny = renderLayers (0, {}, ondrelis::allSoundLayerBits);
    EXPECT_GT (peakFrom (withoutAny, 0), 0.01f);

    for (const auto& layer : layerCases())
        EXPECT_TRUE (bitIdentical (renderLayers (0, {}, ondrelis::allSoundLayerBits & ~layer.bit), withoutAny)) << layer.name;
    EXPECT_TRUE (bitIdentical (renderLayers (0, {}, 0), withoutAny));
}

TEST (SoundLayerRender, PerformanceModesWithoutTheLayersLeaveTheOutputBitIdentical)
{
    std::vector<Setting> allUp;
    for (const auto& layer : layerCases())
        allUp.insert (allUp.end(), layer.turnUp.begin(), layer.turnUp.end());

    struct ModeCase
    {
        const char* name;
        int mode;
        int keys;
        bool layersHeard;
    };
    const ModeCase modes[] = {
        { "Full", 0, 2, true },
        { "Optimal, one key", 1, 1, true },
        { "Optimal, two keys", 1, 2, false },
        { "CPU Saver", 2, 1, false },
        { "Ultra Saver", 3, 1, false },
    };

    for (const auto& m : modes)
    {
        const auto with = renderLayers (m.mode, allUp, 0, m.keys);
        const auto without = renderLayers (m.mode, allUp, ondrelis::allSoundLayerBits, m.keys);
        EXPECT_EQ (! bitIdentical (with, without), m.layersHeard) << m.name;
        EXPECT_GT (peakFrom (with, 0), 0.01f) << m.name;
    }
}
