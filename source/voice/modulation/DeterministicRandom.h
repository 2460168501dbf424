#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The engine's repeatable randomness: the generators that every noise layer,
// glint event and random modulation source steps, and the noise colours built
// on them. A sound's 64-bit seed fixes all of it, so the same sound played the
// same way always gives the same samples.
namespace ondrelis
{
// Golden-ratio increment of SplitMix64, also used to scramble the seed.
constexpr std::uint64_t splitMix64Gamma = 0x9E3779B97F4A7C15ull;

// Number of engine generators seeded from a sound: noise, glint, RND 1..3.
constexpr int numEngineGenerators = 5;

// One xorshift32 step (shift triple 13, 17, 5). The state must not be 0,
// otherwise it stays 0 for ever.
constexpr std::uint32_t nextXorshift32 (std::uint32_t& state) noexcept
{
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// Maps the low 24 bits of a generator output to -1..1 (both ends included).
constexpr float xorshiftToUniform (std::uint32_t x) noexcept
{
    return static_cast<float> (x & 0xFFFFFFu) / 8388607.5f - 1.0f;
}

// Steps the generator once and returns its uniform value.
constexpr float nextUniform (std::uint32_t& state) noexcept
{
    return xorshiftToUniform (nextXorshift32 (state));
}

// Output k (1-based) of SplitMix64 started at the given state.
constexpr std::uint64_t splitMix64Output (std::uint64_t start, int k) noexcept
{
    std::uint64_t z = start + static_cast<std::uint64_t> (k) * splitMix64Gamma;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Folds a 64-bit value into a usable xorshift32 state: the two halves XORed,
// with 1 standing in for the forbidden 0.
constexpr std::uint32_t foldToXorshiftState (std::uint64_t z) noexcept
{
    const auto folded = static_cast<std::uint32_t> (z) ^ static_cast<std::uint32_t> (z >> 32);
    return folded != 0 ? folded : 1u;
}

// The five generator states of a sound, in the order noise, glint, RND 1, RND 2, RND 3.
constexpr std::array<std::uint32_t, numEngineGenerators> seedEngineGenerators (std::int64_t seed) noexcept
{
    const std::uint64_t start = static_cast<std::uint64_t> (seed) ^ splitMix64Gamma;

    std::array<std::uint32_t, numEngineGenerators> states {};
    for (int k = 1; k <= numEngineGenerators; ++k)
        states[static_cast<size_t> (k - 1)] = foldToXorshiftState (splitMix64Output (start, k));
    return states;
}

// Feeds one white sample w into the three-pole pink filter and returns the
// pink value before clamping.
inline float stepPinkNoiseFilter (std::array<float, 3>& pinkState, float w) noexcept
{
    pinkState[0] = 0.99765f * pinkState[0] + 0.099046f * w;
    pinkState[1] = 0.963f * pinkState[1] + 0.2965164f * w;
    pinkState[2] = 0.57f * pinkState[2] + 1.0526913f * w;
    return (pinkState[0] + pinkState[1] + pinkState[2] + 0.1848f * w) * 0.2f;
}

inline float nextWhiteNoise (std::uint32_t& noiseState) noexcept
{
    return nextUniform (noiseState);
}

inline float nextPinkNoise (std::uint32_t& noiseState, std::array<float, 3>& pinkState) noexcept
{
    const float w = nextUniform (noiseState);
    return std::clamp (stepPinkNoiseFilter (pinkState, w), -1.0f, 1.0f);
}

// Mixes are ignored at or below this level, so a silent colour costs no generator step.
constexpr float legacyNoiseThreshold = 0.00001f;

// The white-plus-pink noise through its low-pass. `lowPass` takes and returns
// one float sample. With both mixes off it returns 0 and touches no state.
template <typename LowPass>
float nextLegacyNoise (std::uint32_t& noiseState, std::array<float, 3>& pinkState,
                       float whiteMix, float pinkMix, float colour, LowPass&& lowPass) noexcept
{
    if (whiteMix <= legacyNoiseThreshold && pinkMix <= legacyNoiseThreshold)
        return 0.0f;

    float n = 0.0f;
    if (whiteMix > legacyNoiseThreshold)
        n = whiteMix * nextUniform (noiseState);

    if (pinkMix > legacyNoiseThreshold)
    {
        const float p = stepPinkNoiseFilter (pinkState, nextUniform (noiseState));
        n = n + pinkMix * std::clamp (p, -1.0f, 1.0f);
    }

    const float y = lowPass ((1.5f * colour + 0.25f) * n);
    return std::clamp (y, -1.0f, 1.0f);
}
} // namespace ondrelis
