#pragma once

#include "presets/PresetData.h"

namespace ondrelis
{
// The safety pass every generated sound goes through before use: caps detune,
// drift, modulation depths, effect mixes and release times, snaps the exciter
// and string type macros to their seven positions, tames matrix routes aimed
// at oscillator pitch and forces the filter bypass off and the soft clip on.
// Name, category, seed and unlisted fields are left alone. Not idempotent:
// pitch-route amounts shrink again on every pass.
void finalizeGeneratedOndrelisPreset (PresetData& sound);
} // namespace ondrelis
