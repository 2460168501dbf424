#pragma once

// Inputs shared by the checks of the float maths copies: the edges of every
// branch and a fixed spread over all floats, and a scope for the denormal mode.

#include <cstdint>
#include <vector>
#include <xmmintrin.h>

namespace quorin::test
{
// Sets the SSE flush-to-zero and denormals-are-zero flags for a scope.
struct DenormalMode
{
    explicit DenormalMode (bool flush) : saved (_mm_getcsr())
    {
        _mm_setcsr (flush ? (saved | 0x8040u) : (saved & ~0x8040u));
    }
    ~DenormalMode() { _mm_setcsr (saved); }
    const unsigned saved;
};

// Each branch boundary of tanhf, expm1f and sinf with its neighbours, and
// the special values; every one is also taken with the sign set.
inline std::vector<std::uint32_t> edgeInputs()
{
    const std::uint32_t boundaries[] = {
        0x00000000, // zero
        0x00000001, 0x007fffff, 0x00800000, // subnormals and the smallest normal
        0x24000000, // 2^-55
        0x33000000, // 2^-25
        0x3eb17218, // 0.5 ln 2
        0x3f800000, // 1
        0x3f851592, // 1.5 ln 2
        0x4195b844, // 27 ln 2
        0x41b00000, // 22
        0x42b17180, // the overflow threshold
        0x42b17218, // 88.72...
        0x39800000, // 2^-12
        0x3f490fdb, // pi / 4
        0x3fc90fdb, 0x40490fdb, 0x4096cbe4, // pi / 2, pi, 3 pi / 2
        0x42f00000, // 120
        0x4b000000, 0x5a000000, 0x71000000, // large arguments
        0x7f7fffff, // the largest float
        0x7f800000, // infinity
        0x7f800001, 0x7fc00000, 0x7fffffff, // NaNs, signalling and quiet
    };

    std::vector<std::uint32_t> inputs;
    for (const auto b : boundaries)
        for (const auto sign : { 0u, 0x80000000u })
            for (const int step : { -1, 0, 1 })
                inputs.push_back ((b + static_cast<std::uint32_t> (step)) | sign);
    return inputs;
}

// About a million inputs: a prime stride visits every exponent and a spread
// of mantissas.
inline std::vector<std::uint32_t> strideInputs()
{
    std::vector<std::uint32_t> inputs;
    for (std::uint64_t bits = 0; bits < (std::uint64_t { 1 } << 32); bits += 4093)
        inputs.push_back (static_cast<std::uint32_t> (bits));
    return inputs;
}
} // namespace quorin::test
