#pragma once

#include <array>

#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MatrixRoutes.h"
#include "voice/modulation/MatrixFrame.h"

// What the matrix and the two expression controllers (key pressure and the mod
// wheel) do to one voice on one sample: an offset per modulated control, and the
// voice's effective macro values, layer settings and aggregate boosts derived
// from them. Rebuilt from nothing for every voice on every sample.
namespace ondrelis
{
struct PresetData;

// One offset per matrix target, -1..1 once clamped. Only the per-voice targets
// have a slot that anything reads; the rest stay 0.
struct VoiceTargetOffsets
{
    std::array<float, numMatrixTargets> slots {};

    float operator() (int target) const noexcept { return slots[static_cast<size_t> (target)]; }
};

// Adds to a per-voice target's offset; any other target is left alone.
inline void addVoiceRouteOffset (VoiceTargetOffsets& offsets, int target, float value) noexcept
{
    if (isPerVoiceTarget (target))
        offsets.slots[static_cast<size_t> (target)] += value;
}

// The voice routes of a call and every offset slot that anything writes: the
// expression controllers' eight and the routes' targets. Only these slots can
// leave 0, so only these are cleared and clamped.
struct VoiceRoutePlan
{
    MatrixRouteList routes;
    std::array<int, 8 + numMatrixRoutes> writtenSlots {};
    int numWrittenSlots = 0;
};

VoiceRoutePlan makeVoiceRoutePlan (const MatrixRouteList& voiceRoutes) noexcept;

struct VoiceModulation
{
    VoiceTargetOffsets offsets;
    MacroFrame macros;  // the call's frame with tone .. warmth moved by targets 1..7
    QuorinMatrixFrame resonatorMatrix;

    // Effective values (primed in the voice's signal path).
    float tone = 0.0f, motion = 0.0f, depth = 0.0f, width = 0.0f, space = 0.0f, air = 0.0f;
    float auraAmount = 0.0f, auraMorph = 0.0f, auraRate = 0.0f;
    float harmonicGlowAmount = 0.0f, harmonicTilt = 0.0f;
    float airTextureAmount = 0.0f, airTextureColor = 0.0f;
    float env2Amount = 0.0f, env2Rate = 0.0f, env3Amount = 0.0f, env3Rate = 0.0f;
    float internalMotion1 = 0.0f, internalMotion2 = 0.0f, internalMotion3 = 0.0f;
    float slowDriftAmount = 0.0f;

    // Aggregate boosts, each -1..1.
    float auraBoost = 0.0f, glowBoost = 0.0f, airBoost = 0.0f, widthBoost = 0.0f, layerBoost = 0.0f;
};

// Readies a scratch record for a render call: its macros take the call's frame
// (only tone .. warmth move per voice) and every offset is 0.
void prepareVoiceModulation (VoiceModulation& modulation, const MacroFrame& frame) noexcept;

// Fills `modulation` for one voice and sample. `pressure` is the voice's smoothed
// key pressure, `modWheel` the smoothed wheel of its channel. `modulation` must
// have been prepared with the same frame and used since only with the same plan.
// The resonator's matrix is packed only when `packResonatorMatrix` is set.
void computeVoiceModulation (VoiceModulation& modulation, const VoiceRoutePlan& plan,
                             const MatrixSourceValues& sources, float pressure, float modWheel,
                             const MacroFrame& frame, const PresetData& sound, bool packResonatorMatrix = true) noexcept;
} // namespace ondrelis
