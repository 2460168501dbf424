/*
 * Derives a sound's eleven macro source slots in three passes. Each macro is first shaped by a
 * power curve or a smoothstep, and some are then cross-coupled with others. Finally the body type
 * chosen by morphMode pulls a few slots towards targets read from a constant table. MacroSlot
 * gives each slot's index in the returned array, and the table lists which slots each body type
 * moves and how.
 */
#include "voice/MacroSourceSlots.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
// Indices into the returned slot array; they follow the order of the initialiser of slots in
// computeMacroSourceSlots.
enum MacroSlot
{
    exciterSlot = 0,
    stringSlot,
    toneSlot,
    bodySlot,
    dampSlot,
    widthSlot,
    spaceSlot,
    airSlot,
    warmthSlot,
    glassSlot,
    glowSlot
};

// Where one body type pulls one slot: p x + q, capped at 1 when `capped`.
struct ColourPull
{
    int slot;
    // Scale applied to the slot's current value to form the target.
    float p;
    // Offset added after the scale.
    float q;
    // When false the target may exceed 1; the final clamp01 still keeps the slot in 0..1.
    bool capped;
};

struct BodyColouring
{
    // Only the first numPulls entries are read; the rest are value-initialised.
    std::array<ColourPull, 7> pulls;
    int numPulls;
};

// Wood, Glass, Metal, Hybrid, Hollow, Dark Body, Crystal.
constexpr std::array<BodyColouring, 7> bodyColourings { {
    { { { { warmthSlot, 1.18f, 0.24f, true }, { toneSlot, 0.82f, 0.1f, false }, { airSlot, 0.72f, 0.0f, false },
          { dampSlot, 1.08f, 0.16f, true }, { glowSlot, 1.0f, 0.1f, true } } }, 5 },
    { { { { warmthSlot, 0.7f, 0.0f, false }, { toneSlot, 1.0f, 0.1f, true }, { airSlot, 1.16f, 0.24f, true },
          { glassSlot, 1.2f, 0.2f, true }, { widthSlot, 1.0f, 0.12f, true } } }, 5 },
    { { { { warmthSlot, 0.62f, 0.0f, false }, { toneSlot, 1.12f, 0.18f, true }, { dampSlot, 1.0f, 0.1f, true },
          { glassSlot, 1.0f, 0.16f, true }, { bodySlot, 0.76f, 0.08f, false } } }, 5 },
    { { { { warmthSlot, 0.94f, 0.08f, true }, { toneSlot, 0.94f, 0.08f, true }, { airSlot, 0.94f, 0.08f, true },
          { dampSlot, 0.96f, 0.08f, true } } }, 4 },
    { { { { toneSlot, 0.78f, 0.0f, false }, { dampSlot, 1.12f, 0.16f, true }, { glassSlot, 0.58f, 0.0f, false },
          { widthSlot, 1.0f, 0.1f, true }, { spaceSlot, 1.12f, 0.18f, true } } }, 5 },
    { { { { warmthSlot, 1.1f, 0.22f, true }, { toneSlot, 0.58f, 0.0f, false }, { airSlot, 0.46f, 0.0f, false },
          { dampSlot, 1.18f, 0.2f, true }, { glassSlot, 0.42f, 0.0f, false }, { glowSlot, 1.0f, 0.16f, true } } }, 6 },
    { { { { warmthSlot, 0.42f, 0.0f, false }, { toneSlot, 1.08f, 0.16f, true }, { airSlot, 1.2f, 0.3f, true },
          { glassSlot, 1.24f, 0.26f, true }, { widthSlot, 1.0f, 0.18f, true } } }, 5 },
} };

float clamp01 (float x) noexcept
{
    return std::clamp (x, 0.0f, 1.0f);
}

// Smoothstep 3c^2 - 2c^3: 0, 0.5 and 1 map to themselves, and 0.25 gives 0.15625.
float smoothStep (float x) noexcept
{
    const float c = clamp01 (x);
    return 3.0f * c * c - 2.0f * c * c * c;
}

// An exponent above 1 lowers mid values and one below 1 raises them: 0.5^1.28 is about 0.41.
float shapedPower (float x, float exponent) noexcept
{
    return clamp01 (std::pow (x, exponent));
}
} // namespace

std::array<float, numMacroSourceSlots> computeMacroSourceSlots (const PresetData& sound) noexcept
{
    // Shaping.
    const float e = shapedPower (sound.aether, 0.9f);
    const float s = shapedPower (sound.drift, 1.28f);
    const float shapedTone = smoothStep (sound.tone);
    const float shapedMotion = smoothStep (sound.motion);
    const float damp = shapedPower (sound.depth, 0.82f);
    const float width = smoothStep (sound.width);
    const float space0 = shapedPower (sound.space, 0.92f);
    const float air0 = shapedPower (sound.air, 1.08f);
    const float shapedWarmth = smoothStep (sound.warmth);
    const float glass = shapedPower (sound.sparkleAmount, 1.16f);
    const float glow = shapedPower (sound.glowAmount, 1.04f);

    // Cross-coupling.
    const float tone = clamp01 (shapedTone + std::max (0.0f, 0.08f * (air0 - 0.5f))
                                - std::max (0.0f, 0.06f * (shapedWarmth - 0.5f)));
    // Body adds the drift shape and four motion amounts to the motion macro before clamping, so it
    // can reach 1 with the motion macro below 1.
    const float body = clamp01 (0.1f * s + shapedMotion + 0.1f * sound.internalMotion1 + 0.14f * sound.internalMotion2
                                + 0.08f * sound.internalMotion3 + 0.1f * sound.slowDriftAmount);
    // Air and warmth can only gain here, air from a tone above 0.5 and warmth from a tone below
    // 0.5, while tone gains from air above 0.5 and loses from warmth above 0.5.
    const float air = std::min (1.0f, air0 + std::max (0.0f, 0.05f * (shapedTone - 0.5f)));
    // Space gains from width and from the already coupled body, and is only capped at 1 from
    // above.
    const float space = std::min (1.0f, 0.06f * width + space0 + 0.08f * body);
    const float warmth = std::min (1.0f, shapedWarmth + std::max (0.0f, 0.16f * (0.5f - shapedTone)));

    // The order must match MacroSlot, so aether feeds the exciter slot and drift the string slot.
    std::array<float, numMacroSourceSlots> slots { e, s, tone, body, damp, width, space, air, warmth, glass, glow };

    // Colouring by body type: each listed slot moves towards its target by b.
    const float b = 0.42f * e + 0.32f + 0.26f * damp;
    // b, the pull strength, runs from 0.32 (aether and depth shaped to 0) to 1.0 (both at 1).
    // morphMode is limited to 0..6, so an out-of-range value picks the first or last body type.
    const auto& colouring = bodyColourings[static_cast<size_t> (juce::jlimit (0, 6, sound.morphMode))];

    for (int i = 0; i < colouring.numPulls; ++i)
    {
        const auto& pull = colouring.pulls[static_cast<size_t> (i)];
        float& x = slots[static_cast<size_t> (pull.slot)];
        const float pulled = pull.p * x + pull.q;
        const float target = pull.capped ? std::min (1.0f, pulled) : pulled;
        // For example, Wood's warmth pull (1.18, 0.24, capped) on warmth 0.5 aims at min(1, 0.83)
        // = 0.83, and with b = 0.5 warmth becomes 0.5 + 0.33 x 0.5 = 0.665.
        x = clamp01 (x + (target - x) * b);
    }

    return slots;
}
} // namespace ondrelis
