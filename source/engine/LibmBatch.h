#pragma once

// Many independent values through the float hyperbolic tangent and sine at
// once: y[i] = tanhf (x[i]) and y[i] = sinf (x[i]) for i < count, bit for bit
// what the one-value functions of LibmTanh.h and LibmSine.h return, so a
// caller may gather its independent calls without changing a sample.
//
// On processors with AVX2 and fused multiply-add, eight values go through the
// same arithmetic side by side; elsewhere (and when forced, for the tests and
// the check tool) each value takes the one-value function.

namespace ondrelis::engine::libm
{
// y may be x itself (the values are replaced in place); otherwise the two
// must not overlap.
void tanhfBatch (const float* x, float* y, int count) noexcept;
void sinfBatch (const float* x, float* y, int count) noexcept;

// True when the batches run eight lanes at a time on this processor (and the
// one-value path is not forced).
bool batchRunsVectorised() noexcept;

// Forces the one-value path (true) or lets the processor decide (false).
// Meant for tests and tools; not for the audio thread while it renders.
void forceScalarBatches (bool force) noexcept;
} // namespace ondrelis::engine::libm
