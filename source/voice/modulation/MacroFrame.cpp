/*
 * Turns a sound's settings into the 40-slot frame the engine reads. Each raw macro is shaped by a
 * power curve or a smoothstep, a few are cross-coupled, and nine are then pulled towards the body
 * type's colouring target by one shared blend that grows with the exciter and damping. The
 * coloured values fill the plain, bipolar, level and core slots and feed the combined quantities.
 * The processor's member overload builds the frame from currentSound.
 */
#include "voice/modulation/MacroFrame.h"

#include "engine/EngineMath.h"
#include "presets/PresetData.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp01;

// Cubic smoothstep on the clamped input: 0, 0.5 and 1 map to themselves, while 0.25 gives 0.15625,
// so values near either end move more slowly.
float smoothStep (float x) noexcept
{
    x = clamp01 (x);
    return 3.0f * x * x - 2.0f * x * x * x;
}

// The nine slots a body type may colour, in the columns of the colouring table.
enum ColouredSlot { cWarmth, cTone, cAir, cDamp, cGlass, cWidth, cGlow, cBody, cSpace, numColouredSlots };

// A slot's colouring target p x + q, optionally capped at 1.
struct ColourTarget
{
    // When false the slot passes through unchanged, and p, q and capped are not read.
    bool applies;
    float p;
    float q;
    // The cap matters for the blend: with x 0.9, target 1.3 and blend 0.5 the uncapped result
    // clamps to 1, while the capped target 1 gives 0.95.
    bool capped;
};

constexpr ColourTarget keep { false, 0.0f, 0.0f, false };
constexpr ColourTarget upTo1 (float p, float q) { return { true, p, q, true }; }
constexpr ColourTarget linear (float p, float q) { return { true, p, q, false }; }

constexpr int numBodyTypes = 7;

// Columns: warmth, tone, air, damp, glass, width, glow, body, space.
constexpr ColourTarget bodyTypeColouring[numBodyTypes][numColouredSlots] = {
    // Wood
    { upTo1 (1.18f, 0.24f), linear (0.82f, 0.1f), linear (0.72f, 0.0f), upTo1 (1.08f, 0.16f), keep, keep,
      upTo1 (1.0f, 0.1f), keep, keep },
    // Glass
    { linear (0.7f, 0.0f), upTo1 (1.0f, 0.1f), upTo1 (1.16f, 0.24f), keep, upTo1 (1.2f, 0.2f),
      upTo1 (1.0f, 0.12f), keep, keep, keep },
    // Metal
    { linear (0.62f, 0.0f), upTo1 (1.12f, 0.18f), keep, upTo1 (1.0f, 0.1f), upTo1 (1.0f, 0.16f), keep, keep,
      linear (0.76f, 0.08f), keep },
    // Hybrid
    { upTo1 (0.94f, 0.08f), upTo1 (0.94f, 0.08f), upTo1 (0.94f, 0.08f), upTo1 (0.96f, 0.08f), keep, keep,
      keep, keep, keep },
    // Hollow
    { keep, linear (0.78f, 0.0f), keep, upTo1 (1.12f, 0.16f), linear (0.58f, 0.0f), upTo1 (1.0f, 0.1f), keep,
      keep, upTo1 (1.12f, 0.18f) },
    // Dark Body
    { upTo1 (1.1f, 0.22f), linear (0.58f, 0.0f), linear (0.46f, 0.0f), upTo1 (1.18f, 0.2f), linear (0.42f, 0.0f),
      keep, upTo1 (1.0f, 0.16f), keep, keep },
    // Crystal
    { linear (0.42f, 0.0f), upTo1 (1.08f, 0.16f), upTo1 (1.2f, 0.3f), keep, upTo1 (1.24f, 0.26f),
      upTo1 (1.0f, 0.18f), keep, keep, keep },
};

// Moves x towards the type's target by the blend b.
float colour (float x, const ColourTarget& rule, float blend) noexcept
{
    if (! rule.applies)
        return x;

    float target = rule.p * x + rule.q;
    if (rule.capped)
        target = std::min (1.0f, target);

    // Wood warmth with x 0.5 and blend 0.66: the target is 1.18 x 0.5 + 0.24 = 0.83, so the result
    // is 0.5 + 0.33 x 0.66 = 0.7178.
    return clamp01 (x + (target - x) * blend);
}
} // namespace

MacroFrame buildMacroFrame (const PresetData& sound) noexcept
{
    // Shaping.
    const float e = clamp01 (std::pow (sound.aether, 0.9f));
    const float s = clamp01 (std::pow (sound.drift, 1.28f));
    const float shapedTone = smoothStep (sound.tone);
    const float shapedMotion = smoothStep (sound.motion);
    const float shapedDamp = clamp01 (std::pow (sound.depth, 0.82f));
    const float shapedWidth = smoothStep (sound.width);
    const float shapedSpace = clamp01 (std::pow (sound.space, 0.92f));
    const float shapedAir = clamp01 (std::pow (sound.air, 1.08f));
    const float shapedWarmth = smoothStep (sound.warmth);
    const float shapedGlass = clamp01 (std::pow (sound.sparkleAmount, 1.16f));
    const float shapedGlow = clamp01 (std::pow (sound.glowAmount, 1.04f));

    // Cross-coupling: air brightens the tone, warmth darkens it, a dark tone
    // adds warmth, and the body and width open the space.
    const float coupledTone = clamp01 (shapedTone + std::max (0.0f, 0.08f * (shapedAir - 0.5f))
                                       - std::max (0.0f, 0.06f * (shapedWarmth - 0.5f)));
    const float coupledBody = clamp01 (0.1f * s + shapedMotion + 0.1f * sound.internalMotion1
                                       + 0.14f * sound.internalMotion2 + 0.08f * sound.internalMotion3
                                       + 0.1f * sound.slowDriftAmount);
    const float coupledAir = std::min (1.0f, shapedAir + std::max (0.0f, 0.05f * (shapedTone - 0.5f)));
    // Reads coupledBody, so it must follow it: shaped width 1, shaped space 0.5 and body 0.5 give
    // 0.06 + 0.5 + 0.04 = 0.6.
    const float coupledSpace = std::min (1.0f, 0.06f * shapedWidth + shapedSpace + 0.08f * coupledBody);
    // Warmth grows only while the shaped tone is below 0.5; a tone of 0.25 adds 0.04.
    const float coupledWarmth = std::min (1.0f, shapedWarmth + std::max (0.0f, 0.16f * (0.5f - shapedTone)));

    // A harder exciter and more damping let the body type colour more strongly.
    const float blend = 0.42f * e + 0.32f + 0.26f * shapedDamp;

    // A morphMode outside 0..6 takes the nearest end row, Wood or Crystal.
    const auto& rules = bodyTypeColouring[std::clamp (sound.morphMode, 0, numBodyTypes - 1)];
    // Every slot is coloured with the same blend; exciter and string skip colouring, and every
    // slot written below reads these coloured results.
    const float warmth = colour (coupledWarmth, rules[cWarmth], blend);
    const float tone = colour (coupledTone, rules[cTone], blend);
    const float air = colour (coupledAir, rules[cAir], blend);
    const float damp = colour (shapedDamp, rules[cDamp], blend);
    const float glass = colour (shapedGlass, rules[cGlass], blend);
    const float width = colour (shapedWidth, rules[cWidth], blend);
    const float glow = colour (shapedGlow, rules[cGlow], blend);
    const float body = colour (coupledBody, rules[cBody], blend);
    const float space = colour (coupledSpace, rules[cSpace], blend);

    MacroFrame f;
    f[MacroFrame::exciter] = e;
    f[MacroFrame::string] = s;
    f[MacroFrame::tone] = tone;
    f[MacroFrame::body] = body;
    f[MacroFrame::damp] = damp;
    f[MacroFrame::width] = width;
    f[MacroFrame::space] = space;
    f[MacroFrame::air] = air;
    f[MacroFrame::warmth] = warmth;
    f[MacroFrame::glass] = glass;
    f[MacroFrame::glow] = glow;
    f[MacroFrame::spare] = 0.0f;

    // Maps 0..1 to -1..1; a tone of 0.25 gives -0.5.
    f[MacroFrame::exciterBipolar] = 2.0f * e - 1.0f;
    f[MacroFrame::toneBipolar] = 2.0f * tone - 1.0f;
    f[MacroFrame::bodyBipolar] = 2.0f * body - 1.0f;
    f[MacroFrame::dampBipolar] = 2.0f * damp - 1.0f;
    f[MacroFrame::widthBipolar] = 2.0f * width - 1.0f;
    f[MacroFrame::spaceBipolar] = 2.0f * space - 1.0f;
    f[MacroFrame::airBipolar] = 2.0f * air - 1.0f;
    f[MacroFrame::warmthBipolar] = 2.0f * warmth - 1.0f;

    f[MacroFrame::exciterLevel] = e;
    f[MacroFrame::stringLevel] = s;
    f[MacroFrame::bodyLevel] = body;
    f[MacroFrame::dampLevel] = damp;
    f[MacroFrame::widthLevel] = width;
    f[MacroFrame::spaceLevel] = space;
    f[MacroFrame::airLevel] = air;
    f[MacroFrame::warmthLevel] = warmth;

    // With damp 0.5, unisonSpread 10, width 0.5, string 0.2 and body 0.5 the spread is 2 + 10 +
    // 1.5 + 0.6 + 4 = 18.1.
    f[MacroFrame::spread] = std::clamp (4.0f * damp + sound.unisonSpread + 3.0f * width + 3.0f * s + 8.0f * body,
                                        0.0f, 44.0f);
    // The clamp holds the mix within 0.18..0.82 whatever oscMix holds.
    f[MacroFrame::mix] = std::clamp (0.08f * damp + sound.oscMix + 0.06f * e, 0.18f, 0.82f);
    const float drive = std::clamp (0.3f * warmth + sound.filterDrive + 0.65f * e, 0.0f, 5.0f);
    f[MacroFrame::drive] = drive;
    // Drive is clamped to 0..5, so this stays within 0..1.
    f[MacroFrame::driveNormalized] = drive / 5.0f;
    f[MacroFrame::airSquared] = air * air;
    // The weights sum to 1, so brightness stays within 0..1.
    f[MacroFrame::brightness] = 0.58f * tone + 0.42f * air;
    // At most 0.78 + 0.18 = 0.96, reached with warmth 1 and tone 0.
    f[MacroFrame::warmthBody] = 0.78f * warmth + 0.18f * (1.0f - tone);

    f[MacroFrame::exciterShape] = e;
    f[MacroFrame::exciterCore] = e;
    f[MacroFrame::stringCore] = s;
    f[MacroFrame::toneCore] = tone;
    f[MacroFrame::bodyCore] = body;
    return f;
}
} // namespace ondrelis

// The macros are read from the current sound, which mirrors the host
// parameters from the start of the block: no parameter look-up by name on the
// audio thread, and a parameter moved mid-block takes effect at the next block.
ondrelis::MacroFrame OndrelisQuorinXAudioProcessor::buildMacroFrame() const noexcept
{
    return ondrelis::buildMacroFrame (currentSound);
}
