#pragma once

#include "presets/PresetData.h"

namespace ondrelis
{
// Fills nearly every field of the sound from one INSPIRE archetype (index
// limited to 0..7), drawing from the given generator in a fixed order, then
// gives it its resonator through applyGeneratedQuorinDeepProfile on the same
// generator and blends the macros from the result. Leaves the seed, tone, pulse
// width, oscillator fine tuning and the modulation routes alone.
void composeGeneratedOndrelisArchetypePreset (PresetData& preset, juce::Random& random, int archetype);
} // namespace ondrelis
