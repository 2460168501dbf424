#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace ondrelis::editor
{
// The Main page's thirteen macro knobs in declaration order: the upper arc of
// seven, then the lower arc of six.
struct MacroKnobSpec
{
    const char* caption;
    juce::uint32 colour; // 0xAARRGGBB
    const char* parameterId;
    int x, y, width, height; // page-area units
};

inline constexpr std::array<MacroKnobSpec, 13> macroKnobSpecs { {
    { "TONE", 0xffddad5c, "tone", 256, 430, 80, 100 },
    { "BODY", 0xffd8a95a, "motion", 354, 420, 80, 100 },
    { "DAMP", 0xff9a5924, "depth", 452, 410, 80, 100 },
    { "WIDTH", 0xff135656, "width", 550, 402, 80, 100 },
    { "SPACE", 0xffaf6529, "space", 648, 410, 80, 100 },
    { "AIR", 0xffd6ceb3, "air", 746, 420, 80, 100 },
    { "WARMTH", 0xffddad5c, "warmth", 844, 430, 80, 100 },
    { "CHORUS", 0xffeca056, "chorusAmount", 407, 508, 72, 82 },
    { "ENSEMBLE", 0xffd9944f, "ensembleAmount", 505, 500, 72, 82 },
    { "DIMENSION", 0xffeca056, "dimensionAmount", 603, 500, 72, 82 },
    { "REVERB", 0xffe29952, "reverbAmount", 701, 508, 72, 82 },
    { "GLASS", 0xffd6ceb3, "sparkleAmount", 799, 514, 72, 82 },
    { "GLOW", 0xffd8a95a, "glowAmount", 309, 514, 72, 82 },
} };
} // namespace ondrelis::editor
