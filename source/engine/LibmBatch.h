#pragma once

// Many independent values through the float hyperbolic tangent and sine at
// once: y[i] = tanhf (x[i]) and y[i] = sinf (x[i]) for i < count, bit for bit
// what the one-value functions of LibmTanh.h and LibmSine.h return, so a
// caller may gather its independent calls without changing a sample.
//
// On processors with AVX2 and fused multiply-add, eight values go through the
// same arithmetic side by side; with AVX-512 as well, the sine's eight lanes of
// doubles fit one register. Elsewhere each value takes the one-value function.

#include <vector>

namespace ondrelis::engine::libm
{
// y may be x itself (the values are replaced in place); otherwise the two
// must not overlap.
void tanhfBatch (const float* x, float* y, int count) noexcept;
void sinfBatch (const float* x, float* y, int count) noexcept;

// The ways a batch can run, widest first. Every path gives the same bits.
enum class BatchPath
{
    wideLanes,  // AVX-512, AVX2 and FMA
    eightLanes, // AVX2 and FMA
    oneValue
};

// The widest path this processor runs, and the path the batches take now.
BatchPath widestBatchPath() noexcept;
BatchPath batchPath() noexcept;

// Keeps the batches to `path` or a narrower one; limitBatchPath
// (BatchPath::wideLanes) lifts the limit. Meant for tests and tools; not for
// the audio thread while it renders.
void limitBatchPath (BatchPath path) noexcept;

// The paths this processor runs, widest first, and a name for each.
std::vector<BatchPath> availableBatchPaths();
const char* batchPathName (BatchPath path) noexcept;
} // namespace ondrelis::engine::libm
