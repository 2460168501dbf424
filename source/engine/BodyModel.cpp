/*
 * Computes one sample of a resonant body driven by a string signal, through stages that
 * processBodyModel calls in a fixed order. An input follower feeds a tanh'd input tone, four
 * one-pole material filters produce drives saturated in a batch, and those tones feed up to four
 * two-pole modes. Six material voices are then built from the updated states and the modal output,
 * and finishBodyModel weighs everything into the output and a string gain. Lasting state is
 * reached through pointers in BodyModelInputs. BodyModelWork carries weights, tones and partial
 * results between the stages of one call, so each stage needs the ones before it.
 */
#include "engine/BodyModel.h"

#include "engine/EngineMath.h"
#include "engine/LibmBatch.h"
#include "engine/LibmTanh.h"

#include <cmath>
#include <cstring>

namespace ondrelis::engine
{
float bodyInputDrive (const BodyModelInputs& in) noexcept
{
    // Input stage: a follower of the string's read-back, quicker when warm or modulated.
    const float followRate = clamp (0.046f * in.warmthDrive + 0.01f + 0.018f * in.macroWarmth + 0.006f * in.macroDamp
                                        + 0.012f * std::abs (in.modA) * in.macroBody,
                                    0.0025f, 0.12f);
    // Example: warmthDrive 1 with the other terms zero gives a follow rate of 0.046 + 0.01 =
    // 0.056. The follower is updated here before bodyMaterialDrives reads it for the glass filter.
    float& inputFollower = *in.inputFollower;
    inputFollower = inputFollower + (in.stringFeedback - inputFollower) * followRate;
    // The direct feedback and the follower are mixed, then scaled by 1.04..1.44 as tone goes 0..1.
    return (0.78f * in.stringFeedback + 0.62f * inputFollower) * (0.4f * in.tone + 1.04f);
}

void bodyMaterialDrives (const BodyModelInputs& in, BodyModelWork& work, float inputTone, float drives[4]) noexcept
{
    const auto& b = *in.body;
    const float tone = in.tone;
    const float warmthDrive = in.warmthDrive;
    auto& result = work.result;
    result.inputTone = inputTone;

    // Material weights: the profile's own, nudged by tone, warmth, air and motion.
    const float woodIn = clamp01 (0.48f * (1.0f - tone) + 0.46f * in.macroWarmth + 0.18f * warmthDrive);
    // Each material weight blends 0.7 of the profile with 0.42 of the computed input. Example:
    // profile wood 0.5 and woodIn 1 give 0.35 + 0.42 = 0.77; sums above 1 are held at 1.
    const float glassIn = clamp01 (0.52f * in.macroAir + 0.24f * tone + 0.16f * in.sparkleColor + 0.06f * std::abs (in.modB) + in.glassBias);
    const float metalIn = clamp01 (0.58f * tone + 0.34f * in.motion + 0.1f * in.macroTone + in.metalBias);
    const float wood = clamp01 (0.7f * b.wood + 0.42f * woodIn);
    const float glass = clamp01 (0.7f * b.glass + 0.42f * glassIn);
    const float metal = clamp01 (0.7f * b.metal + 0.42f * metalIn);
    const float hollow = clamp01 (0.18f * in.macroSpace + b.hollow);
    const float dark = clamp01 (0.18f * (1.0f - in.macroTone) + b.dark);
    // The weights are stored in work.result because the modal, voice and finishing stages read
    // them from there.
    result.wood = wood;
    result.glass = glass;
    result.metal = metal;
    result.hollow = hollow;
    result.dark = dark;

    // Material filters: slow wood, bright glass, brighter metal, very slow low body.
    const float c1 = clamp (0.026f * warmthDrive + 0.006f + 0.014f * in.macroWarmth - 0.0025f * dark + 0.006f * (1.0f - b.damping), 0.0025f, 0.066f);
    // c1..c4 are per-sample one-pole coefficients, each clamped to its own range. c1 and c4 stay
    // small, so the wood and low filters move slowly.
    const float c2 = clamp (0.22f * glass + 0.04f + 0.035f * in.macroBody + 0.05f * b.ringing, 0.024f, 0.39f);
    const float c3 = clamp (0.048f * in.motion + 0.31f * metal + 0.07f + 0.07f * b.ringing, 0.048f, 0.52f);
    const float c4 = clamp (0.014f * warmthDrive + 0.0038f + 0.005f * in.macroSpace - 0.0015f * dark + 0.003f * hollow + 0.005f * b.size, 0.0015f, 0.044f);

    float& woodState = *in.woodState;
    float& glassState = *in.glassState;
    float& metalState = *in.metalState;
    float& lowState = *in.lowState;
    const float stringFeedback = in.stringFeedback;
    const float stringEdge = in.stringEdge;
    woodState = woodState + ((0.24f * warmthDrive + 0.62f) * stringFeedback + (0.16f * tone + 0.18f) * stringEdge - woodState) * c1;
    glassState = glassState + (stringEdge - 0.42f * *in.inputFollower - glassState) * c2;
    // metalState reads glassState after this sample's update, and lowState reads the new
    // woodState, so these lines must stay in this order.
    metalState = metalState + (0.22f * glassState + stringEdge - 0.28f * stringFeedback - metalState) * c3;
    lowState = lowState + (0.72f * woodState + 0.34f * inputTone + 0.16f * stringFeedback - lowState) * c4;

    // The four material saturations.
    drives[0] = (1.35f + 0.35f * wood) * woodState;
    drives[1] = (1.2f + 0.7f * glass) * glassState;
    drives[2] = (1.15f + 0.85f * metal) * metalState;
    // The low drive has no weight term; the low state is only scaled.
    drives[3] = 1.42f * lowState;
}

float bodyModalDrive (const BodyModelInputs& in, BodyModelWork& work, const float materialTones[4]) noexcept
{
    const auto& b = *in.body;
    const auto& exciter = *in.exciter;
    const float rate = static_cast<float> (in.sampleRate);
    const float warmthDrive = in.warmthDrive;
    const float hollow = work.result.hollow;
    const float dark = work.result.dark;
    const float metal = work.result.metal;
    const float glass = work.result.glass;
    for (int k = 0; k < 4; ++k)
        work.materialTones[k] = materialTones[k];
    // The low material tone also excites the modes through the warmth term.
    const float t4 = materialTones[3];

    // What strikes the modes: the string, the excitation, the exciter's heavy and push paths.
    const float drive = (0.05f * warmthDrive + 0.05f) * in.stringFeedback
                      + (0.08f * exciter.weight + 0.1f) * in.excitation
                      + (0.03f * exciter.weight + 0.03f) * in.exciterWeight
                      + (0.024f * exciter.brightness + 0.018f) * in.exciterPush
                      + (0.06f * in.tone + 0.14f) * in.stringEdge
                      + 0.05f * warmthDrive * t4;

    // The body's base frequency follows the note, lower for large and hollow bodies.
    float baseFrequency = (0.34f * b.size + 0.36f + 0.1f * hollow) * in.frequency;
    // Example: size 0.5, hollow 0 and a 440 Hz note give 0.53 × 440 = 233.2 Hz. This is then held
    // between 36 Hz and 0.16 × sampleRate, which is 7680 Hz at 48 kHz.
    baseFrequency = std::max (baseFrequency, 36.0f);
    baseFrequency = std::min (baseFrequency, 0.16f * rate);

    const float modeRatios[4] { b.modeRatio1, b.modeRatio2, b.modeRatio3, b.modeRatio4 };
    // Holding the mode count to 1..4 keeps the loop inside the four-element arrays.
    const int modes = std::clamp (in.modeCount, 1, 4);
    auto& modeOut1 = *in.modeOut1;
    auto& modeOut2 = *in.modeOut2;
    float sum = 0.0f;

    for (int j = 0; j < modes; ++j)
    {
        const float q = static_cast<float> (j + 1) / 4.0f;
        // Holding each mode to 32 Hz..0.43 × sampleRate keeps the angle w below 0.86π radians per
        // sample.
        const float f = clamp (modeRatios[j] * baseFrequency, 32.0f, 0.43f * rate);
        const float w = f * 6.2831855f / rate;

        // r is the mode's pole radius; clamping it to at most 0.9994 keeps each resonator
        // decaying.
        const float r = clamp (0.925f + 0.006f * b.crystalVoice * q + 0.052f * b.ringing * b.decay + 0.004f * b.metalVoice
                                   - 0.07f * b.damping * q - 0.035f * b.darkVoice * q - 0.034f * dark + 0.01f * metal
                                   + 0.008f * glass - 0.01f * in.dampingDrive,
                               0.78f, 0.9994f);

        const float gain = (1.0f + 0.28f * hollow + 0.16f * metal + 0.14f * glass + 0.12f * b.knock + 0.1f * b.crystalVoice * q
                            + 0.08f * b.woodVoice * (1.0f - q))
                         * (0.034f + 0.018f * q) * b.modalLevel;

        // Without a cache the cosine is computed on every call. With one, a mode's slot is
        // recomputed only when w's bit pattern, compared by memcmp, differs from the stored angle.
        float cosine;
        if (in.cosines == nullptr)
            cosine = std::cos (w);
        else
        {
            auto& c = *in.cosines;
            const auto m = static_cast<size_t> (j);
            if (! c.valid[m] || std::memcmp (&c.angle[m], &w, sizeof w) != 0)
            {
                c.angle[m] = w;
                c.cosine[m] = std::cos (w);
                c.valid[m] = true;
            }
            cosine = c.cosine[m];
        }

        // This is a two-pole resonator, y = gain·drive + 2r·cos(w)·y1 − r²·y2, clamped to ±4
        // before the history shifts.
        const float y = clamp (gain * drive + 2.0f * r * cosine * modeOut1[(size_t) j] - r * r * modeOut2[(size_t) j], -4.0f, 4.0f);
        modeOut2[(size_t) j] = modeOut1[(size_t) j];
        modeOut1[(size_t) j] = y;

        // The first mode's weight grows with body size; the others grow with ringing and mode
        // index.
        const float weight = j == 0 ? 0.3f * b.size + 0.72f : 0.3f * b.ringing + 0.34f + 0.1f * q;
        sum += weight * y;
    }

    // Modes skipped this sample (fewer modes when the engine is busy) ring down, not cut.
    for (int j = modes; j < 4; ++j)
    {
        // Example: after 200 calls a skipped mode's history is 0.9965^200 ≈ 0.50 of its starting
        // value.
        modeOut1[(size_t) j] *= 0.9965f;
        modeOut2[(size_t) j] *= 0.9965f;
    }

    return (0.8f * b.modalLevel + 0.58f) * sum;
}

void bodyVoiceDrives (const BodyModelInputs& in, BodyModelWork& work, float modal, float drives[6]) noexcept
{
    const auto& b = *in.body;
    // modal is stored for finishBodyModel. The states read below are the values bodyMaterialDrives
    // has just updated.
    work.result.modal = modal;
    const float woodState = *in.woodState;
    const float glassState = *in.glassState;
    const float metalState = *in.metalState;
    const float lowState = *in.lowState;

    // Material voices.
    drives[0] = (0.72f * woodState + 0.34f * in.exciterWeight + 0.16f * lowState) * (0.7f * b.woodVoice + 1.0f);
    drives[1] = (0.76f * glassState + 0.24f * in.exciterPush + 0.26f * modal) * (0.9f * b.glassVoice + 1.0f);
    drives[2] = (0.82f * metalState + 0.3f * in.exciterPush + 0.3f * modal) * (1.05f * b.metalVoice + 1.0f);
    drives[3] = (0.82f * lowState + 0.24f * woodState + 0.42f * modal) * (0.58f * b.hollowVoice + 1.0f);
    // The dark voice subtracts part of the glass and metal states.
    drives[4] = (0.48f * woodState + 0.46f * lowState - 0.12f * glassState - 0.1f * metalState) * (0.44f * b.darkVoice + 1.0f);
    drives[5] = (0.58f * glassState + 0.28f * metalState + 0.22f * in.stringLow + 0.34f * modal) * (1.2f * b.crystalVoice + 1.0f);
}

BodyModelResult finishBodyModel (const BodyModelInputs& in, BodyModelWork& work, const float voiceTones[6]) noexcept
{
    const auto& b = *in.body;
    auto& result = work.result;
    const float wood = result.wood;
    const float glass = result.glass;
    const float metal = result.metal;
    const float hollow = result.hollow;
    const float dark = result.dark;
    const float modal = result.modal;
    const float warmthDrive = in.warmthDrive;
    const float t1 = work.materialTones[0];
    const float t2 = work.materialTones[1];
    const float t3 = work.materialTones[2];
    const float t4 = work.materialTones[3];
    const float v1 = voiceTones[0];
    const float v2 = voiceTones[1];
    const float v3 = voiceTones[2];
    const float v4 = voiceTones[3];
    const float v5 = voiceTones[4];
    const float v6 = voiceTones[5];

    // k1..k6 weigh each saturated voice by the material mix, each held to its own ceiling.
    const float k1 = clamp (0.55f * wood + 0.62f + 0.22f * b.woodVoice - 0.1f * glass, 0.0f, 1.35f);
    const float k2 = clamp (0.22f * b.glassVoice + 0.62f * glass + 0.48f + 0.16f * b.crystalVoice, 0.0f, 1.45f);
    const float k3 = clamp (0.24f * b.metalVoice + 0.66f * metal + 0.5f - 0.1f * b.darkVoice, 0.0f, 1.5f);
    const float k4 = clamp (0.28f * b.size + 0.74f * hollow + 0.46f, 0.0f, 1.55f);
    const float k5 = clamp (0.7f * b.darkVoice + 0.52f + 0.2f * b.size - 0.18f * glass, 0.0f, 1.45f);
    const float k6 = clamp (0.78f * b.crystalVoice + 0.42f + 0.26f * glass + 0.18f * b.ringing, 0.0f, 1.55f);

    const float material = v1 * b.woodVoice * (0.15f * wood + 0.08f) * k1
                         + v2 * b.glassVoice * (0.16f * glass + 0.07f) * k2
                         + v3 * b.metalVoice * (0.17f * metal + 0.07f) * k3
                         + v4 * b.hollowVoice * (0.18f * hollow + 0.09f) * k4
                         + v5 * b.darkVoice * (0.15f * b.size + 0.1f) * k5
                         + v6 * b.crystalVoice * (0.08f * b.ringing + 0.13f * glass + 0.08f) * k6;
    result.material = material;

    // Each saturated material tone is gated by its weight. The low tone t4 is multiplied by
    // warmthDrive, so it drops out when warmthDrive is 0.
    result.output = (0.13f * in.macroWarmth + 0.13f) * t1 * wood
                  + (0.12f * in.macroAir + 0.08f) * t2 * glass
                  + (0.14f * in.tone + 0.08f) * t3 * metal
                  + (0.18f * warmthDrive + 0.1f + 0.12f * hollow) * t4 * warmthDrive
                  + (0.24f * b.modalLevel + 0.16f) * modal
                  + material;

    // Example: with dark, glass, metal and every voice weight at 0 the gain is 1.0; dark alone at
    // 1 gives 0.78. The result stays within 0.56..1.25.
    result.stringGain = clamp (1.0f - 0.22f * dark - 0.11f * b.darkVoice + 0.065f * glass + 0.05f * metal + 0.05f * b.crystalVoice
                                   + 0.02f * b.hollowVoice + 0.012f * b.woodVoice,
                               0.56f, 1.25f);
    return result;
}

BodyModelResult processBodyModel (float& inputFollower, float& woodState, float& glassState,
                                  float& metalState, float& lowState,
                                  std::array<float, 4>& modeOut1, std::array<float, 4>& modeOut2,
                                  const BodyProfile& body, const ExciterProfile& exciter,
                                  float stringFeedback, float stringEdge, float exciterWeight,
                                  float exciterPush, float stringLow, float excitation,
                                  float warmthDrive, float tone, float motion, float dampingDrive,
                                  float frequency, float modA, float modB,
                                  float macroWarmth, float macroBody, float macroSpace,
                                  float macroAir, float macroTone, float macroDamp,
                                  float sparkleColor, float glassBias, float metalBias,
                                  double sampleRate, int modeCount, BodyModeCosines* cosines) noexcept
{
    // The struct holds pointers to the caller's variables, so each stage's state updates land in
    // those variables.
    const BodyModelInputs in { &inputFollower, &woodState, &glassState, &metalState, &lowState, &modeOut1, &modeOut2,
                               &body, &exciter, stringFeedback, stringEdge, exciterWeight, exciterPush, stringLow,
                               excitation, warmthDrive, tone, motion, dampingDrive, frequency, modA, modB,
                               macroWarmth, macroBody, macroSpace, macroAir, macroTone, macroDamp,
                               sparkleColor, glassBias, metalBias, sampleRate, modeCount, cosines };
    return processBodyModel (in);
}

BodyModelResult processBodyModel (const BodyModelInputs& in) noexcept
{
    // drives and tones are reused: four slots for the material stage, then six for the voices.
    BodyModelWork work;
    float drives[6];
    float tones[6];

    // Order matters here: each stage reads state or results written by the one before it.
    const float inputTone = libm::tanhf (bodyInputDrive (in));
    bodyMaterialDrives (in, work, inputTone, drives);
    libm::tanhfBatch (drives, tones, 4);
    const float modal = libm::tanhf (bodyModalDrive (in, work, tones));
    bodyVoiceDrives (in, work, modal, drives);
    libm::tanhfBatch (drives, tones, 6);
    return finishBodyModel (in, work, tones);
}
} // namespace ondrelis::engine
