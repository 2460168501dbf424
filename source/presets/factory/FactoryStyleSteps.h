#pragma once

#include "presets/factory/FactoryFormulas.h"

namespace ondrelis::factory
{
// The steps that give a factory preset the style of its identity row k, after
// its material profile: resonator types, filter and the exciter, body and string
// fields from the style coordinates; then the effect profile; then the motion
// settings.
void applyIdentityStep (PresetData& sound, int k, StyleCoordinates style);
void applyEffectProfile (PresetData& sound, int k, StyleCoordinates style);
void applyMotionStep (PresetData& sound, int k, StyleCoordinates style);
} // namespace ondrelis::factory
