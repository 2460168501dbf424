#pragma once

#include "presets/factory/FactoryBankTables.h"

namespace ondrelis::factory
{
// Labels of the material banks and of the two halves of a material index.
// Presets never carry them; they name what a bank, role or material stands for.
// Out-of-range numbers give the nearest entry.
const char* getFactoryBankName (FactoryBank bank) noexcept;
const char* getFactoryRoleName (FactoryBank bank, int role) noexcept;
const char* getFactoryMaterialName (FactoryBank bank, int material) noexcept;
} // namespace ondrelis::factory
