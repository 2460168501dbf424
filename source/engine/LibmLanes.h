/*
 * Two sets of lane helpers with identical names and signatures: eightLanes over 256-bit registers
 * and sixteenLanes over 512-bit ones. In each set, Floats and Ints are the same register bits seen
 * two ways, and the as- casts switch between them at no cost. Comparisons yield a Mask, which
 * choose consumes to select per lane and anyOf reduces to one bool. In eightLanes a Mask is a full
 * integer vector, but in sixteenLanes it is a 16-bit mask register, one bit per lane, so masks
 * must not be mixed with Ints there.
 */
#pragma once

// The lane helpers that the batch maths (LibmBatch.cpp) is written in, once
// for each lane width: eight floats in AVX2 registers, sixteen in AVX-512
// registers. Each set defines the same names, so one text of an algorithm
// (LibmTanhLanes.inc) compiles for both. Every helper is one exact operation
// per lane (no fused multiply-add, no reassociation).
//
// The functions carry their instruction sets as target attributes: only code
// chosen at run time for a processor that has them may call them.

#include <cstdint>
#include <immintrin.h>

// Lets these intrinsics compile in a file built for baseline x86-64; a function without the same
// target cannot have these helpers inlined into it.
#define QUORIN_AVX2 __attribute__ ((target ("avx2,fma")))
// Also lists avx2 and fma, so a function carrying it may inline the eight-lane helpers as well.
#define QUORIN_AVX512 __attribute__ ((target ("avx512f,avx512dq,avx512vl,avx2,fma")))

namespace ondrelis::engine::libm
{
namespace eightLanes
{
using Floats = __m256;
using Ints = __m256i;
using Mask = __m256i; // all ones or all zeros per lane

QUORIN_AVX2 inline Ints splat (std::int32_t v) noexcept { return _mm256_set1_epi32 (v); }
QUORIN_AVX2 inline Floats splat (float v) noexcept { return _mm256_set1_ps (v); }
QUORIN_AVX2 inline Floats asFloats (Ints v) noexcept { return _mm256_castsi256_ps (v); }
// Reinterprets bits without conversion: 1.0f seen as Ints is 0x3f800000 in each lane.
QUORIN_AVX2 inline Ints asInts (Floats v) noexcept { return _mm256_castps_si256 (v); }

// Per lane: mask ? a : b.
QUORIN_AVX2 inline Floats choose (Mask mask, Floats a, Floats b) noexcept { return _mm256_blendv_ps (b, a, asFloats (mask)); }
// blendv_epi8 chooses byte by byte on each byte's top bit, so it acts per 32-bit lane only because
// every Mask lane is all ones or all zeros.
QUORIN_AVX2 inline Ints choose (Mask mask, Ints a, Ints b) noexcept { return _mm256_blendv_epi8 (b, a, mask); }

// AVX2 has only signed greater-than and equal for 32-bit lanes, so below is written as limit > a,
// a signed comparison.
QUORIN_AVX2 inline Mask below (Ints a, std::int32_t limit) noexcept { return _mm256_cmpgt_epi32 (splat (limit), a); }
// Written as a > limit - 1; limit must be above INT32_MIN or the subtraction overflows.
QUORIN_AVX2 inline Mask atLeast (Ints a, std::int32_t limit) noexcept { return _mm256_cmpgt_epi32 (a, splat (limit - 1)); }
QUORIN_AVX2 inline Mask equalTo (Ints a, std::int32_t value) noexcept { return _mm256_cmpeq_epi32 (a, splat (value)); }
QUORIN_AVX2 inline Mask isNegative (Ints a) noexcept { return _mm256_cmpgt_epi32 (splat (0), a); }
// Counts zero as positive (a > -1): the test is really "sign bit clear", the counterpart of
// isNegative.
QUORIN_AVX2 inline Mask isPositive (Ints a) noexcept { return _mm256_cmpgt_epi32 (a, splat (-1)); }
// Ordered and quiet: a lane where either value is NaN gives false.
QUORIN_AVX2 inline Mask lessThan (Floats a, Floats b) noexcept { return asInts (_mm256_cmp_ps (a, b, _CMP_LT_OQ)); }
QUORIN_AVX2 inline Mask either (Mask a, Mask b) noexcept { return _mm256_or_si256 (a, b); }
// testz returns 1 only when a AND a has no bit set, so this is true when any lane has a bit set.
QUORIN_AVX2 inline bool anyOf (Mask a) noexcept { return _mm256_testz_si256 (a, a) == 0; }

QUORIN_AVX2 inline Floats add (Floats a, Floats b) noexcept { return _mm256_add_ps (a, b); }
QUORIN_AVX2 inline Floats sub (Floats a, Floats b) noexcept { return _mm256_sub_ps (a, b); }
QUORIN_AVX2 inline Floats mul (Floats a, Floats b) noexcept { return _mm256_mul_ps (a, b); }
QUORIN_AVX2 inline Floats div (Floats a, Floats b) noexcept { return _mm256_div_ps (a, b); }
// Flips only the sign bit, so +0 becomes -0 and a NaN keeps its payload, unlike 0 - a, which would
// give +0 for a = 0.
QUORIN_AVX2 inline Floats negated (Floats a) noexcept { return _mm256_xor_ps (a, splat (-0.0f)); }

QUORIN_AVX2 inline Ints andInts (Ints a, Ints b) noexcept { return _mm256_and_si256 (a, b); }
QUORIN_AVX2 inline Ints subInts (Ints a, Ints b) noexcept { return _mm256_sub_epi32 (a, b); }
QUORIN_AVX2 inline Ints shiftedLeft (Ints a, int bits) noexcept { return _mm256_slli_epi32 (a, bits); }
// Logical shift with a count per lane; a count of 32 or more gives 0 in that lane.
QUORIN_AVX2 inline Ints shiftedRight (Ints a, Ints bits) noexcept { return _mm256_srlv_epi32 (a, bits); }
// Truncates toward zero; a NaN or a value outside int32 range gives 0x80000000 in that lane.
QUORIN_AVX2 inline Ints truncated (Floats a) noexcept { return _mm256_cvttps_epi32 (a); }
QUORIN_AVX2 inline Floats toFloats (Ints a) noexcept { return _mm256_cvtepi32_ps (a); }

// y * 2^k by adding k to the exponent field.
QUORIN_AVX2 inline Floats withExponentAdded (Floats y, Ints k) noexcept
{
    // No check for exponent overflow or underflow, so y and the result must both stay normal: y =
    // 1.5 (0x3fc00000) with k = 3 adds 0x01800000 and gives 0x41400000, which is 12.0.
    return asFloats (_mm256_add_epi32 (asInts (y), _mm256_slli_epi32 (k, 23)));
}
} // namespace eightLanes

namespace sixteenLanes
{
using Floats = __m512;
using Ints = __m512i;
using Mask = __mmask16;

// From here the same names work on 512-bit registers, and a Mask is a plain 16-bit integer, one
// bit per lane.
QUORIN_AVX512 inline Ints splat (std::int32_t v) noexcept { return _mm512_set1_epi32 (v); }
QUORIN_AVX512 inline Floats splat (float v) noexcept { return _mm512_set1_ps (v); }
QUORIN_AVX512 inline Floats asFloats (Ints v) noexcept { return _mm512_castsi512_ps (v); }
QUORIN_AVX512 inline Ints asInts (Floats v) noexcept { return _mm512_castps_si512 (v); }

// The blend takes b where the lane's bit is clear and a where it is set, matching mask ? a : b.
QUORIN_AVX512 inline Floats choose (Mask mask, Floats a, Floats b) noexcept { return _mm512_mask_blend_ps (mask, b, a); }
QUORIN_AVX512 inline Ints choose (Mask mask, Ints a, Ints b) noexcept { return _mm512_mask_blend_epi32 (mask, b, a); }

// AVX-512 compares directly with less-than and greater-or-equal, so atLeast needs no limit - 1
// here.
QUORIN_AVX512 inline Mask below (Ints a, std::int32_t limit) noexcept { return _mm512_cmplt_epi32_mask (a, splat (limit)); }
QUORIN_AVX512 inline Mask atLeast (Ints a, std::int32_t limit) noexcept { return _mm512_cmpge_epi32_mask (a, splat (limit)); }
QUORIN_AVX512 inline Mask equalTo (Ints a, std::int32_t value) noexcept { return _mm512_cmpeq_epi32_mask (a, splat (value)); }
QUORIN_AVX512 inline Mask isNegative (Ints a) noexcept { return _mm512_cmplt_epi32_mask (a, splat (0)); }
// Greater-or-equal zero, matching the eight-lane isPositive, which also counts zero as positive.
QUORIN_AVX512 inline Mask isPositive (Ints a) noexcept { return _mm512_cmpge_epi32_mask (a, splat (0)); }
QUORIN_AVX512 inline Mask lessThan (Floats a, Floats b) noexcept { return _mm512_cmp_ps_mask (a, b, _CMP_LT_OQ); }
QUORIN_AVX512 inline Mask either (Mask a, Mask b) noexcept { return static_cast<Mask> (a | b); }
QUORIN_AVX512 inline bool anyOf (Mask a) noexcept { return a != 0; }

QUORIN_AVX512 inline Floats add (Floats a, Floats b) noexcept { return _mm512_add_ps (a, b); }
QUORIN_AVX512 inline Floats sub (Floats a, Floats b) noexcept { return _mm512_sub_ps (a, b); }
QUORIN_AVX512 inline Floats mul (Floats a, Floats b) noexcept { return _mm512_mul_ps (a, b); }
QUORIN_AVX512 inline Floats div (Floats a, Floats b) noexcept { return _mm512_div_ps (a, b); }
QUORIN_AVX512 inline Floats negated (Floats a) noexcept { return _mm512_xor_ps (a, splat (-0.0f)); }

QUORIN_AVX512 inline Ints andInts (Ints a, Ints b) noexcept { return _mm512_and_si512 (a, b); }
QUORIN_AVX512 inline Ints subInts (Ints a, Ints b) noexcept { return _mm512_sub_epi32 (a, b); }
// The intrinsic takes its count as unsigned, hence the cast.
QUORIN_AVX512 inline Ints shiftedLeft (Ints a, int bits) noexcept { return _mm512_slli_epi32 (a, static_cast<unsigned> (bits)); }
QUORIN_AVX512 inline Ints shiftedRight (Ints a, Ints bits) noexcept { return _mm512_srlv_epi32 (a, bits); }
QUORIN_AVX512 inline Ints truncated (Floats a) noexcept { return _mm512_cvttps_epi32 (a); }
QUORIN_AVX512 inline Floats toFloats (Ints a) noexcept { return _mm512_cvtepi32_ps (a); }

QUORIN_AVX512 inline Floats withExponentAdded (Floats y, Ints k) noexcept
{
    // Same exponent-field add as in eightLanes, with the same normal-range requirement.
    return asFloats (_mm512_add_epi32 (asInts (y), _mm512_slli_epi32 (k, 23)));
}
} // namespace sixteenLanes
} // namespace ondrelis::engine::libm
