/*
 * Checks the deterministic random generators: the 32-bit xorshift step and its mapping to a float
 * in [-1, 1], the SplitMix64 output and 64-to-32-bit fold that turn one seed into five generator
 * states, and the processor's reset, white, pink and legacy noise built on them. Every test starts
 * from a fixed state or seed, so expected values can be exact. The processor tests call
 * resetDeterministicRandomState before drawing, and statesOf gathers the processor's states in the
 * same order as seedEngineGenerators returns them, so the two can be compared directly.
 */
#include "processor/PluginProcessor.h"
#include "voice/modulation/DeterministicRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using States = std::array<std::uint32_t, ondrelis::numEngineGenerators>;

TEST (DeterministicRandom, XorshiftFromStateOneFollowsTheShiftTriple)
{
    std::uint32_t state = 1;
    // nextXorshift32 advances the state in place and also returns the new value, so the return and
    // the state agree after each call.
    EXPECT_EQ (ondrelis::nextXorshift32 (state), 270369u); // 0x42021
    EXPECT_EQ (state, 270369u);
    EXPECT_EQ (ondrelis::nextXorshift32 (state), 67634689u);
    EXPECT_EQ (ondrelis::nextXorshift32 (state), 2647435461u);

    std::uint32_t white = 1;
    // A fresh state of 1 first steps to 270369, and nextUniform maps that through x / 8388607.5 -
    // 1, which puts 0 at -1 and 2^24 - 1 at +1.
    EXPECT_FLOAT_EQ (ondrelis::nextUniform (white), static_cast<float> (270369.0 / 8388607.5 - 1.0));
}

TEST (DeterministicRandom, UniformValueUsesTheLow24BitsAndSpansMinusOneToOne)
{
    struct Case { std::uint32_t x; float expected; };
    // The high byte is dropped: 0xFF000000 maps like 0 and 0xABFFFFFF like 0x00FFFFFF, so only the
    // low 24 bits reach the float.
    const Case cases[] = {
        { 0x00000000u, -1.0f },
        { 0xFF000000u, -1.0f },
        { 0x00FFFFFFu, 1.0f },
        { 0xABFFFFFFu, 1.0f },
        // Single precision: 8388608 / 8388607.5 rounds up to 1 + 2^-23 before the 1 comes off.
        { 0x00800000u, std::numeric_limits<float>::epsilon() },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ondrelis::xorshiftToUniform (c.x), c.expected) << std::hex << c.x;

    // 0x7FFFFF and 0x800000 sit on either side of the midpoint 8388607.5, so they land on opposite
    // sides of 0.
    EXPECT_LT (ondrelis::xorshiftToUniform (0x007FFFFFu), 0.0f);
    EXPECT_GT (ondrelis::xorshiftToUniform (0x00800000u), 0.0f);

    // A long run from a nonzero state checks at each step that xorshift never reaches state 0. Its
    // extremes must stay in [-1, 1] and come within 0.001 of both ends, which shows the whole
    // range is reached.
    std::uint32_t state = 0x12345678u;
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
        const float u = ondrelis::nextUniform (state);
        ASSERT_NE (state, 0u);
        lowest = std::min (lowest, u);
        highest = std::max (highest, u);
    }
    EXPECT_GE (lowest, -1.0f);
    EXPECT_LE (highest, 1.0f);
    EXPECT_LT (lowest, -0.999f);
    EXPECT_GT (highest, 0.999f);
}

TEST (DeterministicRandom, SplitMix64MatchesTheReferenceSequence)
{
    // The published first outputs of SplitMix64 started at 0.
    EXPECT_EQ (ondrelis::splitMix64Output (0, 1), 0xE220A8397B1DCDAFull);
    EXPECT_EQ (ondrelis::splitMix64Output (0, 2), 0x6E789E6AA1B965F4ull);

    // These cases fit an XOR of the high and low 32-bit halves, with a zero result replaced by 1.
    // For example, 0x1_000000F0 gives 1 ^ 0xF0 = 0xF1, and two equal halves cancel to 0 and so
    // become 1.
    EXPECT_EQ (ondrelis::foldToXorshiftState (0xDEADBEEFDEADBEEFull), 1u);
    EXPECT_EQ (ondrelis::foldToXorshiftState (0), 1u);
    EXPECT_EQ (ondrelis::foldToXorshiftState (0x0000000100000000ull), 1u);
    EXPECT_EQ (ondrelis::foldToXorshiftState (0x00000001000000F0ull), 0xF1u);
}

TEST (DeterministicRandom, SeedGivesTheFiveGeneratorStates)
{
    // Worked independently from the seeding rule (scramble, five SplitMix64
    // outputs, fold each to 32 bits) in arbitrary-precision arithmetic.
    struct Case { std::int64_t seed; States states; };
    const Case cases[] = {
        { 0, { 0xCFC1FB9Eu, 0x86CD1857u, 0x8AC73944u, 0x4A91FDF1u, 0x27B53DE6u } },
        { 1, { 0x32697AAEu, 0x8A5D79A5u, 0xA6B431BEu, 0xE3202E80u, 0x7725168Eu } },
        { -1, { 0x461BE887u, 0xFFBC5D57u, 0x32697AAEu, 0x8A5D79A5u, 0xA6B431BEu } },
        { 0x123456789ABCDEF0, { 0xE02DECABu, 0xA70FDE7Eu, 0x46352B95u, 0x476B69DDu, 0x0CB99B3Du } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ondrelis::seedEngineGenerators (c.seed), c.states) << "seed " << c.seed;
}

States statesOf (const OndrelisQuorinXAudioProcessor& processor)
{
    const auto& state = processor.getDeterministicRandomState();
    return { state.engineNoiseState, state.glintState,
             state.randomSourceStates[0], state.randomSourceStates[1], state.randomSourceStates[2] };
}

TEST (DeterministicRandom, ResetSeedsTheProcessorGeneratorsAndClearsTheFilters)
{
    juce::ScopedNoDenormals noDenormals;
    OndrelisQuorinXAudioProcessor processor;
    const juce::int64 seed = 0x123456789ABCDEF0;

    processor.resetDeterministicRandomState (seed);
    const auto seeded = statesOf (processor);
    EXPECT_EQ (seeded, ondrelis::seedEngineGenerators (seed));

    std::vector<float> first;
    for (int i = 0; i < 64; ++i)
        first.push_back (processor.getNextPinkNoiseSample());
    // The states must have moved, or the equality after the next reset would prove nothing.
    EXPECT_NE (statesOf (processor), seeded);

    // Whatever ran since, the same seed gives the same states and the same noise.
    processor.resetDeterministicRandomState (seed);
    EXPECT_EQ (statesOf (processor), seeded);
    const auto& state = processor.getDeterministicRandomState();
    // Reset also zeroes the three pink filter states and the random sources' values and targets,
    // so the repeat below starts from the same filter memory as the first run.
    EXPECT_EQ (state.pinkState, (std::array<float, 3> {}));
    EXPECT_EQ (state.randomSourceValues, (std::array<float, 3> {}));
    EXPECT_EQ (state.randomSourceTargets, (std::array<float, 3> {}));

    // The match is bit-exact sample by sample, because pink noise depends on both the generator
    // state and the cleared filter memory.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ (processor.getNextPinkNoiseSample(), first[i]) << "sample " << i;

    // White noise is the plain uniform sequence of the noise generator.
    processor.resetDeterministicRandomState (seed);
    // seeded[0] is the engine noise state, so a local copy stepped by nextUniform must track
    // getNextWhiteNoiseSample exactly.
    std::uint32_t reference = seeded[0];
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (processor.getNextWhiteNoiseSample(), ondrelis::nextUniform (reference));
}

double lagOneCorrelation (const std::vector<float>& x)
{
    double mean = 0.0;
    for (float v : x)
        mean += v;
    mean /= static_cast<double> (x.size());

    double product = 0.0, energy = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double d = x[i] - mean;
        energy += d * d;
        if (i > 0)
            product += d * (x[i - 1] - mean);
    }
    return product / energy;
}

TEST (DeterministicRandom, WhiteAndPinkNoiseStayBoundedWithTheirColour)
{
    juce::ScopedNoDenormals noDenormals;
    OndrelisQuorinXAudioProcessor processor;
    processor.resetDeterministicRandomState (42);

    std::vector<float> white, pink;
    for (int i = 0; i < 20000; ++i)
        white.push_back (processor.getNextWhiteNoiseSample());
    for (int i = 0; i < 20000; ++i)
        pink.push_back (processor.getNextPinkNoiseSample());

    for (const auto* noise : { &white, &pink })
        for (float v : *noise)
            ASSERT_TRUE (v >= -1.0f && v <= 1.0f) << v;

    // White noise has no memory from one sample to the next; pink noise leans
    // on its past, which is what pushes its energy down the spectrum.
    EXPECT_LT (std::abs (lagOneCorrelation (white)), 0.05);
    // Over 20000 samples the chance scatter of the white estimate is about 1/sqrt(20000) ≈ 0.007,
    // so both thresholds leave a wide margin.
    EXPECT_GT (lagOneCorrelation (pink), 0.6);
}

TEST (DeterministicRandom, LegacyNoiseStepsOnlyForTheColoursThatAreOn)
{
    juce::ScopedNoDenormals noDenormals;
    struct Case { float white; float pink; int steps; };
    // Each case gives a white level, a pink level and the number of xorshift steps the call may
    // take. A level of 0.00001 counts as off and 0.00002 as on, and each colour that is on takes
    // one step.
    const Case cases[] = {
        { 0.0f, 0.0f, 0 },
        { 0.00001f, 0.00001f, 0 },
        { 0.00002f, 0.0f, 1 },
        { 0.0f, 0.5f, 1 },
        { 0.5f, 0.00001f, 1 },
        { 0.5f, 0.5f, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "white " << c.white << " pink " << c.pink);
        std::uint32_t state = 0xCAFEu;
        std::array<float, 3> pinkState {};
        int filterCalls = 0;
        // The lambda returns its input unchanged and counts its calls, so the test observes only
        // whether the filter runs. It must run once when any colour is on and never otherwise.
        const float y = ondrelis::nextLegacyNoise (state, pinkState, c.white, c.pink, 0.5f,
                                                   [&] (float x) { ++filterCalls; return x; });

        std::uint32_t expectedState = 0xCAFEu;
        for (int i = 0; i < c.steps; ++i)
            ondrelis::nextXorshift32 (expectedState);
        EXPECT_EQ (state, expectedState);
        EXPECT_EQ (filterCalls, c.steps > 0 ? 1 : 0);
        if (c.steps == 0)
        {
            // With both colours off nothing is drawn, and the output is exactly 0.
            EXPECT_EQ (y, 0.0f);
        }
    }

    // White alone is the scaled uniform value, coloured by (1.5 colour + 0.25).
    std::uint32_t state = 0xCAFEu;
    std::uint32_t reference = 0xCAFEu;
    std::array<float, 3> pinkState {};
    // Colour 0.5 gives 1.5 × 0.5 + 0.25 = 1.0, so y is exactly 0.25 times the first uniform draw.
    // pinkState staying zero shows the pink filter is untouched while pink is off.
    const float y = ondrelis::nextLegacyNoise (state, pinkState, 0.25f, 0.0f, 0.5f, [] (float x) { return x; });
    EXPECT_EQ (y, (1.5f * 0.5f + 0.25f) * (0.25f * ondrelis::nextUniform (reference)));
    EXPECT_EQ (pinkState, (std::array<float, 3> {}));
}

TEST (DeterministicRandom, LegacyNoiseThroughItsLowPassIsBounded)
{
    juce::ScopedNoDenormals noDenormals;
    // This is a real state-variable low-pass at 9 kHz with resonance 0.7, prepared for 44.1 kHz
    // mono. It takes both colours at full level and colour 1, the loudest inputs used here.
    juce::dsp::StateVariableTPTFilter<float> filter;
    filter.prepare ({ 44100.0, 512, 1 });
    filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    filter.setCutoffFrequency (9000.0f);
    filter.setResonance (0.7f);

    std::uint32_t state = 7;
    std::array<float, 3> pinkState {};
    float peak = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        const float y = ondrelis::nextLegacyNoise (state, pinkState, 1.0f, 1.0f, 1.0f,
                                                   [&] (float x) { return filter.processSample (0, x); });
        ASSERT_TRUE (y >= -1.0f && y <= 1.0f) << y;
        peak = std::max (peak, std::abs (y));
    }
    // A peak above 0.5 shows the output is not tiny, so staying within the bound is meaningful.
    EXPECT_GT (peak, 0.5f);
}
} // namespace
