// Cost of the voice render through the real processor at 48 kHz in blocks of
// 512 samples, per performance mode:
//  - renderBlockAtVoiceLimit: one block with as many keys held as the mode
//    allows (16, 12, 3, 2); "core_share" is the share of one core the
//    instrument needs to keep up in real time;
//  - renderOneVoice: one held key; "ns_per_voice_sample" is the cost of one
//    voice for one sample;
//  - renderHeldKeys: 1, 3 and 8 held keys in each mode (Ultra Saver and CPU
//    Saver sound at most 2 and 3 of them);
//  - renderFullOnEachMathsPath: Full at its 16 voices with the batch maths
//    kept to each path this processor runs (0 AVX-512, 1 AVX2, 2 one value at
//    a time), for the cost on processors without the wider lanes.
// Effects are off, so the figures are the voices' own.

#include "engine/LibmBatch.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int voiceLimits[] = { 16, 12, 3, 2 };

struct SoundingProcessor
{
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;

    SoundingProcessor (int mode, int keys)
    {
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        processor->setFloatParameter ("performanceMode", static_cast<float> (mode));
        for (const char* id : { "chorus", "ensemble", "dimension", "reverb", "sparkleGlowEnabled", "delayEnabled" })
            processor->setBoolParameter (id, false);

        for (int k = 0; k < keys; ++k)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * k, 0.8f), k);

        // Past the attacks: the voices sit at their sustain.
        for (int b = 0; b < 40; ++b)
            processBlock();
    }

    void processBlock()
    {
        processor->processBlock (block, midi);
        midi.clear();
    }
};

void renderAtVoiceLimit (benchmark::State& state, int mode)
{
    SoundingProcessor sounding (mode, voiceLimits[mode]);

    for (auto _ : state)
    {
        sounding.processBlock();
        benchmark::DoNotOptimize (sounding.block.getReadPointer (0));
    }

    state.counters["core_share"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = voiceLimits[mode];
}

void renderBlockAtVoiceLimit (benchmark::State& state)
{
    renderAtVoiceLimit (state, static_cast<int> (state.range (0)));
}

void renderOneVoice (benchmark::State& state)
{
    SoundingProcessor sounding (static_cast<int> (state.range (0)), 1);

    for (auto _ : state)
    {
        sounding.processBlock();
        benchmark::DoNotOptimize (sounding.block.getReadPointer (0));
    }

    state.counters["ns_per_voice_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize * 1.0e-9,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["core_share"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void renderHeldKeys (benchmark::State& state)
{
    const int mode = static_cast<int> (state.range (0));
    const int keys = static_cast<int> (state.range (1));
    SoundingProcessor sounding (mode, keys);

    for (auto _ : state)
    {
        sounding.processBlock();
        benchmark::DoNotOptimize (sounding.block.getReadPointer (0));
    }

    state.counters["core_share"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void renderFullOnEachMathsPath (benchmark::State& state)
{
    using namespace ondrelis::engine::libm;
    const auto path = static_cast<BatchPath> (state.range (0));
    if (path < widestBatchPath())
    {
        state.SkipWithError ("this processor lacks the path");
        return;
    }
    limitBatchPath (path);
    renderAtVoiceLimit (state, 0);
    limitBatchPath (BatchPath::wideLanes);
}
} // namespace

BENCHMARK (renderHeldKeys)->ArgsProduct ({ { 0, 1, 2, 3 }, { 1, 3, 8 } })->ArgNames ({ "mode", "keys" })->Unit (benchmark::kMicrosecond);
BENCHMARK (renderBlockAtVoiceLimit)->DenseRange (0, 3)->ArgName ("mode")->Unit (benchmark::kMicrosecond);
BENCHMARK (renderOneVoice)->DenseRange (0, 3)->ArgName ("mode")->Unit (benchmark::kMicrosecond);
BENCHMARK (renderFullOnEachMathsPath)->DenseRange (0, 2)->ArgName ("path")->Unit (benchmark::kMicrosecond);
