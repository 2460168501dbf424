/*
 * Returns the effect stages to their start state: buffer pairs are sized, zeroed or freed, and
 * each stage clears its write index, phases and filters while reloading its smoothed settings from
 * the sound at level 0. Sizing is separate from restarting and must come before a stage writes
 * through its index.
 */
#include "effects/EffectResets.h"

namespace ondrelis::effects
{
bool sizeBufferPair (std::array<std::vector<float>, 2>& pair, int length)
{
    // A negative length gives empty buffers instead of a wrapped huge size.
    const auto n = static_cast<size_t> (std::max (0, length));
    // A pair already at this length keeps its contents, so a repeated prepare at the same size
    // allocates nothing.
    if (pair[0].size() == n && pair[1].size() == n)
        return false;

    for (auto& buffer : pair)
        buffer.assign (n, 0.0f);
    return true;
}

void zeroBufferPair (std::array<std::vector<float>, 2>& pair) noexcept
{
    for (auto& buffer : pair)
        std::fill (buffer.begin(), buffer.end(), 0.0f);
}

void emptyBufferPair (std::array<std::vector<float>, 2>& pair) noexcept
{
    // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
    for (auto& buffer : pair)
        std::vector<float>().swap (buffer);
}

void restartEnsemble (EnsembleState& state, const PresetData& sound, double secondPhase) noexcept
{
    state.ensembleWriteIndex = 0;
    // Only the second channel's LFO starts offset, so the two sides are out of step from the first
    // sample.
    state.ensemblePhases = { 0.0, secondPhase };
    state.ensembleToneState = {};
    state.ensembleControl = { sound.ensembleRate, sound.ensembleDepth, sound.ensembleSpread, 0.0f };
}

void restartDimension (DimensionState& state, const PresetData& sound, double secondPhase) noexcept
{
    state.dimensionWriteIndex = 0;
    state.dimensionPhases = { 0.0, secondPhase };
    state.dimensionFilterState = {};
    state.dimensionControl = { sound.dimensionRate, sound.dimensionDepth, sound.dimensionSpread, sound.dimensionTone, 0.0f };
}

void restartGlassGlow (GlassGlowState& state, const PresetData& sound) noexcept
{
    resetGlassGlow (state);
    state.glassControl = { sound.sparkleAmount, sound.sparkleColor, sound.sparkleMotion, 0.0f };
    state.glowControl = { sound.glowAmount, sound.glowWarmth, sound.glowBloom, 0.0f };
}

void clearDelayLines (DelayState& state, DelayLines& lines) noexcept
{
    for (auto& line : lines)
        line.reset();

    state.delayFilterState = {};
    state.delayLfoPhase = 0.0;
    state.delayLineHoldSamples = 0;
}

void clearReverbPreFilters (ReverbPreState& state) noexcept
{
    state.reverbPreFilterState = {};
    state.reverbPreLfoPhase = 0.0;
}

void restartTailWindows (EffectChainState& chain) noexcept
{
    chain.tailWindowFill = 0;
    chain.delayTailWindow.peak = 0.0f;
    chain.reverbTailWindow.peak = 0.0f;
}
} // namespace ondrelis::effects
