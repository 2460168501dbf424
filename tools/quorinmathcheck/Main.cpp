// quorinmathcheck: compares the plug-in's own copies of the C library's float
// functions, one value at a time and in batches (on each lane path the
// processor runs), with the library
// itself over every one of the 2^32 float inputs, with denormals kept and with
// them flushed to zero (as the render runs), and prints each function's count
// of differing results.
//
//   quorinmathcheck [--threads N] [--only NAME]
//
// Exits non-zero when any result differs in a single bit. A NaN counts as
// equal to a NaN of the same bits only.

#include "engine/FloatBits.h"
#include "engine/LibmBatch.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xmmintrin.h>
#include <pmmintrin.h>

namespace
{
using FloatFunction = float (*) (float);
using BatchFunction = void (*) (const float*, float*, int);

struct Checked
{
    const char* name;
    FloatFunction library;
    FloatFunction ours;
    BatchFunction oursBatched = nullptr; // set: checked through this instead of ours
};

// Through pointers, so the compiler neither folds nor replaces the library calls.
float libraryTanh (float x) { return ::tanhf (x); }
float libraryExpm1 (float x) { return ::expm1f (x); }
float ourTanh (float x) { return ondrelis::engine::libm::tanhf (x); }
float ourExpm1 (float x) { return ondrelis::engine::libm::expm1f (x); }
float librarySine (float x) { return ::sinf (x); }
float ourSine (float x) { return ondrelis::engine::libm::sinf (x); }
float ourPortableSine (float x) { return ondrelis::engine::libm::sinfPortable (x); }

const Checked checked[] = {
    { "tanhf", &libraryTanh, &ourTanh },
    { "expm1f", &libraryExpm1, &ourExpm1 },
    { "sinf", &librarySine, &ourSine },
    { "sinf-portable", &librarySine, &ourPortableSine },
    { "tanhf-batch", &libraryTanh, nullptr, &ondrelis::engine::libm::tanhfBatch },
    { "sinf-batch", &librarySine, nullptr, &ondrelis::engine::libm::sinfBatch },
};

// Inputs go through a batch function this many at a time.
constexpr std::uint64_t batchLength = 4096;

struct Mismatch
{
    std::atomic<std::uint64_t> count { 0 };
    std::atomic<std::uint32_t> firstInput { 0 };
};

void checkRange (const Checked& function, bool flushDenormals, std::uint64_t begin, std::uint64_t end, Mismatch& mismatch)
{
    const auto csr = _mm_getcsr();
    if (flushDenormals)
        _mm_setcsr (csr | 0x8040); // flush to zero, denormals are zero
    else
        _mm_setcsr (csr & ~0x8040u);

    FloatFunction volatile library = function.library;
    FloatFunction volatile ours = function.ours;
    std::uint64_t differing = 0;
    std::uint32_t first = 0;
    std::vector<float> inputs (batchLength), results (batchLength);

    for (auto i = begin; i < end; i += batchLength)
    {
        const auto count = static_cast<int> (std::min (batchLength, end - i));
        for (int j = 0; j < count; ++j)
            inputs[(size_t) j] = ondrelis::floatFromBits (static_cast<std::uint32_t> (i + (std::uint64_t) j));

        if (function.oursBatched != nullptr)
            function.oursBatched (inputs.data(), results.data(), count);
        else
            for (int j = 0; j < count; ++j)
                results[(size_t) j] = ours (inputs[(size_t) j]);

        for (int j = 0; j < count; ++j)
        {
            if (ondrelis::floatBits (library (inputs[(size_t) j])) != ondrelis::floatBits (results[(size_t) j]))
            {
                if (differing++ == 0)
                    first = static_cast<std::uint32_t> (i + (std::uint64_t) j);
            }
        }
    }

    _mm_setcsr (csr);

    if (differing > 0)
    {
        auto expected = std::uint32_t { 0 };
        if (mismatch.count.fetch_add (differing) == 0)
            mismatch.firstInput.compare_exchange_strong (expected, first);
    }
}
} // namespace

int main (int argc, char** argv)
{
    unsigned threads = std::max (1u, std::thread::hardware_concurrency());
    const char* only = nullptr;
    for (int a = 1; a < argc; ++a)
    {
        if (std::strcmp (argv[a], "--threads") == 0 && a + 1 < argc)
            threads = static_cast<unsigned> (std::max (1, std::atoi (argv[++a])));
        else if (std::strcmp (argv[a], "--only") == 0 && a + 1 < argc)
            only = argv[++a];
        else
        {
            std::fprintf (stderr, "usage: quorinmathcheck [--threads N] [--only NAME]\n");
            return 2;
        }
    }

    constexpr std::uint64_t inputs = std::uint64_t { 1 } << 32;
    bool allEqual = true;
    using ondrelis::engine::libm::BatchPath;
    std::vector<BatchPath> lanePaths;
    for (const auto path : ondrelis::engine::libm::availableBatchPaths())
        if (path != BatchPath::oneValue)
            lanePaths.push_back (path);
    if (lanePaths.empty())
        std::printf ("this processor has no lane path: the batches run one value at a time\n");

    for (const auto& function : checked)
    {
        if (only != nullptr && std::strcmp (only, function.name) != 0)
            continue;

        // A batch is checked on each lane path; its one-value path is the
        // one-value function's, checked on its own line.
        const bool batched = function.oursBatched != nullptr;
        const auto paths = batched ? lanePaths : std::vector<BatchPath> { BatchPath::oneValue };
        for (const auto path : paths)
        {
            ondrelis::engine::libm::limitBatchPath (path);
            for (const bool flush : { false, true })
            {
                Mismatch mismatch;
                std::vector<std::thread> workers;
                const auto share = inputs / threads;

                for (unsigned t = 0; t < threads; ++t)
                {
                    const auto begin = share * t;
                    const auto end = t + 1 == threads ? inputs : begin + share;
                    workers.emplace_back ([&, begin, end] { checkRange (function, flush, begin, end, mismatch); });
                }
                for (auto& worker : workers)
                    worker.join();

                const auto count = mismatch.count.load();
                std::printf ("%-13s %-15s %-20s %llu of 2^32 inputs differ", function.name,
                             batched ? ondrelis::engine::libm::batchPathName (path) : "",
                             flush ? "(denormals flushed)" : "(denormals kept)", static_cast<unsigned long long> (count));
                if (count > 0)
                {
                    std::printf (", for example 0x%08x", mismatch.firstInput.load());
                    allEqual = false;
                }
                std::printf ("\n");
            }
        }
    }
    ondrelis::engine::libm::limitBatchPath (BatchPath::wideLanes);

    return allEqual ? 0 : 1;
}
