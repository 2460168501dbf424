#pragma once

#include "presets/factory/FactoryBankTables.h"
#include "presets/PresetData.h"

namespace ondrelis::factory
{
// Gives a factory preset the sound of one material bank: oscillator waves,
// macros and effects of the bank, the exciter, string and body types that steer
// the resonator generator, a resonator drawn from a generator seeded by bank,
// material role (0 or 1) and material (0 to 9), and a body pulled towards the
// bank's material.
void applyFactoryBankMaterialProfile (PresetData& sound, FactoryBank bank, int role, int material);
} // namespace ondrelis::factory
