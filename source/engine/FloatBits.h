#pragma once

#include <cstdint>
#include <cstring>

namespace ondrelis
{
// The bit pattern of a float, and the float of a bit pattern.
inline std::uint32_t floatBits (float x) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

inline float floatFromBits (std::uint32_t bits) noexcept
{
    float x = 0.0f;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}
} // namespace ondrelis
