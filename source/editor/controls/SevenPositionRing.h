#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace ondrelis::editor
{
// The arrangement shared by the macro orbs and the body-type dial: seven
// positions on a 292-degree arc from 124 degrees (lower left) through 270
// (top) to 416 = 56 degrees (lower right), angles clockwise from 3 o'clock
// with y pointing down. The 68-degree gap between 56 and 124 is centred on
// 6 o'clock.
namespace sevenPositionRing
{
constexpr int lastIndex = 6;
constexpr float startDegrees = 124.0f;
constexpr float endDegrees = 56.0f;
constexpr float arcDegrees = 292.0f;
constexpr float deadZone = 12.0f;
// In the gap, pointing toward the far end must beat pointing toward the near
// end by this many degrees before a control at one end jumps to the other.
constexpr float gapJumpMargin = 8.0f;

inline float positionDegrees (int index) noexcept
{
    return startDegrees + arcDegrees * static_cast<float> (index) / 6.0f;
}

inline juce::Point<float> pointAt (juce::Point<float> centre, float radius, float degrees) noexcept
{
    const auto radians = juce::degreesToRadians (degrees);
    return { centre.x + radius * std::cos (radians), centre.y + radius * std::sin (radians) };
}

// The pointer's angle around the centre, 0..360, or nothing inside the dead
// zone.
inline std::optional<float> pointerDegrees (juce::Point<float> centre, juce::Point<float> position) noexcept
{
    const auto d = position - centre;
    if (std::hypot (d.x, d.y) < deadZone)
        return std::nullopt;

    auto a = juce::radiansToDegrees (std::atan2 (d.y, d.x));
    if (a < 0.0f)
        a += 360.0f;
    return a;
}

inline bool isInGap (float degrees) noexcept { return degrees > endDegrees && degrees < startDegrees; }

// The end a pointer in the gap selects, given the control's unclamped current
// index: a control resting at one end stays there unless the pointer is
// clearly nearer the other end; otherwise the nearer end wins (a tie, straight
// down, selects the first position).
inline int gapSelection (float degrees, int currentIndex) noexcept
{
    const auto toEnd = degrees - endDegrees;
    const auto toStart = startDegrees - degrees;

    if (currentIndex <= 0)
        return toEnd + gapJumpMargin < toStart ? lastIndex : 0;
    if (currentIndex >= lastIndex)
        return toStart + gapJumpMargin < toEnd ? 0 : lastIndex;
    return toEnd < toStart ? lastIndex : 0;
}

// Where on the arc an angle outside the gap lies, 0 at the first position and
// 1 at the last.
inline float arcFraction (float degrees) noexcept
{
    if (degrees >= startDegrees)
        return juce::jmin (1.0f, (degrees - startDegrees) / arcDegrees);
    return (degrees + (360.0f - startDegrees)) / arcDegrees;
}

// How a ring's seven markers are drawn; the orbs and the dial differ only in
// sizes and strengths.
struct MarkerStyle
{
    float selectedShadowDiameter, selectedShadowAlpha;
    float glowDiameter, glowAlpha;
    float selectedDotDiameter;
    float shadowDiameter, shadowAlpha;
    float dotDiameter, dotAlpha;
};

// Dots at 0.66 R and names at 0.84 R, each position in its own colour.
void drawPositionMarkers (juce::Graphics& g, juce::Point<float> centre, float radius, int selected,
                          const MarkerStyle& style, const std::function<juce::String (int)>& nameOf,
                          const std::function<juce::Colour (int)>& colourOf);

// A line from inner to outer radius at an angle, over a shadow copy moved
// down.
void drawPointer (juce::Graphics& g, juce::Point<float> centre, float degrees, float innerRadius, float outerRadius,
                  juce::Colour colour, float width, float shadowWidth);
} // namespace sevenPositionRing
} // namespace ondrelis::editor
