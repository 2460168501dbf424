#pragma once

#include <array>

namespace ondrelis
{
// What the editor copies out of the published telemetry: plain values, taken
// by value, so a page can keep one while the audio thread moves on.

// One voice slot. An idle slot reads inactive with note -1 and every level 0.
struct VoiceTelemetry
{
    bool active = false;
    bool keyDown = false;
    bool released = false;
    int note = -1;
    float age = 0.0f;           // seconds since the note started
    float releaseAge = 0.0f;    // seconds since its release
    float ampEnv = 0.0f;        // 0..1
    float filterEnv = 0.0f;     // 0..1
    float resonanceEnv = 0.0f;  // 0..1
    float brightnessEnv = 0.0f; // 0..1
    float bodySendEnv = 0.0f;   // 0..1
    float velocity = 0.0f;      // 0..1
    float drift = 0.0f;         // the voice's Slow Motion value, -1..1
};

// Every voice slot, in slot order.
struct EnvelopeTelemetrySnapshot
{
    std::array<VoiceTelemetry, 32> voices {};
};

// LFO 1, 2 and 3 as fractions of a period, 0..1.
struct LfoPhaseSnapshot
{
    std::array<float, 3> phases {};
};

// LFO 1..3, RND 1..3, Resonance Drift and Slow Motion, each -1..1.
struct MatrixSourceSnapshot
{
    std::array<float, 8> values {};
};
} // namespace ondrelis
