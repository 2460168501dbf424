#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/Profiles.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MatrixFrame.h"

// How the sound and a voice's matrix offsets reshape the three resonator
// profiles: the 46 resonator parameters moved by the matrix, the type and
// variant adjustments and the blends of the string, exciter and body, and the
// control values of the layer that stay put while these inputs do.
namespace ondrelis
{
struct PresetData;

// The resonator parameters in the order of `QuorinMatrixFrame`.
enum ResonatorParameter
{
    exciterContact, exciterHardness, exciterClick, exciterFriction, exciterEnergy, exciterVelocity,
    exciterHumanize, exciterMass, exciterKnock, exciterTone, exciterBlur, exciterThump, exciterBodySend,
    exciterScrape, exciterBow, exciterPressure, exciterGrain, exciterBridge, exciterDamping,
    bodyModalQ, bodyBloom, bodyCavity, bodyShimmer, bodyWood, bodyGlass, bodyMetal, bodyDark, bodySize,
    bodyThickness, bodyDensity, bodyResonance, bodyDecay, bodySpread, bodyDamping, bodyKnock, bodyAir,
    bodyWarp, bodyDrive,
    stringDamping, stringStiffness, stringSympathetic, stringBodySend, stringDual, stringHarmonic,
    stringBow, stringOvertone,
    numResonatorParameters
};

static_assert (numResonatorParameters == QuorinMatrixFrame::numEntries, "one parameter per matrix entry");

using ResonatorParameters = std::array<float, numResonatorParameters>;

// Each parameter is the sound's value moved by 0.35 x its clamped matrix
// offset, kept within 0..1.
ResonatorParameters getEffectiveResonatorParameters (const PresetData& sound, const QuorinMatrixFrame& matrix) noexcept;

// A type variant 0..1 as one of seven steps, 0..1 in sixths (halves to even).
float getVariantStep (float variant) noexcept;

struct ResonatorBlend
{
    int exciterType = 0;
    int stringMode = 0;
    int bodyType = 0;
    engine::ExciterProfile exciter {};
    engine::BodyProfile body {};
    engine::StringProfile string {};

    // Control values of the layer.
    float energy = 0.0f;
    float warmthDrive = 0.0f;
    float tone = 0.0f;
    float dampingDrive = 0.0f;
    float motionBeforeModulation = 0.0f; // the motion sum before the modB term
    float envelopeSpeed = 0.0f;          // 76 - 54 energy: how fast the excitation dies with age
    float envelopeRate = 0.0f;           // the string's damping, bowing, send and shimmer on that speed
    float bowSum = 0.0f;                 // bow drive before the sustain level...
    float bowBody = 0.0f;                // ...and the body macro's share after it
    float loss = 0.0f;                   // smoothing of the string's read-back
    float couplingRate = 0.0f;           // edge follower of the read-back
    float loopGainBeforeModulation = 0.0f; // the loop gain sum before the per-sample term
};

// Everything of the layer that depends only on the sound, the call's macro
// frame, the voice's matrix offsets and its velocity.
ResonatorBlend blendResonator (const PresetData& sound, const MacroFrame& macros, const QuorinMatrixFrame& matrix,
                               float velocity) noexcept;

// The response curves of the warmth and body macros that the body blend reads.
struct MacroCurves
{
    float warmth = 0.0f; // clamp01 (warmth)^0.68
    float body = 0.0f;   // clamp01 (body)^0.55
};

// What the sound and the macro frame alone decide: the three types, their
// profiles with the material and body variants applied, and the macro curves.
struct ResonatorTypes
{
    int exciterType = 0;
    int stringMode = 0;
    int bodyType = 0;
    engine::ExciterProfile exciter {};
    engine::BodyProfile body {};
    engine::StringProfile string {};
    float bodyVariant = 0.0f;
    MacroCurves curves;
};

ResonatorTypes getResonatorTypes (const PresetData& sound, const MacroFrame& macros) noexcept;

ResonatorBlend blendResonator (const PresetData& sound, const MacroFrame& macros, const ResonatorTypes& types,
                               const QuorinMatrixFrame& matrix, float velocity) noexcept;

// The blend in parts, for a cache that remakes only the parts whose inputs
// moved. Each part reads the effective parameters `p` and the sound; the
// powers are the response curves of three of the parameters.
struct ResonatorPowers
{
    float damping = 0.0f;  // p[stringDamping]^0.72
    float overtone = 0.0f; // p[stringOvertone]^0.62
    float energy = 0.0f;   // p[exciterEnergy]^0.55
};

float resonatorDampingPower (float damping) noexcept;
float resonatorOvertonePower (float overtone) noexcept;
float resonatorEnergyPower (float energy) noexcept;

engine::StringProfile blendResonatorString (const ResonatorTypes& types, const ResonatorParameters& p,
                                            const PresetData& sound, const ResonatorPowers& powers) noexcept;
engine::ExciterProfile blendResonatorExciter (const ResonatorTypes& types, const ResonatorParameters& p,
                                              const PresetData& sound, float velocity, const ResonatorPowers& powers) noexcept;
engine::BodyProfile blendResonatorBody (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                                        const ResonatorPowers& powers) noexcept;
// The control values from the three blended profiles (already in `blend`).
void finishResonatorBlend (ResonatorBlend& blend, const ResonatorTypes& types, const ResonatorParameters& p,
                           const PresetData& sound, const MacroFrame& macros, float velocity) noexcept;

// A voice's last blend. The sound and the macro frame hold still for a whole
// render call, and a voice's matrix offsets usually do for many samples, so
// the blend (a dozen powers and some hundred clamps) is made again only when
// the call, the offsets or the velocity differ from last time. When only
// offsets moved (a route from an LFO to the string damping moves them every
// sample), only the profiles that read a moved parameter are blended again,
// and each power is taken again only when its own parameter moved.
struct ResonatorBlendCache
{
    std::uint64_t call = 0; // 0: nothing cached
    ResonatorTypes types;
    float velocity = 0.0f;
    QuorinMatrixFrame matrix;
    ResonatorParameters params {};
    ResonatorPowers powers;
    ResonatorBlend blend;

    const ResonatorBlend& get (const PresetData& sound, const MacroFrame& macros, const QuorinMatrixFrame& newMatrix,
                               float newVelocity, std::uint64_t renderCall) noexcept;
};
} // namespace ondrelis
