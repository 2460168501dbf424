#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

namespace ondrelis::engine
{
namespace detail
{
// 0..1 to a type index 0..6: the product 6 v in single precision, rounded to the
// nearest integer with halves to even, so the seven types share the range evenly
// and a value exactly between two types goes to the even one. NaN is not caught
// by the range tests; it takes the rounding path and the final clamp keeps it a
// valid index.
inline int typeIndexFromValue (float v) noexcept
{
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return 6;
    return std::clamp (juce::roundToInt (6.0f * v), 0, 6);
}

inline float typeValueFromIndex (int i) noexcept
{
    return static_cast<float> (std::clamp (i, 0, 6)) / 6.0f;
}
} // namespace detail

// Exciter type from `aether`, string mode from `drift`, body type from a 0..1 value.
inline int getExciterTypeIndex (float v) noexcept { return detail::typeIndexFromValue (v); }
inline int getStringModeIndex (float v) noexcept { return detail::typeIndexFromValue (v); }
inline int getBodyTypeIndex (float v) noexcept { return detail::typeIndexFromValue (v); }

// The 0..1 value that selects a type (the index clamped to 0..6, over 6).
inline float getExciterTypeValue (int i) noexcept { return detail::typeValueFromIndex (i); }
inline float getStringModeValue (int i) noexcept { return detail::typeValueFromIndex (i); }
inline float getBodyTypeValue (int i) noexcept { return detail::typeValueFromIndex (i); }

// A random type value, weighted towards the common types.
float getRandomExciterTypeValue (juce::Random& random);
float getRandomStringModeValue (juce::Random& random);
} // namespace ondrelis::engine
