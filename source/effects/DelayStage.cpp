/*
 * Stereo delay with six voicings. Each type's row sets feedback cross-talk, LFO wobble, feedback
 * band limits and cap, wet gain and width, right-time ratio and input saturation. processDelay
 * reads both lines, band-limits and cross-mixes the echoes, and feeds them back through tanh
 * together with the new input. It adds a mid/side-shaped wet signal scaled by mix. DelayState
 * carries the LFO phase, filter states and hold count between calls, and the block's wet peak is
 * returned.
 */
#include "effects/EffectMath.h"
#include "effects/EffectStages.h"
#include "engine/LibmTanh.h"

#include <cmath>

namespace ondrelis::effects
{
namespace
{
constexpr std::array<DelayTypeSettings, numDelayTypes> delayTypes { {
    // cross  mod ms  mod Hz  low-pass  high-pass  cap    wet    width  fb cross  right  drive  fb scale  normalise
    { 0.1f,   0.0f,   0.0f,   20000.0f, 20.0f,     0.62f, 1.0f,  1.0f,  0.0f,     0.97f,  1.0f,  1.0f,     false }, // Stereo
    { 0.04f,  2.2f,   0.18f,  7200.0f,  55.0f,     0.7f,  0.98f, 0.92f, 0.04f,    0.995f, 1.35f, 0.96f,    true },  // Tape
    { 0.0f,   0.0f,   0.0f,   16000.0f, 30.0f,     0.68f, 1.0f,  1.0f,  1.0f,     1.0f,   1.0f,  1.0f,     false }, // Ping Pong
    { 0.06f,  1.3f,   0.11f,  8500.0f,  70.0f,     0.7f,  0.98f, 1.18f, 0.36f,    0.82f,  1.12f, 0.93f,    true },  // Diffuse
    { 0.08f,  0.6f,   0.08f,  4200.0f,  140.0f,    0.78f, 0.94f, 0.92f, 0.22f,    0.75f,  1.65f, 1.08f,    true },  // Dub
    { 0.05f,  6.5f,   0.07f,  12500.0f, 80.0f,     0.76f, 1.02f, 1.28f, 0.46f,    0.93f,  1.16f, 1.0f,     true },  // Cloud
} };

constexpr float shortestDelay = 1.0f;
// Delay times are clamped so reads stay between 1 sample and one below the line capacity.
constexpr float longestDelay = static_cast<float> (delayLineCapacity - 1);
} // namespace

const DelayTypeSettings& getDelayTypeSettings (int type) noexcept
{
    // Out-of-range types take the nearest end of the table, so -3 reads Stereo and 9 reads Cloud.
    return delayTypes[static_cast<size_t> (std::clamp (type, 0, numDelayTypes - 1))];
}

float delayTimeSeconds (float delayTime, float timeModulation) noexcept
{
    // Modulation of ±1 shifts time by ±16 semitones. For example, 0.5 s at +0.75 gives 0.5 · 2^1 =
    // 1.0 s, and results stay within 0.02..1.2 s.
    return std::clamp (delayTime * std::pow (2.0f, 16.0f * timeModulation / 12.0f), 0.02f, 1.2f);
}

float delayFeedbackGain (const DelayTypeSettings& row, float feedback, float feedbackModulation) noexcept
{
    const float v = feedback + 0.35f * feedbackModulation;
    if (v < 0.0f)
        return 0.0f;
    // Above 1 the unscaled cap is returned: feedback 0.9 plus modulation 1 on Dub gives v = 1.25,
    // hence 0.78. Below 1, Tape at 0.9 gives 0.9 · 0.96 = 0.864, then the 0.7 cap applies.
    if (v > 1.0f)
        return row.feedbackCap;
    return std::min (row.feedbackCap, v * row.feedbackScale);
}

float delayMixLevel (const PresetData& sound, const EffectModulation& m) noexcept
{
    return std::min (clamp01 (sound.delayMix + 0.35f * m[delayMixTarget]), 0.7f);
}

float processDelay (DelayState& state, DelayLines& lines, const PresetData& sound, const EffectModulation& m,
                    float mix, float* left, float* right, int numSamples, double sampleRate) noexcept
{
    const auto& row = getDelayTypeSettings (sound.delayType);
    // Ping-pong is tested on the clamped type so it matches the row chosen above.
    const bool pingPong = std::clamp (sound.delayType, 0, numDelayTypes - 1) == pingPongDelayType;
    const auto sr = static_cast<float> (sampleRate);

    const float leftBase = delayTimeSeconds (sound.delayTime, m[delayTimeTarget]) * sr;
    const float rightBase = row.rightTimeRatio * leftBase;
    const float fb = delayFeedbackGain (row, sound.delayFeedback, m[delayFeedbackTarget]);
    const float cHigh = onePoleCoefficient (row.feedbackHighPassHz, sampleRate);
    const float cLow = onePoleCoefficient (row.feedbackLowPassHz, sampleRate);
    const float depth = row.modDepthMs * 0.001f * sr;
    const double increment = twoPi * static_cast<double> (row.modRateHz) / sampleRate;
    // Normalising types divide by their input drive, so tanh(x · drive) / drive passes small
    // signals at close to unity gain.
    const float norm = row.normaliseDrive ? row.inputDrive : 1.0f;

    auto& lineL = lines[0];
    auto& lineR = lines[1];
    auto& hL = state.delayFilterState[0];
    auto& hR = state.delayFilterState[1];
    auto& lL = state.delayFilterState[2];
    auto& lR = state.delayFilterState[3];
    auto& hold = state.delayLineHoldSamples;

    float peak = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float lfo = fastSine (state.delayLfoPhase) * depth;
        state.delayLfoPhase += increment;
        if (state.delayLfoPhase >= twoPi)
            state.delayLfoPhase -= twoPi;

        const float delayL = std::clamp (leftBase + lfo, shortestDelay, longestDelay);
        const float delayR = std::clamp (rightBase - 0.73f * lfo, shortestDelay, longestDelay);
        lineL.setDelay (delayL);
        lineR.setDelay (delayR);

        const float xL = left[i];
        // A null right pointer means mono: the left sample stands in for the right input, and only
        // left is written back.
        const float xR = right != nullptr ? right[i] : xL;

        const float yL = lineL.popSample (0);
        const float yR = lineR.popSample (0);

        const float fL = (1.0f - row.feedbackCross) * yL + row.feedbackCross * yR;
        const float fR = row.feedbackCross * yL + (1.0f - row.feedbackCross) * yR;

        // The high-pass state is subtracted and the remainder low-passed, so lL and lR carry the
        // band-limited feedback.
        hL = hL + cHigh * (fL - hL);
        hR = hR + cHigh * (fR - hR);
        lL = lL + cLow * ((fL - hL) - lL);
        lR = lR + cLow * ((fR - hR) - lR);

        float inL, inR;
        if (pingPong)
        {
            // Ping Pong's feedbackCross of 1 makes fL the right echo and fR the left echo. With
            // the input summed into the left line only, each repeat alternates sides.
            inL = engine::libm::tanhf ((0.5f * (xL + xR) + fb * lL) * row.inputDrive) / norm;
            inR = engine::libm::tanhf (fb * lR * row.inputDrive) / norm;
        }
        else
        {
            inL = engine::libm::tanhf ((xL + row.inputCross * xR + fb * lL) * row.inputDrive) / norm;
            inR = engine::libm::tanhf ((xR + row.inputCross * xL + fb * lR) * row.inputDrive) / norm;
        }
        lineL.pushSample (0, inL);
        lineR.pushSample (0, inR);

        // A write that will be heard keeps the delay alive until it has been read out.
        if (std::abs (inL) * mix > silenceThreshold || std::abs (inR) * mix > silenceThreshold)
            hold = static_cast<int> (std::ceil (std::max (delayL, delayR))) + 1;
        else if (hold > 0)
            --hold;

        const float mid = 0.5f * (yL + yR);
        // Width scales only the side signal. The peak is taken before mix, so it reflects the echo
        // level itself.
        const float side = 0.5f * (yL - yR) * row.wetWidth;
        const float wL = (mid + side) * row.wetGain;
        const float wR = (mid - side) * row.wetGain;
        peak = std::max (peak, std::max (std::abs (wL), std::abs (wR)));

        left[i] = xL + wL * mix;
        if (right != nullptr)
            right[i] = xR + wR * mix;
    }

    return peak;
}
} // namespace ondrelis::effects
