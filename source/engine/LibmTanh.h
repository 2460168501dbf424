#pragma once

// The single-precision hyperbolic tangent, computed operation for operation
// as the GNU C Library 2.36 computes tanhf and expm1f on x86-64. The voice's
// samples are fixed to the bit, and they were recorded against that library,
// so the same arithmetic here keeps every sample while the plug-in no longer
// depends on the C library it happens to be loaded with; being inline, it also
// saves the two library calls per value on the audio thread.
//
// Derived from sysdeps/ieee754/flt-32/s_tanhf.c and s_expm1f.c of the GNU C
// Library (LGPL-2.1-or-later), which carry this notice:
//
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this
//   software is freely granted, provided that this notice
//   is preserved.
//
// Both functions are written without fused multiply-adds, as the library's
// baseline x86-64 build has them; the build's -ffp-contract=off keeps it so.
// tools/quorinmathcheck compares them with the library over every float.

#include "engine/FloatBits.h"

#include <cstdint>

namespace ondrelis::engine::libm
{
// Adds k to the exponent of y (in two's complement, as the library's C does).
inline float withExponentAdded (float y, std::int32_t k) noexcept
{
    return floatFromBits (floatBits (y) + (static_cast<std::uint32_t> (k) << 23));
}

inline float expm1f (float x) noexcept
{
    constexpr float huge = 1.0e+30f;
    constexpr float tiny = 1.0e-30f;
    constexpr float one = 1.0f;
    constexpr float overflowThreshold = 8.8721679688e+01f; // 0x42b17180
    constexpr float ln2High = 6.9313812256e-01f;           // 0x3f317180
    constexpr float ln2Low = 9.0580006145e-06f;            // 0x3717f7d1
    constexpr float inverseLn2 = 1.4426950216e+00f;        // 0x3fb8aa3b
    constexpr float q1 = -3.3333335072e-02f;               // 0xbd088889
    constexpr float q2 = 1.5873016091e-03f;                // 0x3ad00d01
    constexpr float q3 = -7.9365076090e-05f;               // 0xb8a670cd
    constexpr float q4 = 4.0082177293e-06f;                // 0x36867e54
    constexpr float q5 = -2.0109921195e-07f;               // 0xb457edbb

    const auto bits = floatBits (x);
    const bool negative = (bits & 0x80000000u) != 0;
    const std::uint32_t magnitude = bits & 0x7fffffffu;

    // Huge and non-finite arguments.
    if (magnitude >= 0x4195b844u) // |x| >= 27 ln2
    {
        if (magnitude >= 0x42b17218u) // |x| >= 88.721...
        {
            if (magnitude > 0x7f800000u)
                return x + x; // NaN
            if (magnitude == 0x7f800000u)
                return negative ? -1.0f : x;
            if (x > overflowThreshold)
                return huge * huge;
        }
        if (negative)
            return tiny - one;
    }

    float hi, lo, c = 0.0f;
    std::int32_t k;

    // Argument reduction.
    if (magnitude > 0x3eb17218u) // |x| > 0.5 ln2
    {
        if (magnitude < 0x3F851592u) // and |x| < 1.5 ln2
        {
            if (! negative)
            {
                hi = x - ln2High;
                lo = ln2Low;
                k = 1;
            }
            else
            {
                hi = x + ln2High;
                lo = -ln2Low;
                k = -1;
            }
        }
        else
        {
            k = static_cast<std::int32_t> (inverseLn2 * x + (negative ? -0.5f : 0.5f));
            const auto t = static_cast<float> (k);
            hi = x - t * ln2High; // exact here
            lo = t * ln2Low;
        }
        x = hi - lo;
        c = (hi - x) - lo;
    }
    else if (magnitude < 0x33000000u) // |x| < 2^-25: x itself
    {
        const float t = huge + x;
        return x - (t - (huge + x));
    }
    else
    {
        k = 0;
    }

    // x is now in the primary range.
    const float hfx = 0.5f * x;
    const float hxs = x * hfx;
    const float r1 = one + hxs * (q1 + hxs * (q2 + hxs * (q3 + hxs * (q4 + hxs * q5))));
    float t = 3.0f - r1 * hfx;
    float e = hxs * ((r1 - t) / (6.0f - x * t));

    if (k == 0)
        return x - (x * e - hxs);

    e = (x * (e - c) - c);
    e -= hxs;

    if (k == -1)
        return 0.5f * (x - e) - 0.5f;

    if (k == 1)
    {
        if (x < -0.25f)
            return -2.0f * (e - (x + 0.5f));
        return one + 2.0f * (x - e);
    }

    float y;
    if (k <= -2 || k > 56) // exp(x) - 1 is enough
    {
        y = one - (e - x);
        y = withExponentAdded (y, k);
        return y - one;
    }

    if (k < 23)
    {
        t = floatFromBits (static_cast<std::uint32_t> (0x3f800000 - (0x1000000 >> k))); // 1 - 2^-k
        y = t - (e - x);
        y = withExponentAdded (y, k);
    }
    else
    {
        t = floatFromBits (static_cast<std::uint32_t> (0x7f - k) << 23); // 2^-k
        y = x - (e + t);
        y += one;
        y = withExponentAdded (y, k);
    }
    return y;
}

inline float tanhf (float x) noexcept
{
    constexpr float one = 1.0f;
    constexpr float two = 2.0f;
    constexpr float tiny = 1.0e-30f;

    const auto bits = static_cast<std::int32_t> (floatBits (x));
    const std::int32_t magnitude = bits & 0x7fffffff;

    if (magnitude >= 0x7f800000) // infinity or NaN
        return bits >= 0 ? one / x + one : one / x - one;

    float z;
    if (magnitude < 0x41b00000) // |x| < 22
    {
        if (magnitude == 0)
            return x; // +-0
        if (magnitude < 0x24000000) // |x| < 2^-55
            return x * (one + x);
        if (magnitude >= 0x3f800000) // |x| >= 1
        {
            const float t = expm1f (two * floatFromBits (static_cast<std::uint32_t> (magnitude)));
            z = one - two / (t + two);
        }
        else
        {
            const float t = expm1f (-two * floatFromBits (static_cast<std::uint32_t> (magnitude)));
            z = -t / (t + two);
        }
    }
    else
    {
        z = one - tiny;
    }
    return bits >= 0 ? z : -z;
}

// Only for floats: a double would be narrowed without a word.
float tanhf (double) = delete;
} // namespace ondrelis::engine::libm
