#pragma once

#include "processor/PluginProcessor.h"

#include <memory>

namespace quorin::test
{
// Reaches the effect chain's inputs and state on a processor, so tests can set
// the sound, the performance mode and the modulation sources directly and look
// at what the chain keeps between blocks.
struct EffectsProbe
{
    using Processor = OndrelisQuorinXAudioProcessor;

    static ondrelis::PresetData& sound (Processor& p) noexcept { return p.currentSound; }
    static int& performanceMode (Processor& p) noexcept { return p.activePerformanceMode; }
    static std::array<float, 8>& sourceValues (Processor& p) noexcept { return p.modulationSourceValues; }
    static ondrelis::EffectStageState& state (Processor& p) noexcept { return p.fxState; }
    static juce::AudioBuffer<float>& scratch (Processor& p) noexcept { return p.fxScratchBuffer; }
    static std::uint32_t glintState (const Processor& p) noexcept { return p.randomState.glintState; }
};

// Every effect switch of a sound off.
void switchEffectsOff (ondrelis::PresetData& sound);

// Largest magnitude over all channels of a buffer range, as the block loop measures it.
float peakOf (const juce::AudioBuffer<float>& buffer, int start = 0, int length = -1);

// A prepared processor whose effect chain the tests drive with their own blocks.
class EffectsRig
{
public:
    explicit EffectsRig (double sampleRate = 48000.0, int blockSize = 512);

    OndrelisQuorinXAudioProcessor& processor() noexcept { return *instance; }
    ondrelis::PresetData& sound() noexcept { return EffectsProbe::sound (*instance); }
    ondrelis::EffectStageState& state() noexcept { return EffectsProbe::state (*instance); }
    int& mode() noexcept { return EffectsProbe::performanceMode (*instance); }

    // Runs the chain on the block in place, with the block's own peak.
    void process (juce::AudioBuffer<float>& block);

    // Feeds `input` through the chain in blocks of the prepared size and
    // returns the output.
    juce::AudioBuffer<float> processInBlocks (const juce::AudioBuffer<float>& input);

    int blockSize() const noexcept { return preparedBlockSize; }

private:
    std::unique_ptr<OndrelisQuorinXAudioProcessor> instance;
    int preparedBlockSize;
};
} // namespace quorin::test
