#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace ondrelis::editor
{
// Takes a control's live modulation, limited to -1..1, into `shown`; a move
// under 0.0005 is left out so a steady sound causes no repaints. True when
// the shown amount changed.
inline bool takeModulationAmount (float& shown, float amount) noexcept
{
    const float clamped = juce::jlimit (-1.0f, 1.0f, amount);
    if (std::abs (clamped - shown) < 0.0005f)
        return false;

    shown = clamped;
    return true;
}
} // namespace ondrelis::editor
