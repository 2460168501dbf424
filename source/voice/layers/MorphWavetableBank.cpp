#include "voice/layers/MorphWavetableBank.h"

#include "voice/layers/WaveShapes.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// The shared shape primitives, in double precision for building the tables.
double harmonicBlend (double x) noexcept
{
    return 0.24 * std::sin (2.0 * x) * 0.5 + 0.58 * std::sin (x) + 0.16 * std::sin (3.0 * x) / 3.0
         + 0.1 * std::sin (4.0 * x) * 0.25;
}

double triangleWave (double x) noexcept
{
    const double cycles = x / twoPi;
    return 1.0 - 4.0 * std::abs (cycles - std::floor (cycles) - 0.5);
}

// The driven pair of sines with the second one shifted by k pi (given as kPi).
double drivenPulse (double x, double kPi) noexcept
{
    return std::tanh ((std::sin (x) - 0.42 * std::sin (kPi + x)) * 1.7);
}

// 0.34 pi, as the single-precision constant the third table was tuned with.
constexpr double thirdTableShift = static_cast<double> (1.0681416f);

using TableFormula = double (*) (double theta);

constexpr TableFormula tableFormulas[MorphWavetableBank::numTables] = {
    [] (double t) { return 0.84 * std::sin (t) + 0.18 * std::sin (2.0 * t) + 0.08 * std::sin (3.0 * t); },
    [] (double t) { return 0.22 * triangleWave (2.0 * t + 0.35) + 0.82 * harmonicBlend (t); },
    [] (double t) { return 0.3 * harmonicBlend (t / 2.0 + 0.2) + 0.58 * drivenPulse (t, thirdTableShift) + 0.12 * std::sin (3.0 * t + 0.6); },
    [] (double t)
    {
        return std::tanh (0.28 * harmonicBlend (2.0 * t) + 0.32 * std::sin (t) + 0.14 * std::sin (5.0 * t)
                          + 0.1 * triangleWave (7.0 * t + 0.7));
    },
};

// Built during static initialisation of the library: a read never has to wait.
const MorphWavetableBank morphWavetableBank = buildMorphWavetableBank();

// Table `t` read at index i with linear interpolation towards the next index.
inline float readTable (const MorphWavetableBank& bank, int t, int i, int next, float r) noexcept
{
    const auto& table = bank.tables[static_cast<size_t> (t)];
    const float a = table[static_cast<size_t> (i)];
    return a + (table[static_cast<size_t> (next)] - a) * r;
}
} // namespace

MorphWavetableBank buildMorphWavetableBank() noexcept
{
    MorphWavetableBank bank;
    constexpr int size = MorphWavetableBank::tableSize;

    for (int t = 0; t < MorphWavetableBank::numTables; ++t)
        for (int i = 0; i < size; ++i)
            bank.tables[static_cast<size_t> (t)][static_cast<size_t> (i)] = static_cast<float> (tableFormulas[t] (twoPi * i / 256.0));

    for (auto& table : bank.tables)
    {
        float peak = 0.001f;
        for (float v : table)
            peak = std::max (peak, std::abs (v));
        for (float& v : table)
            v = v / peak;
    }
    return bank;
}

const MorphWavetableBank& getMorphWavetableBank() noexcept
{
    return morphWavetableBank;
}

float sampleMorphWavetableBank (double phase, float morph) noexcept
{
    const auto& bank = morphWavetableBank;

    const double cycles = phase / twoPi;
    const double x = (cycles - std::floor (cycles)) * 256.0;
    const int i = x > 0.0 ? std::min (static_cast<int> (x), 255) : 0;
    const int next = (i + 1) & 255;
    const auto r = static_cast<float> (x - i);

    if (morph < 0.0f)
        return readTable (bank, 0, i, next, r);
    if (morph > 1.0f)
        return readTable (bank, 3, i, next, r);

    const float m = 3.0f * morph;
    const float whole = std::floor (m);
    const int a = whole > 0.0f ? std::min (static_cast<int> (whole), 3) : 0;
    const int b = std::min (a + 1, 3);
    const float f = m - static_cast<float> (a);

    const float sa = readTable (bank, a, i, next, r);
    // With no blend the upper table cannot move a non-zero result (sa + 0 = sa),
    // so it is not read; a zero result goes the long way to keep its sign exact.
    if ((a == b || f == 0.0f) && sa != 0.0f)
        return sa;
    const float sb = readTable (bank, b, i, next, r);
    return sa + (sb - sa) * f;
}
} // namespace ondrelis
