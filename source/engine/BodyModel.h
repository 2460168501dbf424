#pragma once

#include "engine/Profiles.h"

#include <array>

namespace ondrelis::engine
{
// What one sample of the body hands on to the string and the resonator layer.
struct BodyModelResult
{
    float inputTone;  // saturated body input
    float wood;       // the five material weights, each 0..1
    float glass;
    float metal;
    float hollow;
    float dark;
    float modal;      // saturated sum of the resonant modes
    float material;   // sum of the six material voices
    float output;     // the body's output
    float stringGain; // 0.56..1.25
};

// The cosines of the modes' angles, kept with the angles they were taken of:
// the angles follow the note and the body profile, which move far less often
// than every sample.
struct BodyModeCosines
{
    std::array<float, 4> angle {};
    std::array<float, 4> cosine {};
    std::array<bool, 4> valid {};
};

// One sample of the instrument body: up to four two-pole modes tuned to the profile's
// ratios of a base frequency that follows the note, five one-pole material filters and
// six saturated material voices.
//
// The states belong to the voice and are updated in place. `body` and `exciter` are
// the adjusted profiles (of the exciter only brightness and weight are read).
// `frequency` is the note in Hz, `sampleRate` in Hz, `modeCount` the number of modes
// computed this sample (clamped to 1..4); modes not computed ring down gently.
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
                                  double sampleRate, int modeCount, BodyModeCosines* cosines = nullptr) noexcept;

// The same sample in steps, for running many voices side by side with their
// hyperbolic tangents gathered into batches. The steps run in this order,
// each taking the tangents of the arguments the step before left:
//  - bodyInputDrive: the input follower; one argument (the input tone);
//  - bodyMaterialDrives: the material weights and filters; four arguments;
//  - bodyModalDrive: the resonant modes; one argument (the modal sum);
//  - bodyVoiceDrives: six arguments (the material voices);
//  - finishBodyModel: the result.
// Taken in turn for one voice, they are processBodyModel.
struct BodyModelInputs
{
    float* inputFollower;
    float* woodState;
    float* glassState;
    float* metalState;
    float* lowState;
    std::array<float, 4>* modeOut1;
    std::array<float, 4>* modeOut2;
    const BodyProfile* body;
    const ExciterProfile* exciter;
    float stringFeedback, stringEdge, exciterWeight, exciterPush, stringLow, excitation;
    float warmthDrive, tone, motion, dampingDrive, frequency, modA, modB;
    float macroWarmth, macroBody, macroSpace, macroAir, macroTone, macroDamp;
    float sparkleColor, glassBias, metalBias;
    double sampleRate;
    int modeCount;
    BodyModeCosines* cosines;
};

// What one step hands to the next; left uninitialised when made, since the
// steps fill every field before the next reads it.
struct BodyModelWork
{
    BodyModelResult result;
    float materialTones[4];
};

float bodyInputDrive (const BodyModelInputs& in) noexcept;
void bodyMaterialDrives (const BodyModelInputs& in, BodyModelWork& work, float inputTone, float drives[4]) noexcept;
float bodyModalDrive (const BodyModelInputs& in, BodyModelWork& work, const float materialTones[4]) noexcept;
void bodyVoiceDrives (const BodyModelInputs& in, BodyModelWork& work, float modal, float drives[6]) noexcept;
BodyModelResult finishBodyModel (const BodyModelInputs& in, BodyModelWork& work, const float voiceTones[6]) noexcept;

// All the steps in turn for one voice.
BodyModelResult processBodyModel (const BodyModelInputs& in) noexcept;
} // namespace ondrelis::engine
