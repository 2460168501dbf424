// Cost per value of the float hyperbolic tangent and sine, one value at a
// time and in batches (on the widest lane path the processor has: AVX-512,
// or AVX2 and FMA); the reported time per iteration is for a block of 64
// values.

#include "engine/LibmBatch.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
using namespace ondrelis::engine::libm;

// Arguments like the voice's: saturator drives within a few units, phases
// within a few turns.
std::array<float, 64> arguments()
{
    std::array<float, 64> x {};
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = -3.1f + 0.1f * static_cast<float> (i);
    return x;
}

template <float (*one) (float)>
void oneByOne (benchmark::State& state)
{
    auto x = arguments();
    std::array<float, 64> y {};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (x.data());
        benchmark::DoNotOptimize (y.data());
        for (size_t i = 0; i < x.size(); ++i)
            y[i] = one (x[i]);
        benchmark::ClobberMemory();
    }
}

template <void (*batch) (const float*, float*, int)>
void batched (benchmark::State& state)
{
    auto x = arguments();
    std::array<float, 64> y {};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (x.data());
        benchmark::DoNotOptimize (y.data());
        batch (x.data(), y.data(), static_cast<int> (x.size()));
        benchmark::ClobberMemory();
    }
}

float tanhOne (float x) { return tanhf (x); }
float sineOne (float x) { return sinf (x); }
} // namespace

BENCHMARK (oneByOne<tanhOne>)->Name ("tanhf64/one_by_one");
BENCHMARK (batched<tanhfBatch>)->Name ("tanhf64/batch");
BENCHMARK (oneByOne<sineOne>)->Name ("sinf64/one_by_one");
BENCHMARK (batched<sinfBatch>)->Name ("sinf64/batch");
