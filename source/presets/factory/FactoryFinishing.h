#pragma once

#include "presets/factory/FactoryCategoryRecipes.h"

namespace ondrelis::factory
{
// Turns a category recipe into the preset's envelopes, filter, amp, space and
// effect amounts, each limited to a range that suits a factory sound.
void applyFinishingStep (PresetData& sound, const RecipeValues& recipe, StyleCoordinates style);

// Sets the level from the recipe's gain base, by category family.
void applyFactoryGain (PresetData& sound, int category, float gainBase, StyleCoordinates style);

// Writes the twelve modulation routes every factory preset carries, their
// amounts steered by the category family, the identity row k and the position.
void applyFixedModulationRoutes (PresetData& sound, int category, int k, int position);
} // namespace ondrelis::factory
