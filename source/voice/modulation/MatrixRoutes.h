#pragma once

#include <array>

#include "voice/modulation/MatrixTables.h"

// The sound's matrix routes as the render loop uses them: sorted once per call
// into the routes aimed at the LFO and random-source settings (the motion
// routes) and those aimed at the per-voice targets.
namespace ondrelis
{
struct PresetData;

constexpr int lastMatrixTarget = numMatrixTargets - 1; // 164, "Slow Drift Amount"

// The targets of the LFO and random-source settings ("Motion: LFO1 Rate" ..
// "Motion: RND3 Bias"), the motion routes' targets.
constexpr int firstMotionTarget = 67;
constexpr int lastMotionTarget = 96;
constexpr int numMotionTargets = lastMotionTarget - firstMotionTarget + 1;

struct MatrixRoute
{
    int source = 0;      // 1..27 (the idle motion routes keep larger ones, which count 0)
    int target = 0;      // 1..164
    float amount = 0.0f; // -1..1
};

// Up to the sound's twelve routes, in route order.
struct MatrixRouteList
{
    std::array<MatrixRoute, numMatrixRoutes> entries {};
    int size = 0;

    bool empty() const noexcept { return size == 0; }
    const MatrixRoute* begin() const noexcept { return entries.data(); }
    const MatrixRoute* end() const noexcept { return entries.data() + size; }
    void add (const MatrixRoute& route) noexcept { entries[static_cast<size_t> (size++)] = route; }
};

struct SortedMatrixRoutes
{
    MatrixRouteList motion;           // targets 67..96
    MatrixRouteList voice;            // per-voice targets
    bool slowMotionInUse = false;     // a route reads "Slow Motion" or aims at target 164
    bool noiseFilterModulated = false;// a route aims at the noise colour or noise cutoff
};

// Targets that the render loop modulates per voice and per sample; the others
// act at note-on (54..62, 64, 145..151) or in the effects chain (97..126).
constexpr bool isPerVoiceTarget (int target) noexcept
{
    return (target >= 1 && target <= 53) || target == 63 || target == 65 || target == 66
        || (target >= 127 && target <= 144) || (target >= 152 && target <= 164);
}

// A route counts when its amount is clearly away from 0; an amount beyond -1..1
// counts and is used as -1 or 1. Sources above the table read its last source,
// targets above it act on its last target.
SortedMatrixRoutes sortMatrixRoutes (const PresetData& sound) noexcept;
} // namespace ondrelis
