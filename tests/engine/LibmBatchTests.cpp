// The batch forms of tanhf and sinf give each value the one-value function's
// bits, on every path the processor runs (AVX-512, AVX2, one value at a time): at the
// edges of every branch and over a million inputs spread over all floats,
// with denormals kept and flushed, in batches of every length up to two
// vectors and a tail, in place and apart. tools/quorinmathcheck covers all
// 2^32 inputs on demand.

#include "engine/FloatBits.h"
#include "engine/LibmBatch.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"
#include "LibmTestInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
using namespace ondrelis::engine::libm;
using ondrelis::floatBits;
using ondrelis::floatFromBits;

struct BatchedFunction
{
    const char* name;
    float (*one) (float);
    void (*batch) (const float*, float*, int);
};

const BatchedFunction batchedFunctions[] = {
    { "tanhf", [] (float x) { return tanhf (x); }, &tanhfBatch },
    { "sinf", [] (float x) { return sinf (x); }, &sinfBatch },
};

// Lifts the limit on the path when a test ends.
struct PathLimited
{
    explicit PathLimited (BatchPath path) { limitBatchPath (path); }
    ~PathLimited() { limitBatchPath (BatchPath::wideLanes); }
};

void expectBatchesMatch (const BatchedFunction& f, const std::vector<std::uint32_t>& bits, bool flush)
{
    const quorin::test::DenormalMode mode (flush);
    std::vector<float> inputs, results (bits.size());
    for (const auto b : bits)
        inputs.push_back (floatFromBits (b));

    // Lengths 1 to 17 in turn, so every lane position and tail length is met;
    // every other batch in place, as the voice calls them.
    for (size_t start = 0, length = 1; start < inputs.size(); start += length, length = length % 17 + 1)
    {
        const auto count = static_cast<int> (std::min (length, inputs.size() - start));
        if (length % 2 == 0)
        {
            std::copy (inputs.begin() + static_cast<std::ptrdiff_t> (start), inputs.begin() + static_cast<std::ptrdiff_t> (start) + count,
                       results.begin() + static_cast<std::ptrdiff_t> (start));
            f.batch (results.data() + start, results.data() + start, count);
        }
        else
            f.batch (inputs.data() + start, results.data() + start, count);
    }

    int reported = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const auto expected = floatBits (f.one (inputs[i]));
        const auto actual = floatBits (results[i]);
        if (expected != actual && reported++ < 10)
            ADD_FAILURE() << f.name << " batch (0x" << std::hex << bits[i] << ") gives 0x" << actual << ", one value 0x"
                          << expected << (flush ? " with denormals flushed" : "")
                          << " (" << batchPathName (batchPath()) << ")";
    }
}

void expectAllMatch (const std::vector<std::uint32_t>& inputs)
{
    for (const auto path : availableBatchPaths())
    {
        const PathLimited limited (path);
        for (const auto& f : batchedFunctions)
            for (const bool flush : { false, true })
                expectBatchesMatch (f, inputs, flush);
    }
}
} // namespace

TEST (LibmBatch, TheEdgesOfEveryBranchGiveTheOneValueResult)
{
    auto inputs = quorin::test::edgeInputs();
    // The sine's quadrant boundaries below 120 and the tangent's reduction
    // steps (2|x| = k ln 2 for k = 1, 2, 23, 57), each with its neighbours.
    for (const float x : { 0.785398185f, 2.35619450f, 3.92699075f, 5.49778748f, 100.0f * 1.57079637f, 119.999992f,
                           0.346573591f, 0.693147182f, 7.97119284f, 19.7546959f })
        for (const int step : { -1, 0, 1 })
            for (const auto sign : { 0u, 0x80000000u })
                inputs.push_back ((floatBits (x) + static_cast<std::uint32_t> (step)) | sign);

    expectAllMatch (inputs);
}

TEST (LibmBatch, AMillionInputsOverAllFloatsGiveTheOneValueResult)
{
    expectAllMatch (quorin::test::strideInputs());
}

TEST (LibmBatch, EachPathOfTheProcessorCanBeChosenAndTheLimitLifted)
{
    const bool avx2 = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    const bool avx512 = avx2 && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
                     && __builtin_cpu_supports ("avx512vl");
    EXPECT_EQ (widestBatchPath(), avx512 ? BatchPath::wideLanes : avx2 ? BatchPath::eightLanes : BatchPath::oneValue);
    EXPECT_EQ (availableBatchPaths().back(), BatchPath::oneValue);

    for (const auto path : availableBatchPaths())
    {
        const PathLimited limited (path);
        EXPECT_EQ (batchPath(), path);
    }
    EXPECT_EQ (batchPath(), widestBatchPath());
}
