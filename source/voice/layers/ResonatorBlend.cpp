/*
 * Turns a sound's resonator settings into exciter, string and body profiles, plus the drive, loss
 * and envelope values the resonator voice uses. Each parameter is the sound's field plus 0.35
 * times a clamped matrix offset, clamped to 0..1. getResonatorTypes picks the type profiles,
 * nudges them by a variant step rounded to sixths, and computes the warmth and body curves. The
 * string, exciter and body blends then mix the parameters and sound settings into those profiles,
 * and finishResonatorBlend derives the scalar values from the finished string and exciter.
 * ResonatorBlendCache keeps the last result and its inputs; within one render call it rebuilds
 * only the parts whose inputs changed bit for bit.
 */
#include "voice/layers/ResonatorBlend.h"

#include "engine/EngineMath.h"
#include "engine/ProfileSelectors.h"
#include "presets/PresetData.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ondrelis
{
namespace
{
using engine::clamp;
using engine::clamp01;
using engine::BodyProfile;
using engine::ExciterProfile;
using engine::StringProfile;

// Maps parameter index to PresetData field: 19 exciter, 19 body and 8 string entries. The cache
// treats exciterContact..exciterDamping, bodyModalQ..bodyDrive and stringDamping..stringOvertone
// as unbroken index runs, so the index constants must follow this order.
constexpr std::array<float PresetData::*, numResonatorParameters> resonatorParameterFields { {
    &PresetData::quorinExciterContact, &PresetData::quorinExciterHardness, &PresetData::quorinExciterClick,
    &PresetData::quorinExciterFriction, &PresetData::quorinExciterEnergy, &PresetData::quorinExciterVelocity,
    &PresetData::quorinExciterHumanize, &PresetData::quorinExciterMass, &PresetData::quorinExciterKnock,
    &PresetData::quorinExciterTone, &PresetData::quorinExciterBlur, &PresetData::quorinExciterThump,
    &PresetData::quorinExciterBodySend, &PresetData::quorinExciterScrape, &PresetData::quorinExciterBow,
    &PresetData::quorinExciterPressure, &PresetData::quorinExciterGrain, &PresetData::quorinExciterBridge,
    &PresetData::quorinExciterDamping,
    &PresetData::quorinBodyModalQ, &PresetData::quorinBodyBloom, &PresetData::quorinBodyCavity,
    &PresetData::quorinBodyShimmer, &PresetData::quorinBodyWood, &PresetData::quorinBodyGlass,
    &PresetData::quorinBodyMetal, &PresetData::quorinBodyDark, &PresetData::quorinBodySize,
    &PresetData::quorinBodyThickness, &PresetData::quorinBodyDensity, &PresetData::quorinBodyResonance,
    &PresetData::quorinBodyDecay, &PresetData::quorinBodySpread, &PresetData::quorinBodyDamping,
    &PresetData::quorinBodyKnock, &PresetData::quorinBodyAir, &PresetData::quorinBodyWarp,
    &PresetData::quorinBodyDrive,
    &PresetData::quorinStringDamping, &PresetData::quorinStringStiffness, &PresetData::quorinStringSympathetic,
    &PresetData::quorinStringBodySend, &PresetData::quorinStringDual, &PresetData::quorinStringHarmonic,
    &PresetData::quorinStringBow, &PresetData::quorinStringOvertone,
} };

//==============================================================================
// Type variants: each type nudges a few fields of its profile along the variant
// step t. A nudge adds its terms to the field from left to right, each term a
// coefficient times one of the factors below; the field is then clamped.
enum VariantFactor { one, step, complement, nearestEnd };

// One term of a nudge: coefficient times a factor taken from the variant step.
struct VariantTerm
{
    float coefficient;
    VariantFactor factor;
};

// An unused slot keeps a null field and is skipped. Each type lists at most four nudges, and any
// slots left out of the table initialisers stay null.
template <typename Profile>
struct VariantNudge
{
    float Profile::*field;
    std::array<VariantTerm, 2> terms;
    int numTerms;
};

template <typename Profile>
using VariantNudges = std::array<VariantNudge<Profile>, 4>;

// At t = 1/6 the factors are step 1/6, complement 5/6 and nearestEnd 1/6. nearestEnd is 0 at both
// ends and peaks at 0.5 when t = 0.5.
float variantFactor (VariantFactor factor, float t) noexcept
{
    switch (factor)
    {
        case step: return t;
        case complement: return 1.0f - t;
        case nearestEnd: return std::min (t, 1.0f - t);
        case one: break;
    }
    return 1.0f;
}

constexpr VariantTerm byStep (float c) { return { c, step }; }
constexpr VariantTerm byComplement (float c) { return { c, complement }; }
constexpr VariantTerm byNearestEnd (float c) { return { c, nearestEnd }; }
constexpr VariantTerm constant (float c) { return { c, one }; }

// A one-term nudge copies its term into both slots, but numTerms = 1 means only the first is
// applied.
template <typename Profile>
constexpr VariantNudge<Profile> nudge (float Profile::*field, VariantTerm a) { return { field, { a, a }, 1 }; }
template <typename Profile>
constexpr VariantNudge<Profile> nudge (float Profile::*field, VariantTerm a, VariantTerm b) { return { field, { a, b }, 2 }; }

// Indexed by exciter type, 0..6. Example, Finger at t = 1: softness gets +0, click +0.035, and
// hardness +0.09 - 0.045 = +0.045, before clamping.
constexpr std::array<VariantNudges<ExciterProfile>, 7> exciterVariants { {
    { { nudge (&ExciterProfile::softness, byComplement (0.11f)), nudge (&ExciterProfile::click, byStep (0.035f)),
        nudge (&ExciterProfile::hardness, byStep (0.09f), constant (-0.045f)) } },                                   // Finger
    { { nudge (&ExciterProfile::hardness, byStep (0.09f)), nudge (&ExciterProfile::click, byStep (0.06f)),
        nudge (&ExciterProfile::damping, byComplement (0.04f)) } },                                                  // Pick
    { { nudge (&ExciterProfile::softness, byComplement (0.14f)), nudge (&ExciterProfile::thump, byNearestEnd (0.12f)),
        nudge (&ExciterProfile::click, byStep (0.025f)) } },                                                         // Felt
    { { nudge (&ExciterProfile::hardness, byStep (0.08f)), nudge (&ExciterProfile::thump, byComplement (0.08f)),
        nudge (&ExciterProfile::click, byStep (0.04f)), nudge (&ExciterProfile::weight, constant (0.03f), byStep (0.045f)) } }, // Wood
    { { nudge (&ExciterProfile::brightness, byStep (0.13f)), nudge (&ExciterProfile::click, byStep (0.075f)),
        nudge (&ExciterProfile::damping, byStep (-0.035f)) } },                                                      // Metal
    { { nudge (&ExciterProfile::bowing, constant (0.055f), byStep (0.11f)), nudge (&ExciterProfile::friction, byStep (0.085f)),
        nudge (&ExciterProfile::softness, byComplement (0.06f)) } },                                                 // Bow
    { { nudge (&ExciterProfile::thump, byComplement (0.1f)), nudge (&ExciterProfile::hardness, byStep (0.11f)),
        nudge (&ExciterProfile::click, byStep (0.055f)) } },                                                         // Hammer
} };

// Indexed by body type, which getResonatorTypes clamps to 0..6.
constexpr std::array<VariantNudges<BodyProfile>, 7> bodyVariants { {
    { { nudge (&BodyProfile::wood, constant (0.08f), byStep (0.1f)), nudge (&BodyProfile::woodVoice, byStep (0.1f)),
        nudge (&BodyProfile::damping, byComplement (0.08f)) } },                                                     // Wood
    { { nudge (&BodyProfile::glass, constant (0.08f), byStep (0.12f)), nudge (&BodyProfile::glassVoice, byStep (0.14f)),
        nudge (&BodyProfile::crystalVoice, byStep (0.1f)) } },                                                       // Glass
    { { nudge (&BodyProfile::metal, constant (0.08f), byStep (0.12f)), nudge (&BodyProfile::metalVoice, byStep (0.14f)),
        nudge (&BodyProfile::damping, byStep (-0.05f)) } },                                                          // Metal
    { { nudge (&BodyProfile::wood, byComplement (0.07f)), nudge (&BodyProfile::glass, byNearestEnd (0.14f)),
        nudge (&BodyProfile::metal, byStep (0.07f)) } },                                                             // Hybrid
    { { nudge (&BodyProfile::hollow, constant (0.08f), byStep (0.18f)), nudge (&BodyProfile::size, byStep (0.1f)),
        nudge (&BodyProfile::hollowVoice, byStep (0.18f)) } },                                                       // Hollow
    { { nudge (&BodyProfile::dark, constant (0.08f), byStep (0.16f)), nudge (&BodyProfile::damping, byStep (0.12f)),
        nudge (&BodyProfile::darkVoice, byStep (0.18f)) } },                                                         // Dark Body
    { { nudge (&BodyProfile::glass, constant (0.05f), byStep (0.12f)),
        nudge (&BodyProfile::crystalVoice, constant (0.08f), byStep (0.16f)), nudge (&BodyProfile::ringing, byStep (0.08f)) } }, // Crystal
} };

// Lower clamp for a nudged exciter field: softness stays at least 0.02, damping may go down to
// -0.2, and every other field stops at 0.
float exciterFieldLow (float ExciterProfile::*field) noexcept
{
    if (field == &ExciterProfile::softness) return 0.02f;
    if (field == &ExciterProfile::damping) return -0.2f;
    return 0.0f;
}

// Upper clamp: click stops at 0.34, damping at 0.46, and every other field at 1.
float exciterFieldHigh (float ExciterProfile::*field) noexcept
{
    if (field == &ExciterProfile::click) return 0.34f;
    if (field == &ExciterProfile::damping) return 0.46f;
    return 1.0f;
}

template <typename Profile, typename Limits>
void applyVariant (Profile& profile, const VariantNudges<Profile>& nudges, float t, Limits&& limits) noexcept
{
    for (const auto& n : nudges)
    {
        if (n.field == nullptr)
            continue;

        // Terms are added one at a time in table order and the field is clamped once at the end,
        // so an intermediate overshoot can still be pulled back by a later term.
        float value = profile.*(n.field);
        for (int k = 0; k < n.numTerms; ++k)
        {
            const auto& term = n.terms[static_cast<size_t> (k)];
            value = value + (term.factor == one ? term.coefficient : term.coefficient * variantFactor (term.factor, t));
        }

        const auto [lo, hi] = limits (n.field);
        profile.*(n.field) = clamp (value, lo, hi);
    }
}

//==============================================================================
// The string profile of the mode, blended with the string controls and the
// envelope and layer settings of the sound. `dp` and `op` are the damping and
// overtone controls with their response curves.
StringProfile blendString (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound, float dp, float op) noexcept
{
    StringProfile S = types.string;
    // Overtone drive, slightly damped: dp = 0 leaves ov = op, and dp = 1 gives 0.82 * op.
    const float ov = (0.18f * (1.0f - dp) + 0.82f) * op;

    const float d1 = clamp01 (0.18f * sound.env2Amount + 0.72f * p[stringDamping] + 0.06f * sound.velocityToFilter + 0.04f * (1.0f - sound.env2Rate));
    const float d2 = clamp01 (0.1f * sound.air + 0.16f * sound.airTextureColor + 0.22f * sound.env2Rate + 0.44f * p[stringStiffness] + 0.08f * sound.filterKeyTrack);
    const float d3 = clamp01 (0.05f * sound.harmonicGlowAmount + 0.08f * sound.auraAmount + 0.12f * sound.env3Amount
                              + 0.56f * p[stringSympathetic] + 0.18f * p[stringBodySend] + 0.01f * sound.env3Rate);
    // dampA, driveA, shimA, reflA and symA read the type's fields before the later lines overwrite
    // those same fields, so reordering these lines changes the result.
    const float dampA = clamp (S.dampingBias + 0.22f * (d1 - 0.22f) - 0.045f * d3, -0.18f, 0.42f);
    S.motionBias = clamp (0.16f * (d2 - 0.5f) + S.motionBias + 0.055f * sound.harmonicTilt, -0.18f, 0.36f);
    const float driveA = clamp (0.16f * d3 + S.drive + 0.035f * sound.env3Sustain, 0.0f, 0.82f);
    S.directMix = clamp (0.11f * sound.env3Amount + S.directMix + 0.035f * sound.env3Rate, 0.06f, 0.74f);
    S.bowMix = clamp (0.055f * sound.env3Sustain + S.bowMix + 0.035f * sound.motion, 0.0f, 0.84f);
    const float dampB = clamp01 (0.16f * d1 + S.damping - 0.06f * d3);
    S.bodySend = clamp01 (0.05f * sound.env3Amount + 0.18f * p[stringBodySend] + S.bodySend + 0.03f * sound.depth);
    S.warmthBias = clamp (0.22f * (p[stringBodySend] - 0.35f) + S.warmthBias, -0.18f, 0.34f);
    const float shimA = clamp01 (0.12f * d2 + S.shimmer + 0.2f * p[stringOvertone] + 0.04f * sound.harmonicGlowAmount);
    const float reflA = clamp01 (0.04f * p[stringSympathetic] + 0.24f * p[stringDual] + S.reflection);
    const float symA = clamp01 (0.26f * p[stringHarmonic] + S.sympathetic + 0.06f * p[stringOvertone]);
    // dp = 0.28 leaves dampA unchanged here; more damping raises the bias by 0.48 per unit.
    S.dampingBias = clamp (0.48f * (dp - 0.28f) + dampA, -0.26f, 0.72f);
    S.damping = clamp01 (0.3f * dp + dampB);
    // The damping control trims the blended drive by up to 16%, while the overtone drive adds up
    // to 0.34; the total is capped at 0.95.
    S.drive = clamp ((1.0f - 0.16f * dp) * driveA + 0.34f * ov, 0.0f, 0.95f);
    S.shimmer = clamp01 (0.42f * ov + shimA - 0.06f * dp);
    S.sympathetic = clamp01 (0.34f * ov + symA - 0.04f * dp);
    S.reflection = clamp01 (0.24f * ov + reflA);
    S.feedbackOffset = clamp (0.14f * ov + S.feedbackOffset - 0.05f * dp, -0.22f, 0.36f);
    // The only string field that reads an exciter parameter, which is why the cache also rebuilds
    // the string when exciterFriction moves.
    S.bowing = clamp01 (0.28f * p[stringBow] + S.bowing + 0.04f * p[exciterFriction]);
    return S;
}

ExciterProfile blendExciter (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound, float velocity,
                             float ep) noexcept
{
    ExciterProfile X = types.exciter;

    // Each sound setting is clamped and mixed with its exciter control. Velocity enters only
    // through en, scaled by the velocity control.
    const float clickN = clamp01 (0.6f * p[exciterClick] + 1.8f * sound.whiteNoiseMix);
    const float pink = clamp01 (2.2f * sound.pinkNoiseMix);
    const float color = clamp01 (sound.noiseColor);
    const float osc = clamp01 (sound.oscMix);
    const float cont = clamp01 (0.72f * p[exciterContact] + 0.28f * sound.pulseWidth);
    const float hw = clamp01 (0.7f * p[exciterHardness] + 0.3f * sound.filterDrive);
    const float fr = clamp01 (0.76f * p[exciterFriction] + 0.24f * sound.engine2Mix);
    const float bs = clamp01 (0.72f * p[exciterBodySend] + 0.28f * sound.engine3Mix);
    const float en = clamp01 (0.14f * velocity * p[exciterVelocity] + 0.24f * sound.engine1Mix + 0.62f * p[exciterEnergy]);

    // Energy drive, eased by the string damping; the cache therefore rebuilds the exciter when
    // stringDamping moves.
    const float eg = (1.0f - 0.1f * p[stringDamping]) * ep;

    // h1, b1, a1, dc1, ck1, sf1 and dm1 read the type's values before the later lines replace
    // hardness, brightness, attack, decay, click, softness and damping.
    const float h1 = clamp01 (0.28f * (hw - 0.24f) + X.hardness + 0.18f * (color - 0.5f) + 0.12f * p[exciterMass]
                              + 0.12f * (osc - 0.52f) + 0.08f * p[exciterPressure]);
    const float b1 = clamp01 (X.brightness + 0.24f * (color - 0.5f) + 0.11f * clickN - 0.055f * pink);
    const float a1 = clamp01 (0.22f * clickN + X.attack + 0.12f * (en - 0.44f));
    const float dc1 = clamp (0.32f * clickN + X.decay + 0.2f * (1.0f - cont) + 0.1f * hw, 0.2f, 2.1f);
    const float ck1 = clamp (0.03f * p[exciterKnock] + 0.08f * p[exciterClick] + X.click + 0.05f * p[exciterBridge]
                                 + 0.026f * p[exciterGrain] + 0.026f * clickN + 0.015f * color + 0.01f * hw,
                             0.0f, 0.34f);
    const float sf1 = clamp (0.18f * cont + X.softness + 0.1f * pink - 0.12f * clickN, 0.02f, 1.0f);
    X.friction = clamp01 (0.12f * p[exciterGrain] + 0.26f * p[exciterScrape] + 0.22f * fr + X.friction + 0.055f * sound.motion);
    X.bowing = clamp01 (0.13f * fr + X.bowing + 0.28f * p[exciterBow] + 0.08f * p[exciterPressure] + 0.035f * sound.env3Sustain);
    const float wt = clamp01 (0.3f * bs + X.weight + 0.08f * pink);
    const float th1 = clamp01 (0.18f * p[exciterMass] + X.thump + 0.2f * p[exciterThump] + 0.12f * p[exciterKnock] + 0.1f * pink + 0.06f * bs);
    const float b2 = clamp01 (b1 + 0.22f * (p[exciterTone] - 0.5f));
    // Softness takes its final value here, since eg never touches it; 0.02 stays the floor, as in
    // the variant limits.
    X.softness = clamp (sf1 + 0.18f * p[exciterBlur] + 0.1f * p[exciterDamping] + 0.04f * p[exciterHumanize]
                            - 0.04f * p[exciterClick] - 0.05f * p[exciterBridge],
                        0.02f, 1.0f);
    const float dm1 = clamp (0.06f * (1.0f - p[exciterTone]) + X.damping + 0.05f * p[exciterBlur] + 0.16f * p[exciterDamping]
                                 - 0.04f * p[exciterBridge],
                             -0.2f, 0.46f);
    X.hardness = clamp01 (h1 + 0.3f * eg);
    X.brightness = clamp01 (b2 + 0.28f * eg);
    X.attack = clamp01 (a1 + 0.24f * eg);
    // The energy drive can push click up to 0.62, past the 0.34 limit used for the blend before
    // it.
    X.click = clamp (ck1 + 0.18f * eg, 0.0f, 0.62f);
    X.weight = clamp01 (0.2f * ep + std::min (1.0f, wt + 0.28f * p[exciterBodySend]));
    X.thump = std::min (1.0f, 0.18f * ep + th1);
    // Decay stays within 0.18..2.75; at full energy drive eg adds up to 0.38.
    X.decay = clamp (dc1 + 0.38f * eg, 0.18f, 2.75f);
    // Damping may end slightly outside the variant range: -0.28..0.52.
    X.damping = clamp (dm1 - 0.06f * eg + 0.04f * p[stringDamping], -0.28f, 0.52f);
    return X;
}

// The body's bloom: no other field reads it, so an envelope on the bloom
// moves this field alone.
float blendedBodyBloom (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound) noexcept
{
    // Starts from the type's bloom rather than the blended body, so the cache can refresh this one
    // field without compounding it.
    const float bl = clamp01 (0.11f * p[bodyResonance] + 0.26f * p[bodyBloom] + types.body.bloom + 0.06f * p[bodyDecay]
                              + 0.1f * clamp01 (sound.auraAmount) + 0.05f * clamp01 (sound.auraMorph));
    return std::min (1.0f, bl + 0.1f * types.curves.body);
}

// The four fields the body air moves (glass, its voice, the crystal voice and
// the damping), from the type's profile; no other field reads them.
void blendBodyAirFields (BodyProfile& B, const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                         float dp, float op) noexcept
{
    // Reads T, the type's profile, rather than B, so rerunning it on a cached body replaces these
    // four fields instead of stacking on them.
    const auto& T = types.body;
    const float glow = clamp01 (sound.harmonicGlowAmount);
    const float airT = clamp01 (sound.airTextureAmount);
    const float airC = clamp01 (sound.airTextureColor);

    const float gv = clamp01 (0.12f * p[bodyAir] + T.glassVoice + 0.08f * p[bodyShimmer] + 0.16f * airT + 0.2f * airC);
    const float cv = clamp01 (0.28f * p[bodyShimmer] + T.crystalVoice + 0.1f * p[bodyAir] + 0.12f * airC + 0.08f * airT + 0.04f * glow);
    const float dmp = clamp01 (0.16f * p[bodyDamping] + T.damping + 0.04f * p[bodyThickness] - 0.05f * p[bodyAir]);
    B.glass = clamp01 (0.24f * p[bodyGlass] + T.glass + 0.06f * p[bodyShimmer] + 0.05f * p[bodyAir]);
    B.glassVoice = clamp01 (gv + 0.18f * p[bodyGlass]);
    // Damping in the body is set only here, so a body-air update carries the full damping control.
    B.damping = clamp01 (0.3f * dp + dmp);
    // The overtone lift on the crystal voice shrinks with damping: dp = 1 keeps 58% of 0.18 * op.
    B.crystalVoice = std::min (1.0f, 0.18f * (1.0f - 0.42f * dp) * op + cv);
}

BodyProfile blendBody (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                       float dp, float op) noexcept
{
    BodyProfile B = types.body;
    const float tb = types.bodyVariant;
    const auto& curves = types.curves;
    // Maps the variant step 0..1 onto -1..1, so the mid variant leaves the mode ratios
    // unstretched.
    const float v = 2.0f * tb - 1.0f;
    const float wv = curves.warmth;
    const float bv = curves.body;
    const float aura = clamp01 (sound.auraAmount);
    const float auraM = clamp01 (sound.auraMorph);
    const float glow = clamp01 (sound.harmonicGlowAmount);
    const float tilt = clamp01 (sound.harmonicTilt);
    const float airC = clamp01 (sound.airTextureColor);

    // The size control scales each mode ratio, more for higher modes: at bodySize 0.5 and v = 0,
    // modes 1..4 scale by 1.0, 1.0, 1.0 and 1.0.
    B.modeRatio1 = clamp ((0.16f * p[bodySize] + 0.92f) * B.modeRatio1, 0.42f, 1.18f);
    const float r2 = clamp ((0.2f * p[bodySize] + 0.9f + 0.02f * v) * B.modeRatio2, 0.78f, 2.28f);
    const float r3 = clamp ((0.24f * p[bodySize] + 0.88f + 0.03f * v) * B.modeRatio3, 1.18f, 3.42f);
    const float r4 = clamp ((0.28f * p[bodySize] + 0.86f + 0.04f * v) * B.modeRatio4, 1.7f, 5.0f);
    B.hollow = clamp01 (0.25f * p[bodyCavity] + B.hollow + 0.07f * p[bodyThickness] + 0.06f * p[bodySize] + 0.08f * auraM + 0.04f * aura);
    // rg, ml, dc, mv, wd, wv1, dk and dv read the type's ringing, modalLevel, decay, darkVoice,
    // metalVoice, wood, woodVoice and dark before the lines below overwrite them.
    const float rg = clamp (0.14f * p[bodyResonance] + 0.22f * p[bodyModalQ] + B.ringing + 0.06f * p[bodyDensity]
                                - 0.08f * p[bodyDamping] + 0.08f * glow + 0.04f * tilt + 0.03f * airC,
                            0.08f, 1.0f);
    const float ml = clamp (0.09f * p[bodyResonance] + B.modalLevel + 0.04f * p[bodyDrive] + 0.09f * glow + 0.04f * aura, 0.04f, 0.58f);
    const float dc = clamp (0.34f * p[bodyDecay] + B.decay + 0.08f * p[bodyThickness] - 0.2f * p[bodyDamping] + 0.18f * glow
                                - 0.04f * B.darkVoice,
                            0.35f, 2.2f);
    const float mv = clamp01 (B.metalVoice + 0.12f * tilt + 0.08f * glow + 0.04f * p[bodyDrive]);
    const float sz = clamp01 (0.12f * p[bodySize] + B.size + 0.1f * p[bodyThickness] + 0.08f * p[bodyDensity] + 0.12f * aura
                              + 0.06f * auraM + 0.08f * p[bodyDark]);
    const float wd = clamp01 (0.22f * p[bodyWood] + B.wood + 0.04f * p[bodyDensity] - 0.04f * p[bodyGlass]);
    const float wv1 = clamp01 (0.18f * p[bodyWood] + B.woodVoice + 0.18f * p[bodyKnock] + 0.05f * p[bodyDrive]);
    B.metal = clamp01 (0.24f * p[bodyMetal] + B.metal + 0.05f * p[bodyDensity] + 0.04f * p[bodyDrive]);
    B.metalVoice = std::min (1.0f, 0.2f * p[bodyMetal] + mv);
    const float dk = clamp01 (0.24f * p[bodyDark] + B.dark + 0.06f * p[bodyDamping]);
    const float dv = clamp01 (0.22f * p[bodyDark] + B.darkVoice + 0.18f * p[bodyDamping]);
    B.wood = clamp01 (0.14f * wv + wd);
    B.size = clamp01 (0.18f * wv + sz);
    B.woodVoice = clamp01 (0.08f * wv + wv1);
    B.dark = std::min (1.0f, dk + 0.05f * wv);
    const float kn = clamp01 (0.05f * wv + B.knock);
    // Damping cuts ringing by up to 25%, and overtone and body add to it; the floor is 0.05.
    B.ringing = clamp ((1.0f - 0.25f * dp) * rg + 0.1f * op + 0.05f * bv, 0.05f, 1.0f);
    B.modalLevel = clamp ((1.0f - 0.22f * dp) * ml + 0.07f * op + 0.04f * bv, 0.02f, 0.68f);
    B.decay = clamp ((1.0f - 0.28f * dp) * dc + 0.1f * bv, 0.22f, 2.35f);
    B.darkVoice = std::min (1.0f, 0.24f * dp + dv);
    const float hv = clamp01 (0.08f * bv + B.hollowVoice);
    B.knock = std::min (1.0f, kn + 0.16f * p[bodyKnock] + 0.1f * p[bodyDrive]);
    B.hollowVoice = std::min (1.0f, 0.1f * p[bodyWarp] + hv + 0.07f * p[bodySpread]);
    // Spread and warp act around 0.5 and shift the ratios a little past their earlier caps, up to
    // 2.3, 3.48 and 5.08.
    B.modeRatio2 = clamp (r2 + 0.16f * (p[bodySpread] - 0.5f), 0.78f, 2.3f);
    B.modeRatio3 = clamp (r3 + 0.22f * (p[bodyWarp] - 0.5f), 1.18f, 3.48f);
    B.modeRatio4 = clamp (r4 + 0.32f * (p[bodySpread] - 0.5f), 1.7f, 5.08f);
    // Bloom and the air fields come from the same helpers the cache uses for single-field updates,
    // so the full path and the partial path agree.
    B.bloom = blendedBodyBloom (types, p, sound);
    blendBodyAirFields (B, types, p, sound, dp, op);
    return B;
}
} // namespace

namespace
{
float effectiveResonatorParameter (const PresetData& sound, const QuorinMatrixFrame& matrix, size_t k) noexcept
{
    // Example: a field of 0.5 with a matrix entry of 2 clamps the entry to 1 and gives 0.85; an
    // entry of -1 gives 0.15.
    return clamp01 (sound.*(resonatorParameterFields[k]) + 0.35f * clamp (matrix.entries[k], -1.0f, 1.0f));
}
} // namespace

ResonatorParameters getEffectiveResonatorParameters (const PresetData& sound, const QuorinMatrixFrame& matrix) noexcept
{
    ResonatorParameters p {};
    // Rebuilds every parameter; the cache's partial path calls effectiveResonatorParameter only
    // for the entries that moved.
    for (size_t k = 0; k < p.size(); ++k)
        p[k] = effectiveResonatorParameter (sound, matrix, k);
    return p;
}

float getVariantStep (float variant) noexcept
{
    // Rounds to the nearest sixth within 0..1: 0.4 gives round(2.4) = 2, which is 1/3; any value
    // past 1 gives 1.
    return static_cast<float> (std::min (std::max (juce::roundToInt (6.0f * variant), 0), 6)) / 6.0f;
}

ResonatorTypes getResonatorTypes (const PresetData& sound, const MacroFrame& mf) noexcept
{
    ResonatorTypes t;
    // The exciter index also selects one of the seven exciter variants, so it must lie in 0..6.
    t.exciterType = engine::getExciterTypeIndex (sound.aether);
    t.stringMode = engine::getStringModeIndex (sound.drift);
    t.bodyType = std::min (std::max (sound.morphMode, 0), 6);

    t.exciter = engine::getExciterProfile (t.exciterType);
    // Each exciter field gets its own clamp range from the two lookups above.
    applyVariant (t.exciter, exciterVariants[static_cast<size_t> (t.exciterType)], getVariantStep (sound.quorinExciterMaterialVariant),
                  [] (float ExciterProfile::*field) { return std::pair<float, float> { exciterFieldLow (field), exciterFieldHigh (field) }; });

    t.body = engine::getBodyProfile (t.bodyType);
    t.bodyVariant = getVariantStep (sound.quorinBodyVariant);
    applyVariant (t.body, bodyVariants[static_cast<size_t> (t.bodyType)], t.bodyVariant,
                  [] (float BodyProfile::*field)
                  { return std::pair<float, float> { field == &BodyProfile::ringing ? 0.08f : 0.0f, 1.0f }; });

    t.string = engine::getStringProfile (t.stringMode);
    // Easing curves: warmth 0.5 gives about 0.62 and body 0.5 about 0.68. The cache recomputes
    // these only at the start of a render call.
    t.curves = { std::pow (clamp01 (mf[MacroFrame::warmth]), 0.68f), std::pow (clamp01 (mf[MacroFrame::body]), 0.55f) };
    return t;
}

ResonatorBlend blendResonator (const PresetData& sound, const MacroFrame& mf, const QuorinMatrixFrame& matrix,
                               float velocity) noexcept
{
    // The one-shot form: picks the types, then runs the full blend.
    return blendResonator (sound, mf, getResonatorTypes (sound, mf), matrix, velocity);
}

// These curves lift mid values: damping 0.5 gives about 0.61, overtone 0.5 about 0.65, and energy
// 0.5 about 0.68.
float resonatorDampingPower (float damping) noexcept { return std::pow (damping, 0.72f); }
float resonatorOvertonePower (float overtone) noexcept { return std::pow (overtone, 0.62f); }
float resonatorEnergyPower (float energy) noexcept { return std::pow (energy, 0.55f); }

// Thin wrappers, so the cache can rebuild one part at a time using its stored powers.
StringProfile blendResonatorString (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                                    const ResonatorPowers& powers) noexcept
{
    return blendString (types, p, sound, powers.damping, powers.overtone);
}

ExciterProfile blendResonatorExciter (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                                      float velocity, const ResonatorPowers& powers) noexcept
{
    return blendExciter (types, p, sound, velocity, powers.energy);
}

BodyProfile blendResonatorBody (const ResonatorTypes& types, const ResonatorParameters& p, const PresetData& sound,
                                const ResonatorPowers& powers) noexcept
{
    return blendBody (types, p, sound, powers.damping, powers.overtone);
}

ResonatorBlend blendResonator (const PresetData& sound, const MacroFrame& mf, const ResonatorTypes& types,
                               const QuorinMatrixFrame& matrix, float velocity) noexcept
{
    // String, exciter and body must all be filled before finishResonatorBlend, which reads
    // r.string and r.exciter.
    const auto p = getEffectiveResonatorParameters (sound, matrix);
    const ResonatorPowers powers { resonatorDampingPower (p[stringDamping]), resonatorOvertonePower (p[stringOvertone]),
                                   resonatorEnergyPower (p[exciterEnergy]) };

    ResonatorBlend r;
    r.string = blendResonatorString (types, p, sound, powers);
    r.exciter = blendResonatorExciter (types, p, sound, velocity, powers);
    r.body = blendResonatorBody (types, p, sound, powers);
    finishResonatorBlend (r, types, p, sound, mf, velocity);
    return r;
}

void finishResonatorBlend (ResonatorBlend& r, const ResonatorTypes& types, const ResonatorParameters& p,
                           const PresetData& sound, const MacroFrame& mf, float velocity) noexcept
{
    r.exciterType = types.exciterType;
    r.stringMode = types.stringMode;
    r.bodyType = types.bodyType;

    const auto& S = r.string;
    const auto& X = r.exciter;
    const float macroTone = mf[MacroFrame::tone];
    const float macroDamp = mf[MacroFrame::damp];
    const float macroAir = mf[MacroFrame::air];
    const float macroWarmth = mf[MacroFrame::warmth];
    const float macroBody = mf[MacroFrame::body];

    // Velocity adds 0.16..0.38 of itself depending on the velocity control, and the total is
    // clamped to 0..1.
    r.energy = clamp01 (0.4f * p[exciterEnergy] + 0.14f + 0.24f * X.hardness + 0.07f * X.click + 0.09f * p[exciterMass]
                        + 0.08f * p[exciterBridge] + 0.07f * macroTone + (0.22f * p[exciterVelocity] + 0.16f) * velocity);
    r.warmthDrive = clamp01 (0.38f * macroWarmth + 0.5f * macroDamp + 0.18f * sound.auraAmount + S.warmthBias);
    r.tone = clamp01 (0.46f * macroTone + 0.22f * macroAir + 0.1f * macroWarmth + 0.12f * sound.harmonicTilt);
    r.dampingDrive = clamp01 (S.dampingBias + 0.22f + 0.1f * macroAir + 0.08f * sound.slowDriftAmount);
    r.motionBeforeModulation = 0.28f * macroTone + S.motionBias + 0.16f + 0.16f * X.hardness + 0.08f * X.brightness;

    // Energy 0 gives a speed of 76 and energy 1 gives 22.
    r.envelopeSpeed = 76.0f - 54.0f * r.energy;
    // Capped above at 1.75 only; heavy bowing, body send or low damping can take it below 1.
    r.envelopeRate = std::min (1.0f + 0.72f * S.damping - 0.16f * S.bowing - 0.1f * S.bodySend + 0.08f * S.shimmer, 1.75f);
    r.bowSum = X.bowing + S.bowMix + 0.2f * S.bowing;
    r.bowBody = 0.028f * (macroBody * macroBody) + 0.01f;
    // Bright, high-tone settings lower the loss and damping raises it; the result stays within
    // 0.035..0.82.
    r.loss = clamp (0.32f - 0.16f * r.tone + 0.24f * r.dampingDrive + 0.035f * (1.0f - X.brightness) + S.lossBase, 0.035f, 0.82f);
    r.couplingRate = 0.1f + 0.24f * r.tone;
    // Example: dampingDrive 0.22, tone 0.5, exciter damping 0 and warmth 0 give 0.9965 - 0.022 -
    // 0.008 = 0.9665. A negative exciter damping pushes this up.
    r.loopGainBeforeModulation = 0.9965f - 0.1f * r.dampingDrive - 0.016f * r.tone - X.damping + 0.02f * macroWarmth;
}

namespace
{
bool sameBits (float a, float b) noexcept
{
    // Compares bit patterns, so -0.0 and 0.0 count as moved while identical NaNs do not.
    return std::memcmp (&a, &b, sizeof a) == 0;
}

// True when any parameter in first..last (inclusive) differs bit for bit.
bool anyMoved (const ResonatorParameters& a, const ResonatorParameters& b, int first, int last) noexcept
{
    // first and last are inclusive parameter indices, and first must not exceed last.
    return std::memcmp (a.data() + first, b.data() + first, static_cast<size_t> (last - first + 1) * sizeof (float)) != 0;
}
} // namespace

const ResonatorBlend& ResonatorBlendCache::get (const PresetData& sound, const MacroFrame& macros,
                                                const QuorinMatrixFrame& newMatrix, float newVelocity,
                                                std::uint64_t renderCall) noexcept
{
    // The sound and macros are read only on a new call, so the caller must pass the same ones
    // throughout a render call.
    const bool newCall = call != renderCall;
    // Nothing changed since the last request in this call, so the stored blend is returned
    // untouched.
    if (! newCall && ! (velocity != newVelocity)
        && std::memcmp (matrix.entries.data(), newMatrix.entries.data(), sizeof (matrix.entries)) == 0)
        return blend;

    // Within a call the sound holds, so only the parameters whose offsets
    // moved are taken again.
    ResonatorParameters p;
    bool stringOrExciterMoved = false;
    if (newCall)
        p = getEffectiveResonatorParameters (sound, newMatrix);
    else
    {
        p = params;
        // Only entries whose matrix offset changed bit for bit are rebuilt; the sound part is
        // taken as unchanged within the call.
        for (size_t k = 0; k < p.size(); ++k)
            if (! sameBits (matrix.entries[k], newMatrix.entries[k]))
                p[k] = effectiveResonatorParameter (sound, newMatrix, k);
    }

    if (newCall)
    {
        // The types and curves depend only on the sound and macros, so they are rebuilt once per
        // render call.
        types = getResonatorTypes (sound, macros);
        powers = { resonatorDampingPower (p[stringDamping]), resonatorOvertonePower (p[stringOvertone]),
                   resonatorEnergyPower (p[exciterEnergy]) };
        blend.string = blendResonatorString (types, p, sound, powers);
        blend.exciter = blendResonatorExciter (types, p, sound, newVelocity, powers);
        blend.body = blendResonatorBody (types, p, sound, powers);
    }
    else
    {
        // What each part reads: the string its own parameters and the exciter
        // friction; the exciter its own, the string damping and the velocity;
        // the body its own and the string damping and overtone powers.
        const bool dampingMoved = ! sameBits (p[stringDamping], params[stringDamping]);
        const bool overtoneMoved = ! sameBits (p[stringOvertone], params[stringOvertone]);
        if (dampingMoved)
            powers.damping = resonatorDampingPower (p[stringDamping]);
        if (overtoneMoved)
            powers.overtone = resonatorOvertonePower (p[stringOvertone]);
        if (! sameBits (p[exciterEnergy], params[exciterEnergy]))
            powers.energy = resonatorEnergyPower (p[exciterEnergy]);

        // The string reads its eight parameters, the damping and overtone powers (both inside this
        // range) and exciterFriction.
        if (anyMoved (p, params, stringDamping, stringOvertone) || ! sameBits (p[exciterFriction], params[exciterFriction]))
        {
            blend.string = blendResonatorString (types, p, sound, powers);
            stringOrExciterMoved = true;
        }
        // The energy power comes from exciterEnergy, which lies inside the exciter range, so a
        // change there is caught by this range check too.
        if (anyMoved (p, params, exciterContact, exciterDamping) || dampingMoved || ! sameBits (velocity, newVelocity))
        {
            blend.exciter = blendResonatorExciter (types, p, sound, newVelocity, powers);
            stringOrExciterMoved = true;
        }
        // The bloom and the air (an envelope and a random source often move
        // them on every sample) change only their own fields.
        if (dampingMoved || overtoneMoved || anyMoved (p, params, bodyModalQ, bodyBloom - 1)
            || anyMoved (p, params, bodyBloom + 1, bodyAir - 1) || anyMoved (p, params, bodyAir + 1, bodyDrive))
        {
            blend.body = blendResonatorBody (types, p, sound, powers);
        }
        else
        {
            // Bloom and air can both change in the same request; each updates only its own fields
            // in the stored body.
            if (! sameBits (p[bodyBloom], params[bodyBloom]))
                blend.body.bloom = blendedBodyBloom (types, p, sound);
            if (! sameBits (p[bodyAir], params[bodyAir]))
                blendBodyAirFields (blend.body, types, p, sound, powers.damping, powers.overtone);
        }
    }

    // The rest reads the string and exciter profiles, the exciter's own
    // parameters and the velocity (which move the exciter's profile too), and
    // what holds for the call.
    if (newCall || stringOrExciterMoved)
        finishResonatorBlend (blend, types, p, sound, macros, newVelocity);
    call = renderCall;
    velocity = newVelocity;
    matrix = newMatrix;
    // The newly blended parameters become the baseline the next request in this call is compared
    // against.
    params = p;
    return blend;
}
} // namespace ondrelis
