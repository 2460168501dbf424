/*
 * Turns one factory preset's category, position and style coordinates into its category-specific
 * sound. A table holds one row per category: float field formulas for every preset, extra formulas
 * per role, slot terms and per-role adjustments. A switch then sets the non-float choices.
 * applyFactoryCategoryRecipe snapshots the thirteen recipe slots, applies the category formulas,
 * the role formulas and the switches, and snapshots again. It then builds a separate set of chosen
 * slot values from the terms and adjustments, and returns that set without writing it into the
 * preset.
 */
#include "presets/factory/FactoryCategoryRecipes.h"

#include "presets/factory/FactoryBankTables.h"
#include "engine/ProfileSelectors.h"

namespace ondrelis::factory
{
namespace
{
using namespace formula;
using P = PresetData;

// Chooses how a recipe term gets its slot value. Only formula terms read base, scale, coordinate
// and perRole; minOfStart reuses base as its cap.
enum class RecipeSource
{
    formula,      // (base + perRole * role) + scale * coordinate
    writtenField, // the field as the recipe's own writes left it
    minOfStart    // min (field at the start of the recipe, base)
};

// One entry of a category's recipe list: which slot it fills and how. Every helper below sets
// perRole to zero, so the only term with a per-role offset, the Formants cutoff, is written out in
// full in the table.
struct RecipeTerm
{
    RecipeSlot slot;
    RecipeSource source;
    float base;
    float scale;
    Coordinate coordinate;
    // Added to base once per role step, so role 0 adds nothing.
    float perRole;
};

// Chooses how a role's adjustment replaces a chosen slot value. Adjustments run after every recipe
// term.
enum class RoleAdjustment
{
    constant,    // the value is `amount`
    scaleStart,  // amount x the field at the start of the recipe
    scaleChosen  // amount x the value the recipe chose
};

struct RoleRecipeTerm
{
    RecipeSlot slot;
    RoleAdjustment adjustment;
    float amount;
};

// A formula term with a style coordinate, for example term (atk, 0.06f, 0.05f, byA) for the Pads
// attack.
constexpr RecipeTerm term (RecipeSlot slot, float base, float scale, Coordinate coordinate) noexcept
{
    return { slot, RecipeSource::formula, base, scale, coordinate, 0.0f };
}

// A fixed value: scale 0 and no coordinate, so the style has no effect.
constexpr RecipeTerm term (RecipeSlot slot, float value) noexcept
{
    return { slot, RecipeSource::formula, value, 0.0f, Coordinate::none, 0.0f };
}

// Takes the slot from the snapshot made after the field formulas and switches. This lets a recipe
// adopt what its own set calls wrote, such as the Leads envelope.
constexpr RecipeTerm written (RecipeSlot slot) noexcept
{
    return { slot, RecipeSource::writtenField, 0.0f, 0.0f, Coordinate::none, 0.0f };
}

// Caps the value from before the recipe: a Leads preset that starts with width 0.8 chooses 0.58,
// and one that starts with 0.4 keeps 0.4.
constexpr RecipeTerm minOfStart (RecipeSlot slot, float cap) noexcept
{
    return { slot, RecipeSource::minOfStart, cap, 0.0f, Coordinate::none, 0.0f };
}

// Builders for role adjustments; the slot names which chosen value is replaced.
constexpr RoleRecipeTerm constant (RecipeSlot slot, float value) noexcept { return { slot, RoleAdjustment::constant, value }; }
constexpr RoleRecipeTerm scaleStart (RecipeSlot slot, float factor) noexcept { return { slot, RoleAdjustment::scaleStart, factor }; }
constexpr RoleRecipeTerm scaleChosen (RecipeSlot slot, float factor) noexcept { return { slot, RoleAdjustment::scaleChosen, factor }; }

// Short aliases for the recipe slots, used throughout the table rows.
constexpr auto atk = RecipeSlot::attack;
constexpr auto dec = RecipeSlot::decay;
constexpr auto sus = RecipeSlot::sustain;
constexpr auto rel = RecipeSlot::release;
constexpr auto cut = RecipeSlot::cutoff;
constexpr auto res = RecipeSlot::resonance;
constexpr auto wid = RecipeSlot::width;
constexpr auto spc = RecipeSlot::space;
constexpr auto air = RecipeSlot::air;
constexpr auto wrm = RecipeSlot::warmth;
constexpr auto rvb = RecipeSlot::reverbMix;
constexpr auto dly = RecipeSlot::delayMix;
constexpr auto gan = RecipeSlot::gainBase;

// Entries after the last one used are empty and end each list.
struct CategoryRecipe
{
    // Up to 14 field formulas, applied to every preset of the category.
    std::array<FieldFormula, 14> fields;
    // Up to three more formulas per role, applied after the category's, so they win where both
    // write a field. Leads role 4 sets glideTime after the category set it to 0.
    std::array<std::array<FieldFormula, 3>, numRoles> roleFields;
    // Up to nine slot terms, applied in order; Basses fills all nine.
    std::array<RecipeTerm, 9> recipe;
    // Up to two adjustments per role, applied after all terms.
    std::array<std::array<RoleRecipeTerm, 2>, numRoles> roleRecipe;
};

// Indexed by category number, so the rows must stay in the order of the FactoryCategory enum that
// applyCategorySwitches switches on. Each row's role lists are indexed by position mod 5.
const std::array<CategoryRecipe, numCategories> categoryRecipes { {
    // 0 Pads: bowed, resonant, slow.
    { { { atLeast (&P::quorinStringBow, 0.34f, 0.46f, byB),
          atLeast (&P::quorinExciterBow, 0.38f, 0.44f, byA),
          set (&P::quorinExciterPressure, 0.28f, 0.46f, byB),
          atMost (&P::quorinStringDamping, 0.24f, 0.24f, byB),
          atLeast (&P::quorinBodyResonance, 0.62f, 0.3f, byA),
          set (&P::ensembleMix, 0.13f, 0.12f, byA) } },
      { { { { atLeast (&P::quorinBodyWood, 0.78f) } },
          { { atLeast (&P::quorinBodyGlass, 0.52f) } },
          {},
          { { set (&P::quorinStringSympathetic, 0.76f), set (&P::quorinBodyBloom, 0.72f) } },
          { { set (&P::quorinStringHarmonic, 0.72f), atLeast (&P::quorinBodyMetal, 0.38f) } } } },
      { { term (atk, 0.06f, 0.05f, byA), term (dec, 0.72f, 0.52f, byB), term (sus, 0.58f, 0.34f, byA),
          term (rel, 1.1f, 0.55f, byB), term (spc, 0.58f, 0.34f, byB), term (rvb, 0.2f, 0.15f, byB) } },
      { { { { constant (wrm, 0.76f) } },
          { { constant (air, 0.72f) } },
          { { scaleStart (wid, 0.66f), scaleChosen (rvb, 0.72f) } },
          {},
          {} } } },

    // 1 Atmospheres: airy friction, wide and washed.
    { { { set (&P::quorinExciterFriction, 0.38f, 0.48f, byA),
          set (&P::quorinStringSympathetic, 0.56f, 0.38f, byA),
          set (&P::quorinBodyAir, 0.54f, 0.4f, byB),
          set (&P::quorinExciterBlur, 0.56f, 0.38f, byB),
          set (&P::whiteNoiseMix, 0.004f, 0.018f, byA),
          set (&P::pinkNoiseMix, 0.008f, 0.026f, byB),
          set (&P::sparkleMix, 0.06f, 0.1f, byB),
          set (&P::sparkleAmount, 0.18f, 0.38f, byA),
          set (&P::glowAmount, 0.22f, 0.38f, byB),
          set (&P::glowMix, 0.08f, 0.12f, byA) } },
      { { { { set (&P::quorinBodyAir, 0.88f), set (&P::quorinExciterFriction, 0.58f) } },
          { { set (&P::quorinBodyGlass, 0.72f), set (&P::quorinBodyShimmer, 0.68f) } },
          { { set (&P::quorinBodyDark, 0.62f) } },
          { { set (&P::quorinExciterGrain, 0.68f), set (&P::quorinBodyWarp, 0.42f) } },
          { { set (&P::quorinStringOvertone, 0.82f), set (&P::quorinStringHarmonic, 0.8f) } } } },
      { { term (atk, 0.075f, 0.035f, byA), term (dec, 0.9f, 0.45f, byB), term (sus, 0.54f, 0.38f, byA),
          term (rel, 1.25f, 0.4f, byB), term (spc, 0.74f, 0.24f, byB), term (rvb, 0.27f, 0.14f, byB) } },
      { { {}, {}, { { scaleStart (cut, 0.58f) } }, {}, {} } } },

    // 2 FX: scraped, driven, delayed.
    { { { set (&P::quorinExciterGrain, 0.28f, 0.62f, byB),
          set (&P::quorinExciterKnock, 0.26f, 0.68f, byB),
          set (&P::quorinExciterScrape, 0.34f, 0.62f, byA),
          set (&P::quorinBodyWarp, 0.3f, 0.62f, byA),
          set (&P::quorinBodyDrive, 0.18f, 0.52f, byB),
          set (&P::quorinStringStiffness, 0.42f, 0.54f, byA),
          set (&P::delayTime, 0.1f, 0.62f, byA),
          set (&P::delayFeedback, 0.16f, 0.38f, byB) } },
      { { { { set (&P::quorinExciterThump, 0.92f), set (&P::quorinBodyDensity, 0.86f) } },
          { { set (&P::quorinBodyMetal, 0.86f), set (&P::quorinExciterBridge, 0.82f) } },
          { { set (&P::quorinBodyAir, 0.82f), set (&P::quorinExciterFriction, 0.86f) } },
          { { set (&P::quorinBodyCavity, 0.88f), set (&P::quorinBodyKnock, 0.84f) } },
          { { set (&P::quorinBodyGlass, 0.86f), set (&P::quorinBodyShimmer, 0.84f) } } } },
      { { term (atk, 0.012f, 0.08f, byA), term (dec, 0.28f, 0.74f, byB), term (sus, 0.02f, 0.28f, byA),
          term (rel, 0.28f, 0.95f, byB), term (res, 0.22f, 0.54f, byB), term (rvb, 0.14f, 0.22f, byB),
          term (dly, 0.08f, 0.13f, byA) } },
      { { { { constant (atk, 0.002f) } }, {}, {}, {}, {} } } },

    // 3 Bells & Mallets: hard metal strikes on overtone strings.
    { { { set (&P::quorinBodyModalQ, 0.66f, 0.3f, byA),
          set (&P::quorinExciterHardness, 0.66f, 0.3f, byA),
          set (&P::quorinExciterClick, 0.42f, 0.5f, byB),
          set (&P::quorinStringHarmonic, 0.64f, 0.32f, byA),
          set (&P::quorinStringOvertone, 0.62f, 0.34f, byB),
          set (&P::quorinStringStiffness, 0.66f, 0.3f, byB),
          set (&P::quorinBodyDecay, 0.52f, 0.42f, byB) } },
      { { { { set (&P::quorinBodyMetal, 0.86f) } },
          { { set (&P::quorinBodyWood, 0.88f), set (&P::quorinExciterMass, 0.64f) } },
          { { set (&P::quorinBodyGlass, 0.92f) } },
          { { set (&P::quorinBodyGlass, 0.62f), set (&P::quorinBodyCavity, 0.78f) } },
          { { set (&P::quorinStringBow, 0.62f), set (&P::quorinExciterBow, 0.64f) } } } },
      { { term (atk, 0.002f, 0.014f, byA), term (dec, 0.34f, 0.62f, byB), term (sus, 0.01f),
          term (rel, 0.24f, 0.62f, byB), term (cut, 3400.0f, 11200.0f, byB), term (rvb, 0.1f, 0.15f, byB) } },
      { { {}, {}, {}, {}, { { constant (sus, 0.12f) } } } } },

    // 4 Leads: present, dry-ish, narrow.
    { { { set (&P::release, 0.3f, 0.58f, byB),
          set (&P::attack, 0.006f, 0.065f, byA),
          set (&P::decay, 0.32f, 0.42f, byB),
          set (&P::sustain, 0.34f, 0.46f, byA),
          set (&P::quorinExciterVelocity, 0.72f, 0.24f, byA),
          set (&P::quorinExciterHumanize, 0.035f, 0.1f, byB),
          set (&P::quorinStringBodySend, 0.46f, 0.38f, byA),
          set (&P::quorinBodyResonance, 0.48f, 0.36f, byB),
          atMost (&P::width, 0.58f),
          atMost (&P::reverbMix, 0.18f),
          set (&P::glideTime, 0.0f) } },
      { { { { set (&P::quorinExciterContact, 0.74f) } },
          { { set (&P::quorinExciterBow, 0.78f), set (&P::quorinStringBow, 0.72f) } },
          { { atLeast (&P::quorinBodyGlass, 0.56f) } },
          { { set (&P::filterDrive, 0.42f), set (&P::quorinBodyDrive, 0.48f) } },
          { { set (&P::glideTime, 0.035f, 0.05f, byA), set (&P::quorinStringDual, 0.68f),
              set (&P::quorinStringHarmonic, 0.72f) } } } },
      { { written (atk), written (dec), written (sus), written (rel), minOfStart (wid, 0.58f),
          minOfStart (rvb, 0.18f) } },
      { { {}, {}, { { constant (air, 0.72f) } }, {}, {} } } },

    // 5 Motion: everything moving, LFO 2 on.
    { { { set (&P::motion, 0.62f, 0.34f, byB),
          set (&P::internalMotion1, 0.36f, 0.48f, byA),
          set (&P::internalMotion2, 0.28f, 0.52f, byB),
          set (&P::internalMotion3, 0.24f, 0.46f, byOneMinusA),
          set (&P::slowDriftAmount, 0.1f, 0.2f, byA),
          set (&P::quorinStringSympathetic, 0.42f, 0.48f, byB),
          set (&P::lfo1Rate, 0.045f, 0.36f, byA),
          set (&P::lfo1Depth, 0.1f, 0.18f, byB),
          set (&P::lfo2Rate, 0.025f, 0.22f, byB),
          set (&P::lfo2Depth, 0.06f, 0.12f, byA),
          set (&P::quorinBodySpread, 0.46f, 0.46f, byA),
          set (&P::ensembleMix, 0.14f, 0.12f, byB) } },
      { { { { set (&P::quorinStringDual, 0.82f) } },
          { { set (&P::quorinBodyBloom, 0.86f) } },
          { { set (&P::quorinStringHarmonic, 0.86f) } },
          { { set (&P::quorinExciterFriction, 0.74f) } },
          { { set (&P::quorinBodyWarp, 0.58f) } } } },
      { { term (atk, 0.035f, 0.07f, byA), term (dec, 0.58f, 0.48f, byB), term (sus, 0.42f, 0.42f, byA),
          term (rel, 0.72f, 0.7f, byB) } },
      {} },

    // 6 Plucks: short, velocity-driven.
    { { { set (&P::quorinExciterContact, 0.56f, 0.4f, byB),
          set (&P::quorinExciterHardness, 0.36f, 0.58f, byA),
          set (&P::quorinExciterClick, 0.2f, 0.58f, byB),
          set (&P::quorinExciterEnergy, 0.62f, 0.32f, byA),
          set (&P::quorinStringDamping, 0.42f, 0.48f, byB),
          set (&P::quorinStringBodySend, 0.48f, 0.42f, byA),
          set (&P::velocityToAmp, 0.4f, 0.48f, byA),
          set (&P::velocityToFilter, 0.28f, 0.5f, byB) } },
      { { { { set (&P::quorinBodyWood, 0.88f), set (&P::quorinExciterMass, 0.34f) } },
          { { set (&P::quorinBodyMetal, 0.78f), set (&P::quorinStringStiffness, 0.82f) } },
          { { set (&P::quorinBodyGlass, 0.86f), set (&P::quorinStringHarmonic, 0.74f) } },
          { { set (&P::quorinBodyCavity, 0.82f), set (&P::quorinBodyKnock, 0.68f) } },
          { { set (&P::quorinExciterBridge, 0.82f), set (&P::quorinStringOvertone, 0.76f) } } } },
      { { term (atk, 0.002f, 0.016f, byA), term (dec, 0.16f, 0.42f, byB), term (sus, 0.015f, 0.1f, byA),
          term (rel, 0.12f, 0.22f, byB), minOfStart (rvb, 0.16f), minOfStart (dly, 0.09f) } },
      {} },

    // 7 Keys: struck, felted, short release.
    { { { set (&P::quorinExciterThump, 0.26f, 0.56f, byA),
          set (&P::quorinExciterMass, 0.32f, 0.48f, byB),
          set (&P::quorinExciterKnock, 0.3f, 0.54f, byB),
          set (&P::quorinBodyBloom, 0.32f, 0.52f, byA),
          set (&P::quorinBodyCavity, 0.34f, 0.48f, byB),
          set (&P::velocityToAmp, 0.46f, 0.42f, byA) } },
      { { { { set (&P::quorinBodyWood, 0.92f), set (&P::quorinExciterBlur, 0.68f) } },
          { { set (&P::quorinBodyMetal, 0.72f), set (&P::quorinExciterHardness, 0.76f) } },
          { { set (&P::quorinBodyCavity, 0.86f), set (&P::quorinBodyDark, 0.54f) } },
          { { set (&P::quorinBodyGlass, 0.82f), set (&P::quorinBodyShimmer, 0.62f) } },
          { { set (&P::quorinExciterFriction, 0.54f), set (&P::quorinBodyAir, 0.62f) } } } },
      { { term (atk, 0.003f, 0.02f, byA), term (dec, 0.24f, 0.48f, byB), term (sus, 0.05f, 0.22f, byA),
          term (rel, 0.16f, 0.18f, byB), term (wid, 0.3f, 0.4f, byB), term (rvb, 0.08f, 0.09f, byB) } },
      {} },

    // 8 Basses: heavy, dark, low filter, octaves down.
    { { { set (&P::filterKeyTrack, 0.12f, 0.24f, byA),
          set (&P::quorinExciterThump, 0.52f, 0.4f, byB),
          set (&P::quorinExciterMass, 0.62f, 0.32f, byA),
          set (&P::quorinBodyDensity, 0.68f, 0.28f, byB),
          set (&P::quorinBodySize, 0.62f, 0.32f, byA),
          set (&P::quorinBodyDark, 0.64f, 0.32f, byA),
          set (&P::quorinBodyDrive, 0.18f, 0.34f, byB),
          set (&P::quorinStringDamping, 0.44f, 0.42f, byA) } },
      { { { { set (&P::quorinBodyWood, 0.82f) } },
          { { set (&P::quorinBodyMetal, 0.74f) } },
          { { set (&P::quorinBodyCavity, 0.78f) } },
          { { set (&P::quorinStringDual, 0.72f) } },
          { { set (&P::quorinExciterBow, 0.68f) } } } },
      { { term (atk, 0.003f, 0.025f, byA), term (dec, 0.28f, 0.5f, byB), term (sus, 0.12f, 0.34f, byA),
          term (rel, 0.24f, 0.52f, byB), term (cut, 280.0f, 1900.0f, byB), term (wid, 0.16f, 0.3f, byB),
          term (rvb, 0.06f, 0.09f, byB), minOfStart (dly, 0.05f), term (gan, 1.04f, 0.12f, byA) } },
      {} },

    // 9 Textures: grainy friction and air.
    { { { set (&P::quorinExciterFriction, 0.42f, 0.5f, byA),
          set (&P::quorinExciterScrape, 0.28f, 0.6f, byB),
          set (&P::quorinExciterGrain, 0.34f, 0.58f, byA),
          set (&P::quorinStringSympathetic, 0.44f, 0.46f, byB),
          set (&P::quorinBodyAir, 0.42f, 0.48f, byA),
          set (&P::quorinBodyWarp, 0.2f, 0.48f, byB),
          set (&P::slowDriftAmount, 0.08f, 0.18f, byB),
          set (&P::voiceVariation, 0.1f, 0.18f, byA),
          set (&P::sparkleMix, 0.05f, 0.09f, byA) } },
      { { { { set (&P::quorinBodyWood, 0.82f), set (&P::quorinExciterScrape, 0.72f) } },
          { { set (&P::quorinBodyGlass, 0.72f), set (&P::quorinBodyShimmer, 0.68f) } },
          { { set (&P::quorinBodyMetal, 0.72f), set (&P::quorinStringStiffness, 0.82f) } },
          { { set (&P::quorinBodyCavity, 0.84f), set (&P::quorinExciterGrain, 0.82f) } },
          { { set (&P::quorinBodyAir, 0.88f), set (&P::quorinExciterFriction, 0.82f) } } } },
      { { term (atk, 0.025f, 0.08f, byA), term (dec, 0.52f, 0.64f, byB), term (sus, 0.26f, 0.48f, byA),
          term (rel, 0.62f, 0.9f, byB) } },
      {} },

    // 10 Drones: bowed, sympathetic, endless.
    { { { set (&P::quorinExciterBow, 0.66f, 0.3f, byA),
          set (&P::quorinExciterPressure, 0.42f, 0.46f, byB),
          set (&P::quorinStringBow, 0.62f, 0.34f, byB),
          set (&P::quorinStringSympathetic, 0.58f, 0.38f, byA),
          set (&P::quorinStringDamping, 0.14f, 0.28f, byB),
          set (&P::quorinBodyResonance, 0.7f, 0.26f, byA),
          set (&P::quorinBodyDecay, 0.72f, 0.24f, byB),
          set (&P::slowDriftAmount, 0.12f, 0.18f, byA) } },
      { { { { set (&P::quorinBodyDark, 0.9f) } },
          { { set (&P::quorinBodyMetal, 0.7f), set (&P::quorinBodyDrive, 0.42f) } },
          { { set (&P::quorinBodyAir, 0.82f), set (&P::quorinExciterFriction, 0.68f) } },
          { { set (&P::quorinBodyShimmer, 0.7f), set (&P::quorinBodyGlass, 0.76f) } },
          { { set (&P::quorinExciterScrape, 0.66f), set (&P::quorinBodyWarp, 0.58f) } } } },
      { { term (atk, 0.09f, 0.02f, byA), term (dec, 0.92f, 0.45f, byB), term (sus, 0.66f, 0.3f, byA),
          term (rel, 1.3f, 0.35f, byB), term (spc, 0.76f, 0.22f, byB), term (rvb, 0.27f, 0.14f, byB) } },
      { { { { scaleStart (cut, 0.52f) } }, {}, {}, {}, {} } } },

    // 11 Rhythmic: clicky strikes with tempo-like LFO and delay.
    { { { set (&P::quorinExciterClick, 0.46f, 0.48f, byA),
          set (&P::quorinExciterKnock, 0.36f, 0.54f, byB),
          set (&P::quorinExciterVelocity, 0.76f, 0.2f, byA),
          set (&P::quorinStringDamping, 0.5f, 0.42f, byB),
          set (&P::motion, 0.58f, 0.36f, byA),
          set (&P::lfo1Depth, 0.16f, 0.18f, byB),
          set (&P::internalMotion1, 0.44f, 0.44f, byA),
          set (&P::delayFeedback, 0.1f, 0.22f, byA) } },
      { { { { set (&P::quorinBodyWood, 0.9f) } },
          { { set (&P::quorinBodyMetal, 0.78f) } },
          { { set (&P::quorinBodyGlass, 0.76f) } },
          { { set (&P::quorinBodyCavity, 0.82f) } },
          { { set (&P::quorinExciterBow, 0.66f), set (&P::quorinStringBow, 0.62f) } } } },
      { { term (atk, 0.002f, 0.018f, byA), term (dec, 0.16f, 0.38f, byB), term (sus, 0.02f, 0.1f, byA),
          term (rel, 0.14f, 0.3f, byB), term (dly, 0.04f, 0.09f, byB) } },
      { { {}, {}, {}, {}, { { constant (sus, 0.28f) } } } } },

    // 12 Organic: wooden, breathing, humanised.
    { { { set (&P::attack, 0.02f, 0.075f, byA),
          set (&P::decay, 0.34f, 0.62f, byB),
          set (&P::sustain, 0.18f, 0.48f, byA),
          set (&P::release, 0.42f, 0.72f, byB),
          set (&P::quorinBodyWood, 0.68f, 0.28f, byA),
          set (&P::quorinBodyCavity, 0.42f, 0.5f, byB),
          set (&P::quorinBodyAir, 0.32f, 0.52f, byA),
          set (&P::quorinExciterHumanize, 0.1f, 0.2f, byB),
          set (&P::quorinExciterBodySend, 0.54f, 0.38f, byA),
          set (&P::voiceVariation, 0.08f, 0.16f, byB) } },
      { { { { set (&P::quorinBodyWood, 0.96f), set (&P::quorinExciterContact, 0.72f) } },
          { { set (&P::quorinBodyAir, 0.78f), set (&P::quorinExciterFriction, 0.62f) } },
          { { set (&P::attack, 0.004f), set (&P::quorinExciterKnock, 0.82f), set (&P::quorinBodyCavity, 0.84f) } },
          { { set (&P::quorinBodyGlass, 0.36f), set (&P::quorinBodyMetal, 0.38f) } },
          { { set (&P::quorinExciterGrain, 0.68f), set (&P::quorinBodyWarp, 0.34f) } } } },
      { { written (atk), written (dec), written (sus), written (rel), term (wrm, 0.62f, 0.32f, byA),
          term (rvb, 0.12f, 0.14f, byB) } },
      {} },

    // 13 Formants: vowel-like cavities and resonant filters.
    { { { set (&P::quorinBodyCavity, 0.68f, 0.28f, byA),
          set (&P::quorinBodyModalQ, 0.68f, 0.28f, byB),
          set (&P::quorinBodyResonance, 0.62f, 0.32f, byA),
          set (&P::quorinStringHarmonic, 0.52f, 0.42f, byB),
          set (&P::quorinStringOvertone, 0.48f, 0.46f, byA),
          set (&P::filterKeyTrack, 0.22f, 0.38f, byB),
          set (&P::filterEnvAmount, 0.18f, 0.34f, byA),
          set (&P::quorinBodyAir, 0.42f, 0.44f, byB),
          set (&P::quorinBodyWarp, 0.22f, 0.48f, byB),
          set (&P::ensembleMix, 0.1f, 0.12f, byA) } },
      { { { { set (&P::quorinBodyWood, 0.98f) } },
          { { set (&P::quorinBodyGlass, 0.98f) } },
          { { set (&P::quorinBodyDark, 0.72f) } },
          { { set (&P::quorinBodyMetal, 0.98f), set (&P::quorinStringStiffness, 0.78f) } },
          { { set (&P::quorinBodyAir, 0.98f), set (&P::quorinExciterFriction, 0.72f) } } } },
      { { term (atk, 0.035f, 0.07f, byA), term (dec, 0.54f, 0.56f, byB), term (sus, 0.36f, 0.48f, byA),
          term (rel, 0.62f, 0.72f, byB), { cut, RecipeSource::formula, 520.0f, 740.0f, byB, 430.0f },
          term (res, 0.34f, 0.48f, byA) } },
      { { { { constant (wrm, 0.76f) } },
          { { constant (air, 0.76f) } },
          { { scaleChosen (cut, 0.74f) } },
          {},
          {} } } },
} };

// Converts an exciter type index to its stored value through the engine's selector.
float exciterTypeValue (int type) noexcept { return engine::getExciterTypeValue (type); }

// Category settings that are not float formulas: switches, choices, types.
void applyCategorySwitches (PresetData& sound, int category, int position, int role) noexcept
{
    // Runs after both sets of field formulas, so a field set here overrides any formula that wrote
    // it. The recipe slot fields are never touched here.
    switch (category)
    {
        case pads:
            sound.ensemble = true;
            break;
        case atmospheres:
            sound.sparkleGlowEnabled = true;
            // Role 4 (positions 4, 9, 14 and 19) gets reverb type 5; the other roles get 4.
            sound.reverbType = role == 4 ? 5 : 4;
            break;
        case fx:
            sound.delayEnabled = true;
            // Only role 3 gets filter mode 1.
            sound.filterMode = role == 3 ? 1 : 0;
            // Cycles 0 to 5 over the positions: position 13 gives type 1, and position 19 gives
            // type 1 as well.
            sound.delayType = position % 6;
            break;
        case bellsAndMallets:
        {
            // Role 1 uses exciter type 3; every other role uses type 4.
            sound.aether = exciterTypeValue (role == 1 ? 3 : 4);
            sound.drift = engine::getStringModeValue (6);
            // The fifth role keeps the identity row's body type.
            constexpr std::array<int, numRoles> bodyTypes { 2, 0, 6, 4, -1 };
            // Role 0 sets 2, role 1 sets 0, role 2 sets 6 and role 3 sets 4.
            if (bodyTypes[(size_t) role] >= 0)
                sound.morphMode = bodyTypes[(size_t) role];
            break;
        }
        case leads:
            // Roles 2 to 4 keep whatever exciter type the preset already had.
            if (role == 0)
                sound.aether = exciterTypeValue (0);
            else if (role == 1)
                sound.aether = exciterTypeValue (5);
            break;
        case motion:
            sound.lfo2Enabled = true;
            sound.ensemble = true;
            // The shape follows the role, so role 4 wraps round to shape 0.
            sound.lfo1Shape = role % 4;
            break;
        case basses:
            // Positions 0 to 9 keep osc 1 at pitch and 10 to 19 drop it an octave. Osc 2 sits one
            // octave down for roles 0 to 2 and two for roles 3 and 4, so position 13 (role 3) gets
            // -12 and -24.
            sound.osc1Coarse = position < 10 ? 0 : -12;
            sound.osc2Coarse = role <= 2 ? -12 : -24;
            break;
        case textures:
            sound.sparkleGlowEnabled = true;
            break;
        case drones:
            // Role 4 uses exciter type 6; the other roles use type 5.
            sound.aether = exciterTypeValue (role == 4 ? 6 : 5);
            sound.reverbType = 5;
            break;
        case rhythmic:
            sound.delayEnabled = true;
            // Roles 1 and 3 get shape 3; roles 0, 2 and 4 get shape 2.
            sound.lfo1Shape = (role == 1 || role == 3) ? 3 : 2;
            // These switches run after the field formulas, so this rate replaces anything a
            // formula wrote.
            sound.lfo1Rate = rhythmRates[(size_t) role];
            // The delay time reads two entries on from the LFO rate, wrapping round: role 3 takes
            // its rate from entry 3 and its delay time from entry 0.
            sound.delayTime = rhythmRates[(size_t) ((role + 2) % 5)];
            break;
        case organic:
            // Role 3 gets 3, role 4 gets 4, and roles 0 to 2 get 0.
            sound.morphMode = role == 3 ? 3 : (role == 4 ? 4 : 0);
            break;
        case formants:
            // Even roles get morph mode 4 and filter mode 1; odd roles get 3 and 0.
            sound.morphMode = role % 2 == 0 ? 4 : 3;
            sound.filterMode = role % 2 == 0 ? 1 : 0;
            // The model shifts with the role and with each block of five positions. Position 13 is
            // role 3 in block 2, so the model is (3 + 2) % 3 = 2 and the slope is 2 % 3 = 2.
            sound.filterModel = (role + position / 5) % 3;
            sound.filterSlope = (position / 5) % 3;
            sound.ensemble = true;
            break;
        // Plucks and keys have no switches, and neither does any number outside 0 to 13.
        default:
            break;
    }
}

// Snapshot of the thirteen fields that the recipe slots stand for. It is taken before and after
// the formulas, so terms can read either state.
RecipeValues recipeValuesOf (const PresetData& sound) noexcept
{
    RecipeValues values;
    values[atk] = sound.attack;
    values[dec] = sound.decay;
    values[sus] = sound.sustain;
    values[rel] = sound.release;
    values[cut] = sound.cutoff;
    values[res] = sound.resonance;
    values[wid] = sound.width;
    values[spc] = sound.space;
    values[air] = sound.air;
    values[wrm] = sound.warmth;
    values[rvb] = sound.reverbMix;
    values[dly] = sound.delayMix;
    values[gan] = sound.gain;
    return values;
}

// Works out one slot's value from the term's source. start is the snapshot before any formula;
// written is the one after the formulas and switches.
float termValue (const RecipeTerm& recipeTerm, const RecipeValues& start, const RecipeValues& written,
                 int role, StyleCoordinates style) noexcept
{
    switch (recipeTerm.source)
    {
        case RecipeSource::writtenField:
            return written[recipeTerm.slot];
        // Reads only the start snapshot, so an earlier field formula writing the same field does
        // not change the cap.
        case RecipeSource::minOfStart:
            return std::min (start[recipeTerm.slot], recipeTerm.base);
        case RecipeSource::formula:
            break;
    }

    // A term without a per-role offset goes through the shared formula. The per-role case adds
    // perRole times role to the base first.
    if (recipeTerm.perRole == 0.0f)
        return formulaValue (recipeTerm.base, recipeTerm.scale, recipeTerm.coordinate, style);

    // Formants cutoff at role 2: the base is 520 + 430 × 2 = 1380. With a byB coordinate of 0.5
    // the term yields 1380 + 740 × 0.5 = 1750.
    const float base = recipeTerm.base + recipeTerm.perRole * static_cast<float> (role);
    return base + recipeTerm.scale * coordinateValue (recipeTerm.coordinate, style);
}
} // namespace

RecipeValues applyFactoryCategoryRecipe (PresetData& sound, int category, int position, StyleCoordinates style)
{
    // Clamped only for the table look-up. applyCategorySwitches gets the unclamped number, so
    // category 20 uses the Formants row with no switches.
    const auto& recipe = categoryRecipes[(size_t) juce::jlimit (0, numCategories - 1, category)];
    // Expects a non-negative position: position 12 is role 2, while a negative position would give
    // a negative role and index outside the role arrays.
    const int role = position % numRoles;

    // Taken before any write, so minOfStart and scaleStart see the preset as it arrived.
    const RecipeValues start = recipeValuesOf (sound);

    applyFieldFormulas (sound, recipe.fields, style);
    // After the category formulas, so a role formula overrides a category formula for the same
    // field.
    applyFieldFormulas (sound, recipe.roleFields[(size_t) role], style);
    applyCategorySwitches (sound, category, position, role);

    // Taken after the switches, so written terms pick up everything the formulas set. Organic role
    // 2 thus chooses attack 0.004.
    const RecipeValues written = recipeValuesOf (sound);
    // Slots without a term keep their start value in the result, even where a field formula
    // changed the field itself.
    RecipeValues chosen = start;

    for (const auto& recipeTerm : recipe.recipe)
    {
        // An entry with slot none ends the list.
        if (recipeTerm.slot == RecipeSlot::none)
            break;
        chosen[recipeTerm.slot] = termValue (recipeTerm, start, written, role, style);
    }

    // Runs after every recipe term, so scaleChosen multiplies the term's result. Formants role 2
    // with the 1750 above gives 0.74 × 1750 = 1295, and FX role 0 replaces its attack term with
    // 0.002.
    for (const auto& adjustment : recipe.roleRecipe[(size_t) role])
    {
        if (adjustment.slot == RecipeSlot::none)
            break;

        float& value = chosen[adjustment.slot];
        switch (adjustment.adjustment)
        {
            case RoleAdjustment::constant:    value = adjustment.amount; break;
            // Pads role 2: width becomes 0.66 times the starting width, whatever the recipe chose
            // for it.
            case RoleAdjustment::scaleStart:  value = adjustment.amount * start[adjustment.slot]; break;
            case RoleAdjustment::scaleChosen: value = value * adjustment.amount; break;
        }
    }

    // Only the returned values carry the recipe's choices; the sound's own fields for these slots
    // hold what the formulas and switches wrote.
    return chosen;
}
} // namespace ondrelis::factory
