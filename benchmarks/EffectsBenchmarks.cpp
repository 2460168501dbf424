// Cost of the master effects chain at 48 kHz in blocks of 512 samples, per
// performance mode, with every stage switched on and a steady signal going
// through it. "core_share" is the share of one core the chain needs in real time.

#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void effectsChainBlock (benchmark::State& state)
{
    auto processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->setFloatParameter ("performanceMode", static_cast<float> (state.range (0)));
    for (const char* id : { "chorus", "ensemble", "dimension", "reverb", "sparkleGlowEnabled", "delayEnabled" })
        processor->setBoolParameter (id, true);
    processor->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> input (2, blockSize);
    juce::Random random (7);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, 0.2f * (random.nextFloat() * 2.0f - 1.0f));

    juce::AudioBuffer<float> block (2, blockSize);
    for (auto _ : state)
    {
        state.PauseTiming();
        block.makeCopyOf (input, true);
        processor->syncParametersToCurrentSound();
        state.ResumeTiming();

        processor->processOndrelisEffects (block, 0.2f);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.counters["core_share"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (effectsChainBlock)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
