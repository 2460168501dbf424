/*
 * Holds the fixed table of reverb style settings. It maps a style, plus the sound's size and damp
 * controls, onto framework reverb parameters.
 */
#include "effects/ReverbStyles.h"

#include <algorithm>
#include <array>

namespace ondrelis
{
namespace
{
constexpr std::array<ReverbStyleSettings, numReverbStyles> reverbStyles { {
    //  size min, max   damping min, max  width  pre ms  high-pass  low-pass  wet    mod ms  mod Hz
    { 0.18f, 0.62f,     0.42f, 0.88f,     0.72f, 3.5f,   110.0f,    9000.0f,  0.92f, 0.0f,   0.0f },   // Room
    { 0.38f, 0.78f,     0.32f, 0.78f,     0.9f,  11.0f,  90.0f,     11500.0f, 0.96f, 0.0f,   0.0f },   // Chamber
    { 0.62f, 0.98f,     0.25f, 0.72f,     1.0f,  26.0f,  70.0f,     10500.0f, 1.0f,  0.0f,   0.0f },   // Hall
    { 0.52f, 0.9f,      0.08f, 0.52f,     0.94f, 7.0f,   180.0f,    15000.0f, 0.98f, 0.0f,   0.0f },   // Plate
    { 0.82f, 0.995f,    0.38f, 0.84f,     1.0f,  44.0f,  55.0f,     8200.0f,  1.02f, 0.45f,  0.035f }, // Cathedral
    { 0.74f, 0.995f,    0.16f, 0.62f,     1.0f,  58.0f,  105.0f,    13500.0f, 1.04f, 4.5f,   0.07f },  // Cloud
} };
} // namespace

ReverbStyleSettings getReverbStyleSettings (int style) noexcept
{
    // Out-of-range styles take the nearest end: −1 gives Room and 9 gives Cloud.
    return reverbStyles[static_cast<size_t> (std::clamp (style, 0, numReverbStyles - 1))];
}

juce::Reverb::Parameters reverbParametersForStyle (const ReverbStyleSettings& style, float size, float damp) noexcept
{
    juce::Reverb::Parameters parameters;
    // Size sweeps the style's range linearly. Example: Hall at size 0.5 gives 0.62 + 0.36 × 0.5 =
    // 0.80. The clamp to 0.18..0.995 spans the table's lowest and highest bounds, and damping is
    // held to 0.05..0.9.
    parameters.roomSize = std::clamp (style.roomSizeMin + (style.roomSizeMax - style.roomSizeMin) * size, 0.18f, 0.995f);
    parameters.damping = std::clamp (style.dampingMin + (style.dampingMax - style.dampingMin) * damp, 0.05f, 0.9f);
    parameters.wetLevel = 1.0f;
    parameters.dryLevel = 0.0f;
    parameters.width = style.width;
    parameters.freezeMode = 0.0f;
    return parameters;
}
} // namespace ondrelis
