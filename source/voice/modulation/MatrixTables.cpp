/*
 * Holds the matrix's fixed lookup data and the small functions that read it: source names, pairs
 * of target label and parameter identifier, the parameter identifiers of each route, a map from
 * older stored target numbers to current ones, and an ordered rule list that gives each target a
 * display scale. Each entry's position is its stored index, and the list builders, the legacy
 * remap and the visual scale all read the tables by that index. The visual scale comes from the
 * target's parameter identifier, not its label.
 */
#include "voice/modulation/MatrixTables.h"

#include <cstdint>
#include <string_view>

namespace ondrelis
{
// Indices into these tables are stored in presets and in the host state, so
// the order and the texts never change; new entries can only be appended.

const std::array<const char*, numMatrixSources>& getMatrixSourceNameTable()
{
    // A function-local static is built once, on the first call, and every call returns a reference
    // to that same array. Position i is the name of source index i, so the numbers in
    // MatrixSourceIndex have to agree with this order.
    static const std::array<const char*, numMatrixSources> names {
        "Off",
        "LFO 1",
        "LFO 2",
        "LFO 3",
        "RND 1",
        "RND 2",
        "RND 3",
        "Amp Env",
        "Filter Env",
        "Resonance Env",
        "Brightness Env",
        "Body Send Env",
        "Velocity",
        "Key Track",
        "Note Number",
        "Resonance Drift",
        "Slow Motion",
        "Main Exciter",
        "Main String",
        "Macro Tone",
        "Macro Body",
        "Macro Damp",
        "Macro Width",
        "Macro Space",
        "Macro Air",
        "Macro Warmth",
        "Macro Glass",
        "Macro Glow",
    };
    return names;
}

// Built once on the first call, like the source table. Entry i is target index i, and the display
// list and the visual scale both read it by that index. Entry 0 pairs "Off" with an empty
// identifier.
const std::array<MatrixTargetDefinition, numMatrixTargets>& getMatrixTargetDefinitionTable()
{
    // Label shown in the editor, and the identifier of the parameter the route
    // moves. The two are paired here, not derived from each other.
    static const std::array<MatrixTargetDefinition, numMatrixTargets> definitions { {
        { "Off", "" },
        { "Main: Tone", "tone" },
        { "Main: Body", "motion" },
        { "Main: Damp", "depth" },
        { "Main: Width", "width" },
        { "Main: Space", "space" },
        { "Main: Air / Glass", "air" },
        { "Main: Wood Warmth", "warmth" },
        { "String: Damping", "quorinStringDamping" },
        { "String: Stiffness", "quorinStringStiffness" },
        { "String: Sympathetic", "quorinStringSympathetic" },
        { "String: Body Send", "quorinStringBodySend" },
        { "String: Dual", "quorinStringDual" },
        { "String: Harmonic", "quorinStringHarmonic" },
        { "String: Bow", "quorinStringBow" },
        { "String: Overtone", "quorinStringOvertone" },
        { "Exciter: Contact", "quorinExciterContact" },
        { "Exciter: Hardness", "quorinExciterHardness" },
        { "Exciter: Click", "quorinExciterClick" },
        { "Exciter: Friction", "quorinExciterFriction" },
        { "Exciter: Energy", "quorinExciterEnergy" },
        { "Exciter: Velocity", "quorinExciterVelocity" },
        { "Exciter: Humanize", "quorinExciterHumanize" },
        { "Exciter: Mass", "quorinExciterMass" },
        { "Exciter: Knock", "quorinExciterKnock" },
        { "Exciter: Tone", "quorinExciterTone" },
        { "Exciter: Blur", "quorinExciterBlur" },
        { "Exciter: Thump", "quorinExciterThump" },
        { "Exciter: Body Send", "quorinExciterBodySend" },
        { "Exciter: Scrape", "quorinExciterScrape" },
        { "Exciter: Bow", "quorinExciterBow" },
        { "Exciter: Pressure", "quorinExciterPressure" },
        { "Exciter: Grain", "quorinExciterGrain" },
        { "Exciter: Bridge", "quorinExciterBridge" },
        { "Exciter: Damping", "quorinExciterDamping" },
        { "Body: Modal Q", "quorinBodyModalQ" },
        { "Body: Bloom", "quorinBodyBloom" },
        { "Body: Cavity", "quorinBodyCavity" },
        { "Body: Shimmer", "quorinBodyShimmer" },
        { "Body: Wood", "quorinBodyWood" },
        { "Body: Glass", "quorinBodyGlass" },
        { "Body: Metal", "quorinBodyMetal" },
        { "Body: Dark", "quorinBodyDark" },
        { "Body: Size", "quorinBodySize" },
        { "Body: Thickness", "quorinBodyThickness" },
        { "Body: Density", "quorinBodyDensity" },
        { "Body: Resonance", "quorinBodyResonance" },
        { "Body: Decay", "quorinBodyDecay" },
        { "Body: Spread", "quorinBodySpread" },
        { "Body: Damping", "quorinBodyDamping" },
        { "Body: Knock", "quorinBodyKnock" },
        { "Body: Air", "quorinBodyAir" },
        { "Body: Warp", "quorinBodyWarp" },
        { "Body: Drive", "quorinBodyDrive" },
        { "Amp ADSR: Attack", "attack" },
        { "Amp ADSR: Decay", "decay" },
        { "Amp ADSR: Sustain", "sustain" },
        { "Amp ADSR: Release", "release" },
        { "Amp ADSR: Velocity", "velocityToAmp" },
        { "Filter: Attack", "env2Attack" },
        { "Filter: Decay", "env2Decay" },
        { "Filter: Sustain", "env2Sustain" },
        { "Filter: Release", "env2Release" },
        { "Filter: Amount", "filterEnvAmount" },
        { "Filter: Velocity", "velocityToFilter" },
        { "Filter: Bright", "env2Amount" },
        { "Filter: Rise", "env2Rate" },
        { "Motion: LFO1 Rate", "lfo1Rate" },
        { "Motion: LFO1 Depth", "lfo1Depth" },
        { "Motion: LFO1 Phase", "lfo1Phase" },
        { "Motion: LFO1 Smooth", "lfo1Smooth" },
        { "Motion: LFO1 Bend", "lfo1Bend" },
        { "Motion: LFO1 Bias", "lfo1Bias" },
        { "Motion: LFO2 Rate", "lfo2Rate" },
        { "Motion: LFO2 Depth", "lfo2Depth" },
        { "Motion: LFO2 Phase", "lfo2Phase" },
        { "Motion: LFO2 Smooth", "lfo2Smooth" },
        { "Motion: LFO2 Bend", "lfo2Bend" },
        { "Motion: LFO2 Bias", "lfo2Bias" },
        { "Motion: LFO3 Rate", "lfo3Rate" },
        { "Motion: LFO3 Depth", "lfo3Depth" },
        { "Motion: LFO3 Phase", "lfo3Phase" },
        { "Motion: LFO3 Smooth", "lfo3Smooth" },
        { "Motion: LFO3 Bend", "lfo3Bend" },
        { "Motion: LFO3 Bias", "lfo3Bias" },
        { "Motion: RND1 Rate", "rnd1Rate" },
        { "Motion: RND1 Depth", "rnd1Depth" },
        { "Motion: RND1 Smooth", "rnd1Smooth" },
        { "Motion: RND1 Bias", "rnd1Bias" },
        { "Motion: RND2 Rate", "rnd2Rate" },
        { "Motion: RND2 Depth", "rnd2Depth" },
        { "Motion: RND2 Smooth", "rnd2Smooth" },
        { "Motion: RND2 Bias", "rnd2Bias" },
        { "Motion: RND3 Rate", "rnd3Rate" },
        { "Motion: RND3 Depth", "rnd3Depth" },
        { "Motion: RND3 Smooth", "rnd3Smooth" },
        { "Motion: RND3 Bias", "rnd3Bias" },
        { "FX: Chorus Amount", "chorusAmount" },
        { "FX: Chorus Rate", "chorusRate" },
        { "FX: Chorus Depth", "chorusDepth" },
        { "FX: Chorus Mix", "chorusMix" },
        { "FX: Ensemble Amount", "ensembleAmount" },
        { "FX: Ensemble Rate", "ensembleRate" },
        { "FX: Ensemble Depth", "ensembleDepth" },
        { "FX: Ensemble Spread", "ensembleSpread" },
        { "FX: Ensemble Mix", "ensembleMix" },
        { "FX: Dimension Amount", "dimensionAmount" },
        { "FX: Dimension Rate", "dimensionRate" },
        { "FX: Dimension Depth", "dimensionDepth" },
        { "FX: Dimension Spread", "dimensionSpread" },
        { "FX: Dimension Tone", "dimensionTone" },
        { "FX: Dimension Mix", "dimensionMix" },
        { "FX: Delay Time", "delayTime" },
        { "FX: Delay Feedback", "delayFeedback" },
        { "FX: Delay Mix", "delayMix" },
        { "FX: Reverb Amount", "reverbAmount" },
        { "FX: Reverb Size", "reverbSize" },
        { "FX: Reverb Damp", "reverbDamp" },
        { "FX: Reverb Mix", "reverbMix" },
        { "FX: Glass Amount", "sparkleAmount" },
        { "FX: Glass Color", "sparkleColor" },
        { "FX: Glass Motion", "sparkleMotion" },
        { "FX: Glass Mix", "sparkleMix" },
        { "FX: Glow Amount", "glowAmount" },
        { "FX: Glow Warmth", "glowWarmth" },
        { "FX: Glow Bloom", "glowBloom" },
        { "FX: Glow Mix", "glowMix" },
        { "Engine: Strike Pitch", "osc1Coarse" },
        { "Engine: Strike Fine", "osc1Fine" },
        { "Engine: Contact Pitch", "osc2Coarse" },
        { "Engine: Contact Fine", "osc2Fine" },
        { "Engine: Contact Blend", "oscMix" },
        { "Engine: Contact Width", "pulseWidth" },
        { "Engine: Contact Mix", "engine1Mix" },
        { "Engine: Friction Mix", "engine2Mix" },
        { "Engine: Body Send", "engine3Mix" },
        { "Filter: Tone Cutoff", "cutoff" },
        { "Filter: Tone Resonance", "resonance" },
        { "Filter: Contact Drive", "filterDrive" },
        { "Filter: Key Follow", "filterKeyTrack" },
        { "Noise: Transient", "whiteNoiseMix" },
        { "Noise: Body Noise", "pinkNoiseMix" },
        { "Noise: Material", "noiseColor" },
        { "Noise: Damping", "noiseFilterCutoff" },
        { "Voice: Strike Spread", "unisonSpread" },
        { "Voice: Phase Width", "unisonPhaseWidth" },
        { "Voice: Glide", "glideTime" },
        { "Voice: Humanize", "voiceVariation" },
        { "Resonance ADSR: Attack", "env3Attack" },
        { "Resonance ADSR: Decay", "env3Decay" },
        { "Resonance ADSR: Hold", "env3Sustain" },
        { "Resonance ADSR: Release", "env3Release" },
        { "Resonance: Body Send", "env3Amount" },
        { "Resonance: Body Rate", "env3Rate" },
        { "Morph: Body Bloom", "auraAmount" },
        { "Morph: Body Shape", "auraMorph" },
        { "Morph: Bloom Rate", "auraRate" },
        { "Morph: Modal Ring", "harmonicGlowAmount" },
        { "Morph: Ring Tilt", "harmonicTilt" },
        { "Morph: Surface Air", "airTextureAmount" },
        { "Morph: Glass Color", "airTextureColor" },
        { "Morph: Core Motion", "internalMotion1" },
        { "Morph: Material Motion", "internalMotion2" },
        { "Morph: Body Width", "internalMotion3" },
        { "Morph: Slow Drift", "slowDriftAmount" },
    } };
    return definitions;
}

// Row r holds the parameter identifiers of route r + 1: its source choice, its target choice and
// its amount.
const std::array<MatrixRouteParameterIds, numMatrixRoutes> matrixRouteParameterIds { {
    { "matrix1Source", "matrix1Target", "matrix1Amount" },
    { "matrix2Source", "matrix2Target", "matrix2Amount" },
    { "matrix3Source", "matrix3Target", "matrix3Amount" },
    { "matrix4Source", "matrix4Target", "matrix4Amount" },
    { "matrix5Source", "matrix5Target", "matrix5Amount" },
    { "matrix6Source", "matrix6Target", "matrix6Amount" },
    { "matrix7Source", "matrix7Target", "matrix7Amount" },
    { "matrix8Source", "matrix8Target", "matrix8Amount" },
    { "matrix9Source", "matrix9Target", "matrix9Amount" },
    { "matrix10Source", "matrix10Target", "matrix10Amount" },
    { "matrix11Source", "matrix11Target", "matrix11Amount" },
    { "matrix12Source", "matrix12Target", "matrix12Amount" },
} };

// Filled in table order, so item i of the list is the name of source i. A new list is built on
// each call.
juce::StringArray makeStringArrayFromMatrixSources()
{
    juce::StringArray names;
    for (const char* name : getMatrixSourceNameTable())
        names.add (name);
    return names;
}

// Same as for the sources: item i is the label of target i. The parameter identifier column is not
// read here.
juce::StringArray makeStringArrayFromMatrixTargets()
{
    juce::StringArray names;
    for (const auto& definition : getMatrixTargetDefinitionTable())
        names.add (definition.label);
    return names;
}

namespace
{
// Older sounds numbered the targets from "Engine: Strike Pitch" onward as
// 300..341. Entry i is the current index of old target 300 + i; 0 marks old
// targets that no longer exist.
constexpr int firstLegacyMatrixTarget = 300;
// One entry per old number from 300 to 341, so the table below must hold exactly this many.
constexpr int numLegacyMatrixTargets = 42;

// Bytes are wide enough because every current target index is below numMatrixTargets, which is
// 165.
constexpr std::array<std::uint8_t, numLegacyMatrixTargets> legacyMatrixTargetMap { {
    127, 128, 129, 130, 131, 132, 133,   // 300..306
    134, 135, 136, 137, 138, 139, 140,   // 307..313
    141, 142, 143, 144, 145, 146, 147,   // 314..320
      0,   0, 148, 149, 150, 151, 152,   // 321..327
    153,   0,   0, 154, 155, 156, 157,   // 328..334
    158, 159, 160, 161, 162, 163, 164,   // 335..341
} };
} // namespace

// Current indices 0..164 come back unchanged. Old numbers 300..341 go through the map, so 300
// reads entry 0 and 341 reads entry 41. Anything else, such as -1, 200 or 342, becomes 0 ("Off").
int remapLegacyMatrixTarget (int storedTarget) noexcept
{
    if (storedTarget >= 0 && storedTarget < numMatrixTargets)
        return storedTarget;

    // Compare before subtracting: any int may arrive from a stored sound.
    if (storedTarget >= firstLegacyMatrixTarget && storedTarget < firstLegacyMatrixTarget + numLegacyMatrixTargets)
        return legacyMatrixTargetMap[static_cast<size_t> (storedTarget - firstLegacyMatrixTarget)];

    // Out-of-range values are not clamped to the nearest target; they become "Off".
    return 0;
}

namespace
{
// How a rule's needles are compared with a target's parameter identifier.
enum class VisualScaleMatch
{
    // Substring match, with ASCII case ignored.
    containsAnyCase,
    // The whole identifier must match, with case kept.
    equals,
    // Prefix match, with case kept.
    beginsWith
};

// One entry of the ordered scale list: a comparison kind, up to five needles tried in order, and
// the scale returned when any of them matches.
struct VisualScaleRule
{
    VisualScaleMatch match;
    std::array<const char*, 5> needles; // unused slots are nullptr
    float scale;
};

// How far a route's amount appears to move a knob, by the kind of parameter it
// moves. The first matching rule wins, so the order matters: "quorinBodyDecay"
// is a time (0.22) before it is a resonator control (0.55).
constexpr std::array<VisualScaleRule, 10> visualScaleRules { {
    { VisualScaleMatch::containsAnyCase, { "coarse" }, 0.2f },
    { VisualScaleMatch::containsAnyCase, { "fine" }, 0.16f },
    { VisualScaleMatch::containsAnyCase, { "cutoff" }, 0.32f },
    { VisualScaleMatch::equals, { "resonance" }, 0.24f },
    { VisualScaleMatch::equals, { "filterDrive" }, 0.22f },
    { VisualScaleMatch::containsAnyCase, { "rate", "time", "attack", "decay", "release" }, 0.22f },
    { VisualScaleMatch::beginsWith, { "quorinExciter", "quorinBody", "quorinString" }, 0.55f },
    { VisualScaleMatch::containsAnyCase, { "mix" }, 0.4f },
    { VisualScaleMatch::containsAnyCase, { "amount" }, 0.38f },
    { VisualScaleMatch::containsAnyCase, { "depth" }, 0.36f },
} };

// Returned when no rule matches, for example for "reverbSize", "tone" or the empty identifier of
// "Off".
constexpr float defaultVisualScale = 0.34f;

// Tries every start position in turn. For example, "env2Rate" contains "rate" because 'R' lowers
// to 'r' before the comparison.
bool containsIgnoringCase (std::string_view text, std::string_view needle) noexcept
{
    if (needle.size() > text.size())
        return false;

    // Identifiers are plain ASCII; no locale is involved.
    const auto lower = [] (char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c; };

    for (size_t start = 0; start + needle.size() <= text.size(); ++start)
    {
        size_t i = 0;
        // Counts how many characters match from this start; a full count means the needle sits
        // here.
        while (i < needle.size() && lower (text[start + i]) == lower (needle[i]))
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}

// True as soon as any needle matches. Needles are tried left to right, and the first nullptr ends
// the list.
bool ruleMatches (const VisualScaleRule& rule, std::string_view identifier) noexcept
{
    for (const char* needle : rule.needles)
    {
        if (needle == nullptr)
            break;

        const std::string_view n (needle);
        switch (rule.match)
        {
            case VisualScaleMatch::containsAnyCase: if (containsIgnoringCase (identifier, n)) return true; break;
            case VisualScaleMatch::equals:          if (identifier == n) return true; break;
            // substr limits its length to the identifier, so an identifier shorter than the prefix
            // simply compares unequal.
            case VisualScaleMatch::beginsWith:      if (identifier.substr (0, n.size()) == n) return true; break;
        }
    }
    return false;
}
} // namespace

// The index is clamped to 0..164 first, so -3 reads "Off" and 900 reads the last target. Then the
// first matching rule gives the scale: "osc1Fine" hits the "fine" rule (0.16), "noiseFilterCutoff"
// hits "cutoff" (0.32), "delayTime" hits the time rule (0.22), "quorinBodyResonance" hits the
// prefix rule (0.55), and "env3Amount" falls through to "amount" (0.38).
float getMatrixTargetVisualScale (int targetIndex)
{
    const auto index = static_cast<size_t> (juce::jlimit (0, numMatrixTargets - 1, targetIndex));
    const std::string_view identifier (getMatrixTargetDefinitionTable()[index].parameterId);

    for (const auto& rule : visualScaleRules)
        if (ruleMatches (rule, identifier))
            return rule.scale;

    return defaultVisualScale;
}
} // namespace ondrelis
