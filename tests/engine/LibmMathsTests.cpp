// The plug-in's copies of the C library's float functions give the library's
// result bit for bit: at the edges of every branch and over a fixed sample of
// a million inputs spread over all floats, with denormals kept and flushed.
// tools/quorinmathcheck covers every one of the 2^32 inputs on demand.

#include "engine/EngineMath.h"
#include "engine/FloatBits.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"
#include "LibmTestInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gnu/libc-version.h>
#include <string>
#include <vector>

namespace
{
using ondrelis::floatBits;
using ondrelis::floatFromBits;
using quorin::test::DenormalMode;
using quorin::test::edgeInputs;
using quorin::test::strideInputs;

// The copies follow the library of the platform the renders were recorded on.
bool referenceLibraryPresent()
{
    return std::string (gnu_get_libc_version()) == "2.36";
}

struct Function
{
    const char* name;
    float (*library) (float);
    float (*ours) (float);
    bool libraryNeedsFma = false; // the library's result is the reference only on such processors
};

const Function functions[] = {
    { "tanhf", [] (float x) { return ::tanhf (x); }, [] (float x) { return ondrelis::engine::libm::tanhf (x); } },
    { "expm1f", [] (float x) { return ::expm1f (x); }, [] (float x) { return ondrelis::engine::libm::expm1f (x); } },
    { "sinf", [] (float x) { return ::sinf (x); }, [] (float x) { return ondrelis::engine::libm::sinf (x); }, true },
    // The path of processors without fused multiply-add, taken here on any.
    { "sinf (portable)", [] (float x) { return ::sinf (x); }, [] (float x) { return ondrelis::engine::libm::sinfPortable (x); }, true },
};

void expectSameResults (const Function& f, const std::vector<std::uint32_t>& inputs, bool flush)
{
    if (f.libraryNeedsFma && ! __builtin_cpu_supports ("fma"))
        return;

    const DenormalMode mode (flush);
    int reported = 0;
    for (const auto bits : inputs)
    {
        const float x = floatFromBits (bits);
        const auto expected = floatBits (f.library (x));
        const auto actual = floatBits (f.ours (x));
        if (expected != actual && reported++ < 10)
            ADD_FAILURE() << f.name << " (0x" << std::hex << bits << ") gives 0x" << actual << ", the library 0x"
                          << expected << (flush ? " with denormals flushed" : "");
    }
}
} // namespace

TEST (LibmMaths, TheEdgesOfEveryBranchGiveTheLibrarysResult)
{
    if (! referenceLibraryPresent())
        GTEST_SKIP() << "the copies follow GNU libc 2.36; this is " << gnu_get_libc_version();

    const auto inputs = edgeInputs();
    for (const auto& f : functions)
        for (const bool flush : { false, true })
            expectSameResults (f, inputs, flush);
}

TEST (LibmMaths, AMillionInputsOverAllFloatsGiveTheLibrarysResult)
{
    if (! referenceLibraryPresent())
        GTEST_SKIP() << "the copies follow GNU libc 2.36; this is " << gnu_get_libc_version();

    const auto inputs = strideInputs();

    for (const auto& f : functions)
        for (const bool flush : { false, true })
            expectSameResults (f, inputs, flush);
}

// Rounding halves away from zero is exact arithmetic, so the inline form must
// match the library on every input, including the halves, the sign of zero
// and the values past which the whole part no longer converts.
TEST (LibmMaths, RoundingHalvesAwayGivesTheLibrarysResult)
{
    std::vector<double> inputs { 0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 0.49999999999999994, -0.49999999999999994, 1.5, -1.5, 2.5,
                                 -2.5, 2.4999999999999996, 8.0, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0,
                                 9.3e18, -9.3e18, 1.0e300, INFINITY, -INFINITY, NAN, 5.0e-324 };
    for (int i = 0; i < 100000; ++i)
        inputs.push_back (std::ldexp (std::sin (1.0 + i), i % 70 - 20));

    for (const double x : inputs)
    {
        const double expected = std::round (x);
        const double actual = ondrelis::engine::roundHalfAway (x);
        EXPECT_EQ (std::memcmp (&expected, &actual, sizeof actual), 0) << x;
    }
}
