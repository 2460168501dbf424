/*
 * Checks the modulation matrix lookup tables through the processor's static accessors and the
 * ondrelis table functions. It covers source and target names, target parameter IDs, the per-route
 * parameter IDs, the remapping of stored target numbers onto the current numbering, and the visual
 * scale of each target. Any index outside a table is expected to clamp to the nearest end rather
 * than fail, so the cases probe negatives, INT_MIN, INT_MAX and values past the last entry. The
 * string lists must also match the raw tables entry for entry, so a new table row has to keep both
 * in step.
 */
#include "processor/PluginProcessor.h"
#include "voice/modulation/MatrixTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
using Processor = OndrelisQuorinXAudioProcessor;

// Index 27 is the last of the 28 sources, so 30 clamps down to it and -5 clamps up to Off; callers
// always get a real name.
TEST (MatrixTables, SourceNamesClampTheirIndex)
{
    EXPECT_EQ (Processor::getMatrixSourceName (0), "Off");
    EXPECT_EQ (Processor::getMatrixSourceName (16), "Slow Motion");
    EXPECT_EQ (Processor::getMatrixSourceName (27), "Macro Glow");
    EXPECT_EQ (Processor::getMatrixSourceName (30), "Macro Glow");
    EXPECT_EQ (Processor::getMatrixSourceName (-5), "Off");
}

// Label and parameter ID are checked for the same index, so a misaligned row in the definition
// table fails both checks at once. Off maps to an empty ID, and 200 clamps to the last target,
// 164.
TEST (MatrixTables, TargetLabelsAndIdentifiersArePairedByTheTable)
{
    struct Case { int index; const char* label; const char* parameterId; };
    const Case cases[] = {
        { 0, "Off", "" },
        { -1, "Off", "" },
        { 2, "Main: Body", "motion" },
        { 3, "Main: Damp", "depth" },
        { 53, "Body: Drive", "quorinBodyDrive" },
        { 97, "FX: Chorus Amount", "chorusAmount" },
        { 119, "FX: Glass Amount", "sparkleAmount" },
        { 150, "Resonance ADSR: Hold", "env3Sustain" },
        { 164, "Morph: Slow Drift", "slowDriftAmount" },
        { 200, "Morph: Slow Drift", "slowDriftAmount" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (Processor::getMatrixTargetName (c.index), c.label);
        EXPECT_EQ (Processor::getMatrixTargetParameterID (c.index), c.parameterId);
    }
}

// The sizes 28 and 165 fix the table lengths, so growing either table means updating these counts
// and spot checks. Comparing with the makeStringArray helpers shows the processor lists are built
// from the same tables.
TEST (MatrixTables, ItemListsHoldEveryEntryInIndexOrder)
{
    const auto sources = Processor::getMatrixSourceNames();
    ASSERT_EQ (sources.size(), 28);
    EXPECT_EQ (sources[0], "Off");
    EXPECT_EQ (sources[16], "Slow Motion");
    EXPECT_EQ (sources[27], "Macro Glow");
    EXPECT_EQ (sources, ondrelis::makeStringArrayFromMatrixSources());

    const auto targets = Processor::getMatrixTargetNames();
    ASSERT_EQ (targets.size(), 165);
    EXPECT_EQ (targets[0], "Off");
    EXPECT_EQ (targets[2], "Main: Body");
    EXPECT_EQ (targets[53], "Body: Drive");
    EXPECT_EQ (targets[97], "FX: Chorus Amount");
    EXPECT_EQ (targets[164], "Morph: Slow Drift");
    EXPECT_EQ (targets, ondrelis::makeStringArrayFromMatrixTargets());
}

// A short initialiser list would leave null entries at the end of the tables.
TEST (MatrixTables, OnlyTheOffTargetHasNoIdentifier)
{
    for (const char* name : ondrelis::getMatrixSourceNameTable())
    {
        ASSERT_NE (name, nullptr);
        EXPECT_NE (juce::String (name), "");
    }

    // Index 0 (Off) is the one row allowed an empty parameter ID; every other target must name a
    // parameter for a route to act on.
    const auto& definitions = ondrelis::getMatrixTargetDefinitionTable();
    for (size_t i = 0; i < definitions.size(); ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_NE (definitions[i].label, nullptr);
        ASSERT_NE (definitions[i].parameterId, nullptr);
        EXPECT_NE (juce::String (definitions[i].label), "");
        EXPECT_EQ (juce::String (definitions[i].parameterId).isEmpty(), i == 0);
    }
}

// Twelve routes times three IDs gives 36, so a set of size 36 shows that no two routes share an
// identifier.
TEST (MatrixTables, RouteParameterIdentifiersAreNumberedFromOne)
{
    const auto& routes = ondrelis::matrixRouteParameterIds;
    EXPECT_STREQ (routes[0].source, "matrix1Source");
    EXPECT_STREQ (routes[0].target, "matrix1Target");
    EXPECT_STREQ (routes[0].amount, "matrix1Amount");
    EXPECT_STREQ (routes[11].source, "matrix12Source");
    EXPECT_STREQ (routes[11].target, "matrix12Target");
    EXPECT_STREQ (routes[11].amount, "matrix12Amount");

    std::set<juce::String> identifiers;
    for (const auto& route : routes)
        for (const char* id : { route.source, route.target, route.amount })
            identifiers.insert (id);
    EXPECT_EQ (identifiers.size(), 36u);
}

// Numbers 0..164 pass through unchanged. Values from 165 to 299, negatives, and anything above 341
// become Off. The range 300..341 lands on 127..164, and 321, 322, 329 and 330 give Off.
TEST (MatrixTables, LegacyTargetsConvertToTheCurrentNumbering)
{
    struct Case { int stored; int expected; };
    const Case cases[] = {
        { 0, 0 }, { 1, 1 }, { 126, 126 }, { 164, 164 },
        { 165, 0 }, { 299, 0 }, { -3, 0 }, { INT_MIN, 0 }, { INT_MAX, 0 },
        { 300, 127 }, { 305, 132 }, { 320, 147 }, { 321, 0 }, { 322, 0 }, { 323, 148 },
        { 328, 153 }, { 329, 0 }, { 330, 0 }, { 331, 154 }, { 341, 164 }, { 342, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ondrelis::remapLegacyMatrixTarget (c.stored), c.expected) << "stored " << c.stored;
}

// The old numbering ran through the same targets from "Engine: Strike Pitch"
// onward, with four retired slots: the surviving entries hit 127..164 once each, in order.
TEST (MatrixTables, LegacyNumberingCoversTheEngineTargetsInOrder)
{
    // Walks the stored range in order and requires each surviving value to be exactly one above
    // the previous one, so a gap or reordering in the mapping fails. Ending on 165 proves that 164
    // was reached.
    int expectedNext = 127;
    int retired = 0;
    for (int stored = 300; stored <= 341; ++stored)
    {
        const int converted = ondrelis::remapLegacyMatrixTarget (stored);
        if (converted == 0)
        {
            ++retired;
            continue;
        }
        EXPECT_EQ (converted, expectedNext) << "stored " << stored;
        expectedNext = converted + 1;
    }
    EXPECT_EQ (expectedNext, 165);
    EXPECT_EQ (retired, 4);
    EXPECT_EQ (Processor::getMatrixTargetName (ondrelis::remapLegacyMatrixTarget (300)), "Engine: Strike Pitch");
}

// Each why string names the parameter ID the target resolves to. Target 46 resolves to
// quorinBodyResonance and gets 0.55, not resonance's 0.24, so the resonance rule must match the
// whole ID. Out-of-range targets clamp before the rules run: -7 becomes Off (0.34) and 999 becomes
// the last target (0.38).
TEST (MatrixTables, VisualScaleFollowsTheFirstMatchingRule)
{
    struct Case { int target; float scale; const char* why; };
    const Case cases[] = {
        { 127, 0.2f, "osc1Coarse" },
        { 128, 0.16f, "osc1Fine" },
        { 136, 0.32f, "cutoff" },
        { 143, 0.32f, "noiseFilterCutoff, any case" },
        { 137, 0.24f, "resonance" },
        { 46, 0.55f, "quorinBodyResonance is not equal to resonance" },
        { 138, 0.22f, "filterDrive" },
        { 47, 0.22f, "quorinBodyDecay: decay before the prefix rule" },
        { 151, 0.22f, "env3Release" },
        { 146, 0.22f, "glideTime" },
        { 39, 0.55f, "quorinBodyWood" },
        { 8, 0.55f, "quorinStringDamping" },
        { 16, 0.55f, "quorinExciterContact" },
        { 122, 0.4f, "sparkleMix" },
        { 140, 0.4f, "whiteNoiseMix" },
        { 97, 0.38f, "chorusAmount" },
        { 68, 0.36f, "lfo1Depth" },
        { 144, 0.34f, "unisonSpread" },
        { 2, 0.34f, "motion" },
        { 0, 0.34f, "Off" },
        { -7, 0.34f, "clamped to Off" },
        { 999, 0.38f, "clamped to slowDriftAmount" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ondrelis::getMatrixTargetVisualScale (c.target), c.scale) << c.target << " " << c.why;
}
} // namespace
