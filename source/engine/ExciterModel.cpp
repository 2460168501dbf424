/*
 * Turns one white-noise sample per voice into an exciter signal through six one-pole followers,
 * whose rates and mixes come from the adjusted profile and a per-type row of constants.
 * beginExciterContact moves the followers in place and copies what the second half needs into an
 * ExciterContactWork, with the arguments of one hyperbolic tangent and one sine.
 * finishExciterContact combines those values into the excitation. Between the halves a caller can
 * gather the tangents and sines of many voices into batches, and each finish must get the values
 * for its own work.
 */
#include "engine/ExciterModel.h"

#include "engine/EngineMath.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

#include <cmath>

namespace ondrelis::engine
{
namespace
{
// Per-type contact constants: the neutral set first, then one set per exciter type.
struct ContactConstants
{
    // Only the Bow row is nonzero (1.2); it is added to the profile's friction in the friction
    // follower's target.
    float frictionBoost;    // k1
    float thumpRateOffset;  // k2
    float frictionRate;     // k3
    float sustainGain;      // k4
    float pushRate;         // k5
    float clickGain;        // k6
    float thumpInput;       // k7
    float thumpOutput;      // k8
    float weightRate;       // k9
    float weightDryMix;     // k10
    // Zero in the neutral, Finger, Felt, Wood and Bow rows, so for those types pushState decays
    // towards zero and the push term drops out of the pluck.
    float pushAmount;       // k11
    float weightOutput;     // k12
    float pushOutput;       // k13
};

// 0.080000006f and 0.33999997f are one float step above 0.08 and one below 0.34.
constexpr ContactConstants contactConstants[1 + numExciterTypes] {
    //  k1    k2     k3            k4     k5     k6     k7     k8     k9           k10    k11    k12    k13
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.18f, 0.55f, 0.68f, 0.1f,  0.08f,       0.0f,  0.0f,  0.06f, 0.03f },  // neutral
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.18f, 0.55f, 1.02f, 0.3f,  0.08f,       0.0f,  0.0f,  0.06f, 0.03f },  // Finger
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.43f, 1.0f,  0.68f, 0.1f,  0.08f,       0.0f,  0.72f, 0.06f, 0.25f },  // Pick
    { 0.0f, 0.03f, 0.016f,       0.78f, 0.18f, 0.55f, 0.92f, 0.26f, 0.16f,       0.5f,  0.0f,  0.26f, 0.03f },  // Felt
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.18f, 0.55f, 0.68f, 0.1f,  0.29f,       0.92f, 0.0f,  0.4f,  0.03f },  // Wood
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.7f,  0.9f,  0.68f, 0.1f,  0.08f,       0.0f,  1.18f, 0.06f, 0.43f },  // Metal
    { 1.2f, 0.0f,  0.080000006f, 1.12f, 0.18f, 0.55f, 0.68f, 0.1f,  0.08f,       0.0f,  0.0f,  0.06f, 0.03f },  // Bow
    { 0.0f, 0.0f,  0.016f,       0.78f, 0.18f, 0.55f, 0.68f, 0.1f,  0.33999997f, 0.78f, 0.3f,  0.36f, 0.13f },  // Hammer
};

// Type 0 reads row 1, and a negative or too-large type falls back to the neutral row 0, so the
// index never leaves the table.
const ContactConstants& constantsForType (int type) noexcept
{
    return contactConstants[(type >= 0 && type < numExciterTypes) ? type + 1 : 0];
}
} // namespace

void beginExciterContact (float& contact, float& contactSmooth, float& thumpState,
                          float& weightState, float& pushState, float& frictionState,
                          const ExciterProfile& profile, int type, float noise,
                          float energy, float tone, float motion, float sustainLevel,
                          float envelope, float bowDrive, float bodyMacro, float velocity,
                          double phase, ExciterContactWork& work) noexcept
{
    const auto& p = profile;

    // The contact itself: a fast follower of the noise, quicker for hard, bright strikes.
    const float rate1 = clamp (0.14f * tone + 0.06f + 0.12f * energy + 0.18f * p.brightness + 0.1f * p.hardness - 0.13f * p.softness, 0.01f, 0.86f);
    // Example: tone, energy, brightness, hardness and softness all 0.5 give rate1 = 0.07 + 0.06 +
    // 0.06 + 0.09 + 0.05 − 0.065 = 0.265.
    contact = contact + (noise - contact) * rate1;

    // Softness mixes the dry noise back in.
    const float mixed = (contact - noise) * p.softness + noise;

    const float rate2 = clamp (0.16f * tone + 0.045f + 0.12f * energy + 0.18f * p.brightness + 0.1f * p.hardness - 0.05f * p.softness, 0.01f, 0.72f);
    contactSmooth = contactSmooth + (mixed - contactSmooth) * rate2;

    const auto& k = constantsForType (type);

    const float rate3 = clamp (0.07f * p.softness + 0.026f + k.thumpRateOffset, 0.01f, 0.28f);
    thumpState = thumpState + ((0.22f * p.softness + 0.26f) * contactSmooth + k.thumpInput * contact - thumpState) * rate3;

    // The rate comes straight from the table (0.08 up to just under 0.34) without a clamp, so each
    // step moves the follower part of the way to its target without overshooting.
    weightState = weightState + (0.42f * p.weight * contact + k.weightDryMix * mixed - weightState) * k.weightRate;

    const float rate4 = clamp (0.12f * p.brightness + k.pushRate, 0.08f, 0.96f);
    pushState = pushState + ((noise - 0.5f * contactSmooth) * k.pushAmount - pushState) * rate4;

    // The floor of 0.004 keeps the friction follower moving even when bodyMacro pulls the rate
    // below zero.
    const float rate5 = clamp (0.024f * bodyMacro + k.frictionRate, 0.004f, 0.22f);
    frictionState = frictionState + ((0.38f * contactSmooth + 0.52f * contact) * (0.38f * p.friction + k.frictionBoost) - frictionState) * rate5;

    work.thumpArgument = (2.4f * p.thump + 1.0f) * thumpState;
    // The bowed pulse follows the voice's phase, a little sharper for bright, moving sounds.
    work.pulseArgument = (0.2f * p.brightness + 0.42f * motion + 1.12f) * static_cast<float> (phase);

    // Only a pointer is kept, so the profile must still be alive when finishExciterContact reads
    // it.
    work.profile = &profile;
    work.type = type;
    work.noise = noise;
    work.energy = energy;
    work.sustainLevel = sustainLevel;
    work.bowDrive = bowDrive;
    work.bodyMacro = bodyMacro;
    work.velocity = velocity;
    // The states are copied after their update, so the finish step sees this sample's values
    // without needing the references.
    work.contactSmooth = contactSmooth;
    work.thumpState = thumpState;
    work.weightState = weightState;
    work.pushState = pushState;
    work.frictionState = frictionState;
    // Example: velocity 1 with envelope and energy 1 gives 1.0, while velocity 0 still gives 0.18
    // × envelope × energy.
    work.gain = (0.82f * velocity + 0.18f) * envelope * energy;
}

// thumpTangent and pulseSine must be tanh (work.thumpArgument) and sin (work.pulseArgument).
float finishExciterContact (const ExciterContactWork& work, float thumpTangent, float pulseSine) noexcept
{
    const auto& p = *work.profile;
    const auto& k = constantsForType (work.type);
    const float gain = work.gain;
    const float contactSmooth = work.contactSmooth;
    const float noise = work.noise;
    const float velocity = work.velocity;

    // The attack term is not scaled by gain, so contactSmooth still reaches the output when the
    // envelope or energy is zero.
    const float pluck = (0.5f * p.brightness + 0.84f) * work.pushState * gain * k.pushOutput
                      + work.weightState * gain * k.weightOutput * (0.8f + 0.58f * p.weight)
                      + work.thumpState * gain * k.thumpOutput * (0.34f * p.softness + 0.86f)
                      + (0.62f * p.attack + 0.18f) * contactSmooth
                      + thumpTangent * gain * p.thump * (0.34f * velocity + 0.12f);

    // Plucked part, raw-noise click, and the continuous (bowed) friction and pulse.
    return pluck * (0.38f * p.weight + 0.78f)
         + (noise - 0.35f * contactSmooth) * gain * p.click * k.clickGain
         + ((0.66f * work.frictionState + 0.18f * contactSmooth + 0.08f * noise) * p.friction * work.sustainLevel
                * (0.22f * work.bodyMacro + 0.24f)
            + (0.44f * work.energy + 0.36f) * pulseSine)
               * work.bowDrive * k.sustainGain;
}

float processExciterContact (float& contact, float& contactSmooth, float& thumpState,
                             float& weightState, float& pushState, float& frictionState,
                             const ExciterProfile& profile, int type, float noise,
                             float energy, float tone, float motion, float sustainLevel,
                             float envelope, float bowDrive, float bodyMacro, float velocity,
                             double phase) noexcept
{
    // Left uninitialised: beginExciterContact writes all sixteen fields before
    // finishExciterContact reads any of them.
    ExciterContactWork work;
    beginExciterContact (contact, contactSmooth, thumpState, weightState, pushState, frictionState, profile, type, noise,
                         energy, tone, motion, sustainLevel, envelope, bowDrive, bodyMacro, velocity, phase, work);
    // These are the one-value functions; the batch forms give the same bits, so a voice run alone
    // matches one run in a batch.
    return finishExciterContact (work, engine::libm::tanhf (work.thumpArgument), engine::libm::sinf (work.pulseArgument));
}
} // namespace ondrelis::engine
