#include "engine/LibmSine.h"

#include "engine/FloatBits.h"
#include "engine/LibmSineCoefficients.h"

#include <cmath>
#include <cstdint>

// Derived from sysdeps/ieee754/flt-32/s_sinf.c, s_sincosf.h, sincosf_poly.h
// and s_sincosf_data.c of the GNU C Library (LGPL-2.1-or-later; the algorithm
// by Szabolcs Nagy and Wilco Dijkstra, Copyright (C) 2018 Free Software
// Foundation, Inc.). The library builds it with -mfma for processors that
// have it, and the compiler fuses each a + b * c of the polynomials and the
// range reduction; std::fma stands in those places, so the result is the
// same on every x86-64 processor.

namespace ondrelis::engine::libm
{
namespace
{
struct SineTable
{
    double sign[4];
    double hpiInverse; // 2 / pi, scaled by 2^24
    double hpi;        // pi / 2
    double c0, c1, c2, c3, c4; // cosine polynomial (negated in the second table)
    double s1, s2, s3;         // sine polynomial
};

namespace k = sineCoefficients;

// The second table, for quadrants 2 and 3, negates the cosine polynomial.
constexpr SineTable sineTables[2] = {
    { { 1.0, -1.0, -1.0, 1.0 }, k::hpiInverse, k::hpi, k::c0, k::c1, k::c2, k::c3, k::c4, k::s1, k::s2, k::s3 },
    { { 1.0, -1.0, -1.0, 1.0 }, k::hpiInverse, k::hpi, -k::c0, -k::c1, -k::c2, -k::c3, -k::c4, k::s1, k::s2, k::s3 },
};

// 4 / pi to 192 bits; each entry adds 8 bits, so any aligned window of
// three words holds the bits a given exponent needs.
constexpr std::uint32_t inversePiOver4[24] = {
    0xa2,       0xa2f9,     0xa2f983,   0xa2f9836e, 0xf9836e4e, 0x836e4e44, 0x6e4e4415, 0x4e441529,
    0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1, 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0,
    0x34ddc0db, 0xddc0db62, 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041,
};

constexpr double twoPiOver2To64 = 0x1.921FB54442D18p-62;

// The top 12 bits of the float with the sign cleared.
std::uint32_t absTop12 (float x) noexcept
{
    return (floatBits (x) >> 20) & 0x7ff;
}

// One multiply-subtract for |x| < 120: the remainder in [-pi/4, pi/4] and
// the quadrant. The quadrant comes from a scaled truncation, rounded by
// adding half a quadrant in the integer.
inline __attribute__ ((always_inline)) double reduceFast (double x, const SineTable& p, int& quadrant) noexcept
{
    const double r = x * p.hpiInverse;
    const int n = (static_cast<std::int32_t> (r) + 0x800000) >> 24;
    quadrant = n;
    return std::fma (-static_cast<double> (n), p.hpi, x);
}

// Exact integer reduction for larger |x| (the sign bit is ignored): a
// 32 x 96 bit product gives the remainder as a 2.62 fixed-point number.
inline __attribute__ ((always_inline)) double reduceLarge (std::uint32_t xi, int& quadrant) noexcept
{
    const std::uint32_t* window = &inversePiOver4[(xi >> 26) & 15];
    const int shift = static_cast<int> ((xi >> 23) & 7);

    xi = (xi & 0xffffff) | 0x800000;
    xi <<= shift;

    std::uint64_t res0 = static_cast<std::uint32_t> (xi * window[0]);
    const std::uint64_t res1 = static_cast<std::uint64_t> (xi) * window[4];
    const std::uint64_t res2 = static_cast<std::uint64_t> (xi) * window[8];
    res0 = (res2 >> 32) | (res0 << 32);
    res0 += res1;

    const std::uint64_t n = (res0 + (std::uint64_t { 1 } << 61)) >> 62;
    res0 -= n << 62;
    const auto x = static_cast<double> (static_cast<std::int64_t> (res0));
    quadrant = static_cast<int> (n);
    return x * twoPiOver2To64;
}

// The sine polynomial in even quadrants, the cosine polynomial in odd ones.
inline __attribute__ ((always_inline)) float sinePolynomial (double x, double x2, const SineTable& p, int quadrant) noexcept
{
    if ((quadrant & 1) == 0)
    {
        const double x3 = x * x2;
        const double s1 = std::fma (x2, p.s3, p.s2);
        const double x7 = x3 * x2;
        const double s = std::fma (x3, p.s1, x);
        return static_cast<float> (std::fma (x7, s1, s));
    }

    const double x4 = x2 * x2;
    const double c2 = std::fma (x2, p.c4, p.c3);
    const double c1 = std::fma (x2, p.c1, p.c0);
    const double x6 = x4 * x2;
    const double c = std::fma (x4, p.c2, c1);
    return static_cast<float> (std::fma (x6, c2, c));
}

inline __attribute__ ((always_inline)) float sineOf (float y) noexcept
{
    double x = y;
    const SineTable* p = &sineTables[0];
    constexpr float piOver4 = 0x1.921FB6p-1f;

    if (absTop12 (y) < absTop12 (piOver4))
    {
        if (absTop12 (y) < absTop12 (0x1p-12f))
            return y;
        return sinePolynomial (x, x * x, *p, 0);
    }

    int n;
    if (absTop12 (y) < absTop12 (120.0f))
    {
        x = reduceFast (x, *p, n);
        const double s = p->sign[n & 3];
        if ((n & 2) != 0)
            p = &sineTables[1];
        return sinePolynomial (x * s, x * x, *p, n);
    }

    if (absTop12 (y) < absTop12 (INFINITY))
    {
        const std::uint32_t xi = floatBits (y);
        const int sign = static_cast<int> (xi >> 31);
        x = reduceLarge (xi, n);
        const double s = p->sign[(n + sign) & 3];
        if (((n + sign) & 2) != 0)
            p = &sineTables[1];
        return sinePolynomial (x * s, x * x, *p, n);
    }

    return (y - y) / (y - y); // infinity or NaN
}

__attribute__ ((target ("fma"))) float sinfWithFma (float y) noexcept
{
    return sineOf (y);
}

// Set while the plug-in loads; code that runs before that (static set-up in
// other files) reads false and takes the portable path, which gives the same bits.
const bool processorHasFma = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("fma") != 0;
}();
} // namespace

float sinfPortable (float y) noexcept
{
    return sineOf (y);
}

// The processor's own multiply-add where it has one, the library's exact
// software one elsewhere; both give the same bits.
float sinf (float y) noexcept
{
    return processorHasFma ? sinfWithFma (y) : sinfPortable (y);
}
} // namespace ondrelis::engine::libm
