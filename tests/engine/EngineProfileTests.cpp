/*
 * These tests cover the selectors that turn a 0..1 parameter into one of seven type indices and
 * back, the random type pickers, and the three profile tables. sameRecord compares two records
 * byte for byte. expectFieldsInRange checks every float field of types 0..6 against a named
 * inclusive range. Its size check forces each range list to name as many fields as the record
 * holds. The table tests also pin spot values, the clamping of out-of-range types, repeatable
 * lookups, neighbouring types that differ, and a few cross-field rules.
 */
#include "engine/ProfileSelectors.h"
#include "engine/Profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

using namespace ondrelis::engine;

namespace
{
// memcmp compares raw bytes, so records match only when every field has identical bits. That makes
// 0.0 and -0.0 differ, while a NaN with the same bits counts as equal.
template <typename Profile>
bool sameRecord (const Profile& a, const Profile& b)
{
    return std::memcmp (&a, &b, sizeof (Profile)) == 0;
}

// A named pointer-to-member with inclusive bounds, so one list can address any float field of the
// record.
template <typename Profile>
struct FieldRange
{
    const char* name;
    float Profile::*field;
    float lo, hi;
};

// For each of types 0..6, reads every listed field through its member pointer. Each value must be
// finite and within [lo, hi]. The failure message names the field and the type.
template <typename Profile, typename GetFn>
void expectFieldsInRange (const std::vector<FieldRange<Profile>>& ranges, GetFn get)
{
    // Every field must be listed once, or a new field would escape the check.
    ASSERT_EQ (ranges.size() * sizeof (float), sizeof (Profile));

    // ASSERT_EQ returns from this void function on failure, so a list whose length is wrong stops
    // before any range is checked.
    for (int type = 0; type < 7; ++type)
    {
        const Profile profile = get (type);
        for (const auto& r : ranges)
        {
            const float v = profile.*(r.field);
            EXPECT_TRUE (std::isfinite (v)) << r.name << " of type " << type;
            EXPECT_GE (v, r.lo) << r.name << " of type " << type;
            EXPECT_LE (v, r.hi) << r.name << " of type " << type;
        }
    }
}
} // namespace

// All three selectors must agree with the cases below, which fit scaling by six with ties going to
// the even index. For example, 0.25 is 1.5 sixths and gives 2, 0.1 is 0.6 sixths and gives 1, and
// 1/12 is 0.5 sixths and gives 0. Values outside 0..1, including the infinities, clamp to 0 or 6.
// NaN only has to land somewhere in 0..6.
TEST (EngineSelectors, TypeIndexRoundsSixthsWithHalvesToEven)
{
    using Selector = int (*) (float);
    const Selector selectors[] { getExciterTypeIndex, getStringModeIndex, getBodyTypeIndex };

    struct Case
    {
        float value;
        int expected;
    };
    const Case cases[] {
        { -0.5f, 0 }, { -0.0f, 0 }, { 0.0f, 0 },
        { 1.0f / 12.0f, 0 },  // 0.5 goes down to the even 0
        { 0.25f, 2 },         // 1.5 goes up to 2
        { 5.0f / 12.0f, 2 },  // 2.5
        { 7.0f / 12.0f, 4 },  // 3.5
        { 0.75f, 4 },         // 4.5
        { 11.0f / 12.0f, 6 }, // 5.5
        { 0.1f, 1 }, { 0.5f, 3 }, { 0.9f, 5 },
        { 1.0f, 6 }, { 1.5f, 6 }, { std::numeric_limits<float>::infinity(), 6 },
        { -std::numeric_limits<float>::infinity(), 0 },
    };

    for (auto selector : selectors)
    {
        for (const auto& c : cases)
            EXPECT_EQ (selector (c.value), c.expected) << "value " << c.value;

        const int fromNaN = selector (std::numeric_limits<float>::quiet_NaN());
        EXPECT_GE (fromNaN, 0);
        EXPECT_LE (fromNaN, 6);
    }
}

// Each value function must clamp its index to 0..6 and return the index over six. For example, -3
// gives 0, 3 gives 0.5 and 9 gives 1. Each index must survive the round trip through the value and
// back.
TEST (EngineSelectors, TypeValueIsTheInverseAndClampsTheIndex)
{
    using Value = float (*) (int);
    using Index = int (*) (float);
    const std::pair<Value, Index> pairs[] {
        { getExciterTypeValue, getExciterTypeIndex },
        { getStringModeValue, getStringModeIndex },
        { getBodyTypeValue, getBodyTypeIndex },
    };

    for (const auto& [value, index] : pairs)
    {
        EXPECT_EQ (value (-3), 0.0f);
        EXPECT_EQ (value (0), 0.0f);
        EXPECT_EQ (value (3), 0.5f);
        EXPECT_EQ (value (6), 1.0f);
        EXPECT_EQ (value (9), 1.0f);
        EXPECT_FLOAT_EQ (value (1), 1.0f / 6.0f);

        for (int i = 0; i < 7; ++i)
            EXPECT_EQ (index (value (i)), i);
    }
}

// The fixed seed makes the 500 draws repeat from run to run. Each draw must already be an exact
// type value, so converting it to an index and back changes nothing. The draws must also reach all
// seven exciter types and all seven string modes.
TEST (EngineSelectors, RandomTypeValuesAreValidAndReachEveryType)
{
    juce::Random random (1234);
    std::set<int> exciterTypes, stringModes;

    for (int i = 0; i < 500; ++i)
    {
        const float exciter = getRandomExciterTypeValue (random);
        const float mode = getRandomStringModeValue (random);
        EXPECT_EQ (exciter, getExciterTypeValue (getExciterTypeIndex (exciter)));
        EXPECT_EQ (mode, getStringModeValue (getStringModeIndex (mode)));
        exciterTypes.insert (getExciterTypeIndex (exciter));
        stringModes.insert (getStringModeIndex (mode));
    }

    EXPECT_EQ (exciterTypes.size(), 7u);
    EXPECT_EQ (stringModes.size(), 7u);
}

// Exact float equality works here because each literal converts to the same float as the table
// entry written with the same digits.
TEST (EngineProfiles, SpotValues)
{
    EXPECT_EQ (getExciterProfile (5).friction, 0.96f);
    EXPECT_EQ (getExciterProfile (6).hardness, 1.0f);
    EXPECT_EQ (getExciterProfile (1).click, 0.052f);
    EXPECT_EQ (getBodyProfile (6).modeRatio4, 6.18f);
    EXPECT_EQ (getBodyProfile (0).wood, 0.98f);
    EXPECT_EQ (getBodyProfile (4).hollowVoice, 1.0f);
    EXPECT_EQ (getStringProfile (1).lineBRatio, 1.009f);
    EXPECT_EQ (getStringProfile (4).feedbackOffset, -0.235f);
    EXPECT_EQ (getStringProfile (5).lineARatio, 0.5f);
    EXPECT_EQ (getStringProfile (6).shimmer, 1.0f);
}

// Types below 0 must give the first record and types above 6 the last, down to the smallest int.
TEST (EngineProfiles, TypesOutsideTheTableTakeTheNearestEnd)
{
    EXPECT_TRUE (sameRecord (getExciterProfile (-1), getExciterProfile (0)));
    EXPECT_TRUE (sameRecord (getExciterProfile (7), getExciterProfile (6)));
    EXPECT_TRUE (sameRecord (getBodyProfile (-1), getBodyProfile (0)));
    EXPECT_TRUE (sameRecord (getBodyProfile (100), getBodyProfile (6)));
    EXPECT_TRUE (sameRecord (getStringProfile (std::numeric_limits<int>::min()), getStringProfile (0)));
    EXPECT_TRUE (sameRecord (getStringProfile (42), getStringProfile (6)));

    // No hidden state: asking twice gives the same record, and the types differ.
    for (int type = 0; type < 7; ++type)
    {
        // Two lookups of the same type must give identical bytes, so the lookup keeps no state
        // between calls.
        EXPECT_TRUE (sameRecord (getExciterProfile (type), getExciterProfile (type)));
        EXPECT_TRUE (sameRecord (getBodyProfile (type), getBodyProfile (type)));
        EXPECT_TRUE (sameRecord (getStringProfile (type), getStringProfile (type)));
        if (type > 0)
        {
            // Neighbouring types must differ in at least one byte, so no two adjacent table rows
            // are duplicates.
            EXPECT_FALSE (sameRecord (getExciterProfile (type), getExciterProfile (type - 1)));
            EXPECT_FALSE (sameRecord (getBodyProfile (type), getBodyProfile (type - 1)));
            EXPECT_FALSE (sameRecord (getStringProfile (type), getStringProfile (type - 1)));
        }
    }
}

// The 11 entries must cover all of ExciterProfile's size. A second check requires bowing to be
// positive for type 5 alone.
TEST (EngineProfiles, ExciterFieldsAreInRange)
{
    using P = ExciterProfile;
    expectFieldsInRange<P> ({
        { "hardness", &P::hardness, 0.0f, 1.0f },
        { "brightness", &P::brightness, 0.0f, 1.0f },
        { "attack", &P::attack, 0.0f, 1.0f },
        { "bowing", &P::bowing, 0.0f, 1.0f },
        { "decay", &P::decay, 0.2f, 2.1f },     // the envelope's decay factor range
        { "damping", &P::damping, -0.2f, 0.46f },
        { "click", &P::click, 0.0f, 0.34f },
        { "softness", &P::softness, 0.02f, 1.0f },
        { "weight", &P::weight, 0.0f, 1.0f },
        { "friction", &P::friction, 0.0f, 1.0f },
        { "thump", &P::thump, 0.0f, 1.0f },
    }, getExciterProfile);

    // Only the bow excites continuously.
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ (getExciterProfile (type).bowing > 0.0f, type == 5) << type;
}

// The size check requires these 22 entries to cover BodyProfile. The four mode ratios must also
// rise strictly for every type.
TEST (EngineProfiles, BodyFieldsAreInRange)
{
    using P = BodyProfile;
    expectFieldsInRange<P> ({
        { "wood", &P::wood, 0.0f, 1.0f },
        { "glass", &P::glass, 0.0f, 1.0f },
        { "metal", &P::metal, 0.0f, 1.0f },
        { "bloom", &P::bloom, 0.0f, 1.0f },
        { "hollow", &P::hollow, 0.0f, 1.0f },
        { "dark", &P::dark, 0.0f, 1.0f },
        { "ringing", &P::ringing, 0.08f, 1.0f },
        { "damping", &P::damping, 0.0f, 1.0f },
        { "size", &P::size, 0.0f, 1.0f },
        { "modeRatio1", &P::modeRatio1, 0.25f, 8.0f },
        { "modeRatio2", &P::modeRatio2, 0.25f, 8.0f },
        { "modeRatio3", &P::modeRatio3, 0.25f, 8.0f },
        { "modeRatio4", &P::modeRatio4, 0.25f, 8.0f },
        { "modalLevel", &P::modalLevel, 0.04f, 0.58f },
        { "decay", &P::decay, 0.35f, 2.2f },
        { "woodVoice", &P::woodVoice, 0.0f, 1.0f },
        { "glassVoice", &P::glassVoice, 0.0f, 1.0f },
        { "metalVoice", &P::metalVoice, 0.0f, 1.0f },
        { "hollowVoice", &P::hollowVoice, 0.0f, 1.0f },
        { "darkVoice", &P::darkVoice, 0.0f, 1.0f },
        { "crystalVoice", &P::crystalVoice, 0.0f, 1.0f },
        { "knock", &P::knock, 0.0f, 1.0f },
    }, getBodyProfile);

    // The modes climb: each ratio above the one before.
    for (int type = 0; type < 7; ++type)
    {
        const auto b = getBodyProfile (type);
        EXPECT_LT (b.modeRatio1, b.modeRatio2) << type;
        EXPECT_LT (b.modeRatio2, b.modeRatio3) << type;
        EXPECT_LT (b.modeRatio3, b.modeRatio4) << type;
    }
}

// The size check requires these 28 entries to cover every float in StringProfile, spare and
// loopGain included.
TEST (EngineProfiles, StringFieldsAreInRange)
{
    using P = StringProfile;
    expectFieldsInRange<P> ({
        { "lineARatio", &P::lineARatio, 0.25f, 4.0f },
        { "lineBRatio", &P::lineBRatio, 0.25f, 4.0f },
        { "drive", &P::drive, 0.0f, 0.82f },
        { "feedbackOffset", &P::feedbackOffset, -0.25f, 0.36f },
        { "directMix", &P::directMix, 0.06f, 0.74f },
        { "dampingBias", &P::dampingBias, -0.18f, 0.42f },
        { "motionBias", &P::motionBias, -0.18f, 0.36f },
        { "warmthBias", &P::warmthBias, -0.18f, 0.34f },
        { "bodyMetalBias", &P::bodyMetalBias, -0.5f, 0.5f },
        { "bodyGlassBias", &P::bodyGlassBias, -0.5f, 0.5f },
        { "bowMix", &P::bowMix, 0.0f, 0.84f },
        { "outputGain", &P::outputGain, 0.5f, 1.5f },
        { "lossOffset", &P::lossOffset, -0.2f, 0.2f },
        { "stateMix", &P::stateMix, 0.0f, 1.0f },
        { "bodyInputMix", &P::bodyInputMix, 0.0f, 1.0f },
        { "crossMix", &P::crossMix, 0.0f, 1.0f },
        { "bodyOutMix", &P::bodyOutMix, 0.0f, 1.0f },
        { "modalMix", &P::modalMix, 0.0f, 1.0f },
        { "driveMix", &P::driveMix, 0.0f, 1.0f },
        { "lossBase", &P::lossBase, -0.2f, 0.2f },
        { "loopGain", &P::loopGain, -0.1f, 0.1f },
        { "spare", &P::spare, -0.1f, 0.1f },
        { "reflection", &P::reflection, 0.0f, 1.0f },
        { "sympathetic", &P::sympathetic, 0.0f, 1.0f },
        { "bowing", &P::bowing, 0.0f, 1.0f },
        { "damping", &P::damping, 0.0f, 1.0f },
        { "bodySend", &P::bodySend, 0.0f, 1.0f },
        { "shimmer", &P::shimmer, 0.0f, 1.0f },
    }, getStringProfile);
}
