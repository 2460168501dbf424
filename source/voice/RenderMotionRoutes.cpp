#include "voice/RenderMotionRoutes.h"

#include "presets/PresetData.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
float clampTo (float x, float lo, float hi) noexcept { return std::min (std::max (x, lo), hi); }
float clampUnit (float x) noexcept { return clampTo (x, 0.0f, 1.0f); }

// Each LFO owns six consecutive targets from 67, each random source four from 85.
constexpr size_t lfoTargetsPerSource = 6;
constexpr size_t randomTargetsPerSource = 4;
constexpr size_t firstRandomOffset = 85 - firstMotionTarget;
} // namespace

MotionRouteSums evaluateMotionRoutes (const MatrixRouteList& routes, const RouteSourceValues& sources) noexcept
{
    MotionRouteSums sums {};
    for (const auto& route : routes)
        sums[static_cast<size_t> (route.target - firstMotionTarget)] += sources[static_cast<size_t> (route.source)] * route.amount;

    for (auto& sum : sums)
        sum = clampTo (sum, -1.0f, 1.0f);
    return sums;
}

MotionSourceSettings applyMotionRouteOffsets (const MotionRouteSums& r, const PresetData& sound) noexcept
{
    MotionSourceSettings settings;
    const auto lfos = storedLfoSettings (sound);
    const auto randoms = limitedRandomSourceSettings (sound);

    for (size_t k = 0; k < 3; ++k)
    {
        const auto* o = r.data() + k * lfoTargetsPerSource;
        const auto& base = lfos[k];
        auto& lfo = settings.lfos[k];
        lfo.rate = clampTo (std::pow (2.0f, 1.5f * o[0]) * base.rate, 0.001f, 20.0f);
        lfo.depth = clampUnit (base.depth + 0.35f * o[1]);
        lfo.phase = clampUnit (base.phase + 0.5f * o[2]);
        lfo.smooth = clampUnit (base.smooth + 0.45f * o[3]);
        lfo.bend = clampUnit (base.bend + 0.45f * o[4]);
        lfo.bias = clampUnit (base.bias + 0.35f * o[5]);
    }

    for (size_t k = 0; k < 3; ++k)
    {
        const auto* o = r.data() + firstRandomOffset + k * randomTargetsPerSource;
        const auto& base = randoms[k];
        auto& rnd = settings.randomSources[k];
        rnd.rate = clampTo (std::pow (2.0f, (4.0f / 3.0f) * o[0]) * base.rate, 0.001f, 1.0f);
        rnd.depth = clampUnit (base.depth + 0.35f * o[1]);
        rnd.smooth = clampUnit (base.smooth + 0.55f * o[2]);
        rnd.bias = clampUnit (base.bias + 0.5f * o[3]);
    }

    return settings;
}
} // namespace ondrelis
