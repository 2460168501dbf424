// Cost of one sample of each resonator model (the reported time per iteration is the
// time per sample of one voice).

#include "engine/ExciterModel.h"
#include "engine/Profiles.h"
#include "engine/BodyModel.h"
#include "engine/StringModel.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
using namespace ondrelis::engine;

// Cheap white noise in -1..1 so the models see a moving input.
struct Noise
{
    // Seed of the xorshift generator; it must stay nonzero, since the three shift-and-xor steps
    // map a zero state to zero forever.
    uint32_t state = 0x9e3779b9u;

    float next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the low 24 bits (0 to 16777215) and divides by half of 16777215, so 0 gives -1 and
        // 16777215 gives exactly 1.
        return static_cast<float> (state & 0xFFFFFF) / 8388607.5f - 1.0f;
    }
};

// One iteration is one call for one sample; state.range (0) picks both the exciter profile and the
// contact type, so each argument measures a matched pair.
void exciterContact (benchmark::State& state)
{
    // Denormals are flushed for the whole run, so state that decays towards zero does not fall
    // onto slow denormal arithmetic and skew the per-sample time.
    const juce::ScopedNoDenormals noDenormals;
    const auto profile = getExciterProfile (static_cast<int> (state.range (0)));
    const int type = static_cast<int> (state.range (0));
    // The six state slots start at zero and are declared outside the loop, so each call sees the
    // state left by the one before.
    float s[6] {};
    Noise noise;
    double phase = 0.0;

    for (auto _ : state)
    {
        const float out = processExciterContact (s[0], s[1], s[2], s[3], s[4], s[5], profile, type, noise.next(),
                                                  0.7f, 0.5f, 0.4f, 1.0f, 0.8f, 0.03f, 0.6f, 0.9f, phase);
        benchmark::DoNotOptimize (out);
        // At 0.05 radians per sample the phase passes 2π after 126 samples and wraps, keeping it
        // small in double precision.
        phase += 0.05;
        if (phase >= 6.283185307179586)
            phase -= 6.283185307179586;
    }
}
// Indices 0, 5 and 6 each run the same loop on their own profile and contact type.
BENCHMARK (exciterContact)->Arg (0)->Arg (5)->Arg (6);

void bodyModel (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto body = getBodyProfile (6);
    const auto exciter = getExciterProfile (1);
    // The argument is the mode count; the largest, 4, equals the size of each modes array below.
    const int modeCount = static_cast<int> (state.range (0));
    float follower = 0.0f, wood = 0.0f, glass = 0.0f, metal = 0.0f, low = 0.0f;
    std::array<float, 4> modes1 {}, modes2 {};
    Noise noise;

    for (auto _ : state)
    {
        // One noise sample feeds several inputs at different gains, so they all move together.
        const float x = noise.next();
        const auto result = processBodyModel (follower, wood, glass, metal, low, modes1, modes2, body, exciter,
                                              0.3f * x, 0.1f * x, 0.2f * x, 0.1f * x, 0.05f * x, x,
                                              0.4f, 0.5f, 0.3f, 0.4f, 220.0f, 0.1f, -0.1f,
                                              0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.3f, 0.0f, 0.0f,
                                              48000.0, modeCount);
        benchmark::DoNotOptimize (result);
    }
}
BENCHMARK (bodyModel)->Arg (1)->Arg (2)->Arg (4);

void stringModel (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto string = getStringProfile (1);
    const auto body = getBodyProfile (0);
    const auto exciter = getExciterProfile (1);
    // Both delay lines, their indices and the three feedback states persist across iterations like
    // a voice's, starting from silence.
    std::vector<float> lineA (stringLineLength), lineB (stringLineLength);
    int idxA = 0, idxB = 0;
    float feedback = 0.0f, loop = 0.0f, loopLow = 0.0f;
    Noise noise;

    for (auto _ : state)
    {
        const float x = noise.next();
        const float out = processStringModel (lineA.data(), lineB.data(), stringLineLength, idxA, idxB, feedback, loop, loopLow,
                                              string, body, exciter,
                                              x, 0.1f * x, 0.2f * x, 0.05f * x, 0.1f, 0.1f, 0.1f, 0.1f,
                                              0.2f, 0.2f, 0.1f, 0.1f, 1.0f, 0.3f, 0.2f, 0.1f,
                                              0.4f, string.lineBRatio, string.drive, string.feedbackOffset,
                                              string.directMix, string.bowMix, string.outputGain, string.stateMix,
                                              string.bodyInputMix, string.crossMix, string.bodyOutMix, string.modalMix,
                                              string.driveMix, string.reflection, string.sympathetic, string.bowing,
                                              string.damping, string.bodySend, string.shimmer, 0.05f * x,
                                              0.98f, 0.4f, 0.3f, 220.0f,
                                              1.001f, 0.5f, 0.3f, 1.0f,
                                              0.8f, 0.02f, 0.9f, 0.5f,
                                              0.4f, 48000.0f);
        benchmark::DoNotOptimize (out);
    }
}
// A single run with fixed string, body and exciter profiles.
BENCHMARK (stringModel);
} // namespace
