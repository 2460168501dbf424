#pragma once

#include <vector>

namespace ondrelis
{
// Buffers, indices, phases and smoothed settings of the hand-written effect
// stages (ensemble, dimension, glass and glow, reverb pre-stage).
struct EffectStageState
{
    std::vector<float> ensembleBuffers[2];
    std::vector<float> dimensionBuffers[2];
    std::vector<float> reverbPreBuffers[2];
};
} // namespace ondrelis
