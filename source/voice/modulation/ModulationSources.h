#pragma once

#include <array>

#include "voice/modulation/EngineState.h"

namespace ondrelis
{
struct PresetData;

// Advances LFO 1..3, RND 1..3 and the Resonance Drift by numSamples samples
// while no voice sounds, and leaves their values (Slow Motion 0) in
// `sourceValues`. The motion routes are re-evaluated at the first sample and
// then once per route period of the performance mode, from the source values
// of the previous sample. Does nothing for numSamples <= 0 or a sample rate
// <= 0. No allocation.
void runIdleModulationSources (ModulationSourceState& sources, DeterministicRandomState& random,
                               std::array<float, 8>& sourceValues, const PresetData& sound,
                               int performanceMode, double sampleRate, int numSamples) noexcept;
} // namespace ondrelis
