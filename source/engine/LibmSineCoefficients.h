#pragma once

// The constants of the GNU C Library's single-precision sine (s_sincosf.h,
// s_sincosf_data.c; see LibmSine.cpp), shared by the one-value sine and its
// lane forms so that every form reads the same bits.

namespace ondrelis::engine::libm::sineCoefficients
{
constexpr double hpiInverse = 0x1.45F306DC9C883p+23; // 2 / pi, scaled by 2^24
constexpr double hpi = 0x1.921FB54442D18p0;          // pi / 2

// The cosine polynomial c0 + c1 x^2 + ... + c4 x^8.
constexpr double c0 = 0x1p0;
constexpr double c1 = -0x1.ffffffd0c621cp-2;
constexpr double c2 = 0x1.55553e1068f19p-5;
constexpr double c3 = -0x1.6c087e89a359dp-10;
constexpr double c4 = 0x1.99343027bf8c3p-16;

// The sine polynomial x + s1 x^3 + s2 x^5 + s3 x^7.
constexpr double s1 = -0x1.555545995a603p-3;
constexpr double s2 = 0x1.1107605230bc4p-7;
constexpr double s3 = -0x1.994eb3774cf24p-13;
} // namespace ondrelis::engine::libm::sineCoefficients
