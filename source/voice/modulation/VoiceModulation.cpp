/*
 * Computes each voice's modulation offsets and the values derived from them. makeVoiceRoutePlan
 * runs once and lists, once each, the per-voice target slots that the fixed expression routes or
 * the sound's voice routes can write. For each voice, computeVoiceModulation clears just those
 * slots, writes the pressure and mod-wheel parts, adds the voice routes and clamps. It then turns
 * the offsets into moved macros, moved sound settings and boost values. prepareVoiceModulation
 * zeroes all slots, which the later calls rely on because they clear only the listed ones.
 */
#include "voice/modulation/VoiceModulation.h"

#include "engine/EngineMath.h"
#include "presets/PresetData.h"

#include <algorithm>

namespace ondrelis
{
namespace
{
using engine::clamp;
using engine::clamp01;

// How pressure (P) and the mod wheel (W) play the voice, whatever the routes.
struct ExpressionRoute
{
    // The offset slot this route sets.
    int target;
    float amount;
    // True takes the mod wheel value, false the pressure.
    bool fromModWheel;
};

// These are assigned rather than added, so each of their slots starts its sum with them before the
// matrix routes add on top. A pressure of 0.5 puts 0.05 on target 1.
constexpr std::array<ExpressionRoute, 8> expressionRoutes { {
    { 1, 0.1f, false },    // tone
    { 2, 0.5f, true },     // motion
    { 3, 0.22f, false },   // depth
    { 13, 0.22f, true },   // string harmonic
    { 20, 0.28f, false },  // exciter energy
    { 31, 0.55f, false },  // exciter pressure
    { 46, 0.2f, false },   // body resonance
    { 161, 0.34f, true },  // internal motion 1
} };

// Macro frame slots 2..8 follow targets 1..7.
constexpr int firstMovedMacroSlot = 2;
// Macro slot k reads the offset of target k - 1, so slot 2 follows target 1 and slot 8 follows
// target 7.
constexpr int lastMovedMacroSlot = 8;
} // namespace

VoiceRoutePlan makeVoiceRoutePlan (const MatrixRouteList& voiceRoutes) noexcept
{
    VoiceRoutePlan plan;
    plan.routes = voiceRoutes;

    // Records a target only if isPerVoiceTarget accepts it and it is not yet listed. Duplicates
    // across expression and voice routes collapse, so each slot is cleared and clamped once per
    // call.
    auto note = [&plan] (int target)
    {
        const auto* begin = plan.writtenSlots.data();
        const auto* end = begin + plan.numWrittenSlots;
        if (isPerVoiceTarget (target) && std::find (begin, end, target) == end)
            plan.writtenSlots[static_cast<size_t> (plan.numWrittenSlots++)] = target;
    };

    for (const auto& route : expressionRoutes)
        note (route.target);
    for (const auto& route : voiceRoutes)
        note (route.target);

    return plan;
}

void prepareVoiceModulation (VoiceModulation& m, const MacroFrame& frame) noexcept
{
    m.macros = frame;
    m.offsets.slots.fill (0.0f);
}

void computeVoiceModulation (VoiceModulation& m, const VoiceRoutePlan& plan, const MatrixSourceValues& sources,
                             float pressure, float modWheel, const MacroFrame& frame, const PresetData& sound,
                             bool packResonatorMatrix) noexcept
{
    auto& slots = m.offsets.slots;
    const auto* written = plan.writtenSlots.data();
    const auto* writtenEnd = written + plan.numWrittenSlots;

    // Only the listed slots are reset. Any other slot keeps what prepareVoiceModulation left
    // there.
    for (const auto* t = written; t != writtenEnd; ++t)
        slots[static_cast<size_t> (*t)] = 0.0f;

    for (const auto& route : expressionRoutes)
        slots[static_cast<size_t> (route.target)] = route.amount * (route.fromModWheel ? modWheel : pressure);

    // Each route adds source value x amount through addVoiceRouteOffset, and a slot's sum can pass
    // ±1 until the clamp below.
    for (const auto& route : plan.routes)
        addVoiceRouteOffset (m.offsets, route.target, sources[static_cast<size_t> (route.source)] * route.amount);

    // The clamp comes after every contribution. Pressure 1 on target 31 gives 0.55, and a route
    // adding 0.7 brings it to 1.25, clamped to 1.
    for (const auto* t = written; t != writtenEnd; ++t)
        slots[static_cast<size_t> (*t)] = clamp (slots[static_cast<size_t> (*t)], -1.0f, 1.0f);

    const auto& off = m.offsets;

    // Each moved macro shifts by at most ±0.35. Slot 3 at 0.8 with an offset of 1 on target 2
    // gives 1.15, clamped to 1.
    for (int k = firstMovedMacroSlot; k <= lastMovedMacroSlot; ++k)
        m.macros[k] = clamp01 (frame[k] + 0.35f * off (k - 1));

    // These read the moved macros, so they already include the route offsets.
    m.tone = m.macros[MacroFrame::tone];
    m.motion = m.macros[MacroFrame::body];
    m.depth = m.macros[MacroFrame::damp];
    m.width = m.macros[MacroFrame::width];
    m.space = m.macros[MacroFrame::space];
    m.air = m.macros[MacroFrame::air];

    m.auraAmount = clamp01 (sound.auraAmount + 0.35f * off (154));
    m.auraMorph = clamp01 (sound.auraMorph + 0.35f * off (155));
    // Aura rate moves by at most ±0.06 and is held within 0.008..0.22 rather than 0..1.
    m.auraRate = std::min (std::max (sound.auraRate + 0.06f * off (156), 0.008f), 0.22f);
    m.harmonicGlowAmount = clamp01 (sound.harmonicGlowAmount + 0.35f * off (157));
    m.harmonicTilt = clamp01 (sound.harmonicTilt + 0.35f * off (158));
    m.airTextureAmount = clamp01 (sound.airTextureAmount + 0.35f * off (159));
    m.airTextureColor = clamp01 (sound.airTextureColor + 0.35f * off (160));
    m.env2Amount = clamp01 (sound.env2Amount + 0.35f * off (65));
    m.env2Rate = clamp01 (sound.env2Rate + 0.35f * off (66));
    m.env3Amount = clamp01 (sound.env3Amount + 0.35f * off (152));
    m.env3Rate = clamp01 (sound.env3Rate + 0.35f * off (153));
    m.internalMotion1 = clamp01 (sound.internalMotion1 + 0.35f * off (161));
    m.internalMotion2 = clamp01 (sound.internalMotion2 + 0.35f * off (162));
    m.internalMotion3 = clamp01 (sound.internalMotion3 + 0.35f * off (163));
    m.slowDriftAmount = clamp01 (sound.slowDriftAmount + 0.35f * off (164));

    // The boosts are weighted sums of the clamped offsets alone, independent of the sound's own
    // values, and are clamped again to -1..1.
    m.auraBoost = clamp (0.75f * off (154) + 0.45f * off (155) + 0.25f * off (156) + 0.35f * off (5)
                         + 0.35f * off (152) + 0.2f * off (153), -1.0f, 1.0f);
    m.glowBoost = clamp (0.45f * off (1) + 0.45f * off (7) + 0.7f * off (157) + 0.35f * off (158)
                         + 0.35f * off (65) + 0.2f * off (66), -1.0f, 1.0f);
    m.airBoost = clamp (0.55f * off (6) + 0.7f * off (159) + 0.35f * off (160) + 0.25f * off (2), -1.0f, 1.0f);
    m.widthBoost = clamp (0.85f * off (4) + 0.35f * off (3) + 0.25f * off (5), -1.0f, 1.0f);
    m.layerBoost = clamp (0.42f * off (2) + 0.24f * off (3) + 0.38f * off (161) + 0.32f * off (162)
                          + 0.38f * off (163) + 0.28f * off (164), -1.0f, 1.0f);

    // Without packing, the resonator matrix keeps whatever entries it held before.
    if (! packResonatorMatrix)
        return;

    auto& matrix = m.resonatorMatrix.entries;
    // Exciter-body entries come first and string entries follow. Each group is copied from
    // consecutive targets starting at its first target.
    for (int k = 0; k < QuorinMatrixFrame::numExciterBodyEntries; ++k)
        matrix[static_cast<size_t> (k)] = off (QuorinMatrixFrame::firstExciterBodyTarget + k);
    for (int j = 0; j < QuorinMatrixFrame::numStringEntries; ++j)
        matrix[static_cast<size_t> (QuorinMatrixFrame::numExciterBodyEntries + j)] = off (QuorinMatrixFrame::firstStringTarget + j);
}
} // namespace ondrelis
