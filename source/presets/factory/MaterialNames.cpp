/*
 * Maps a factory bank, a role and a material number to display labels held in one fixed table of
 * six banks, each with five role names and ten material names. Every getter goes through namesOf,
 * which clamps the bank, and then clamps its own index. Out-of-range input therefore returns the
 * nearest label instead of reading past an array. The returned pointers are string literals with
 * static storage, valid for the whole program and not to be freed.
 */
#include "presets/factory/MaterialNames.h"

#include <juce_core/juce_core.h>

#include <array>

namespace ondrelis::factory
{
namespace
{
struct MaterialBankNames
{
    const char* bank;
    std::array<const char*, 5> roles;
    std::array<const char*, 10> materials;
};

const std::array<MaterialBankNames, 6> materialBankNames { {
    { "Wood Instruments",
      { "Finger Pluck", "Felt Mallet", "Wood Knock", "Muted Body", "Resonant Lead" },
      { "Cedar", "Maple", "Walnut", "Oak", "Bamboo", "Birch", "Ash", "Rosewood", "Willow", "Smoked Pine" } },
    { "Metal Instruments",
      { "Hammer Strike", "Bright Pluck", "Scraped String", "Industrial Pulse", "High Ring" },
      { "Bronze", "Iron", "Steel", "Titanium", "Copper", "Anvil", "Silver", "Rust", "Blade", "Bell" } },
    { "Crystal Instruments",
      { "Bell Pluck", "Shimmer Thread", "Light Mallet", "Celestial Lead", "Glassy Arp" },
      { "Quartz", "Prism", "Ice", "Glass", "Opal", "Sapphire", "Diamond", "Frost", "Chime", "Aurora" } },
    { "Dark Bass & Low Strings",
      { "Sub Pluck", "Bass Strike", "Low Bow", "Drone Bass", "Cinematic Hit" },
      { "Obsidian", "Blackwood", "Ironwood", "Sub Bronze", "Night Alloy", "Tar", "Abyss", "Low Oak", "Dark Cello", "Rift" } },
    { "Hollow Organic Bodies",
      { "Air Pluck", "Cavity Knock", "Breath String", "Organic Pulse", "Resonant Drone" },
      { "Hollow Cedar", "Gourd", "Reed", "Bone", "Clay", "Shell", "Coconut", "Cave Wood", "Bark", "Dried Root" } },
    { "Cinematic Hybrid",
      { "Trailer Pluck", "Hybrid Lead", "Wide Motion", "Epic Strike", "Scoring Texture" },
      { "Eclipse", "Alien Harp", "Future Lute", "Synthetic Koto", "Nebula", "Ancient Tech", "Orbit", "Otherwood", "Ion",
        "Aether" } },
} };

// Casts the bank to int and clamps it to 0..5 before indexing, so an enum value outside the six
// banks still gets a row.
const MaterialBankNames& namesOf (FactoryBank bank) noexcept
{
    return materialBankNames[(size_t) juce::jlimit (0, 5, static_cast<int> (bank))];
}
} // namespace

const char* getFactoryBankName (FactoryBank bank) noexcept
{
    return namesOf (bank).bank;
}

const char* getFactoryRoleName (FactoryBank bank, int role) noexcept
{
    // Role 7 clamps to 4 and gives the bank's fifth role, such as Resonant Lead for the wood bank.
    return namesOf (bank).roles[(size_t) juce::jlimit (0, 4, role)];
}

const char* getFactoryMaterialName (FactoryBank bank, int material) noexcept
{
    // Material -2 clamps to 0, and material 12 clamps to 9.
    return namesOf (bank).materials[(size_t) juce::jlimit (0, 9, material)];
}
} // namespace ondrelis::factory
