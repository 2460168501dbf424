#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"

#include <cmath>

namespace ondrelis::effects
{
namespace
{
// Splits a sample into low, mid and high bands, saturates each gently and
// mixes a third of that back with the dry sample.
inline float colourSample (float x, float& low, float& mid, float a, float b) noexcept
{
    low = low + a * (x - low);
    const float rest = x - low;
    mid = mid + b * (rest - mid);
    const float high = rest - mid;

    return (0.98f * engine::libm::tanhf (1.12f * low) + 0.96f * engine::libm::tanhf (1.34f * mid) + 0.84f * engine::libm::tanhf (1.54f * high)) * 0.34f
           + x * (1.0f - 0.34f);
}
} // namespace

void processColourStage (std::array<float, 4>& state, float* left, float* right, int numSamples,
                         double sampleRate) noexcept
{
    const auto sr = static_cast<float> (sampleRate);
    const float a = std::clamp (160.0f / sr, 0.0012f, 0.045f);
    const float b = std::clamp (2100.0f / sr, 0.003f, 0.16f);

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = colourSample (left[i], state[0], state[2], a, b);
        right[i] = colourSample (right[i], state[1], state[3], a, b);
    }
}
} // namespace ondrelis::effects
