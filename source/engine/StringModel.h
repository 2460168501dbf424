#pragma once

#include "engine/EngineMath.h"
#include "engine/LibmTanh.h"
#include "engine/Profiles.h"

#include <array>
#include <cmath>
#include <utility>

namespace ondrelis::engine
{
// Length of each of the voice's two waveguide lines.
constexpr int stringLineLength = 4096;

// The loop delay of line B in samples for a note: sampleRate over the loop frequency
// (frequency x detune x lineBRatio, computed in double precision and kept within
// 20 Hz .. 0.42 sampleRate), rounded with halves away from zero and kept within
// 8 .. len - 2. A pitch or sample rate that is not a number gives the shortest
// delay, so the result is a valid offset into a line of `len` (16 or more) samples.
inline int getStringLoopDelay (float frequency, float detune, float lineBRatio, float sampleRate, int len) noexcept
{
    const double rate = sampleRate;
    double loopFrequency = static_cast<double> (frequency) * static_cast<double> (detune) * static_cast<double> (lineBRatio);
    loopFrequency = loopFrequency < 20.0 ? 20.0 : std::min (loopFrequency, 0.42 * rate);

    const double delay = roundHalfAway (rate / loopFrequency);

    // Written so that NaN fails the test: it must not reach the conversion to int.
    if (! (delay >= 8.0))
        return 8;
    return static_cast<int> (std::min (delay, static_cast<double> (len - 2)));
}

// What the first part of a string sample hands to the second: the three
// saturations' arguments (line B, the loop's tone, line A), the line slots their
// results go to, and the output's terms that do not read the saturations.
struct StringSampleWork
{
    std::array<float, 3> saturationArguments {};
    float* lineBSlot = nullptr; // null: the string is silent this sample
    float* lineASlot = nullptr;

    float dampedEdge = 0.0f, reflected = 0.0f, driveAmount = 0.0f, drivenWeight = 0.0f, bodyInput = 0.0f,
          state = 0.0f, cross = 0.0f, bodyOut = 0.0f, modal = 0.0f, ringWeight = 0.0f, bowed = 0.0f, sent = 0.0f,
          shimmerToneWeight = 0.0f, shimmerGlass = 0.0f, shimmerMetal = 0.0f, shimmer = 0.0f, shimmerWeight = 0.0f;
    float level = 0.0f, attackLevel = 0.0f, sustainLevel = 0.0f, outputGain = 0.0f, colour = 0.0f;
};

// One sample of the string: a digital waveguide of two circular lines. Line B is the
// loop (low-pass loss, loop gain, saturation); line A carries the excitation that the
// resonator layer reads back one period later. Writes one sample into each line,
// advances both write positions and returns the string's output sample.
//
// The sample comes in two parts so that the saturations of many voices can be
// taken together: beginStringModel reads the loop, moves the states and write
// positions and leaves the three arguments in the work; finishStringModel takes
// their hyperbolic tangents, writes the lines and returns the output.
// processStringModel runs both for one voice.
//
// `lineA` and `lineB` hold `len` samples each; `idxA` and `idxB` are their write
// positions (0..len-1). `feedbackState` (the layer's smoothed read-back of line A) is
// read only; `loopState` and `loopLowState` are updated. Of the adjusted profiles the
// string's lossOffset, the exciter's hardness, brightness and weight and the body's
// wood, size, modalLevel and voice levels are read. With a missing line, `len` of 15
// or less or a sample rate of 0 or less nothing changes and the result is 0.
//
// Defined here so that the per-sample call with its sixty arguments can be inlined.
inline StringSampleWork beginStringModel (float* lineA, float* lineB, int len, int& idxA, int& idxB,
                          float& feedbackState, float& loopState, float& loopLowState,
                          const StringProfile& string, const BodyProfile& body, const ExciterProfile& exciter,
                          float excitation, float exciterPush, float exciterWeight, float exciterFriction,
                          float bodyLow, float bodyWood, float bodyGlass, float bodyMetal,
                          float bodyInputTone, float bodyOutput, float bodyMaterial, float bodyModal,
                          float level, float bodyGlassWeight, float bodyMetalWeight, float bodyHollowWeight,
                          float warmthDrive, float lineBRatio, float drive, float feedbackOffset,
                          float directMix, float bowMix, float outputGain, float stateMix,
                          float bodyInputMix, float crossMix, float bodyOutMix, float modalMix,
                          float driveMix, float reflection, float sympathetic, float bowing,
                          float damping, float bodySend, float shimmer, float stringEdge,
                          float loopGain, float loss, float dampingDrive, float frequency,
                          float detune, float tone, float motion, float sustainLevel,
                          float envelope, float bowDrive, float velocity, float macroBody,
                          float macroDamp, float sampleRate) noexcept
{
    StringSampleWork work;
    if (lineA == nullptr || lineB == nullptr || len <= 15 || sampleRate <= 0.0f)
        return work;

    // The write positions only ever move here and start at 0 or a random position in
    // range; one found outside the line restarts at its top rather than writing past it.
    if (idxA < 0 || idxA >= len)
        idxA = 0;
    if (idxB < 0 || idxB >= len)
        idxB = 0;

    const auto& b = body;

    // Read the loop one period back and pass it through the loop low-pass.
    const int delay = getStringLoopDelay (frequency, detune, lineBRatio, sampleRate, len);
    int readPosition = idxB - delay;
    while (readPosition < 0)
        readPosition += len;
    const float lossCoefficient = clamp (0.82f * loss + 0.14f * drive + 0.04f * bodyGlassWeight + string.lossOffset, 0.05f, 0.74f);
    loopState = loopState + (lineB[readPosition] - loopState) * lossCoefficient;

    // Loop gain: below 1 whatever the controls, so the loop always dies away.
    const float g = clamp (loopGain + feedbackOffset - 0.018f * dampingDrive + 0.004f * drive + 0.01f * reflection
                               + 0.006f * sympathetic + 0.012f * bowing - 0.072f * damping,
                           0.72f, 0.9991f);

    // How much of each body material the string picks up.
    const float p = clamp01 (0.24f * b.glassVoice + 0.62f * bodyGlassWeight + 0.2f * b.crystalVoice);
    const float m = clamp01 (0.22f * b.metalVoice + 0.7f * bodyMetalWeight);
    const float w = clamp01 (0.3f * b.wood + 0.46f * b.woodVoice + 0.12f * b.darkVoice);
    const float h = clamp01 (0.34f * b.size + 0.56f * b.hollowVoice);

    // Line B: body, exciter paths, direct excitation, bow and the loop itself.
    const float in = (0.014f * h * bodySend + 0.02f * drive + 0.01f + 0.012f * p * shimmer) * bodyMaterial
                   + (0.045f * drive + 0.02f + 0.018f * exciter.weight) * bodyOutput
                   + (0.01f * w + 0.036f) * bowing * exciterFriction
                   + ((0.01f * w + 0.016f) * reflection + 0.02f * exciter.weight + 0.01f + (0.014f * h + 0.014f) * bodySend) * exciterWeight
                   + (0.02f * exciter.brightness + 0.01f + (0.018f * p + 0.018f) * sympathetic + (0.026f * p + 0.028f + 0.012f * m) * shimmer) * exciterPush
                   + excitation * directMix
                   + ((0.022f * p + 0.024f + 0.01f * m) * shimmer + 0.026f * drive + 0.012f + (0.018f * p + 0.016f) * sympathetic) * bodyModal
                   + (0.18f * bowMix + 0.04f * bowing) * bowDrive
                   + g * loopState;
    work.saturationArguments[0] = in * (0.12f * motion + 1.0f) * level;
    work.lineBSlot = lineB + idxB;
    if (++idxB >= len)
        idxB = 0;

    const float lowRate = clamp (0.072f * drive + 0.018f + 0.02f * bodyGlassWeight, 0.006f, 0.13f);
    loopLowState = loopLowState + (loopState - loopLowState) * lowRate;
    work.saturationArguments[1] = (0.74f * loopState + 0.42f * loopLowState) * (0.65f * drive + 1.0f);

    // Line A: the excitation, the body and the read-back fed round again.
    work.saturationArguments[2] = ((0.05f + 0.055f * bodyHollowWeight + 0.035f * exciter.weight) * bodyOutput + loopGain * feedbackState + excitation)
                                * (0.18f * motion + 1.0f) * level;
    work.lineASlot = lineA + idxA;
    if (++idxA >= len)
        idxA = 0;

    // Output level: harder, warmer, faster notes louder; sustain and envelope; colour trim.
    const float a = clamp (0.16f * exciter.hardness + 0.16f + 0.18f * warmthDrive + 0.16f * velocity, 0.0f, 0.74f);
    const float bLevel = clamp (0.34f * sustainLevel + 0.24f + 0.52f * envelope, 0.18f, 1.0f);
    const float c = clamp (1.0f - 0.08f * drive - (0.02f * p + 0.045f) * sympathetic - (0.018f * p + 0.06f + 0.01f * m) * shimmer
                               - 0.12f * damping + (0.03f * h + 0.035f) * bodySend + 0.02f * bowing,
                           0.62f, 1.12f);

    work.dampedEdge = 0.42f * (0.3f * stringEdge + 0.18f * exciterWeight) * damping * envelope;
    work.reflected = (feedbackState - 0.92f * loopState) * reflection * (0.26f * drive + 0.1f);
    work.driveAmount = drive;
    work.drivenWeight = 0.05f * p * shimmer + 0.17f * bodyGlassWeight + driveMix + 0.1f * bodyMetalWeight;
    work.bodyInput = (0.16f * macroDamp + bodyInputMix) * bodyInputTone;
    work.state = stateMix * feedbackState;
    work.cross = (0.12f * tone + crossMix) * stringEdge;
    work.bodyOut = (0.07f * bodyHollowWeight + bodyOutMix + 0.15f * warmthDrive + 0.05f * h * bodySend) * bodyOutput;
    work.modal = (0.05f * p * sympathetic + 0.15f * b.modalLevel + modalMix + 0.05f * b.crystalVoice * shimmer) * bodyModal;
    work.ringWeight = (0.1f * bodyMetalWeight + 0.18f * bodyGlassWeight + 0.16f) * sympathetic;
    work.bowed = (0.2f * loopLowState + 0.45f * exciterFriction + 0.18f * bodyOutput) * bowing * sustainLevel * (0.24f * macroBody + 0.18f);
    work.sent = ((0.18f * h + 0.42f) * bodyLow + (0.12f * w + 0.26f) * bodyWood + (0.08f * b.size + 0.16f) * bodyOutput)
              * bodySend * (0.3f * b.size + 0.18f + 0.2f * h);
    work.shimmerToneWeight = 0.24f + 0.08f * drive;
    work.shimmerGlass = (0.16f * p + 0.34f) * bodyGlass;
    work.shimmerMetal = (0.12f * m + 0.3f) * bodyMetal;
    work.shimmer = shimmer;
    work.shimmerWeight = 0.12f * b.crystalVoice + 0.2f * bodyGlassWeight + 0.16f + 0.15f * bodyMetalWeight;

    work.level = level;
    work.attackLevel = a;
    work.sustainLevel = bLevel;
    work.outputGain = outputGain;
    work.colour = c;
    return work;
}

// The second part: `saturated` holds the hyperbolic tangents of the work's
// three arguments, in their order.
inline float finishStringModel (const StringSampleWork& work, const float* saturated) noexcept
{
    if (work.lineBSlot == nullptr)
        return 0.0f;

    *work.lineBSlot = saturated[0];
    const float u = saturated[1];
    *work.lineASlot = saturated[2];

    const float driven = work.driveAmount * u * work.drivenWeight;
    const float sympatheticRing = work.ringWeight * u;
    const float shimmered = (work.shimmerToneWeight * u + work.shimmerGlass + work.shimmerMetal) * work.shimmer * work.shimmerWeight;
    const float s = work.dampedEdge + work.reflected + driven + work.bodyInput + work.state + work.cross + work.bodyOut
                  + work.modal + sympatheticRing + work.bowed + work.sent + shimmered;

    return s * work.level * work.attackLevel * work.sustainLevel * work.outputGain * work.colour;
}

// Both parts for one voice, with beginStringModel's arguments.
template <typename... Arguments>
float processStringModel (Arguments&&... arguments) noexcept
{
    const auto work = beginStringModel (std::forward<Arguments> (arguments)...);
    const std::array<float, 3> saturated { engine::libm::tanhf (work.saturationArguments[0]),
                                           engine::libm::tanhf (work.saturationArguments[1]),
                                           engine::libm::tanhf (work.saturationArguments[2]) };
    return finishStringModel (work, saturated.data());
}
} // namespace ondrelis::engine
