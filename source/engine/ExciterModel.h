#pragma once

#include "engine/Profiles.h"

namespace ondrelis::engine
{
// One sample of the exciter: turns a white-noise sample into the contact signal of
// a finger, plectrum, felt, wooden or metal striker, bow or hammer.
//
// The six followers belong to the voice and are updated in place; `profile` is the
// adjusted record of exciter type `type` (0..6; any other value uses the neutral
// constants). `noise` is white noise in -1..1; `phase` is the voice's running phase in
// radians, driving the bowed pulse. Returns the excitation sample.
float processExciterContact (float& contact, float& contactSmooth, float& thumpState,
                             float& weightState, float& pushState, float& frictionState,
                             const ExciterProfile& profile, int type, float noise,
                             float energy, float tone, float motion, float sustainLevel,
                             float envelope, float bowDrive, float bodyMacro, float velocity,
                             double phase) noexcept;

// The same sample in two parts, so that the maths of many voices can be taken
// together: beginExciterContact moves the followers and leaves the arguments
// of the thump's hyperbolic tangent and the pulse's sine in the work;
// finishExciterContact takes their values and returns the excitation.
struct ExciterContactWork
{
    float thumpArgument, pulseArgument;
    const ExciterProfile* profile;
    int type;
    float noise, energy, sustainLevel, bowDrive, bodyMacro, velocity;
    float contactSmooth, thumpState, weightState, pushState, frictionState, gain;
};

void beginExciterContact (float& contact, float& contactSmooth, float& thumpState,
                          float& weightState, float& pushState, float& frictionState,
                          const ExciterProfile& profile, int type, float noise,
                          float energy, float tone, float motion, float sustainLevel,
                          float envelope, float bowDrive, float bodyMacro, float velocity,
                          double phase, ExciterContactWork& work) noexcept;
float finishExciterContact (const ExciterContactWork& work, float thumpTangent, float pulseSine) noexcept;
} // namespace ondrelis::engine
