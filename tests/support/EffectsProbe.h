#pragma once

#include "processor/PluginProcessor.h"

#include <memory>

namespace quorin::test
{
// Reaches what the effect chain keeps between blocks, and the engine's live
// modulation-source values that the chain reads.
struct EffectsProbe
{
    using Processor = OndrelisQuorinXAudioProcessor;

    static std::array<float, 8>& sourceValues (Processor& p) noexcept { return p.modulationSourceValues; }
    static ondrelis::EffectStageState& state (Processor& p) noexcept { return p.fxState; }
    static juce::AudioBuffer<float>& scratch (Processor& p) noexcept { return p.fxScratchBuffer; }
    static std::uint32_t glintState (const Processor& p) noexcept { return p.randomState.glintState; }
};

// Largest magnitude over all channels of a buffer range, as the block loop measures it.
float peakOf (const juce::AudioBuffer<float>& buffer, int start = 0, int length = -1);

// A prepared processor whose effect chain the tests drive with their own
// blocks. Settings go through the parameters and reach the sound at the start
// of the next block, as in the block loop.
class EffectsRig
{
public:
    explicit EffectsRig (double sampleRate = 48000.0, int blockSize = 512);

    OndrelisQuorinXAudioProcessor& processor() noexcept { return *instance; }
    const ondrelis::PresetData& sound() const noexcept { return instance->getCurrentSound(); }
    ondrelis::EffectStageState& state() noexcept { return EffectsProbe::state (*instance); }

    void setValue (const char* parameterId, float plainValue);
    void setSwitch (const char* parameterId, bool on);
    void setMode (int performanceMode);
    void setRoute (int route, int source, int target, float amount); // route 1..12
    void switchEffectsOff();

    // Refreshes the sound from the parameters, then runs the chain on the
    // block in place with the block's own peak.
    void process (juce::AudioBuffer<float>& block);
    void process (juce::AudioBuffer<float>& block, float blockPeak);

    // Feeds `input` through the chain in blocks of the prepared size and
    // returns the output.
    juce::AudioBuffer<float> processInBlocks (const juce::AudioBuffer<float>& input);

    int blockSize() const noexcept { return preparedBlockSize; }

private:
    std::unique_ptr<OndrelisQuorinXAudioProcessor> instance;
    int preparedBlockSize;
};
} // namespace quorin::test
