#pragma once

#include "effects/EffectStages.h"

// Start values of the effect state, shared by prepare, panic and release.
namespace ondrelis::effects
{
// Second LFO phases of the modulation stages after a prepare or a panic.
constexpr double ensembleSecondPhase = 0.37 * 3.14159265358979323846;
constexpr double dimensionSecondPhase = 0.61 * 3.14159265358979323846;

// Resizes both buffers of a pair to `length` zeros unless the pair already has
// that length (then the contents stay). Returns true when it resized.
bool sizeBufferPair (std::array<std::vector<float>, 2>& pair, int length);
void zeroBufferPair (std::array<std::vector<float>, 2>& pair) noexcept;
void emptyBufferPair (std::array<std::vector<float>, 2>& pair) noexcept;

// Write index 0, the given phases, filters cleared, level 0 and the other
// smoothed settings taken from the sound.
void restartEnsemble (EnsembleState& state, const PresetData& sound, double secondPhase) noexcept;
void restartDimension (DimensionState& state, const PresetData& sound, double secondPhase) noexcept;

// Levels 0, filters cleared, phases restarted, smoothed settings from the sound.
void restartGlassGlow (GlassGlowState& state, const PresetData& sound) noexcept;

// Both lines, their feedback filters, the LFO and the echo hold cleared.
void clearDelayLines (DelayState& state, DelayLines& lines) noexcept;

// The pre-stage's filters (and with them the Ultra tone) and its LFO phase.
void clearReverbPreFilters (ReverbPreState& state) noexcept;

// The tail windows' grid starts again at the next sample, with no part window
// heard: after a prepare, a panic or a release, blocks of one window's length
// measure their tails block by block again. The tail levels themselves stay.
void restartTailWindows (EffectChainState& chain) noexcept;
} // namespace ondrelis::effects
