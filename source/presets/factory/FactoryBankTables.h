#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ondrelis::factory
{
constexpr int numCategories = 14;
constexpr int presetsPerCategory = 20;
constexpr int numFactoryPresets = numCategories * presetsPerCategory;
constexpr int numIdentities = 20;
constexpr int numRoles = 5;

// One category of the bank: its name, its row number and its 20 preset names
// in position order. Preset index = 20 x category + position.
struct FactoryCategoryNames
{
    const char* name;
    std::int64_t index;
    std::array<const char*, presetsPerCategory> presets;
};

extern const std::array<FactoryCategoryNames, numCategories> factoryBanks102;

// The material banks that seed each preset's resonator.
enum class FactoryBank
{
    wood = 0,
    metal = 1,
    crystal = 2,
    darkBass = 3,
    hollowOrganic = 4,
    cinematicHybrid = 5
};

// The nine integers of one identity row. The material index splits into a
// material role (index div 10) and a material (index mod 10).
struct FactoryIdentity
{
    int bank;
    int materialIndex;
    int exciterType;
    int stringMode;
    int bodyType;
    int filterModel;
    int filterSlope;
    int effectProfile;
    int motionSelector;
};

extern const std::array<FactoryIdentity, numIdentities> professionalIdentities102;
extern const std::array<float, numIdentities> identityA102;
extern const std::array<float, numIdentities> identityB102;
extern const std::array<int, numIdentities> consonantIntervals;

// LFO 1 rates and delay times of the rhythmic category. The two thirds are
// six-decimal values, not exact fractions, and must stay so.
extern const std::array<float, 5> rhythmRates;

// Category rows that several build steps single out by name.
enum FactoryCategory
{
    pads = 0,
    atmospheres = 1,
    fx = 2,
    bellsAndMallets = 3,
    leads = 4,
    motion = 5,
    plucks = 6,
    keys = 7,
    basses = 8,
    textures = 9,
    drones = 10,
    rhythmic = 11,
    organic = 12,
    formants = 13
};
} // namespace ondrelis::factory
