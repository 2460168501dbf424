/*
 * Holds fixed sound-shaping records as constant tables of seven rows each, one row per exciter
 * type, body type and string mode, in the index order the comments on each row name. A getter
 * clamps any int type to the table's row range and returns that row by value, so the 0..6 indices
 * of ProfileSelectors.h map straight to rows. Values may be negative, as in the Bow exciter's
 * damping of -0.018.
 */
#include "engine/Profiles.h"

#include <algorithm>
#include <cstddef>

namespace ondrelis::engine
{
namespace
{
// One row per type, fields in record order.
// Exciter: hardness, brightness, attack, bowing, decay, damping, click, softness, weight, friction, thump.
// Body, first line: wood, glass, metal, bloom, hollow, dark, ringing, damping, size;
//       second line: modeRatio1 .. modeRatio4;
//       third line: modalLevel, decay, woodVoice, glassVoice, metalVoice, hollowVoice, darkVoice, crystalVoice, knock.
// String, by lines of seven: lineARatio .. motionBias; warmthBias .. stateMix; bodyInputMix .. loopGain;
//       spare, reflection, sympathetic, bowing, damping, bodySend, shimmer.
constexpr ExciterProfile exciterProfiles[numExciterTypes] {
    {   0.12f,   0.16f,    0.1f,    0.0f,   0.48f,   0.05f,    0.0f,   0.92f,   0.46f,    0.0f,    0.1f },  // Finger
    {   0.78f,   0.82f,   0.62f,    0.0f,   1.34f,   0.01f,  0.052f,   0.16f,   0.48f,    0.0f,  0.015f },  // Pick
    {   0.22f,   0.18f,   0.24f,    0.0f,   0.38f,   0.06f,  0.002f,   0.96f,   0.86f,    0.0f,    0.3f },  // Felt
    {   0.58f,   0.38f,    0.5f,    0.0f,   0.86f,   0.03f,  0.018f,   0.54f,   0.98f,    0.0f,   0.22f },  // Wood
    {   0.96f,    1.0f,   0.96f,    0.0f,   1.55f,    0.0f,  0.074f,   0.06f,   0.38f,    0.0f,    0.0f },  // Metal
    {    0.3f,   0.46f,   0.22f,    1.0f,   0.34f, -0.018f,    0.0f,   0.82f,   0.34f,   0.96f,   0.02f },  // Bow
    {    1.0f,    0.6f,   0.76f,    0.0f,   1.68f,  0.038f,   0.04f,   0.34f,    1.0f,    0.0f,   0.34f },  // Hammer
};

// Each row is filled by position through aggregate initialisation, so reordering BodyProfile's
// fields would shift every value, and a row short of values would leave its trailing fields zero.
// Within each row the four mode ratios rise: for Wood they are 0.64, 1.18, 1.92 and 2.86.
constexpr BodyProfile bodyProfiles[numBodyTypes] {
    {   0.98f,   0.08f,   0.06f,   0.62f,   0.14f,   0.22f,   0.34f,   0.82f,   0.76f,  // Wood
        0.64f,   1.18f,   1.92f,   2.86f,
        0.18f,   0.74f,   0.92f,   0.04f,   0.04f,   0.16f,    0.2f,   0.03f,   0.58f },
    {    0.1f,    1.0f,   0.22f,    0.3f,   0.14f,   0.03f,   0.86f,    0.2f,   0.18f,  // Glass
        1.18f,   2.02f,   3.08f,   4.84f,
        0.24f,    1.2f,   0.04f,   0.94f,   0.18f,   0.08f,   0.02f,   0.72f,    0.3f },
    {   0.06f,    0.2f,    1.0f,   0.26f,   0.08f,   0.16f,   0.94f,   0.16f,    0.3f,  // Metal
        0.96f,   1.56f,   2.74f,   4.36f,
        0.28f,   1.34f,   0.04f,   0.18f,    1.0f,   0.06f,    0.1f,   0.24f,   0.52f },
    {   0.56f,    0.5f,   0.48f,   0.44f,   0.18f,    0.1f,    0.6f,   0.44f,   0.48f,  // Hybrid
        0.76f,   1.48f,   2.42f,   3.72f,
         0.2f,    1.0f,   0.38f,   0.42f,   0.42f,   0.22f,   0.08f,   0.32f,   0.42f },
    {   0.42f,   0.16f,   0.12f,   0.92f,    0.9f,   0.22f,   0.48f,    0.6f,   0.98f,  // Hollow
        0.42f,   0.86f,   1.44f,   2.28f,
        0.26f,   0.92f,   0.36f,   0.08f,   0.08f,    1.0f,    0.2f,   0.04f,   0.46f },
    {   0.76f,   0.05f,   0.24f,   0.78f,   0.24f,   0.96f,   0.38f,    0.9f,   0.88f,  // Dark Body
        0.52f,   1.04f,   1.86f,   2.66f,
        0.16f,   0.66f,    0.7f,   0.03f,    0.2f,   0.34f,    1.0f,   0.02f,    0.4f },
    {   0.04f,    1.0f,   0.42f,   0.24f,   0.08f,   0.02f,   0.98f,    0.1f,   0.14f,  // Crystal
        1.62f,   2.72f,   4.24f,   6.18f,
         0.3f,   1.48f,   0.02f,   0.92f,   0.28f,   0.04f,    0.0f,    1.0f,   0.36f },
};

// Each row has 28 values on four lines of seven. On the fourth line, each mode lights its own
// column: Dual has reflection 0.86, Harmonic has sympathetic 0.92, Bowed has bowing 0.92, Damped
// has damping 0.96, Bass has bodySend 0.96 and Overtone has shimmer 1.0. Bass alone starts with a
// lineARatio of 0.5.
constexpr StringProfile stringProfiles[numStringModes] {
    {    1.0f,    1.0f,  0.018f, -0.074f,   0.14f,    0.0f,    0.0f,  // Pure
         0.0f,    0.0f,    0.0f,    0.0f,    1.0f,  -0.03f,    0.6f,
       0.105f,  0.028f,   0.15f,   0.04f,    0.1f, -0.035f,  -0.01f,
      -0.004f,    0.0f,    0.0f,    0.0f,    0.0f,    0.0f,    0.0f },
    {    1.0f,  1.009f,   0.52f, -0.004f,   0.62f, -0.026f,  0.045f,  // Dual
        0.09f,   0.06f,   0.06f,   0.04f,   1.04f,  0.045f,   0.41f,
        0.16f,  0.065f,   0.26f,    0.1f,   0.58f,  0.018f,   0.01f,
       0.004f,   0.86f,   0.08f,    0.0f,    0.0f,    0.0f,   0.06f },
    {    1.0f,    2.0f,   0.54f,  -0.03f,   0.36f,  0.014f,   0.18f,  // Harmonic
       -0.04f,   0.15f,   0.18f,    0.0f,   0.88f,   0.09f,    0.3f,
        0.13f,   0.04f,   0.16f,   0.12f,   0.66f,   0.07f, -0.004f,
      -0.008f,   0.04f,   0.92f,    0.0f,    0.0f,    0.0f,   0.36f },
    {    1.0f,  0.997f,   0.32f,   0.02f,   0.22f, -0.074f,  0.012f,  // Bowed
        0.11f,   0.01f,   0.02f,   0.72f,   0.98f,  0.035f,   0.34f,
        0.22f,   0.07f,   0.34f,   0.13f,    0.4f, -0.018f,  0.018f,
       0.014f,    0.1f,   0.04f,   0.92f,    0.0f,    0.1f,   0.04f },
    {    1.0f,   0.75f,   0.02f, -0.235f,   0.08f,   0.33f,  -0.05f,  // Damped
       -0.09f,  -0.06f,   -0.1f,    0.0f,   0.68f,  -0.07f,   0.32f,
       0.055f,  0.022f,   0.07f,   0.02f,  0.035f,  -0.08f, -0.045f,
      -0.026f,    0.0f,    0.0f,    0.0f,   0.96f,    0.0f,    0.0f },
    {    0.5f,    1.0f,   0.34f, -0.014f,   0.42f,   0.02f,  -0.13f,  // Bass
        0.24f,  -0.12f,  -0.14f,   0.05f,   1.06f, -0.052f,   0.64f,
         0.2f,   0.08f,   0.43f,   0.17f,   0.24f, -0.072f,  0.008f,
       0.026f,   0.12f,    0.0f,   0.04f,    0.0f,   0.96f,    0.0f },
    {    1.0f,    3.0f,   0.62f, -0.058f,    0.3f,   0.06f,   0.27f,  // Overtone
       -0.11f,   0.25f,   0.34f,    0.0f,   0.78f,   0.12f,   0.24f,
       0.095f,  0.036f,   0.12f,   0.15f,   0.78f,  0.115f,  -0.01f,
      -0.014f,    0.0f,   0.34f,    0.0f,    0.0f,    0.0f,    1.0f },
};

// The row count is deduced from the array itself, so the clamp bound follows the table's length
// and needs no separate constant.
template <typename Profile, std::size_t size>
Profile lookUp (const Profile (&table)[size], int type) noexcept
{
    // With seven rows, a type of -3 reads row 0 and a type of 9 reads row 6, so an out-of-range
    // index never reads past the table.
    return table[static_cast<std::size_t> (std::clamp (type, 0, static_cast<int> (size) - 1))];
}
} // namespace

// Each getter copies its row out, so a caller may modify the result without affecting the constant
// table.
ExciterProfile getExciterProfile (int type) noexcept { return lookUp (exciterProfiles, type); }
BodyProfile getBodyProfile (int type) noexcept { return lookUp (bodyProfiles, type); }
StringProfile getStringProfile (int type) noexcept { return lookUp (stringProfiles, type); }
} // namespace ondrelis::engine
