#pragma once

#include "presets/factory/FactoryFormulas.h"

#include <array>

namespace ondrelis::factory
{
// The thirteen values a category recipe hands to the finishing step.
enum class RecipeSlot
{
    none,
    attack,
    decay,
    sustain,
    release,
    cutoff,
    resonance,
    width,
    space,
    air,
    warmth,
    reverbMix,
    delayMix,
    gainBase
};

constexpr int numRecipeSlots = 13;

struct RecipeValues
{
    std::array<float, numRecipeSlots> values {};

    float& operator[] (RecipeSlot slot) noexcept { return values[(size_t) slot - 1]; }
    float operator[] (RecipeSlot slot) const noexcept { return values[(size_t) slot - 1]; }
};

// Gives the preset at this position its category's character: writes the
// category's fields into the sound and returns the recipe values, each either
// chosen by the category or taken from the sound as it stood before.
RecipeValues applyFactoryCategoryRecipe (PresetData& sound, int category, int position, StyleCoordinates style);
} // namespace ondrelis::factory
