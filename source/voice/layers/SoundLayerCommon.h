#pragma once

#include "voice/modulation/DeterministicRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// What the voice's optional sound layers (the aura, glow and air texture, and
// the five morph layers) share: the sound and sample rate they read, how a
// layer's level decides whether it runs, and their phase and noise steps.
namespace ondrelis
{
struct PresetData;

struct LayerContext
{
    const PresetData& sound;
    double sampleRate;
};

// One bit per layer, for leaving a layer out of the mix.
enum SoundLayerBit : std::uint32_t
{
    auraLayerBit = 1u << 0,
    glowLayerBit = 1u << 1,
    airTextureLayerBit = 1u << 2,
    morphCoreLayerBit = 1u << 3,
    morphHarmonicLayerBit = 1u << 4,
    morphGranularLayerBit = 1u << 5,
    morphTextureLayerBit = 1u << 6,
    morphAirLayerBit = 1u << 7,
    allSoundLayerBits = (1u << 8) - 1u
};

namespace layers
{
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// A layer runs only above this level; below it it returns silence and leaves
// the voice exactly as it was.
constexpr float silentLevel = 0.0005f;

inline bool isAudible (float level) noexcept { return level > silentLevel; }

inline float clampTo (float x, float lo, float hi) noexcept { return std::min (std::max (x, lo), hi); }
inline float clampUnit (float x) noexcept { return clampTo (x, 0.0f, 1.0f); }

inline void advancePhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase >= twoPi)
        phase -= twoPi;
}

// std::fmod (x, 1.0f) without the library call, to the bit: the fraction left
// after truncating towards zero is exact, and it takes the sign of x, so a
// whole x gives a zero of x's sign as fmod does.
inline float remainderOfOne (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return std::fmod (x, 1.0f);
    return std::copysign (x - static_cast<float> (static_cast<int> (x)), x);
}

// The voice's own noise: one xorshift step, -1..1.
inline float noise (std::uint32_t& state) noexcept { return nextUniform (state); }
} // namespace layers
} // namespace ondrelis
