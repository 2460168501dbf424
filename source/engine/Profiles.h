#pragma once

namespace ondrelis::engine
{
// Timbre constants of one exciter type (finger, pick, felt, wood, metal, bow, hammer).
struct ExciterProfile
{
    float hardness;   // raises the contact follower rates; scales the string's output level
    float brightness; // raises the follower rates, the pulse frequency and the pluck scale
    float attack;     // weight of the smoothed contact in the excitation
    float bowing;     // continuous (bowed) excitation amount
    float decay;      // decay-rate factor of the excitation envelope
    float damping;    // damping bias of the string loop
    float click;      // weight of the raw-noise click
    float softness;   // slows the contact followers and mixes the dry input back in
    float weight;     // weight of the heavy (low) contact path
    float friction;   // bow-friction path weight
    float thump;      // drive and weight of the saturated thump path
};

// Timbre constants of one body type (wood, glass, metal, hybrid, hollow, dark, crystal).
struct BodyProfile
{
    float wood;       // material weights
    float glass;
    float metal;
    float bloom;      // adjusted with the sound, read by no model
    float hollow;
    float dark;
    float ringing;    // mode ring time and higher-mode weights
    float damping;    // damping of the higher modes and of the wood follower
    float size;       // base frequency of the modes, first-mode weight
    float modeRatio1; // frequency ratios of the four modes to the body base frequency
    float modeRatio2;
    float modeRatio3;
    float modeRatio4;
    float modalLevel; // modal input gain, saturation drive and output level
    float decay;      // ring-time boost of the modes
    float woodVoice;  // levels and drives of the six material voices
    float glassVoice;
    float metalVoice;
    float hollowVoice;
    float darkVoice;
    float crystalVoice;
    float knock;      // modal input gain
};

// Timbre constants of one string mode (pure, dual, harmonic, bowed, damped, bass, overtone).
struct StringProfile
{
    float lineARatio;     // frequency ratio of the delay at which line A is read back
    float lineBRatio;     // frequency ratio of the loop delay in line B
    float drive;
    float feedbackOffset; // added to the loop gain
    float directMix;      // how much excitation enters line B
    float dampingBias;
    float motionBias;
    float warmthBias;
    float bodyMetalBias;
    float bodyGlassBias;
    float bowMix;         // weight of the sustained bow drive in line B
    float outputGain;
    float lossOffset;     // offset of the loop low-pass coefficient
    float stateMix;       // output weights of the string's signals
    float bodyInputMix;
    float crossMix;
    float bodyOutMix;
    float modalMix;
    float driveMix;
    float lossBase;       // offset of the read-back smoothing coefficient
    float loopGain;       // offset of the loop gain
    float spare;          // unused
    float reflection;
    float sympathetic;
    float bowing;
    float damping;
    float bodySend;
    float shimmer;
};

// Plain rows of floats: the profile tables and the per-sample copies rely on it.
static_assert (sizeof (ExciterProfile) == 11 * sizeof (float));
static_assert (sizeof (BodyProfile) == 22 * sizeof (float));
static_assert (sizeof (StringProfile) == 28 * sizeof (float));

constexpr int numExciterTypes = 7;
constexpr int numBodyTypes = 7;
constexpr int numStringModes = 7;

// The record of a type; types below 0 give type 0, types above 6 give type 6.
ExciterProfile getExciterProfile (int type) noexcept;
BodyProfile getBodyProfile (int type) noexcept;
StringProfile getStringProfile (int type) noexcept;
} // namespace ondrelis::engine
