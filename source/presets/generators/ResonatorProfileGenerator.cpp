/*
 * Gives a sound its resonator by drawing every exciter, material, body and string field from a
 * range picked by the sound's exciter type, string mode and body type. The tables hold those
 * ranges, and FieldDrawer turns each table entry into one nextFloat() that either replaces the
 * field or pulls it part of the way towards the draw. The draw order is exciter-type fields, the
 * six common exciter fields, the four material weights, then the body and string tables. After
 * that, depth, air and warmth are derived from the new body. The caller's generator is used
 * directly, so this order decides which float each field receives.
 */
#include "presets/generators/ResonatorProfileGenerator.h"

#include "engine/EngineMath.h"
#include "engine/ProfileSelectors.h"

#include <algorithm>
#include <array>

namespace ondrelis
{
namespace
{
using engine::clamp01;
using Field = float PresetData::*;

constexpr float exciterStep = 0.42f;
constexpr float commonExciterStep = 0.34f;
constexpr float materialStep = 0.48f;
constexpr float bodyStep = 0.42f;
constexpr float stringStep = 0.42f;

// Sets the bit for one type index in a mask, so typeBit (1) | typeBit (6) is 66. Indices must stay
// below 32.
constexpr unsigned typeBit (int type) noexcept { return 1u << type; }

// A member pointer and the bounds its draw falls between.
struct RangeDraw
{
    Field field;
    float low;
    float high;
};

// A field whose range changes for some body types, string modes or exciter
// types (the alternative range applies when any of the three masks matches).
struct ConditionalDraw
{
    Field field;
    float low;
    float high;
    float altLow;
    float altHigh;
    // Any matching bit in these three masks selects the alternative range. Entries with all masks
    // zero always use the main range.
    unsigned bodyTypes;
    unsigned stringModes;
    unsigned exciterTypes;
    // Fraction used in evolve mode. The body variant entry uses 0.34 here instead of bodyStep.
    float step;
};

// Exciter fields drawn per exciter type, in draw order (at most five).
using ExciterDraws = std::array<RangeDraw, 5>;

// Indexed by exciter type. Rows with four entries leave a fifth whose field is null, and that
// entry is skipped, so Wood, Metal and Hammer consume one float fewer than the others.
const std::array<ExciterDraws, 7> exciterDraws { {
    // 0 Finger
    { { { &PresetData::quorinExciterContact, 0.56f, 0.92f },
        { &PresetData::quorinExciterHardness, 0.12f, 0.36f },
        { &PresetData::quorinExciterClick, 0.02f, 0.16f },
        { &PresetData::quorinExciterFriction, 0.18f, 0.46f },
        { &PresetData::quorinExciterMass, 0.18f, 0.42f } } },
    // 1 Pick
    { { { &PresetData::quorinExciterContact, 0.3f, 0.62f },
        { &PresetData::quorinExciterHardness, 0.54f, 0.86f },
        { &PresetData::quorinExciterClick, 0.18f, 0.46f },
        { &PresetData::quorinExciterFriction, 0.08f, 0.3f },
        { &PresetData::quorinExciterMass, 0.12f, 0.34f } } },
    // 2 Felt
    { { { &PresetData::quorinExciterContact, 0.62f, 0.94f },
        { &PresetData::quorinExciterHardness, 0.08f, 0.28f },
        { &PresetData::quorinExciterClick, 0.0f, 0.1f },
        { &PresetData::quorinExciterBlur, 0.58f, 0.92f },
        { &PresetData::quorinExciterThump, 0.24f, 0.58f } } },
    // 3 Wood
    { { { &PresetData::quorinExciterHardness, 0.38f, 0.72f },
        { &PresetData::quorinExciterKnock, 0.3f, 0.72f },
        { &PresetData::quorinExciterBodySend, 0.36f, 0.78f },
        { &PresetData::quorinExciterMaterialVariant, 0.22f, 0.58f } } },
    // 4 Metal
    { { { &PresetData::quorinExciterHardness, 0.62f, 0.96f },
        { &PresetData::quorinExciterClick, 0.22f, 0.6f },
        { &PresetData::quorinExciterBridge, 0.4f, 0.86f },
        { &PresetData::quorinExciterMaterialVariant, 0.54f, 0.94f } } },
    // 5 Bow
    { { { &PresetData::quorinExciterBow, 0.58f, 0.96f },
        { &PresetData::quorinExciterPressure, 0.34f, 0.76f },
        { &PresetData::quorinExciterFriction, 0.48f, 0.92f },
        { &PresetData::quorinExciterScrape, 0.18f, 0.58f },
        { &PresetData::quorinExciterClick, 0.0f, 0.12f } } },
    // 6 Hammer
    { { { &PresetData::quorinExciterHardness, 0.44f, 0.86f },
        { &PresetData::quorinExciterMass, 0.46f, 0.9f },
        { &PresetData::quorinExciterThump, 0.32f, 0.78f },
        { &PresetData::quorinExciterKnock, 0.24f, 0.68f } } },
} };

// Drawn for every exciter type, after the type-specific fields.
const std::array<RangeDraw, 6> commonExciterDraws { {
    { &PresetData::quorinExciterTone, 0.24f, 0.82f },
    { &PresetData::quorinExciterEnergy, 0.34f, 0.86f },
    { &PresetData::quorinExciterVelocity, 0.26f, 0.78f },
    { &PresetData::quorinExciterHumanize, 0.04f, 0.26f },
    { &PresetData::quorinExciterDamping, 0.12f, 0.58f },
    { &PresetData::quorinExciterGrain, 0.02f, 0.34f },
} };

// Material weights each body type aims at: wood, glass, metal, dark.
const std::array<std::array<float, 4>, 7> bodyTargets { {
    { 0.78f, 0.18f, 0.12f, 0.22f },
    { 0.12f, 0.82f, 0.18f, 0.18f },
    { 0.14f, 0.18f, 0.84f, 0.2f },
    { 0.46f, 0.38f, 0.34f, 0.24f },
    { 0.38f, 0.22f, 0.16f, 0.32f },
    { 0.42f, 0.1f, 0.18f, 0.76f },
    { 0.08f, 0.88f, 0.28f, 0.1f },
} };

// Same column order as bodyTargets, so entry i here takes weight i of the body's row.
const std::array<Field, 4> materialWeights {
    &PresetData::quorinBodyWood,
    &PresetData::quorinBodyGlass,
    &PresetData::quorinBodyMetal,
    &PresetData::quorinBodyDark,
};

constexpr unsigned glassBodies = typeBit (1) | typeBit (6);
constexpr unsigned heavyBodies = typeBit (2) | typeBit (5);

// Table order is draw order. Reordering entries hands each field a different float for the same
// generator state. For example, body type 6 draws its modal Q from 0.62..0.92.
const std::array<ConditionalDraw, 16> bodyDraws { {
    { &PresetData::quorinBodyModalQ, 0.34f, 0.78f, 0.62f, 0.92f, typeBit (6), 0, 0, bodyStep },
    { &PresetData::quorinBodyBloom, 0.24f, 0.68f, 0.46f, 0.88f, glassBodies, 0, 0, bodyStep },
    { &PresetData::quorinBodyCavity, 0.16f, 0.56f, 0.58f, 0.94f, typeBit (4), 0, 0, bodyStep },
    { &PresetData::quorinBodyShimmer, 0.1f, 0.52f, 0.46f, 0.92f, glassBodies, 0, 0, bodyStep },
    { &PresetData::quorinBodyVariant, 0.1f, 0.86f, 0.1f, 0.86f, 0, 0, 0, 0.34f },
    { &PresetData::quorinBodySize, 0.22f, 0.78f, 0.56f, 0.94f, typeBit (4), 0, 0, bodyStep },
    { &PresetData::quorinBodyThickness, 0.18f, 0.72f, 0.48f, 0.9f, typeBit (5), 0, 0, bodyStep },
    { &PresetData::quorinBodyDensity, 0.18f, 0.74f, 0.54f, 0.94f, heavyBodies, 0, 0, bodyStep },
    { &PresetData::quorinBodyResonance, 0.28f, 0.86f, 0.28f, 0.86f, 0, 0, 0, bodyStep },
    { &PresetData::quorinBodyDecay, 0.22f, 0.82f, 0.22f, 0.82f, 0, 0, 0, bodyStep },
    { &PresetData::quorinBodySpread, 0.16f, 0.78f, 0.42f, 0.94f, typeBit (6), 0, 0, bodyStep },
    { &PresetData::quorinBodyDamping, 0.12f, 0.66f, 0.44f, 0.88f, typeBit (5), 0, 0, bodyStep },
    { &PresetData::quorinBodyKnock, 0.04f, 0.36f, 0.22f, 0.7f, 0, 0, typeBit (3) | typeBit (6), bodyStep },
    { &PresetData::quorinBodyAir, 0.08f, 0.54f, 0.36f, 0.86f, glassBodies, 0, 0, bodyStep },
    { &PresetData::quorinBodyWarp, 0.04f, 0.42f, 0.24f, 0.76f, typeBit (6), 0, 0, bodyStep },
    { &PresetData::quorinBodyDrive, 0.08f, 0.46f, 0.24f, 0.72f, heavyBodies, 0, 0, bodyStep },
} };

// Most entries switch on string mode. The bow entry switches on exciter type 5 instead.
const std::array<ConditionalDraw, 8> stringDraws { {
    { &PresetData::quorinStringDamping, 0.12f, 0.58f, 0.42f, 0.86f, 0, typeBit (5), 0, stringStep },
    { &PresetData::quorinStringStiffness, 0.16f, 0.72f, 0.54f, 0.94f, 0, typeBit (2) | typeBit (6), 0, stringStep },
    { &PresetData::quorinStringSympathetic, 0.1f, 0.62f, 0.42f, 0.88f, 0, typeBit (3) | typeBit (4), 0, stringStep },
    { &PresetData::quorinStringBodySend, 0.18f, 0.78f, 0.18f, 0.78f, 0, 0, 0, stringStep },
    { &PresetData::quorinStringDual, 0.04f, 0.46f, 0.42f, 0.88f, 0, typeBit (4), 0, stringStep },
    { &PresetData::quorinStringHarmonic, 0.14f, 0.7f, 0.46f, 0.92f, 0, typeBit (6), 0, stringStep },
    { &PresetData::quorinStringBow, 0.0f, 0.34f, 0.42f, 0.9f, 0, 0, typeBit (5), stringStep },
    { &PresetData::quorinStringOvertone, 0.12f, 0.74f, 0.48f, 0.96f, 0, typeBit (6), 0, stringStep },
} };

// Consumes exactly one draw in both modes, so fresh and evolving runs from
// the same generator state stay aligned field for field.
class FieldDrawer
{
public:
    // Keeps references only, so the sound and the generator must outlive the drawer.
    FieldDrawer (PresetData& soundToChange, juce::Random& generator, bool evolveTowardsDraws) noexcept
        : sound (soundToChange), random (generator), evolve (evolveTowardsDraws)
    {
    }

    void draw (Field field, float end1, float end2, float step) noexcept
    {
        // The ends may arrive in either order and are clamped into 0..1 before the draw.
        const float low = clamp01 (std::min (end1, end2));
        const float high = clamp01 (std::max (end1, end2));
        const float r = random.nextFloat();
        const float drawn = low + r * (high - low);

        float& value = sound.*field;
        // A fresh draw is taken as it is. An evolving value is clamped after the step.
        value = evolve ? clamp01 (value + step * (drawn - value)) : drawn;
    }

private:
    PresetData& sound;
    juce::Random& random;
    bool evolve;
};
} // namespace

void applyGeneratedQuorinDeepProfile (PresetData& sound, juce::Random& random, bool evolve)
{
    // The three type indices are read before any draw and are never changed here.
    const int exciterType = engine::getExciterTypeIndex (sound.aether);
    const int stringMode = engine::getStringModeIndex (sound.drift);
    // Clamping keeps the bodyTargets index and typeBit inside the seven body types.
    const int bodyType = juce::jlimit (0, 6, sound.morphMode);

    FieldDrawer drawer (sound, random, evolve);

    // Entries with a null field take no float.
    for (const auto& range : exciterDraws[(size_t) exciterType])
        if (range.field != nullptr)
            drawer.draw (range.field, range.low, range.high, exciterStep);

    for (const auto& range : commonExciterDraws)
        drawer.draw (range.field, range.low, range.high, commonExciterStep);

    const auto& targets = bodyTargets[(size_t) bodyType];
    for (size_t i = 0; i < materialWeights.size(); ++i)
    {
        // The target ±0.1, clamped. A target of 0.08 gives a range of 0..0.18.
        const float low = clamp01 (targets[i] - 0.1f);
        const float high = clamp01 (targets[i] + 0.1f);
        drawer.draw (materialWeights[i], low, high, materialStep);
    }

    const auto drawConditional = [&] (const ConditionalDraw& range)
    {
        // For example, body knock takes its 0.22..0.7 range when the exciter type is 3 or 6,
        // whatever the body.
        const bool alternative = (range.bodyTypes & typeBit (bodyType)) != 0
                              || (range.stringModes & typeBit (stringMode)) != 0
                              || (range.exciterTypes & typeBit (exciterType)) != 0;
        if (alternative)
            drawer.draw (range.field, range.altLow, range.altHigh, range.step);
        else
            drawer.draw (range.field, range.low, range.high, range.step);
    };

    for (const auto& range : bodyDraws)
        drawConditional (range);

    for (const auto& range : stringDraws)
        drawConditional (range);

    // Depth is replaced outright rather than blended. With resonance 0.5 and bloom 0.5 it becomes
    // 0.16 + 0.35 + 0.08 = 0.59.
    sound.depth = clamp01 (0.32f * sound.quorinBodyResonance + 0.35f + 0.16f * sound.quorinBodyBloom);
    // Keeps 62% of the previous air. With air 0.5, body air 0.4 and glass 0.2 the result is 0.31 +
    // 0.096 + 0.036 = 0.442.
    sound.air = clamp01 (0.62f * sound.air + 0.24f * sound.quorinBodyAir + 0.18f * sound.quorinBodyGlass);
    // With warmth 0.5, wood 0.8 and metal 0.1 the result is 0.29 + 0.24 + 0.09 = 0.62. More metal
    // lowers the last term.
    sound.warmth = clamp01 (0.58f * sound.warmth + 0.3f * sound.quorinBodyWood + 0.1f * (1.0f - sound.quorinBodyMetal));
}
} // namespace ondrelis
