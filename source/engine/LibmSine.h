#pragma once

// The single-precision sine, computed operation for operation as the GNU C
// Library 2.36 computes sinf on x86-64 processors with fused multiply-add,
// the machines the voice's samples were recorded on. With the multiply-adds
// written out, a processor without them (where the library itself takes
// another path and rounds differently) gives the same samples too.
// tools/quorinmathcheck compares it with the library over every float.

namespace ondrelis::engine::libm
{
float sinf (float x) noexcept;

// The same with the multiply-adds in software, the path of processors
// without them; callable on any processor, so it can be checked anywhere.
float sinfPortable (float x) noexcept;

// Only for floats: a double would be narrowed without a word.
float sinf (double) = delete;
} // namespace ondrelis::engine::libm
