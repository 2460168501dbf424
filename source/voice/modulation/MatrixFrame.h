#pragma once

#include <array>

namespace ondrelis
{
// A voice's matrix offsets for the resonator's 46 controls on one sample:
// entries 0..37 are targets 16..53 (exciter and body), 38..45 targets 8..15
// (string), each already clamped to -1..1.
struct QuorinMatrixFrame
{
    static constexpr int numEntries = 46;
    static constexpr int firstExciterBodyTarget = 16;
    static constexpr int numExciterBodyEntries = 38;
    static constexpr int firstStringTarget = 8;
    static constexpr int numStringEntries = 8;

    std::array<float, numEntries> entries {};

    float operator[] (int index) const noexcept { return entries[static_cast<size_t> (index)]; }
};
} // namespace ondrelis
