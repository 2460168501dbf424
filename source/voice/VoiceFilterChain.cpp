/*
 * Runs the filter chain for a batch of voices in place: drive, an optional first filter (ladder,
 * state-variable or ripple), an optional second state-variable filter, a third stage, and a final
 * saturation that depends on the drive. Tangents are gathered in a TanhScratch across the voices
 * and computed in one batch call. Each stage therefore adds arguments in one pass, runs the batch,
 * and reads the results back in the order they were added. The per-voice drive found first is
 * reused by the final saturation.
 */
#include "voice/VoicePath.h"

#include "engine/EngineMath.h"
#include "engine/LibmBatch.h"
#include "engine/LibmTanh.h"
#include "presets/PresetData.h"
#include "voice/LegacyLadderFilter.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;

using FilterType = juce::dsp::StateVariableTPTFilterType;

// The second filter's choices after "Off": "LP12", "BP", "HP".
FilterType secondFilterType (int mode) noexcept
{
    // Any mode other than 1 or 2 gives the high-pass.
    return mode == 1 ? FilterType::lowpass : mode == 2 ? FilterType::bandpass : FilterType::highpass;
}

// Two allpasses whose difference to the input, fed back, ripples the spectrum.
float processRipple (OndrelisVoice& voice, const MacroFrame& mf, float x) noexcept
{
    auto& r = voice.rippleState;
    const float depth = clamp (0.3f * mf[36] + 0.14f + 0.06f * voice.velocity, 0.0f, 0.42f);
    // The allpass coefficient follows the cutoff: 2000 Hz gives 0.25, clamped to 0.06..0.94.
    const float a = clamp (voice.cutoff / 20000.0f * 0.7f + 0.18f, 0.06f, 0.94f);
    const float b = 0.82f * a;
    const float in = x + depth * voice.rippleFeedback;
    const float y1 = -a * in + r[0] + a * r[1];
    const float y2 = b * y1 + r[2] - b * r[3];
    // Holds each allpass's previous input and output for the next sample; the second allpass's
    // input is y1.
    r = { in, y1, y1, y2 };
    const float difference = y2 - in;
    // The fed-back difference is smoothed by a one-pole, so it cannot jump from one sample to the
    // next.
    voice.rippleFeedback += (difference - voice.rippleFeedback) * 0.09f;
    return clamp (x + difference * clamp (0.24f * mf[36] + 0.1f, 0.0f, 1.0f), -3.0f, 3.0f);
}
} // namespace

namespace
{
// Arguments gathered across the batch (up to two per voice), their tangents.
struct TanhScratch
{
    std::array<float, 2 * VoiceBatch::capacity> arguments;
    std::array<float, 2 * VoiceBatch::capacity> results;
    int size = 0;

    // Room for two arguments per voice of a full batch; size goes back to 0 before each reuse, and
    // results are indexed in the order added.
    void add (float argument) noexcept { arguments[static_cast<size_t> (size++)] = argument; }
    void run() noexcept { engine::libm::tanhfBatch (arguments.data(), results.data(), size); }
    float result (int k) const noexcept { return results[static_cast<size_t> (k)]; }
};

// Drive before the filters: none, the hard curve above 1, or the normalised
// soft curve (its normaliser taken per voice when the drive is routed).
void driveBatch (VoiceBatch& batch, const VoicePathContext& context, std::array<float, VoiceBatch::capacity>& drives) noexcept
{
    const auto& frame = context.frame;
    TanhScratch tanhs;

    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        // Routed modulation plus macro 31, kept per voice for the final saturation.
        const float drive = 0.25f * batch.modulations[n]->offsets (138) + frame.macros[31];
        drives[n] = drive;
        const float x = batch.signals[n];
        if (drive > 1.0f)
            tanhs.add (2.15f * x);
        else if (drive > 0.0f && 0.65f * drive > 0.0001f)
        {
            // The soft case covers drives above about 0.00015; at drive 0.5 the gain k is 1.575
            // and the blend below is 0.325.
            const float k = 1.0f + 1.15f * drive;
            tanhs.add (k * x);
            // With routed drive k differs per voice, so tanh(k) joins the batch as that voice's
            // normaliser; otherwise the frame's shared value is used.
            if (frame.driveRouted)
                tanhs.add (k);
        }
    }
    tanhs.run();

    // t walks the results in the order added, so the conditions below must match the first loop's
    // exactly or every later voice reads the wrong tangent.
    int t = 0;
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        const float drive = drives[n];
        float& x = batch.signals[n];
        if (drive > 1.0f)
            x = x + (1.0275104f * tanhs.result (t++) - x) * 0.65f;
        else if (drive > 0.0f && 0.65f * drive > 0.0001f)
        {
            const float shaped = tanhs.result (t++);
            const float normaliser = frame.driveRouted ? tanhs.result (t++) : frame.driveNormaliser;
            // When routed, the normaliser is tanh(k), so an input of 1 shapes to exactly 1 before
            // the blend.
            x = x + (shaped / normaliser - x) * 0.65f * drive;
        }
    }
}

// One ladder instance for every voice of the batch, stage by stage; the
// shared stages and the memo behave as in processLegacyLadderSample.
void ladderBatch (VoiceBatch& batch, float cutoffScale, float resonanceScale, int instance, double sampleRate) noexcept
{
    std::array<float, VoiceBatch::capacity> g, lastStageShape;
    TanhScratch tanhs;

    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        auto& voice = *batch.voices[n];
        // Retunes this instance from the scaled cutoff and resonance and gives the index of the g
        // and k pair to use.
        const auto i = retuneLegacyLadder (voice, cutoffScale * voice.cutoff, resonanceScale * voice.resonance, instance, sampleRate);
        g[n] = voice.ladderG[i];
        const auto& s = voice.ladderStages;
        // The last stage's shape reads the stage before its update, so it is
        // taken together with the input's.
        tanhs.add ((batch.signals[n] - voice.ladderK[i] * s[3]) * 1.18f);
        tanhs.add (1.04f * s[3]);
    }
    tanhs.run();
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        // Each voice added two arguments, so its input shape is at 2v and its last-stage shape at
        // 2v+1.
        batch.signals[n] = tanhs.result (2 * v);
        lastStageShape[n] = tanhs.result (2 * v + 1);
    }

    for (std::size_t j = 0; j < 3; ++j)
    {
        // From here on each voice adds one argument, so results are read at v.
        tanhs.size = 0;
        for (int v = 0; v < batch.size; ++v)
        {
            const auto n = static_cast<size_t> (v);
            auto& s = batch.voices[n]->ladderStages;
            const float shaped = ladderStageShape (s, j, batch.ladderMemos[n]);
            // One-pole stage: moves by g of the gap between the incoming signal and its own shaped
            // value.
            s[j] = s[j] + (batch.signals[n] - shaped) * g[n];
            tanhs.add (1.04f * s[j]);
        }
        tanhs.run();
        for (int v = 0; v < batch.size; ++v)
        {
            const auto n = static_cast<size_t> (v);
            auto& memo = *batch.ladderMemos[n];
            batch.signals[n] = tanhs.result (v);
            // Records the updated stage's bits with its tangent in the voice's memo.
            memo.stageBits[j] = floatBits (batch.voices[n]->ladderStages[j]);
            memo.shaped[j] = batch.signals[n];
        }
    }

    tanhs.size = 0;
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        auto& s = batch.voices[n]->ladderStages;
        // Uses the shape of the last stage taken before any update, from the first pass.
        s[3] = s[3] + (batch.signals[n] - lastStageShape[n]) * g[n];
        tanhs.add (0.96f * s[3]);
    }
    tanhs.run();
    for (int v = 0; v < batch.size; ++v)
        batch.signals[static_cast<size_t> (v)] = tanhs.result (v);
}
} // namespace

void processVoiceFilterBatch (VoiceBatch& batch, const VoicePathContext& context) noexcept
{
    const auto& frame = context.frame;
    const auto& sound = context.sound;
    const auto& mf = frame.macros;
    const double sampleRate = frame.sampleRate;

    std::array<float, VoiceBatch::capacity> drives;
    driveBatch (batch, context, drives);

    // Bypass skips all the filters and the final saturation, but the drive has already been
    // applied.
    if (sound.filterBypass)
        return;

    // Mode 2 is the ladder at full cutoff with resonance at 0.85; mode 0 leaves the driven signal
    // as it is.
    if (sound.filter1Mode == 2)
        ladderBatch (batch, 1.0f, 0.85f, 0, sampleRate);
    else if (sound.filter1Mode == 1 || sound.filter1Mode >= 3)
    {
        for (int v = 0; v < batch.size; ++v)
        {
            const auto n = static_cast<size_t> (v);
            auto& voice = *batch.voices[n];
            float& x = batch.signals[n];
            if (sound.filter1Mode >= 3)
                x = processRipple (voice, mf, x);
            else
            {
                // Tuning waits until here, so several cutoff changes between samples cost one
                // retune.
                if (voice.filterStageAPending)
                {
                    tuneStateVariableFilter (voice.filterStageA, voice.filterStageACutoff, voice.filterStageAResonance);
                    voice.filterStageAPending = false;
                }
                x = voice.filterStageA.processSample (0, x);
            }
        }
    }

    if (sound.filter2Mode > 0)
    {
        for (int v = 0; v < batch.size; ++v)
        {
            const auto n = static_cast<size_t> (v);
            auto& voice = *batch.voices[n];
            // Retuned only on control ticks; between ticks the filter keeps its last type and
            // coefficients.
            if (context.controls.filterStageTick)
            {
                auto& stage = voice.filterStageB;
                stage.setType (secondFilterType (sound.filter2Mode));
                // For example cutoff 2000 Hz, env2Amount 0, filter envelope 1, macro 36 at 0 and
                // an LFO factor of 1 give 2000·1.27·0.8 = 2032 Hz.
                const float cutoff = clamp (voice.cutoff * ((1.55f * batch.modulations[n]->env2Amount + 0.75f) * voice.filterEnvLevel + 0.52f)
                                                * (0.3f * mf[36] + 0.8f) * filterLfoFactor (context.controls, *batch.modulations[n]),
                                            30.0f, 20000.0f);
                tuneStateVariableFilter (stage, std::min (cutoff, frame.maxFilterCutoff),
                                         clamp (0.86f * voice.resonance, 0.01f, frame.maxResonance));
            }
            batch.signals[n] = voice.filterStageB.processSample (0, batch.signals[n]);
        }
    }

    TanhScratch tanhs;
    switch (sound.filter3Mode)
    {
        case 1:
            for (int v = 0; v < batch.size; ++v)
                tanhs.add (1.18f * batch.signals[static_cast<size_t> (v)]);
            tanhs.run();
            for (int v = 0; v < batch.size; ++v)
                batch.signals[static_cast<size_t> (v)] = 0.94f * tanhs.result (v);
            break;
        case 2:
            // A second ladder instance, darker and less resonant, with its own coefficient slot.
            ladderBatch (batch, 0.78f, 0.66f, 1, sampleRate);
            break;
        case 3:
            for (int v = 0; v < batch.size; ++v)
            {
                auto& r = batch.voices[static_cast<size_t> (v)]->rippleState;
                float& x = batch.signals[static_cast<size_t> (v)];
                // A single first-order allpass on the first two ripple states; with no wobble a is
                // 0.42.
                const float a = clamp (0.1f * context.controls.filterWobble + 0.42f, -0.98f, 0.98f);
                const float y = -a * x + r[0] + a * r[1];
                r[0] = x;
                r[1] = y;
                x = y;
            }
            break;
        default:
            break;
    }

    // The final saturation, deeper with the drive.
    tanhs.size = 0;
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        // The clamped drive sets both the gain (0.85..1.45) and the blend (0.15..0.55); at drive 0
        // the output is 85% dry plus 15% tanh(0.85x).
        const float unitDrive = clamp (drives[n], 0.0f, 1.0f);
        tanhs.add ((0.6f * unitDrive + 0.85f) * batch.signals[n]);
    }
    tanhs.run();
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        const float unitDrive = clamp (drives[n], 0.0f, 1.0f);
        const float x = batch.signals[n];
        batch.signals[n] = x + (tanhs.result (v) - x) * (0.4f * unitDrive + 0.15f);
    }
}
} // namespace ondrelis
