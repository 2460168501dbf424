#pragma once

// Stand-in for the engine's type selectors until engine/OndrelisProfileSelectors.h
// is available on this branch; same names, same arithmetic.

#include <juce_core/juce_core.h>

namespace ondrelis::engine
{
inline int standInTypeIndex (float value) noexcept
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 6;
    return juce::jlimit (0, 6, juce::roundToInt (6.0f * value));
}

inline float standInTypeValue (int index) noexcept
{
    return static_cast<float> (juce::jlimit (0, 6, index)) / 6.0f;
}

inline int getExciterTypeIndex (float value) noexcept { return standInTypeIndex (value); }
inline int getStringModeIndex (float value) noexcept { return standInTypeIndex (value); }
inline float getExciterTypeValue (int index) noexcept { return standInTypeValue (index); }
inline float getStringModeValue (int index) noexcept { return standInTypeValue (index); }
} // namespace ondrelis::engine
