#include "engine/LibmBatch.h"

#include "engine/LibmLanes.h"
#include "engine/LibmSine.h"
#include "engine/LibmSineCoefficients.h"
#include "engine/LibmTanh.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <immintrin.h>

// Lane forms of the one-value functions in LibmTanh.h and LibmSine.cpp,
// derived like them from the GNU C Library (sysdeps/ieee754/flt-32/s_tanhf.c,
// s_expm1f.c, s_sinf.c, s_sincosf.h; LGPL-2.1-or-later; tanhf and expm1f
// Copyright (C) 1993 Sun Microsystems, Inc., sinf by Szabolcs Nagy and Wilco
// Dijkstra, Copyright (C) 2018 Free Software Foundation, Inc.). Every lane
// takes each branch's arithmetic in the one-value order and the results are
// chosen per lane, so each lane gives exactly the one-value bits. Fused
// multiply-adds appear only where the one-value sine has them.
// tools/quorinmathcheck compares both forms over every float.

namespace ondrelis::engine::libm
{
namespace
{
namespace k = sineCoefficients;

// Set while the plug-in loads; code that runs before reads the one-value
// path, which gives the same bits.
const BatchPath widestPath = []
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx2") == 0 || __builtin_cpu_supports ("fma") == 0)
        return BatchPath::oneValue;
    if (__builtin_cpu_supports ("avx512f") != 0 && __builtin_cpu_supports ("avx512dq") != 0
        && __builtin_cpu_supports ("avx512vl") != 0)
        return BatchPath::wideLanes;
    return BatchPath::eightLanes;
}();

std::atomic<BatchPath> pathLimit { BatchPath::wideLanes };

// The later of two paths in the enumeration is the narrower.
BatchPath currentPath() noexcept
{
    return std::max (widestPath, pathLimit.load (std::memory_order_relaxed));
}

namespace eightLanes
{
using namespace libm::eightLanes;
#define LANES_TARGET QUORIN_AVX2
#include "engine/LibmTanhLanes.inc"
#undef LANES_TARGET
} // namespace eightLanes

namespace sixteenLanes
{
using namespace libm::sixteenLanes;
// (GCC 12's own AVX-512 intrinsics set off -Wuninitialized on a placeholder
// operand they leave undefined by design.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#define LANES_TARGET QUORIN_AVX512
#include "engine/LibmTanhLanes.inc"
#undef LANES_TARGET
#pragma GCC diagnostic pop
} // namespace sixteenLanes

// Four floats' sine, for |x| below 120 (the callers send larger ones, and
// infinities and NaN, through the one-value function).
QUORIN_AVX2 __m128 sinf4 (__m128 y) noexcept
{
    const __m128i top12 = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (y), 20), _mm_set1_epi32 (0x7ff));
    const __m256d x = _mm256_cvtps_pd (y);

    // Quadrant and remainder, as the one-value function's fast reduction.
    const __m256d scaled = _mm256_mul_pd (x, _mm256_set1_pd (k::hpiInverse));
    const __m128i quadrant = _mm_srai_epi32 (_mm_add_epi32 (_mm256_cvttpd_epi32 (scaled), _mm_set1_epi32 (0x800000)), 24);
    const __m256d quadrantValue = _mm256_cvtepi32_pd (quadrant);
    const __m256d remainder = _mm256_fmadd_pd (_mm256_xor_pd (quadrantValue, _mm256_set1_pd (-0.0)), _mm256_set1_pd (k::hpi), x);

    // Below pi/4 the argument goes in as it is, in quadrant 0.
    const __m128i small = _mm_cmplt_epi32 (top12, _mm_set1_epi32 (0x3f4));
    const __m256d smallWide = _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (small));
    const __m128i n = _mm_andnot_si128 (small, quadrant);
    const __m256d r = _mm256_blendv_pd (remainder, x, smallWide);

    // Quadrants 1 and 2 take the negative sign on the argument.
    const __m128i flipSign = _mm_slli_epi32 (_mm_and_si128 (_mm_add_epi32 (n, _mm_set1_epi32 (1)), _mm_set1_epi32 (2)), 30);
    const __m256d flipWide = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_cvtepu32_epi64 (flipSign), 32));
    const __m256d xs = _mm256_xor_pd (r, flipWide);
    const __m256d x2 = _mm256_mul_pd (r, r);

    const __m256d x3 = _mm256_mul_pd (xs, x2);
    const __m256d s1 = _mm256_fmadd_pd (x2, _mm256_set1_pd (k::s3), _mm256_set1_pd (k::s2));
    const __m256d x7 = _mm256_mul_pd (x3, x2);
    const __m256d s = _mm256_fmadd_pd (x3, _mm256_set1_pd (k::s1), xs);
    const __m256d sine = _mm256_fmadd_pd (x7, s1, s);

    const __m256d x4 = _mm256_mul_pd (x2, x2);
    const __m256d c2 = _mm256_fmadd_pd (x2, _mm256_set1_pd (k::c4), _mm256_set1_pd (k::c3));
    const __m256d c1 = _mm256_fmadd_pd (x2, _mm256_set1_pd (k::c1), _mm256_set1_pd (k::c0));
    const __m256d x6 = _mm256_mul_pd (x4, x2);
    const __m256d c = _mm256_fmadd_pd (x4, _mm256_set1_pd (k::c2), c1);
    const __m256d cosine = _mm256_fmadd_pd (x6, c2, c);

    // Odd quadrants take the cosine, negated (exactly, as the negated table
    // gives) in quadrants 2 and 3 of the reduction.
    const __m128i odd = _mm_slli_epi32 (n, 31);
    const __m256d oddWide = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_cvtepu32_epi64 (odd), 32));
    const __m128i negateCosine = _mm_slli_epi32 (_mm_and_si128 (n, _mm_set1_epi32 (2)), 30);
    const __m256d negateWide = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_cvtepu32_epi64 (negateCosine), 32));
    const __m256d signedCosine = _mm256_xor_pd (cosine, negateWide);
    const __m128 result = _mm256_cvtpd_ps (_mm256_blendv_pd (sine, signedCosine, oddWide));

    const __m128i tiny = _mm_cmplt_epi32 (top12, _mm_set1_epi32 (0x398));
    return _mm_blendv_ps (result, y, _mm_castsi128_ps (tiny));
}

// sinf4's arithmetic on eight lanes of doubles in one AVX-512 register.
// (GCC 12's own AVX-512 conversion intrinsics set off -Wuninitialized on a
// placeholder operand they leave undefined by design.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
QUORIN_AVX512 __m256 sinf8Wide (__m256 y) noexcept
{
    const __m256i top12 = _mm256_and_si256 (_mm256_srli_epi32 (_mm256_castps_si256 (y), 20), _mm256_set1_epi32 (0x7ff));
    const __m512d x = _mm512_cvtps_pd (y);

    const __m512d scaled = _mm512_mul_pd (x, _mm512_set1_pd (k::hpiInverse));
    const __m256i quadrant = _mm256_srai_epi32 (_mm256_add_epi32 (_mm512_cvttpd_epi32 (scaled), _mm256_set1_epi32 (0x800000)), 24);
    const __m512d quadrantValue = _mm512_cvtepi32_pd (quadrant);
    const __m512d remainder = _mm512_fmadd_pd (_mm512_xor_pd (quadrantValue, _mm512_set1_pd (-0.0)), _mm512_set1_pd (k::hpi), x);

    const __mmask8 small = _mm256_cmplt_epi32_mask (top12, _mm256_set1_epi32 (0x3f4));
    const __m256i n = _mm256_maskz_mov_epi32 (static_cast<__mmask8> (~small), quadrant);
    const __m512d r = _mm512_mask_blend_pd (small, remainder, x);

    const __mmask8 flipSign = _mm256_test_epi32_mask (_mm256_add_epi32 (n, _mm256_set1_epi32 (1)), _mm256_set1_epi32 (2));
    const __m512d xs = _mm512_mask_xor_pd (r, flipSign, r, _mm512_set1_pd (-0.0));
    const __m512d x2 = _mm512_mul_pd (r, r);

    const __m512d x3 = _mm512_mul_pd (xs, x2);
    const __m512d s1 = _mm512_fmadd_pd (x2, _mm512_set1_pd (k::s3), _mm512_set1_pd (k::s2));
    const __m512d x7 = _mm512_mul_pd (x3, x2);
    const __m512d s = _mm512_fmadd_pd (x3, _mm512_set1_pd (k::s1), xs);
    const __m512d sine = _mm512_fmadd_pd (x7, s1, s);

    const __m512d x4 = _mm512_mul_pd (x2, x2);
    const __m512d c2 = _mm512_fmadd_pd (x2, _mm512_set1_pd (k::c4), _mm512_set1_pd (k::c3));
    const __m512d c1 = _mm512_fmadd_pd (x2, _mm512_set1_pd (k::c1), _mm512_set1_pd (k::c0));
    const __m512d x6 = _mm512_mul_pd (x4, x2);
    const __m512d c = _mm512_fmadd_pd (x4, _mm512_set1_pd (k::c2), c1);
    const __m512d cosine = _mm512_fmadd_pd (x6, c2, c);

    const __mmask8 odd = _mm256_test_epi32_mask (n, _mm256_set1_epi32 (1));
    const __mmask8 negateCosine = _mm256_test_epi32_mask (n, _mm256_set1_epi32 (2));
    const __m512d signedCosine = _mm512_mask_xor_pd (cosine, negateCosine, cosine, _mm512_set1_pd (-0.0));
    const __m256 result = _mm512_cvtpd_ps (_mm512_mask_blend_pd (odd, sine, signedCosine));

    const __mmask8 tiny = _mm256_cmplt_epi32_mask (top12, _mm256_set1_epi32 (0x398));
    return _mm256_mask_blend_ps (tiny, result, y);
}
#pragma GCC diagnostic pop

// Below these many values a vector costs more than the one-value functions
// (which give the same bits), so short batches and short tails take those.
constexpr int shortestTanhVector = 3;
constexpr int shortestSineVector = 4;

QUORIN_AVX2 void tanhfVector (const float* x, float* y, int count) noexcept
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_ps (y + i, eightLanes::tanhfLanes (_mm256_loadu_ps (x + i)));

    if (count - i < shortestTanhVector)
        for (; i < count; ++i)
            y[i] = tanhf (x[i]);
    else if (i < count)
    {
        alignas (32) float in[8] {};
        alignas (32) float out[8];
        for (int j = i; j < count; ++j)
            in[j - i] = x[j];
        _mm256_store_ps (out, eightLanes::tanhfLanes (_mm256_load_ps (in)));
        for (int j = i; j < count; ++j)
            y[j] = out[j - i];
    }
}

// Sixteen values at a time; the tail through masked loads and stores (the
// lanes past it take zeros, and nothing is written for them).
QUORIN_AVX512 void tanhfWideVector (const float* x, float* y, int count) noexcept
{
    int i = 0;
    for (; i + 16 <= count; i += 16)
        _mm512_storeu_ps (y + i, sixteenLanes::tanhfLanes (_mm512_loadu_ps (x + i)));

    if (count - i < shortestTanhVector)
        for (; i < count; ++i)
            y[i] = tanhf (x[i]);
    else if (i < count)
    {
        const auto tail = static_cast<__mmask16> ((1u << (count - i)) - 1u);
        _mm512_mask_storeu_ps (y + i, tail, sixteenLanes::tanhfLanes (_mm512_maskz_loadu_ps (tail, x + i)));
    }
}

// Lanes of eight values with |x| of 120 or more, infinities or NaN: rare in
// the voice, they take the one-value function.
QUORIN_AVX2 inline int farSineLanes (__m256 values) noexcept
{
    const __m256i top12 = _mm256_and_si256 (_mm256_srli_epi32 (_mm256_castps_si256 (values), 20), _mm256_set1_epi32 (0x7ff));
    return _mm256_movemask_ps (_mm256_castsi256_ps (_mm256_cmpgt_epi32 (top12, _mm256_set1_epi32 (0x42e))));
}

inline void redoFarSines (const float* inputs, float* y, int far) noexcept
{
    for (int j = 0; j < 8; ++j)
        if ((far & (1 << j)) != 0)
            y[j] = sinf (inputs[j]);
}

// Eight values, in two halves of four doubles.
QUORIN_AVX2 inline void sinf8 (const float* x, float* y) noexcept
{
    const __m256 values = _mm256_loadu_ps (x);
    const int far = farSineLanes (values);

    // The inputs are kept apart from y, which may be x itself.
    alignas (32) float inputs[8];
    _mm256_store_ps (inputs, values);

    _mm_storeu_ps (y, sinf4 (_mm256_castps256_ps128 (values)));
    _mm_storeu_ps (y + 4, sinf4 (_mm256_extractf128_ps (values, 1)));
    if (far != 0)
        redoFarSines (inputs, y, far);
}

QUORIN_AVX2 void sinfVector (const float* x, float* y, int count) noexcept
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        sinf8 (x + i, y + i);

    if (count - i < shortestSineVector)
        for (; i < count; ++i)
            y[i] = sinf (x[i]);
    else if (i < count)
    {
        float in[8] {};
        float out[8];
        for (int j = i; j < count; ++j)
            in[j - i] = x[j];
        sinf8 (in, out);
        for (int j = i; j < count; ++j)
            y[j] = out[j - i];
    }
}

// Eight values at a time in one register of doubles; the tail through masked
// loads and stores (its missing lanes take zeros and are not written). A
// single value costs less through the one-value function.
QUORIN_AVX512 void sinfWideVector (const float* x, float* y, int count) noexcept
{
    for (int i = 0; i < count; i += 8)
    {
        const int n = std::min (8, count - i);
        if (n == 1)
        {
            y[i] = sinf (x[i]);
            break;
        }
        const auto lanes = static_cast<__mmask8> ((1u << n) - 1u);
        const __m256 values = _mm256_maskz_loadu_ps (lanes, x + i);
        const int far = farSineLanes (values);

        alignas (32) float inputs[8];
        _mm256_store_ps (inputs, values);

        _mm256_mask_storeu_ps (y + i, lanes, sinf8Wide (values));
        if (far != 0)
            redoFarSines (inputs, y + i, far);
    }
}
} // namespace

void tanhfBatch (const float* x, float* y, int count) noexcept
{
    const auto path = currentPath();
    if (path == BatchPath::wideLanes)
        tanhfWideVector (x, y, count);
    else if (path == BatchPath::eightLanes)
        tanhfVector (x, y, count);
    else
        for (int i = 0; i < count; ++i)
            y[i] = tanhf (x[i]);
}

void sinfBatch (const float* x, float* y, int count) noexcept
{
    const auto path = currentPath();
    if (path == BatchPath::wideLanes)
        sinfWideVector (x, y, count);
    else if (path == BatchPath::eightLanes)
        sinfVector (x, y, count);
    else
        for (int i = 0; i < count; ++i)
            y[i] = sinf (x[i]);
}

BatchPath widestBatchPath() noexcept
{
    return widestPath;
}

BatchPath batchPath() noexcept
{
    return currentPath();
}

void limitBatchPath (BatchPath path) noexcept
{
    pathLimit.store (path, std::memory_order_relaxed);
}

std::vector<BatchPath> availableBatchPaths()
{
    std::vector<BatchPath> paths;
    for (const auto path : { BatchPath::wideLanes, BatchPath::eightLanes, BatchPath::oneValue })
        if (path >= widestPath)
            paths.push_back (path);
    return paths;
}

const char* batchPathName (BatchPath path) noexcept
{
    switch (path)
    {
        case BatchPath::wideLanes: return "AVX-512 lanes";
        case BatchPath::eightLanes: return "AVX2 lanes";
        case BatchPath::oneValue: break;
    }
    return "one value at a time";
}
} // namespace ondrelis::engine::libm
