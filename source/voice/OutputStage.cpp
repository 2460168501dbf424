/*
 * Produces each rendered sample's last stages. addGlintSample schedules short random tones and
 * plays them into the running stereo sum. finishOutputSample saturates that sum with tanh, applies
 * a smoothed gain, zeroes NaN and infinite values and limits the per-sample step. addOutputSample
 * then mixes the result into the host channels. The caller keeps all state between samples: the
 * GlintState, the glint random word, the smoothed gain and the last written pair. It must call the
 * three functions in that order once per sample.
 */
#include "voice/OutputStage.h"

#include "engine/EngineMath.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"
#include "voice/layers/WaveShapes.h"
#include "voice/modulation/DeterministicRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ondrelis
{
namespace
{
using engine::clamp;

constexpr double twoPi = 6.283185307179586;
constexpr float glintAudibleLevel = 0.00001f;

// Draws the next event time and, when the draw says so, a new event.
void scheduleGlint (GlintState& glint, std::uint32_t& random, const MacroFrame& mf, float glass, double sampleRate) noexcept
{
    // One draw sets both the wait and whether an event fires: a larger r shortens the wait and
    // passes the threshold. For example, with glass 1, mf[1] and mf[3] at 0 and 48 kHz, the rate
    // term is 10.1, so 48000 / 10.1 ≈ 4752. With r = 0.5 the factor is (0.62 - 2.4) * 0.5 + 2.4 =
    // 1.51, a wait of about 7176 samples.
    const float r = std::abs (nextUniform (random));
    const float g = glass * glass * glass;
    const float b = 3.6f - 1.2f * glass;
    const double interval = sampleRate / (1.8f * mf[3] * g + 10.0f * g + 0.1f + 1.2f * mf[1] * g) * ((0.62f - b) * r + b);
    // The wait is floored at 64 samples, so a large rate cannot retrigger events faster than that.
    glint.countdown = std::max (static_cast<int> (interval), 64);

    // The threshold falls with glass cubed, from 0.76 at glass 0 to 0.34 at glass 1, so r = 0.5
    // fires an event only when there is enough glass.
    if (r > 0.76f - 0.42f * g)
    {
        const float u1 = nextUniform (random);
        // The pitch is 1900 Hz plus |u1| times a span that widens with mf[7], converted to radians
        // per sample.
        glint.increment = (std::abs (u1) * (2800.0f * mf[7] + 4200.0f) + 1900.0f) * twoPi / sampleRate;
        const float u2 = nextUniform (random);
        glint.phase = std::abs (u2) * twoPi;
        const float u3 = nextUniform (random);
        // The level grows with glass and is capped at 0.11: at glass 1 and |u3| = 1 the value 0.12
        // becomes 0.11.
        const float level = std::min ((0.08f * std::abs (u3) + 0.04f) * glass, 0.11f);
        const float u4 = nextUniform (random);
        glint.pan = u4 * (0.68f * mf[5] + 0.3f);
        // Only the target is set; the envelope then glides toward it, so a new event fades in
        // instead of stepping.
        glint.target = level;
    }
}

// Replaces NaN and infinities with 0, so one bad value cannot enter lastOutput and spread to later
// samples through the slew limit.
float guarded (float x) noexcept
{
    return std::isnan (x) || std::abs (x) > std::numeric_limits<float>::max() ? 0.0f : x;
}
} // namespace

void addGlintSample (GlintState& glint, std::uint32_t& random, StereoSample& sum, const MacroFrame& mf,
                     int mode, bool audible, float driftAmount, double sampleRate) noexcept
{
    // The countdown is held at 0.1 s or more, which is 4800 samples at 48 kHz, so no event fires
    // the moment sound resumes.
    if (! ((mode == 0 || mode == 1) && audible))
    {
        glint.envelope = 0.0f;
        glint.target = 0.0f;
        glint.output = glint.output * 0.9f;
        glint.countdown = std::max (static_cast<int> (0.1f * sampleRate), glint.countdown);
        return;
    }

    const float glass = mf[MacroFrame::glass];
    // Without glass the function returns before anything moves: the countdown, the envelope and a
    // sounding glint all stay frozen until glass returns.
    if (glass <= 0.001f)
        return;

    // A countdown already at or below 0 draws at once. Otherwise it is decremented and draws when
    // it reaches exactly 0.
    bool draw = glint.countdown <= 0;
    if (! draw)
        draw = --glint.countdown == 0;
    if (draw)
        scheduleGlint (glint, random, mf, glass, sampleRate);

    // The envelope glides 3.5% of the way toward the target each sample, while the target itself
    // decays by a factor clamped to 0.987..0.9996.
    glint.envelope += (glint.target - glint.envelope) * 0.035f;
    glint.target = glint.target * clamp (0.994f + 0.003f * mf[6] + 0.002f * glass, 0.987f, 0.9996f);

    // When both the envelope and the output are at or below 0.00001, the oscillator is skipped. No
    // sine is computed and no random draw is taken, so the random word advances only while a glint
    // can be heard.
    if (glint.envelope > glintAudibleLevel || glint.output > glintAudibleLevel)
    {
        glint.phase += (1.0f + 0.01f * driftAmount) * glint.increment;
        if (glint.phase >= twoPi)
            glint.phase -= twoPi;

        const float n = nextUniform (random);
        const auto p = static_cast<float> (glint.phase);
        const float q = 0.503f * p + 1.1f;
        // The tone is mostly a sine at the phase, plus a slightly sharp partial at 2.013 times the
        // phase, a little harmonicBlend and a little noise.
        const float tone = 0.1f * harmonicBlend (q) + 0.72f * engine::libm::sinf (p) + 0.18f * engine::libm::sinf (2.013f * p + 0.7f) + 0.06f * n;

        glint.output = glint.output + (tone * glint.envelope * 0.42f - glint.output) * 0.18f;
        // The pan is constant-power: at pan 0 each side gets sqrt(0.5) ≈ 0.707, and at pan 0.98
        // the left side gets sqrt(0.01) = 0.1.
        sum.left += glint.output * std::sqrt ((1.0f - glint.pan) / 2.0f);
        sum.right += glint.output * std::sqrt ((1.0f + glint.pan) / 2.0f);
        glint.envelope = glint.envelope * clamp (0.992f + 0.003f * mf[6] + 0.002f * glass, 0.986f, 0.9995f);
        glint.output = glint.output * 0.998f;
    }
}

StereoSample finishOutputSample (StereoSample sum, const MacroFrame& mf, bool softClip, float gain,
                                 bool fullRate, float& smoothedCoreGain, std::array<float, 2>& lastOutput) noexcept
{
    // k is the drive into tanh. It is raised by mf[15] and mf[6] and cut by mf[31]; with all three
    // at 0 it is 1.13, so the first stage is tanh(1.085 x).
    const float k = (0.035f * mf[15] + 1.13f + 0.025f * mf[6]) * (1.0f - 0.14f * mf[31]);
    float yL = engine::libm::tanhf (0.96f * k * sum.left);
    float yR = engine::libm::tanhf (0.96f * k * sum.right);
    // The soft clip adds a second, gentler tanh whose output stays below 0.98 in magnitude.
    if (softClip)
    {
        yL = 0.98f * engine::libm::tanhf (1.02f * yL);
        yR = 0.98f * engine::libm::tanhf (1.02f * yR);
    }

    // The gain moves 0.15% of the way toward the sound's gain each sample, a time constant of
    // about 667 samples, so gain changes never step.
    smoothedCoreGain += (gain - smoothedCoreGain) * 0.0015f;
    const float coreGain = smoothedCoreGain * 2.05f;
    std::array<float, 2> out { guarded (yL * coreGain), guarded (yR * coreGain) };

    // At full rate each channel may move at most 0.14 per sample from the value written last; a
    // jump from 0.0 to 0.5 writes 0.14. At reduced rate the step is free, but lastOutput still
    // follows, so the limit resumes from the true last sample.
    for (size_t c = 0; c < 2; ++c)
    {
        const float last = lastOutput[c];
        if (fullRate && std::abs (out[c] - last) > 0.14f)
            out[c] = last + clamp (out[c] - last, -0.14f, 0.14f);
        lastOutput[c] = out[c];
    }

    return { out[0], out[1] };
}

void addOutputSample (float* const* channels, int numChannels, int index, StereoSample s) noexcept
{
    // Mono sums both sides times 0.7071; for example, L = R = 0.5 gives 0.707.
    if (numChannels == 1)
    {
        channels[0][index] += (s.left + s.right) * 0.7071f;
        return;
    }

    // Samples are added to, not written over, so the buffer must already hold whatever they should
    // be mixed onto.
    channels[0][index] += s.left;
    channels[1][index] += s.right;
    for (int c = 2; c < numChannels; ++c)
        channels[c][index] += (s.left + s.right) * 0.5f;
}
} // namespace ondrelis
