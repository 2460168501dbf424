#pragma once

#include <algorithm>

namespace ondrelis::engine
{
// min (max (x, lo), hi): a NaN passes through unchanged, as it does in the
// models' arithmetic; code that turns a value into an index guards NaN itself.
inline float clamp (float x, float lo, float hi) noexcept
{
    return std::min (std::max (x, lo), hi);
}

inline float clamp01 (float x) noexcept
{
    return clamp (x, 0.0f, 1.0f);
}
} // namespace ondrelis::engine
