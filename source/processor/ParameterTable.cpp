/*
 * Defines the static table of all host parameters. Each entry gives the id, display name, kind,
 * range, step and default, plus the item names for choices. Small constexpr helpers fill in the
 * fields that follow from each kind: a toggle always spans 0..1 with step 1, and a choice spans
 * 0..items-1 with step 1. The table is built at compile time, and getParameterTable returns a
 * reference to it. The layout code then turns each entry into a host parameter in the same order.
 */
#include "processor/ParameterTable.h"

#include "voice/modulation/MatrixTables.h"

namespace ondrelis
{
namespace
{
// A choice parameter's value is a position in its item list, so inserting or reordering names
// changes which item an existing index selects. Body Type defaults to index 3, "Hybrid".
constexpr std::array<const char*, 7> morphModeItems { "Wood", "Glass", "Metal", "Hybrid", "Hollow", "Dark Body", "Crystal" };
// Both string wave parameters share this list: String 1 defaults to index 0, "Modal", and String 2
// to index 2, "Tri".
constexpr std::array<const char*, 5> stringWaveItems { "Modal", "Square", "Tri", "Saw", "Pulse" };
// All three LFO shape parameters share this list and default to index 0, "Sine".
constexpr std::array<const char*, 4> lfoShapeItems { "Sine", "Triangle", "Saw", "Stepped" };
// RES1 defaults to index 1, "Modal Table". Each engine has its own list, so the same index can
// select a different mode on each engine.
constexpr std::array<const char*, 5> engine1ModeItems { "String", "Modal Table", "Modal", "Body Table", "Hybrid" };
// RES2 defaults to index 2, "Body Modal".
constexpr std::array<const char*, 5> engine2ModeItems { "String", "Modal", "Body Modal", "Modal Table", "Low Modal" };
// RES3 defaults to index 1, "Body Table".
constexpr std::array<const char*, 5> engine3ModeItems { "Utility", "Body Table", "Bright Utility WT", "Utility Modal", "Hybrid" };
// Each of the three filter-stage lists starts with "Off" at index 0. FILT1 defaults to index 3,
// "Ripple".
constexpr std::array<const char*, 4> filter1ModeItems { "Off", "SVF", "Ladder", "Ripple" };
// FILT2 defaults to index 1, "LP12".
constexpr std::array<const char*, 4> filter2ModeItems { "Off", "LP12", "BP", "HP" };
// FILT3 defaults to index 2, "Ladder Tone".
constexpr std::array<const char*, 4> filter3ModeItems { "Off", "Clip", "Ladder Tone", "Allpass" };
// Gives Performance Mode four indices, 0..3, with "Optimal" (index 1) as the default.
// syncParametersToCurrentSound rounds the stored value and clamps it between the full and
// ultra-saver mode constants.
constexpr std::array<const char*, 4> performanceModeItems { "Full", "Optimal", "CPU Saver", "Ultra Saver" };
// Filter Mode defaults to "LP", Filter Model to "SVF", and Filter Slope to index 1, "24 dB".
constexpr std::array<const char*, 3> filterModeItems { "LP", "BP", "HP" };
constexpr std::array<const char*, 2> filterModelItems { "SVF", "Ladder" };
constexpr std::array<const char*, 2> filterSlopeItems { "12 dB", "24 dB" };
// Resonance Character defaults to index 0, "Octave Body".
constexpr std::array<const char*, 4> auraCharacterItems { "Octave Body", "Subharmonic Body", "Glass Third", "Metal Fifth" };
// Reverb Type defaults to index 2, "Hall".
constexpr std::array<const char*, 6> reverbTypeItems { "Room", "Chamber", "Hall", "Plate", "Cathedral", "Cloud" };
// Delay Type defaults to index 0, "Stereo".
constexpr std::array<const char*, 6> delayTypeItems { "Stereo", "Tape", "Ping Pong", "Diffuse", "Dub", "Cloud" };

// A linear float spec with no item list. makeFloatRange later checks whether defaultValue lies on
// the min..max grid of this step.
constexpr ParameterSpec floatParameter (const char* id, const char* name, float minimum, float maximum, float step, float defaultValue)
{
    // The trailing empty braces give the spec no item names; only choice specs carry items.
    return { id, name, ParameterKind::floatValue, minimum, maximum, step, defaultValue, {} };
}

// Rate specs record the LFO rate bounds and a step of 0. The layout builds their quadratic range
// from the same constants and ignores this step.
constexpr ParameterSpec rateParameter (const char* id, const char* name, float defaultValue)
{
    return { id, name, ParameterKind::rate, lfoRateMinimum, lfoRateMaximum, 0.0f, defaultValue, {} };
}

// A toggle stored as a 0..1 range with step 1; the default true becomes 1.0 and false becomes 0.0,
// which the layout turns back into a bool by testing >= 0.5.
constexpr ParameterSpec switchParameter (const char* id, const char* name, bool defaultValue)
{
    return { id, name, ParameterKind::toggle, 0.0f, 1.0f, 1.0f, defaultValue ? 1.0f : 0.0f, {} };
}

// The item count comes from the array type, so the range always matches the list. For example,
// morphModeItems has 7 items and gives a range of 0..6.
template <std::size_t numItems>
constexpr ParameterSpec choiceParameter (const char* id, const char* name,
                                         const std::array<const char*, numItems>& items, int defaultIndex)
{
    // The spec keeps a pointer into the constexpr item array, which lives in static storage. The
    // default index is stored as a float and truncated back to an int by the layout.
    return { id, name, ParameterKind::choice, 0.0f, static_cast<float> (numItems - 1), 1.0f,
             static_cast<float> (defaultIndex), { items.data(), static_cast<int> (numItems) } };
}

// The matrix choices take their items from the matrix tables when the layout is
// built; they always start at item 0, "Off".
constexpr ParameterSpec matrixSourceParameter (const char* id, const char* name)
{
    // The maximum is the number of matrix sources minus one. The items stay empty because the
    // layout fills these choices from the matrix tables.
    return { id, name, ParameterKind::matrixSource, 0.0f, static_cast<float> (numMatrixSources - 1), 1.0f, 0.0f, {} };
}

constexpr ParameterSpec matrixTargetParameter (const char* id, const char* name)
{
    // The same scheme applies to matrix targets, whose maximum is the number of matrix targets
    // minus one.
    return { id, name, ParameterKind::matrixTarget, 0.0f, static_cast<float> (numMatrixTargets - 1), 1.0f, 0.0f, {} };
}

// The order of entries is the order of the host parameters. The initialiser list must supply
// exactly numHostParameters specs: more fails to compile, and fewer leaves the trailing specs
// value-initialised. The output default 8/11 is 0 dB, because outputGainFromParameter maps v to
// 33v-24 dB. Every matrix route defaults to source "Off" with amount 1.0, so a route only acts
// once a source is chosen.
constexpr std::array<ParameterSpec, numHostParameters> parameterTable {{
    // Macros, body type and output
    floatParameter ("aether", "Exciter Type", 0.0f, 1.0f, 0.001f, 0.35f),
    floatParameter ("drift", "String Type", 0.0f, 1.0f, 0.001f, 0.25f),
    floatParameter ("tone", "Tone", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("motion", "Body", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("depth", "Damp", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("width", "Width", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("space", "Space", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("air", "Air / Glass", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("warmth", "Wood Warmth", 0.0f, 1.0f, 0.001f, 0.5f),
    choiceParameter ("morphMode", "Body Type", morphModeItems, 3),
    floatParameter ("output", "Output", 0.0f, 1.0f, 0.001f, 8.0f / 11.0f),

    // Effect amounts
    floatParameter ("chorusAmount", "Chorus Amount", 0.0f, 1.0f, 0.001f, 0.64f),
    floatParameter ("ensembleAmount", "Ensemble Amount", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("dimensionAmount", "Dimension Amount", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("reverbAmount", "Reverb Amount", 0.0f, 1.0f, 0.001f, 0.68f),
    floatParameter ("sparkleAmount", "Glass Amount", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("glowAmount", "Glow Amount", 0.0f, 1.0f, 0.001f, 0.28f),

    // String layers, noise and unison
    choiceParameter ("waveType", "String 1 Wave", stringWaveItems, 0),
    choiceParameter ("osc2WaveType", "String 2 Wave", stringWaveItems, 2),
    floatParameter ("osc2Coarse", "String 2 Coarse", -24.0f, 24.0f, 1.0f, 0.0f),
    floatParameter ("osc1Fine", "String 1 Fine", -12.0f, 12.0f, 0.01f, 0.0f),
    floatParameter ("osc2Fine", "String 2 Fine", -12.0f, 12.0f, 0.01f, 0.0f),
    floatParameter ("oscMix", "String Mix", 0.0f, 1.0f, 0.001f, 0.52f),
    floatParameter ("gain", "Core Gain", 0.0f, 1.5f, 0.001f, 1.0f),
    floatParameter ("whiteNoiseMix", "White Mix", 0.0f, 1.0f, 0.0001f, 0.02f),
    floatParameter ("pinkNoiseMix", "Pink Mix", 0.0f, 1.0f, 0.0001f, 0.04f),
    floatParameter ("noiseColor", "Noise Material", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("noiseFilterCutoff", "Noise Damping", 20.0f, 20000.0f, 1.0f, 9000.0f),
    floatParameter ("unisonVoices", "Unison Voices", 1.0f, 16.0f, 1.0f, 4.0f),
    floatParameter ("unisonSpread", "String Spread", 0.0f, 34.0f, 0.01f, 14.0f),

    // Amplitude envelope and velocity
    floatParameter ("attack", "Amp Attack", 0.001f, 12.0f, 0.001f, 0.006f),
    floatParameter ("decay", "Amp Decay", 0.001f, 12.0f, 0.001f, 0.38f),
    floatParameter ("sustain", "Amp Sustain", 0.0f, 1.0f, 0.001f, 0.16f),
    floatParameter ("release", "Amp Release", 0.01f, 20.0f, 0.001f, 0.72f),
    floatParameter ("velocityToAmp", "Vel->Amp", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("velocityToFilter", "Vel->Filter", 0.0f, 1.0f, 0.001f, 0.0f),

    // Filter
    floatParameter ("cutoff", "Filter Cutoff", 20.0f, 20000.0f, 1.0f, 3200.0f),
    floatParameter ("resonance", "Body Resonance", 0.01f, 2.0f, 0.001f, 0.16f),
    floatParameter ("filterEnvAmount", "Filter Env Amount", 0.0f, 1.0f, 0.001f, 0.12f),
    floatParameter ("filterDrive", "Filter Drive", 0.0f, 5.0f, 0.001f, 0.24f),
    floatParameter ("filterKeyTrack", "Filter Keytrack", 0.0f, 1.0f, 0.001f, 0.25f),

    // Delay, chorus and reverb settings
    floatParameter ("delayTime", "Delay Time", 0.02f, 1.2f, 0.001f, 0.46f),
    floatParameter ("delayFeedback", "Delay Feedback", 0.0f, 0.9f, 0.001f, 0.28f),
    floatParameter ("delayMix", "Delay Mix", 0.0f, 0.7f, 0.001f, 0.12f),
    floatParameter ("chorusRate", "Chorus Rate", 0.01f, 1.2f, 0.001f, 0.16f),
    floatParameter ("chorusDepth", "Chorus Depth", 0.0f, 1.0f, 0.001f, 0.44f),
    floatParameter ("chorusMix", "Chorus Mix", 0.0f, 1.0f, 0.001f, 0.26f),
    floatParameter ("reverbSize", "Reverb Size", 0.0f, 1.0f, 0.001f, 0.78f),
    floatParameter ("reverbDamp", "Reverb Damp", 0.0f, 1.0f, 0.001f, 0.48f),
    floatParameter ("reverbMix", "Reverb Mix", 0.0f, 1.0f, 0.001f, 0.32f),

    // LFOs
    rateParameter ("lfo1Rate", "LFO1 Rate", 0.08f),
    floatParameter ("lfo1Depth", "LFO1 Depth", 0.0f, 1.0f, 0.001f, 0.1f),
    floatParameter ("lfo1Phase", "LFO1 Phase", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("lfo1Smooth", "LFO1 Smooth", 0.0f, 1.0f, 0.001f, 0.08f),
    floatParameter ("lfo1Bend", "LFO1 Bend", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("lfo1Bias", "LFO1 Bias", 0.0f, 1.0f, 0.001f, 0.5f),
    choiceParameter ("lfo1Shape", "LFO1 Shape", lfoShapeItems, 0),
    switchParameter ("lfo2Enabled", "LFO2 Enabled", false),
    rateParameter ("lfo2Rate", "LFO2 Rate", 0.1f),
    floatParameter ("lfo2Depth", "LFO2 Depth", 0.0f, 1.0f, 0.001f, 0.03f),
    floatParameter ("lfo2Phase", "LFO2 Phase", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("lfo2Smooth", "LFO2 Smooth", 0.0f, 1.0f, 0.001f, 0.08f),
    floatParameter ("lfo2Bend", "LFO2 Bend", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("lfo2Bias", "LFO2 Bias", 0.0f, 1.0f, 0.001f, 0.5f),
    choiceParameter ("lfo2Shape", "LFO2 Shape", lfoShapeItems, 0),
    rateParameter ("lfo3Rate", "LFO3 Rate", 0.16f),
    floatParameter ("lfo3Depth", "LFO3 Depth", 0.0f, 1.0f, 0.001f, 0.08f),
    floatParameter ("lfo3Phase", "LFO3 Phase", 0.0f, 1.0f, 0.001f, 0.0f),
    floatParameter ("lfo3Smooth", "LFO3 Smooth", 0.0f, 1.0f, 0.001f, 0.08f),
    floatParameter ("lfo3Bend", "LFO3 Bend", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("lfo3Bias", "LFO3 Bias", 0.0f, 1.0f, 0.001f, 0.5f),
    choiceParameter ("lfo3Shape", "LFO3 Shape", lfoShapeItems, 0),

    // Envelopes 2 and 3
    floatParameter ("env2Attack", "ENV2 Attack", 0.001f, 24.0f, 0.001f, 0.35f),
    floatParameter ("env2Decay", "ENV2 Decay", 0.001f, 24.0f, 0.001f, 0.6f),
    floatParameter ("env2Sustain", "ENV2 Sustain", 0.0f, 1.0f, 0.001f, 0.72f),
    floatParameter ("env2Release", "ENV2 Release", 0.001f, 30.0f, 0.001f, 1.8f),
    floatParameter ("env3Attack", "ENV3 Attack", 0.02f, 24.0f, 0.001f, 1.2f),
    floatParameter ("env3Decay", "ENV3 Decay", 0.03f, 24.0f, 0.001f, 0.9f),
    floatParameter ("env3Sustain", "ENV3 Sustain", 0.0f, 1.0f, 0.001f, 0.66f),
    floatParameter ("env3Release", "ENV3 Release", 0.08f, 30.0f, 0.001f, 2.9f),

    // Resonator engines and random sources
    choiceParameter ("engine1Mode", "RES1 Mode", engine1ModeItems, 1),
    choiceParameter ("engine2Mode", "RES2 Mode", engine2ModeItems, 2),
    choiceParameter ("engine3Mode", "RES3 Mode", engine3ModeItems, 1),
    floatParameter ("engine1Mix", "ENG1 Mix", 0.0f, 1.0f, 0.001f, 0.44f),
    floatParameter ("engine2Mix", "ENG2 Mix", 0.0f, 1.0f, 0.001f, 0.34f),
    floatParameter ("engine3Mix", "ENG3 Mix", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("rnd1Rate", "RND1 Rate", 0.001f, 1.0f, 0.001f, 0.18f),
    floatParameter ("rnd2Rate", "RND2 Rate", 0.001f, 1.0f, 0.001f, 0.1f),
    floatParameter ("rnd3Rate", "RND3 Rate", 0.001f, 1.0f, 0.001f, 0.06f),
    floatParameter ("rnd1Depth", "RND1 Depth", 0.0f, 1.0f, 0.001f, 0.2f),
    floatParameter ("rnd2Depth", "RND2 Depth", 0.0f, 1.0f, 0.001f, 0.14f),
    floatParameter ("rnd3Depth", "RND3 Depth", 0.0f, 1.0f, 0.001f, 0.1f),
    floatParameter ("rnd1Smooth", "RND1 Smooth", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("rnd2Smooth", "RND2 Smooth", 0.0f, 1.0f, 0.001f, 0.34f),
    floatParameter ("rnd3Smooth", "RND3 Smooth", 0.0f, 1.0f, 0.001f, 0.38f),
    floatParameter ("rnd1Bias", "RND1 Bias", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("rnd2Bias", "RND2 Bias", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("rnd3Bias", "RND3 Bias", 0.0f, 1.0f, 0.001f, 0.5f),

    // Filter stages, switches and voice options
    choiceParameter ("filter1Mode", "FILT1 Mode", filter1ModeItems, 3),
    choiceParameter ("filter2Mode", "FILT2 Mode", filter2ModeItems, 1),
    choiceParameter ("filter3Mode", "FILT3 Mode", filter3ModeItems, 2),
    switchParameter ("modulationBypass", "Modulation Bypass", false),
    switchParameter ("chorus", "Chorus", true),
    switchParameter ("ensemble", "Ensemble", false),
    switchParameter ("dimension", "Dimension", false),
    switchParameter ("reverb", "Reverb", true),
    switchParameter ("delayEnabled", "Delay Enabled", false),
    switchParameter ("cpuSaver", "CPU Saver", false),
    choiceParameter ("performanceMode", "Performance Mode", performanceModeItems, 1),
    switchParameter ("filterBypass", "Filter Bypass", false),
    switchParameter ("softClipEnabled", "Soft Clip", true),
    floatParameter ("pulseWidth", "Pulse / Excite Width", 0.05f, 0.95f, 0.001f, 0.5f),
    switchParameter ("pwmEnabled", "PWM Enabled", false),
    floatParameter ("glideTime", "Glide Time", 0.0f, 0.4f, 0.001f, 0.0f),
    floatParameter ("unisonPhaseWidth", "String Phase Width", 0.0f, 1.0f, 0.001f, 0.42f),
    switchParameter ("unisonRandomPhaseEnabled", "Unison Random Phase", true),
    choiceParameter ("filterMode", "Filter Mode", filterModeItems, 0),
    choiceParameter ("filterModel", "Filter Model", filterModelItems, 0),
    choiceParameter ("filterSlope", "Filter Slope", filterSlopeItems, 1),
    floatParameter ("lfo1Target", "LFO1 Legacy Target Mask", 0.0f, 15.0f, 1.0f, 0.0f),
    floatParameter ("lfo2Target", "LFO2 Legacy Target Mask", 0.0f, 15.0f, 1.0f, 0.0f),

    // Modulation matrix: twelve routes of source, target and amount
    matrixSourceParameter ("matrix1Source", "Matrix 1 Source"),
    matrixTargetParameter ("matrix1Target", "Matrix 1 Target"),
    floatParameter ("matrix1Amount", "Matrix 1 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix2Source", "Matrix 2 Source"),
    matrixTargetParameter ("matrix2Target", "Matrix 2 Target"),
    floatParameter ("matrix2Amount", "Matrix 2 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix3Source", "Matrix 3 Source"),
    matrixTargetParameter ("matrix3Target", "Matrix 3 Target"),
    floatParameter ("matrix3Amount", "Matrix 3 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix4Source", "Matrix 4 Source"),
    matrixTargetParameter ("matrix4Target", "Matrix 4 Target"),
    floatParameter ("matrix4Amount", "Matrix 4 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix5Source", "Matrix 5 Source"),
    matrixTargetParameter ("matrix5Target", "Matrix 5 Target"),
    floatParameter ("matrix5Amount", "Matrix 5 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix6Source", "Matrix 6 Source"),
    matrixTargetParameter ("matrix6Target", "Matrix 6 Target"),
    floatParameter ("matrix6Amount", "Matrix 6 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix7Source", "Matrix 7 Source"),
    matrixTargetParameter ("matrix7Target", "Matrix 7 Target"),
    floatParameter ("matrix7Amount", "Matrix 7 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix8Source", "Matrix 8 Source"),
    matrixTargetParameter ("matrix8Target", "Matrix 8 Target"),
    floatParameter ("matrix8Amount", "Matrix 8 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix9Source", "Matrix 9 Source"),
    matrixTargetParameter ("matrix9Target", "Matrix 9 Target"),
    floatParameter ("matrix9Amount", "Matrix 9 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix10Source", "Matrix 10 Source"),
    matrixTargetParameter ("matrix10Target", "Matrix 10 Target"),
    floatParameter ("matrix10Amount", "Matrix 10 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix11Source", "Matrix 11 Source"),
    matrixTargetParameter ("matrix11Target", "Matrix 11 Target"),
    floatParameter ("matrix11Amount", "Matrix 11 Amount", -1.0f, 1.0f, 0.001f, 1.0f),
    matrixSourceParameter ("matrix12Source", "Matrix 12 Source"),
    matrixTargetParameter ("matrix12Target", "Matrix 12 Target"),
    floatParameter ("matrix12Amount", "Matrix 12 Amount", -1.0f, 1.0f, 0.001f, 1.0f),

    // Sound layers, motion and effect types
    choiceParameter ("auraCharacter", "Resonance Character", auraCharacterItems, 0),
    floatParameter ("auraAmount", "Resonance Amount", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("auraMorph", "Resonance Shape", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("auraRate", "Resonance Rate", 0.008f, 0.22f, 0.001f, 0.045f),
    floatParameter ("harmonicGlowAmount", "Harmonic Glow Amount", 0.0f, 1.0f, 0.001f, 0.12f),
    floatParameter ("harmonicTilt", "Harmonic Tilt", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("airTextureAmount", "Air Texture Amount", 0.0f, 1.0f, 0.001f, 0.14f),
    floatParameter ("airTextureColor", "Air Texture Color", 0.0f, 1.0f, 0.001f, 0.44f),
    floatParameter ("env2Amount", "Filter Env Amount", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("env2Rate", "Filter Env Rate", 0.0f, 1.0f, 0.001f, 0.26f),
    floatParameter ("env3Amount", "Resonance Env Amount", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("env3Rate", "Resonance Env Rate", 0.0f, 1.0f, 0.001f, 0.15f),
    floatParameter ("internalMotion1", "Internal Motion 1", 0.0f, 1.0f, 0.001f, 0.14f),
    floatParameter ("internalMotion2", "Internal Motion 2", 0.0f, 1.0f, 0.001f, 0.1f),
    floatParameter ("internalMotion3", "Internal Motion 3", 0.0f, 1.0f, 0.001f, 0.12f),
    floatParameter ("slowDriftAmount", "Slow Motion Amount", 0.0f, 1.0f, 0.001f, 0.1f),
    floatParameter ("voiceVariation", "String Variation", 0.0f, 1.0f, 0.001f, 0.12f),
    floatParameter ("osc1Coarse", "String 1 Coarse", -24.0f, 24.0f, 1.0f, 0.0f),
    choiceParameter ("reverbType", "Reverb Type", reverbTypeItems, 2),
    choiceParameter ("delayType", "Delay Type", delayTypeItems, 0),

    // Ensemble, dimension, glass and glow
    floatParameter ("ensembleRate", "Ensemble Rate", 0.01f, 1.2f, 0.001f, 0.11f),
    floatParameter ("ensembleDepth", "Ensemble Depth", 0.0f, 1.0f, 0.001f, 0.58f),
    floatParameter ("ensembleSpread", "Ensemble Spread", 0.0f, 1.0f, 0.001f, 0.72f),
    floatParameter ("ensembleMix", "Ensemble Mix", 0.0f, 1.0f, 0.001f, 0.34f),
    floatParameter ("dimensionRate", "Dimension Rate", 0.01f, 1.2f, 0.001f, 0.18f),
    floatParameter ("dimensionDepth", "Dimension Depth", 0.0f, 1.0f, 0.001f, 0.44f),
    floatParameter ("dimensionSpread", "Dimension Spread", 0.0f, 1.0f, 0.001f, 0.72f),
    floatParameter ("dimensionTone", "Dimension Tone", 0.0f, 1.0f, 0.001f, 0.62f),
    floatParameter ("dimensionMix", "Dimension Mix", 0.0f, 1.0f, 0.001f, 0.26f),
    floatParameter ("sparkleColor", "Glass Color", 0.0f, 1.0f, 0.001f, 0.62f),
    floatParameter ("sparkleMotion", "Glass Motion", 0.0f, 1.0f, 0.001f, 0.28f),
    floatParameter ("sparkleMix", "Glass Mix", 0.0f, 1.0f, 0.001f, 0.24f),
    floatParameter ("glowWarmth", "Glow Warmth", 0.0f, 1.0f, 0.001f, 0.6f),
    floatParameter ("glowBloom", "Glow Bloom", 0.0f, 1.0f, 0.001f, 0.38f),
    floatParameter ("glowMix", "Glow Mix", 0.0f, 1.0f, 0.001f, 0.24f),
    switchParameter ("sparkleGlowEnabled", "Glass & Glow Enabled", true),

    // Resonator exciter
    floatParameter ("quorinExciterContact", "Exciter Contact", 0.0f, 1.0f, 0.001f, 0.35f),
    floatParameter ("quorinExciterHardness", "Exciter Hardness", 0.0f, 1.0f, 0.001f, 0.45f),
    floatParameter ("quorinExciterClick", "Exciter Click", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("quorinExciterFriction", "Exciter Friction", 0.0f, 1.0f, 0.001f, 0.2f),
    floatParameter ("quorinExciterTone", "Exciter Tone", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("quorinExciterBlur", "Exciter Blur", 0.0f, 1.0f, 0.001f, 0.35f),
    floatParameter ("quorinExciterThump", "Exciter Thump", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("quorinExciterBodySend", "Exciter Body Send", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("quorinExciterMaterialVariant", "Exciter Material Variant", 0.0f, 1.0f, 0.001f, 0.33f),
    floatParameter ("quorinExciterEnergy", "Exciter Energy", 0.0f, 1.0f, 0.001f, 0.55f),
    floatParameter ("quorinExciterVelocity", "Exciter Velocity", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("quorinExciterHumanize", "Exciter Humanize", 0.0f, 1.0f, 0.001f, 0.14f),
    floatParameter ("quorinExciterMass", "Exciter Mass", 0.0f, 1.0f, 0.001f, 0.36f),
    floatParameter ("quorinExciterKnock", "Exciter Knock", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("quorinExciterScrape", "Exciter Scrape", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("quorinExciterBow", "Exciter Bow", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("quorinExciterPressure", "Exciter Pressure", 0.0f, 1.0f, 0.001f, 0.34f),
    floatParameter ("quorinExciterGrain", "Exciter Grain", 0.0f, 1.0f, 0.001f, 0.16f),
    floatParameter ("quorinExciterBridge", "Exciter Bridge", 0.0f, 1.0f, 0.001f, 0.32f),
    floatParameter ("quorinExciterDamping", "Exciter Damping", 0.0f, 1.0f, 0.001f, 0.28f),

    // Resonator body
    floatParameter ("quorinBodyModalQ", "Body Modal Q", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("quorinBodyBloom", "Body Bloom", 0.0f, 1.0f, 0.001f, 0.42f),
    floatParameter ("quorinBodyCavity", "Body Cavity", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("quorinBodyShimmer", "Body Shimmer", 0.0f, 1.0f, 0.001f, 0.28f),
    floatParameter ("quorinBodyWood", "Body Wood", 0.0f, 1.0f, 0.001f, 0.35f),
    floatParameter ("quorinBodyGlass", "Body Glass", 0.0f, 1.0f, 0.001f, 0.25f),
    floatParameter ("quorinBodyMetal", "Body Metal", 0.0f, 1.0f, 0.001f, 0.25f),
    floatParameter ("quorinBodyDark", "Body Dark", 0.0f, 1.0f, 0.001f, 0.2f),
    floatParameter ("quorinBodyVariant", "Body Variant", 0.0f, 1.0f, 0.001f, 0.33f),
    floatParameter ("quorinBodySize", "Body Size", 0.0f, 1.0f, 0.001f, 0.5f),
    floatParameter ("quorinBodyThickness", "Body Thickness", 0.0f, 1.0f, 0.001f, 0.44f),
    floatParameter ("quorinBodyDensity", "Body Density", 0.0f, 1.0f, 0.001f, 0.48f),
    floatParameter ("quorinBodyResonance", "Body Resonance", 0.0f, 1.0f, 0.001f, 0.52f),
    floatParameter ("quorinBodyDecay", "Body Decay", 0.0f, 1.0f, 0.001f, 0.46f),
    floatParameter ("quorinBodySpread", "Body Spread", 0.0f, 1.0f, 0.001f, 0.36f),
    floatParameter ("quorinBodyDamping", "Body Damping", 0.0f, 1.0f, 0.001f, 0.32f),
    floatParameter ("quorinBodyKnock", "Body Knock", 0.0f, 1.0f, 0.001f, 0.22f),
    floatParameter ("quorinBodyAir", "Body Air", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("quorinBodyWarp", "Body Warp", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("quorinBodyDrive", "Body Drive", 0.0f, 1.0f, 0.001f, 0.2f),

    // Resonator string
    floatParameter ("quorinStringDamping", "String Damping", 0.0f, 1.0f, 0.001f, 0.34f),
    floatParameter ("quorinStringStiffness", "String Stiffness", 0.0f, 1.0f, 0.001f, 0.36f),
    floatParameter ("quorinStringSympathetic", "String Sympathetic", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("quorinStringBodySend", "String Body Send", 0.0f, 1.0f, 0.001f, 0.35f),
    floatParameter ("quorinStringDual", "String Dual", 0.0f, 1.0f, 0.001f, 0.25f),
    floatParameter ("quorinStringHarmonic", "String Harmonic", 0.0f, 1.0f, 0.001f, 0.3f),
    floatParameter ("quorinStringBow", "String Bow", 0.0f, 1.0f, 0.001f, 0.18f),
    floatParameter ("quorinStringOvertone", "String Overtone", 0.0f, 1.0f, 0.001f, 0.3f)
}};
} // namespace

// Returns a reference to the one static table, so callers see the same entries for the whole life
// of the program without copying it.
const std::array<ParameterSpec, numHostParameters>& getParameterTable() noexcept
{
    return parameterTable;
}
} // namespace ondrelis
