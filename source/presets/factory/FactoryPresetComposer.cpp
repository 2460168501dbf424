/*
 * Builds each factory preset deterministically from its category and position. An identity row k
 * chosen from both supplies the style coordinates, bank and material. A fixed order of steps then
 * layers the material profile, the identity, effect and motion steps, the category recipe,
 * finishing, gain and modulation routes onto one PresetData. A seed derived from the name comes
 * last. appendFactoryPresets runs this for every category and position in turn.
 */
#include "presets/factory/FactoryPresetComposer.h"

#include "presets/factory/FactoryBankTables.h"
#include "presets/factory/FactoryCategoryRecipes.h"
#include "presets/factory/FactoryFinishing.h"
#include "presets/factory/FactoryStyleSteps.h"
#include "presets/generators/GeneratedSoundFinalizer.h"
#include "presets/factory/MaterialProfiles.h"

#include <algorithm>
#include <cstdint>

namespace ondrelis::factory
{
namespace
{
void clearMatrix (PresetData& sound) noexcept
{
    sound.matrixSources.fill (0);
    sound.matrixTargets.fill (0);
    sound.matrixAmounts.fill (1.0f);
}
} // namespace

PresetData composeFactoryPreset (int category, int position)
{
    // Each category step moves k by 3 and each position step by 7: category 1, position 2 gives 3
    // + 14 = 17 before the modulo.
    const int k = (3 * category + 7 * position) % numIdentities;
    const StyleCoordinates style { identityA102[(size_t) k], identityB102[(size_t) k] };
    const auto& identity = professionalIdentities102[(size_t) k];
    // The index is clamped to 0..49 and then split into a group and an item, so 37 gives group 3,
    // item 7.
    const int materialIndex = juce::jlimit (0, 49, identity.materialIndex);
    const auto bank = static_cast<FactoryBank> (identity.bank);

    PresetData sound;
    sound.gain = 1.08f;

    applyFactoryBankMaterialProfile (sound, bank, materialIndex / 10, materialIndex % 10);
    finalizeGeneratedOndrelisPreset (sound);

    // These limits run after finalizing, so they override its gain and effect mixes; later steps
    // may write these fields again.
    if (bank == FactoryBank::darkBass)
    {
        sound.gain = juce::jlimit (1.2f, 1.5f, sound.gain);
        sound.reverbMix = std::min (sound.reverbMix, 0.22f);
        sound.delayMix = std::min (sound.delayMix, 0.12f);
    }

    applyIdentityStep (sound, k, style);
    applyEffectProfile (sound, k, style);
    applyMotionStep (sound, k, style);
    // Reset after the motion step and before the recipe, leaving sources and targets at 0 and
    // amounts at 1.0 until the fixed routes fill their slots.
    clearMatrix (sound);

    const auto& names = factoryBanks102[(size_t) category];
    sound.name = names.presets[(size_t) position];
    sound.category = names.name;

    // Follows naming and the earlier steps because the recipe can take its values from the sound
    // as it stands; finishing and gain then consume those values.
    const RecipeValues recipe = applyFactoryCategoryRecipe (sound, category, position, style);
    applyFinishingStep (sound, recipe, style);
    applyFactoryGain (sound, category, recipe[RecipeSlot::gainBase], style);
    applyFixedModulationRoutes (sound, category, k, position);

    // The seed comes last because it hashes the name set above.
    sound.seed = factoryPresetSeed (sound.name, category, position);
    return sound;
}

juce::int64 factoryPresetSeed (const juce::String& name, int category, int position) noexcept
{
    const auto nameHash = static_cast<std::uint64_t> (name.hashCode64());
    constexpr std::uint64_t positionStride = 0x9e3779b97f4a7c15u;
    constexpr std::uint64_t categoryStride = 0x5c55827df1d1b1a4u;

    // Wraps modulo 2^64 by design.
    const std::uint64_t placement = positionStride * static_cast<std::uint64_t> (position + 1)
                                  + categoryStride * static_cast<std::uint64_t> (category);

    // Keeps every seed non-zero: a name hash equal to its placement term would give 0.
    if (nameHash == placement)
        return static_cast<juce::int64> (presetsPerCategory * category + position + 1);

    return static_cast<juce::int64> (nameHash ^ placement);
}

void appendFactoryPresets (std::vector<PresetData>& presets)
{
    // Reserves room for the whole bank at once. Records already in the vector are kept, and the
    // new ones follow them category by category.
    presets.reserve (presets.size() + (size_t) numFactoryPresets);

    for (int category = 0; category < numCategories; ++category)
        for (int position = 0; position < presetsPerCategory; ++position)
            presets.push_back (composeFactoryPreset (category, position));
}
} // namespace ondrelis::factory
