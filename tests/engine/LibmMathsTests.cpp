// The plug-in's copies of the C library's float functions give the library's
// result bit for bit: at the edges of every branch and over a fixed sample of
// a million inputs spread over all floats, with denormals kept and flushed.
// tools/quorinmathcheck covers every one of the 2^32 inputs on demand.

#include "engine/FloatBits.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <gnu/libc-version.h>
#include <string>
#include <vector>
#include <xmmintrin.h>

namespace
{
using ondrelis::floatBits;
using ondrelis::floatFromBits;

// The copies follow the library of the platform the renders were recorded on.
bool referenceLibraryPresent()
{
    return std::string (gnu_get_libc_version()) == "2.36";
}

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
std::vector<std::uint32_t> edgeInputs()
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

    // A prime stride visits every exponent and a spread of mantissas.
    std::vector<std::uint32_t> inputs;
    for (std::uint64_t bits = 0; bits < (std::uint64_t { 1 } << 32); bits += 4093)
        inputs.push_back (static_cast<std::uint32_t> (bits));

    for (const auto& f : functions)
        for (const bool flush : { false, true })
            expectSameResults (f, inputs, flush);
}
