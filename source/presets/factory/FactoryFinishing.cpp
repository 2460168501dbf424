/*
 * Turns the values a category recipe produced into the sound's final fields, then sets its level
 * and its fixed modulation routes. applyFinishingStep reads the recipe slots and the two style
 * coordinates, clamps each value into a factory range, and derives the modulation envelopes,
 * reverb and effect amounts from them. applyFactoryGain maps the recipe's gain base to a level by
 * category family. applyFixedModulationRoutes walks a constant route table and takes each depth
 * from the first amount case whose category family holds the preset's category. Families are
 * bitmasks built from categoryBit, so a membership test is one AND.
 */
#include "presets/factory/FactoryFinishing.h"

#include "engine/EngineMath.h"
#include "presets/factory/FactoryBankTables.h"

#include <array>

namespace ondrelis::factory
{
namespace
{
using engine::clamp;

// Category indices must stay below the bit width of unsigned, or the shift is undefined.
constexpr unsigned categoryBit (int category) noexcept { return 1u << category; }

// Category families that steer the fixed routes.
enum CategorySet : unsigned
{
    // All bits set, so it matches every category and works as the fallback case that closes each
    // route.
    anyCategory = ~0u,
    percussive = categoryBit (bellsAndMallets) | categoryBit (plucks) | categoryBit (keys) | categoryBit (rhythmic),
    sustained = categoryBit (pads) | categoryBit (atmospheres) | categoryBit (textures) | categoryBit (drones)
              | categoryBit (formants),
    lively = categoryBit (atmospheres) | categoryBit (fx) | categoryBit (motion) | categoryBit (rhythmic),
    deep = categoryBit (basses) | categoryBit (drones)
};

enum class Offset
{
    none,
    byRow,     // (k mod 5) x 0.006
    byPosition // (position mod 4) x 0.005
};

struct AmountCase
{
    // A bitmask of categoryBit values; amount is the route depth before any offset is added.
    unsigned categories;
    float amount;
    Offset offset;
};

// The first case whose family holds the category gives the amount.
struct FixedRoute
{
    int source;
    int target;
    std::array<AmountCase, 3> cases;
};

// Each route's last listed case is anyCategory, so some case always sets the amount. A case left
// out of the three is zero-initialized, its empty family never matches, and the loop stops before
// reaching it. Table order is the matrix slot order.
const std::array<FixedRoute, numMatrixRoutes> fixedRoutes { {
    { 12, 21, { { { percussive, 0.34f, Offset::none }, { anyCategory, 0.22f, Offset::none } } } },      // Velocity -> Exciter: Velocity
    { 12, 17, { { { percussive, 0.18f, Offset::byRow }, { anyCategory, 0.08f, Offset::none } } } },     // Velocity -> Exciter: Hardness
    { 7, 36, { { { sustained, 0.16f, Offset::none }, { anyCategory, 0.11f, Offset::byPosition } } } },   // Amp Env -> Body: Bloom
    { 8, 136, { { { percussive, 0.18f, Offset::none }, { anyCategory, 0.11f, Offset::none } } } },      // Filter Env -> Filter: Tone Cutoff
    { 1, 8, { { { lively, -0.075f, Offset::none }, { anyCategory, -0.035f, Offset::none } } } },        // LFO 1 -> String: Damping
    { 2, 4, { { { deep, 0.018f, Offset::none }, { lively, 0.08f, Offset::none }, { anyCategory, 0.04f, Offset::none } } } }, // LFO 2 -> Main: Width
    { 4, 51, { { { sustained, 0.06f, Offset::byRow }, { anyCategory, 0.032f, Offset::none } } } },      // RND 1 -> Body: Air
    { 16, 116, { { { sustained, 0.075f, Offset::none }, { anyCategory, 0.03f, Offset::none } } } },     // Slow Motion -> FX: Reverb Size
    { 17, 17, { { { percussive, 0.08f, Offset::none }, { anyCategory, 0.05f, Offset::none } } } },      // Main Exciter -> Exciter: Hardness
    { 21, 46, { { { sustained, 0.105f, Offset::none }, { anyCategory, 0.075f, Offset::none } } } },     // Macro Damp -> Body: Resonance
    { 13, 9, { { { deep, -0.045f, Offset::none }, { anyCategory, 0.055f, Offset::none } } } },          // Key Track -> String: Stiffness
    { 20, 161, { { { lively, 0.095f, Offset::none }, { anyCategory, 0.04f, Offset::none } } } },       // Macro Body -> Morph: Core Motion
} };
} // namespace

void applyFinishingStep (PresetData& sound, const RecipeValues& recipe, StyleCoordinates style)
{
    const float a = recipe[RecipeSlot::attack];
    const float d = recipe[RecipeSlot::decay];
    const float s = recipe[RecipeSlot::sustain];
    const float l = recipe[RecipeSlot::release];
    const float v = recipe[RecipeSlot::reverbMix];
    const float styleA = style.a;
    const float styleB = style.b;

    // The modulation envelopes follow the unclamped recipe times.
    sound.env2Attack = clamp ((2.0f + 3.0f * styleA) * a, 0.001f, 2.0f);
    sound.env2Decay = clamp ((0.72f + 0.68f * styleB) * d, 0.03f, 4.0f);
    // Sustain levels add a floor and a style term to the recipe sustain and are only limited to
    // 0..1, not to the amp envelope's sustain range.
    sound.env2Sustain = clamp01 (0.18f * styleA + (0.16f + s));
    sound.env2Release = clamp ((0.55f + 0.55f * styleB) * l, 0.05f, 3.0f);
    sound.env3Attack = clamp ((3.0f + 7.0f * styleB) * a, 0.02f, 3.5f);
    sound.env3Decay = clamp ((0.9f + 1.2f * styleA) * d, 0.05f, 5.0f);
    sound.env3Sustain = clamp01 (0.18f * styleB + (0.2f + s));
    sound.env3Release = clamp ((0.75f + 0.7f * styleA) * l, 0.08f, 3.0f);

    sound.cutoff = clamp (recipe[RecipeSlot::cutoff], 80.0f, 18000.0f);
    sound.resonance = clamp (recipe[RecipeSlot::resonance], 0.01f, 0.92f);
    // With styleA 0.5 and a 0.01 s attack, env2Attack above is 3.5 x 0.01 = 0.035 s, while the amp
    // attack keeps 0.01 inside its 0.001..0.11 clamp.
    sound.attack = clamp (a, 0.001f, 0.11f);
    sound.decay = clamp (d, 0.05f, 1.5f);
    sound.sustain = clamp01 (s);
    sound.release = clamp (l, 0.06f, 1.65f);
    sound.width = clamp01 (recipe[RecipeSlot::width]);
    // Clamped once and reused, so the stored space, the reverb size and the reverb amount all read
    // the same limited value.
    const float space = clamp01 (recipe[RecipeSlot::space]);
    sound.space = space;
    sound.air = clamp01 (recipe[RecipeSlot::air]);
    sound.warmth = clamp01 (recipe[RecipeSlot::warmth]);

    sound.reverb = true;
    // Keeps 28% of the size left by the material and earlier steps and pulls 72% toward space:
    // size 0.5 and space 1 give 0.14 + 0.72 = 0.86.
    sound.reverbSize = clamp01 (0.28f * sound.reverbSize + 0.72f * space);
    // Uses the unclamped recipe mix v, while reverbMix below is capped at 0.42; space 0.5 and v
    // 0.2 give 0.05 + 0.44 = 0.49.
    sound.reverbAmount = clamp01 (0.1f * space + (1.2f * v + 0.2f));
    sound.reverbMix = clamp (v, 0.0f, 0.42f);
    sound.delayMix = clamp (recipe[RecipeSlot::delayMix], 0.0f, 0.22f);

    // Each amount derives from the mix already in the sound and drops to 0 when that effect is
    // switched off, replacing whatever amount an earlier step set.
    sound.chorusAmount = sound.chorus ? clamp01 (1.7f * sound.chorusMix + 0.18f) : 0.0f;
    sound.ensembleAmount = sound.ensemble ? clamp01 (1.5f * sound.ensembleMix + 0.18f) : 0.0f;
    sound.dimensionAmount = sound.dimension ? clamp01 (1.6f * sound.dimensionMix + 0.18f) : 0.0f;
}

void applyFactoryGain (PresetData& sound, int category, float gainBase, StyleCoordinates style)
{
    // Style A moves the base by at most 0.0275 either way across its 0..1 range.
    const float g = gainBase + 0.055f * (style.a - 0.5f);

    // For g = 1.0 this gives 0.95. Below 0.92 it jumps to 0.9 and above 1.18 it is pinned at 1.13,
    // so the result stays within 0.9..1.13.
    if (category == fx || category == bellsAndMallets)
    {
        // Transient-heavy sounds sit a little lower.
        sound.gain = g < 0.92f ? 0.9f : (g > 1.18f ? 1.13f : std::max (g - 0.05f, 0.9f));
    }
    else if (category == basses)
    {
        // Basses sit a little higher: g = 1.0 gives 1.035, and every branch keeps the result
        // within 0.955..1.16.
        sound.gain = g < 0.92f ? 0.955f : (g > 1.18f ? 1.16f : std::min (g + 0.035f, 1.16f));
    }
    else
    {
        // All other categories pass the gain through, limited to 0.92..1.18.
        sound.gain = clamp (g, 0.92f, 1.18f);
    }
}

void applyFixedModulationRoutes (PresetData& sound, int category, int k, int position)
{
    // The row offset adds 0 to 0.024 and the position offset 0 to 0.015. With k = 7, a percussive
    // Velocity to Hardness route gets 0.18 + 0.012 = 0.192.
    const float rowOffset = static_cast<float> (k % 5) * 0.006f;
    const float positionOffset = static_cast<float> (position % 4) * 0.005f;
    const unsigned bit = categoryBit (category);

    for (size_t route = 0; route < fixedRoutes.size(); ++route)
    {
        const auto& rule = fixedRoutes[route];
        // The route index is also the matrix slot, so sources and targets are written for every
        // route whatever the category.
        sound.matrixSources[route] = rule.source;
        sound.matrixTargets[route] = rule.target;

        for (const auto& amountCase : rule.cases)
        {
            if ((amountCase.categories & bit) == 0)
                continue;

            switch (amountCase.offset)
            {
                case Offset::none:       sound.matrixAmounts[route] = amountCase.amount; break;
                case Offset::byRow:      sound.matrixAmounts[route] = amountCase.amount + rowOffset; break;
                case Offset::byPosition: sound.matrixAmounts[route] = amountCase.amount + positionOffset; break;
            }
            // Leaves the case loop at the first matching family, so when families overlap the
            // earlier case wins.
            break;
        }
    }
}
} // namespace ondrelis::factory
