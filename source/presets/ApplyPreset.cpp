/*
 * Applies a preset record to the processor's parameters. applyPresetData first marks the sound as
 * a non-factory one and takes the record's name and category. It then walks two tables of field
 * writes, each pairing a parameter id with a member pointer into PresetData and a kind that says
 * how to convert the value. Between the two tables it writes the three parameters of every matrix
 * route. Once every parameter has been written, it stores the seed and raises the soundChanged
 * flag.
 */
#include "processor/PluginProcessor.h"

#include "voice/modulation/MatrixTables.h"

#include <array>

namespace
{
using PresetData = ondrelis::PresetData;

// How a record field becomes a parameter value, and which of FieldWrite's three member pointers is
// the one that is set.
enum class ApplyKind
{
    plain,       // float field, passed as it is
    wholeNumber, // int field, converted to float; the parameter's range limits it
    bodyType,    // int field limited to the seven body types first
    switchState  // bool field, sent as 1 or 0
};

// One parameter written from the field of the same key.
struct FieldWrite
{
    // Made with #key from the field's own name, so the parameter id and the PresetData member
    // always have the same spelling; renaming the member also changes the id that is written.
    const char* id;
    ApplyKind kind;
    // Only the pointer that matches `kind` is set and the other two are null; applyPresetData's
    // switch reads only the pointer for the kind it handles.
    float PresetData::*floatField;
    int PresetData::*intField;
    bool PresetData::*boolField;
};

// Each macro fills the pointer for its kind and nulls the other two, so one table entry cannot mix
// a float field with a bool kind.
#define QUORIN_APPLY_FLOAT(key) FieldWrite { #key, ApplyKind::plain, &PresetData::key, nullptr, nullptr }
#define QUORIN_APPLY_WHOLE(key) FieldWrite { #key, ApplyKind::wholeNumber, nullptr, &PresetData::key, nullptr }
// Used only for morphMode here, the one field whose value is limited before it reaches the
// parameter.
#define QUORIN_APPLY_BODY_TYPE(key) FieldWrite { #key, ApplyKind::bodyType, nullptr, &PresetData::key, nullptr }
// A switch field goes through setBoolParameter rather than as a float.
#define QUORIN_APPLY_SWITCH(key) FieldWrite { #key, ApplyKind::switchState, nullptr, nullptr, &PresetData::key }

// The order of the writes is the order hosts see the changes in; the matrix
// routes go between the two lists. output, modulationBypass, cpuSaver and
// performanceMode belong to the user and are never part of a sound.
const std::array<FieldWrite, 92> writesBeforeMatrix { {
    QUORIN_APPLY_FLOAT (aether),
    QUORIN_APPLY_FLOAT (drift),
    QUORIN_APPLY_FLOAT (tone),
    QUORIN_APPLY_FLOAT (motion),
    QUORIN_APPLY_FLOAT (depth),
    QUORIN_APPLY_FLOAT (width),
    QUORIN_APPLY_FLOAT (space),
    QUORIN_APPLY_FLOAT (air),
    QUORIN_APPLY_FLOAT (warmth),
    QUORIN_APPLY_BODY_TYPE (morphMode),
    QUORIN_APPLY_FLOAT (chorusAmount),
    QUORIN_APPLY_FLOAT (ensembleAmount),
    QUORIN_APPLY_FLOAT (ensembleRate),
    QUORIN_APPLY_FLOAT (ensembleDepth),
    QUORIN_APPLY_FLOAT (ensembleSpread),
    QUORIN_APPLY_FLOAT (ensembleMix),
    QUORIN_APPLY_FLOAT (dimensionAmount),
    QUORIN_APPLY_FLOAT (dimensionRate),
    QUORIN_APPLY_FLOAT (dimensionDepth),
    QUORIN_APPLY_FLOAT (dimensionSpread),
    QUORIN_APPLY_FLOAT (dimensionTone),
    QUORIN_APPLY_FLOAT (dimensionMix),
    QUORIN_APPLY_FLOAT (reverbAmount),
    QUORIN_APPLY_FLOAT (sparkleAmount),
    QUORIN_APPLY_FLOAT (glowAmount),
    QUORIN_APPLY_FLOAT (sparkleColor),
    QUORIN_APPLY_FLOAT (sparkleMotion),
    QUORIN_APPLY_FLOAT (sparkleMix),
    QUORIN_APPLY_FLOAT (glowWarmth),
    QUORIN_APPLY_FLOAT (glowBloom),
    QUORIN_APPLY_FLOAT (glowMix),
    QUORIN_APPLY_WHOLE (waveType),
    QUORIN_APPLY_WHOLE (osc2WaveType),
    QUORIN_APPLY_WHOLE (osc1Coarse),
    QUORIN_APPLY_WHOLE (osc2Coarse),
    QUORIN_APPLY_FLOAT (pulseWidth),
    QUORIN_APPLY_SWITCH (pwmEnabled),
    QUORIN_APPLY_FLOAT (osc1Fine),
    QUORIN_APPLY_FLOAT (osc2Fine),
    QUORIN_APPLY_FLOAT (oscMix),
    QUORIN_APPLY_FLOAT (gain),
    QUORIN_APPLY_FLOAT (whiteNoiseMix),
    QUORIN_APPLY_FLOAT (pinkNoiseMix),
    QUORIN_APPLY_FLOAT (noiseColor),
    QUORIN_APPLY_FLOAT (noiseFilterCutoff),
    QUORIN_APPLY_WHOLE (unisonVoices),
    QUORIN_APPLY_FLOAT (unisonSpread),
    QUORIN_APPLY_FLOAT (unisonPhaseWidth),
    QUORIN_APPLY_SWITCH (unisonRandomPhaseEnabled),
    QUORIN_APPLY_FLOAT (glideTime),
    QUORIN_APPLY_FLOAT (attack),
    QUORIN_APPLY_FLOAT (decay),
    QUORIN_APPLY_FLOAT (sustain),
    QUORIN_APPLY_FLOAT (release),
    QUORIN_APPLY_FLOAT (velocityToAmp),
    QUORIN_APPLY_FLOAT (velocityToFilter),
    QUORIN_APPLY_FLOAT (cutoff),
    QUORIN_APPLY_FLOAT (resonance),
    QUORIN_APPLY_FLOAT (filterEnvAmount),
    QUORIN_APPLY_FLOAT (filterDrive),
    QUORIN_APPLY_FLOAT (filterKeyTrack),
    QUORIN_APPLY_WHOLE (filterMode),
    QUORIN_APPLY_WHOLE (filterModel),
    QUORIN_APPLY_WHOLE (filterSlope),
    QUORIN_APPLY_WHOLE (delayType),
    QUORIN_APPLY_FLOAT (delayTime),
    QUORIN_APPLY_FLOAT (delayFeedback),
    QUORIN_APPLY_FLOAT (delayMix),
    QUORIN_APPLY_FLOAT (chorusRate),
    QUORIN_APPLY_FLOAT (chorusDepth),
    QUORIN_APPLY_FLOAT (chorusMix),
    QUORIN_APPLY_WHOLE (reverbType),
    QUORIN_APPLY_FLOAT (reverbSize),
    QUORIN_APPLY_FLOAT (reverbDamp),
    QUORIN_APPLY_FLOAT (reverbMix),
    QUORIN_APPLY_FLOAT (lfo1Rate),
    QUORIN_APPLY_FLOAT (lfo1Depth),
    QUORIN_APPLY_FLOAT (lfo1Phase),
    QUORIN_APPLY_FLOAT (lfo1Smooth),
    QUORIN_APPLY_FLOAT (lfo1Bend),
    QUORIN_APPLY_FLOAT (lfo1Bias),
    QUORIN_APPLY_WHOLE (lfo1Shape),
    QUORIN_APPLY_WHOLE (lfo1Target),
    QUORIN_APPLY_SWITCH (lfo2Enabled),
    QUORIN_APPLY_FLOAT (lfo2Rate),
    QUORIN_APPLY_FLOAT (lfo2Depth),
    QUORIN_APPLY_FLOAT (lfo2Phase),
    QUORIN_APPLY_FLOAT (lfo2Smooth),
    QUORIN_APPLY_FLOAT (lfo2Bend),
    QUORIN_APPLY_FLOAT (lfo2Bias),
    QUORIN_APPLY_WHOLE (lfo2Shape),
    QUORIN_APPLY_WHOLE (lfo2Target),
} };

// Holds the third LFO, the second and third envelopes, the aura and motion controls, the exciter,
// body and string controls, the engine modes and mixes, the random sources and the filter modes.
// The effect and bypass switches come last.
const std::array<FieldWrite, 109> writesAfterMatrix { {
    QUORIN_APPLY_FLOAT (lfo3Rate),
    QUORIN_APPLY_FLOAT (lfo3Depth),
    QUORIN_APPLY_FLOAT (lfo3Phase),
    QUORIN_APPLY_FLOAT (lfo3Smooth),
    QUORIN_APPLY_FLOAT (lfo3Bend),
    QUORIN_APPLY_FLOAT (lfo3Bias),
    QUORIN_APPLY_WHOLE (lfo3Shape),
    QUORIN_APPLY_FLOAT (env2Attack),
    QUORIN_APPLY_FLOAT (env2Decay),
    QUORIN_APPLY_FLOAT (env2Sustain),
    QUORIN_APPLY_FLOAT (env2Release),
    QUORIN_APPLY_FLOAT (env3Attack),
    QUORIN_APPLY_FLOAT (env3Decay),
    QUORIN_APPLY_FLOAT (env3Sustain),
    QUORIN_APPLY_FLOAT (env3Release),
    QUORIN_APPLY_FLOAT (env2Amount),
    QUORIN_APPLY_FLOAT (env2Rate),
    QUORIN_APPLY_FLOAT (env3Amount),
    QUORIN_APPLY_FLOAT (env3Rate),
    QUORIN_APPLY_WHOLE (auraCharacter),
    QUORIN_APPLY_FLOAT (auraAmount),
    QUORIN_APPLY_FLOAT (auraMorph),
    QUORIN_APPLY_FLOAT (auraRate),
    QUORIN_APPLY_FLOAT (harmonicGlowAmount),
    QUORIN_APPLY_FLOAT (harmonicTilt),
    QUORIN_APPLY_FLOAT (airTextureAmount),
    QUORIN_APPLY_FLOAT (airTextureColor),
    QUORIN_APPLY_FLOAT (internalMotion1),
    QUORIN_APPLY_FLOAT (internalMotion2),
    QUORIN_APPLY_FLOAT (internalMotion3),
    QUORIN_APPLY_FLOAT (slowDriftAmount),
    QUORIN_APPLY_FLOAT (voiceVariation),
    QUORIN_APPLY_FLOAT (quorinExciterContact),
    QUORIN_APPLY_FLOAT (quorinExciterHardness),
    QUORIN_APPLY_FLOAT (quorinExciterClick),
    QUORIN_APPLY_FLOAT (quorinExciterFriction),
    QUORIN_APPLY_FLOAT (quorinExciterTone),
    QUORIN_APPLY_FLOAT (quorinExciterBlur),
    QUORIN_APPLY_FLOAT (quorinExciterThump),
    QUORIN_APPLY_FLOAT (quorinExciterBodySend),
    QUORIN_APPLY_FLOAT (quorinExciterMaterialVariant),
    QUORIN_APPLY_FLOAT (quorinExciterEnergy),
    QUORIN_APPLY_FLOAT (quorinExciterVelocity),
    QUORIN_APPLY_FLOAT (quorinExciterHumanize),
    QUORIN_APPLY_FLOAT (quorinExciterMass),
    QUORIN_APPLY_FLOAT (quorinExciterKnock),
    QUORIN_APPLY_FLOAT (quorinExciterScrape),
    QUORIN_APPLY_FLOAT (quorinExciterBow),
    QUORIN_APPLY_FLOAT (quorinExciterPressure),
    QUORIN_APPLY_FLOAT (quorinExciterGrain),
    QUORIN_APPLY_FLOAT (quorinExciterBridge),
    QUORIN_APPLY_FLOAT (quorinExciterDamping),
    QUORIN_APPLY_FLOAT (quorinBodyModalQ),
    QUORIN_APPLY_FLOAT (quorinBodyBloom),
    QUORIN_APPLY_FLOAT (quorinBodyCavity),
    QUORIN_APPLY_FLOAT (quorinBodyShimmer),
    QUORIN_APPLY_FLOAT (quorinBodyWood),
    QUORIN_APPLY_FLOAT (quorinBodyGlass),
    QUORIN_APPLY_FLOAT (quorinBodyMetal),
    QUORIN_APPLY_FLOAT (quorinBodyDark),
    QUORIN_APPLY_FLOAT (quorinBodyVariant),
    QUORIN_APPLY_FLOAT (quorinBodySize),
    QUORIN_APPLY_FLOAT (quorinBodyThickness),
    QUORIN_APPLY_FLOAT (quorinBodyDensity),
    QUORIN_APPLY_FLOAT (quorinBodyResonance),
    QUORIN_APPLY_FLOAT (quorinBodyDecay),
    QUORIN_APPLY_FLOAT (quorinBodySpread),
    QUORIN_APPLY_FLOAT (quorinBodyDamping),
    QUORIN_APPLY_FLOAT (quorinBodyKnock),
    QUORIN_APPLY_FLOAT (quorinBodyAir),
    QUORIN_APPLY_FLOAT (quorinBodyWarp),
    QUORIN_APPLY_FLOAT (quorinBodyDrive),
    QUORIN_APPLY_FLOAT (quorinStringDamping),
    QUORIN_APPLY_FLOAT (quorinStringStiffness),
    QUORIN_APPLY_FLOAT (quorinStringSympathetic),
    QUORIN_APPLY_FLOAT (quorinStringBodySend),
    QUORIN_APPLY_FLOAT (quorinStringDual),
    QUORIN_APPLY_FLOAT (quorinStringHarmonic),
    QUORIN_APPLY_FLOAT (quorinStringBow),
    QUORIN_APPLY_FLOAT (quorinStringOvertone),
    QUORIN_APPLY_WHOLE (engine1Mode),
    QUORIN_APPLY_WHOLE (engine2Mode),
    QUORIN_APPLY_WHOLE (engine3Mode),
    QUORIN_APPLY_FLOAT (engine1Mix),
    QUORIN_APPLY_FLOAT (engine2Mix),
    QUORIN_APPLY_FLOAT (engine3Mix),
    QUORIN_APPLY_FLOAT (rnd1Rate),
    QUORIN_APPLY_FLOAT (rnd2Rate),
    QUORIN_APPLY_FLOAT (rnd3Rate),
    QUORIN_APPLY_FLOAT (rnd1Depth),
    QUORIN_APPLY_FLOAT (rnd2Depth),
    QUORIN_APPLY_FLOAT (rnd3Depth),
    QUORIN_APPLY_FLOAT (rnd1Smooth),
    QUORIN_APPLY_FLOAT (rnd2Smooth),
    QUORIN_APPLY_FLOAT (rnd3Smooth),
    QUORIN_APPLY_FLOAT (rnd1Bias),
    QUORIN_APPLY_FLOAT (rnd2Bias),
    QUORIN_APPLY_FLOAT (rnd3Bias),
    QUORIN_APPLY_WHOLE (filter1Mode),
    QUORIN_APPLY_WHOLE (filter2Mode),
    QUORIN_APPLY_WHOLE (filter3Mode),
    QUORIN_APPLY_SWITCH (chorus),
    QUORIN_APPLY_SWITCH (ensemble),
    QUORIN_APPLY_SWITCH (dimension),
    QUORIN_APPLY_SWITCH (reverb),
    QUORIN_APPLY_SWITCH (sparkleGlowEnabled),
    QUORIN_APPLY_SWITCH (delayEnabled),
    QUORIN_APPLY_SWITCH (filterBypass),
    QUORIN_APPLY_SWITCH (softClipEnabled),
} };

#undef QUORIN_APPLY_FLOAT
#undef QUORIN_APPLY_WHOLE
#undef QUORIN_APPLY_BODY_TYPE
#undef QUORIN_APPLY_SWITCH
} // namespace

// Writes every parameter of a sound from the record. It goes through the setters, not straight
// into the state, so each change reaches the parameter as a normal parameter change.
void OndrelisQuorinXAudioProcessor::applyPresetData (const PresetData& preset)
{
    // Index -1 with the flag false marks the current sound as one not taken from the factory bank,
    // whatever the record's origin.
    currentFactoryPresetIndex = -1;
    currentPresetIsFactory = false;
    currentPresetName = preset.name;
    currentPresetCategory = preset.category;

    // A generic lambda, so the same loop serves both tables even though their lengths differ. It
    // captures the record by reference and is called only inside this method, so the reference
    // cannot outlive the record.
    const auto writeAll = [this, &preset] (const auto& writes)
    {
        for (const auto& write : writes)
        {
            // The switch has no default branch, so an entry whose kind is not one of these four
            // writes nothing.
            switch (write.kind)
            {
                case ApplyKind::plain:
                    setFloatParameter (write.id, preset.*write.floatField);
                    break;
                case ApplyKind::wholeNumber:
                    // The int goes across unchanged. For example, unisonVoices 4 is sent as 4.0f,
                    // and a value out of range reaches the parameter as it is.
                    setFloatParameter (write.id, static_cast<float> (preset.*write.intField));
                    break;
                case ApplyKind::bodyType:
                    // Limited to 0..6 before sending: a morphMode of 9 is sent as 6.0f, and -2 is
                    // sent as 0.0f.
                    setFloatParameter (write.id, static_cast<float> (juce::jlimit (0, 6, preset.*write.intField)));
                    break;
                case ApplyKind::switchState:
                    setBoolParameter (write.id, preset.*write.boolField);
                    break;
            }
        }
    };

    writeAll (writesBeforeMatrix);

    // The loop runs over the route ids and uses the same index into the record's three matrix
    // arrays, so those arrays must have at least as many entries as there are routes.
    for (std::size_t route = 0; route < ondrelis::matrixRouteParameterIds.size(); ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[route];
        setFloatParameter (ids.source, static_cast<float> (preset.matrixSources[route]));
        // Older target numbers are converted first, so the parameter always receives a current
        // target number; sources and amounts are sent as they are.
        setFloatParameter (ids.target, static_cast<float> (ondrelis::remapLegacyMatrixTarget (preset.matrixTargets[route])));
        setFloatParameter (ids.amount, preset.matrixAmounts[route]);
    }

    writeAll (writesAfterMatrix);

    // The seed first: the block that sees the flag reseeds from it.
    soundSeed.store (preset.seed);
    // Raised only after every parameter write and the seed, so anything that sees the flag also
    // sees the complete new sound.
    soundChanged.store (true);
}
