/*
 * Ties each parameter identifier to a PresetData field through a member pointer, in three tables
 * grouped by how the value is converted. bindParameterValues looks every identifier up once and
 * stores its raw atomic value at the same index as its table entry. copyParametersIntoSound then
 * walks each table and its pointer array together, writing converted values into a sound. Matrix
 * routes and three parameters with no field are bound beside the tables.
 */
#include "processor/SoundParameterBindings.h"

namespace ondrelis
{
// The key of a field is its own name, so one spelling serves both.
#define QUORIN_SOUND_FIELD(key) { #key, &PresetData::key }
// Carries an inclusive range that the copy clamps the rounded value to; the plain macro leaves the
// binding's default limits, the whole int range.
#define QUORIN_SOUND_FIELD_LIMITED(key, minimum, maximum) { #key, &PresetData::key, minimum, maximum }

// The macros, effect amounts and settings, oscillator, filter, envelope, LFO,
// random-source, layer and resonator settings.
const std::array<FloatFieldBinding, numPlainFloatFields> plainFloatFieldBindings {{
    QUORIN_SOUND_FIELD (aether),
    QUORIN_SOUND_FIELD (drift),
    QUORIN_SOUND_FIELD (tone),
    QUORIN_SOUND_FIELD (motion),
    QUORIN_SOUND_FIELD (depth),
    QUORIN_SOUND_FIELD (width),
    QUORIN_SOUND_FIELD (space),
    QUORIN_SOUND_FIELD (air),
    QUORIN_SOUND_FIELD (warmth),
    QUORIN_SOUND_FIELD (chorusAmount),
    QUORIN_SOUND_FIELD (ensembleAmount),
    QUORIN_SOUND_FIELD (dimensionAmount),
    QUORIN_SOUND_FIELD (reverbAmount),
    QUORIN_SOUND_FIELD (sparkleAmount),
    QUORIN_SOUND_FIELD (glowAmount),
    QUORIN_SOUND_FIELD (osc1Fine),
    QUORIN_SOUND_FIELD (osc2Fine),
    QUORIN_SOUND_FIELD (oscMix),
    QUORIN_SOUND_FIELD (gain),
    QUORIN_SOUND_FIELD (whiteNoiseMix),
    QUORIN_SOUND_FIELD (pinkNoiseMix),
    QUORIN_SOUND_FIELD (noiseColor),
    QUORIN_SOUND_FIELD (noiseFilterCutoff),
    QUORIN_SOUND_FIELD (unisonSpread),
    QUORIN_SOUND_FIELD (attack),
    QUORIN_SOUND_FIELD (decay),
    QUORIN_SOUND_FIELD (sustain),
    QUORIN_SOUND_FIELD (release),
    QUORIN_SOUND_FIELD (velocityToAmp),
    QUORIN_SOUND_FIELD (velocityToFilter),
    QUORIN_SOUND_FIELD (cutoff),
    QUORIN_SOUND_FIELD (resonance),
    QUORIN_SOUND_FIELD (filterEnvAmount),
    QUORIN_SOUND_FIELD (filterDrive),
    QUORIN_SOUND_FIELD (filterKeyTrack),
    QUORIN_SOUND_FIELD (delayTime),
    QUORIN_SOUND_FIELD (delayFeedback),
    QUORIN_SOUND_FIELD (delayMix),
    QUORIN_SOUND_FIELD (chorusRate),
    QUORIN_SOUND_FIELD (chorusDepth),
    QUORIN_SOUND_FIELD (chorusMix),
    QUORIN_SOUND_FIELD (reverbSize),
    QUORIN_SOUND_FIELD (reverbDamp),
    QUORIN_SOUND_FIELD (reverbMix),
    QUORIN_SOUND_FIELD (lfo1Rate),
    QUORIN_SOUND_FIELD (lfo1Depth),
    QUORIN_SOUND_FIELD (lfo1Phase),
    QUORIN_SOUND_FIELD (lfo1Smooth),
    QUORIN_SOUND_FIELD (lfo1Bend),
    QUORIN_SOUND_FIELD (lfo1Bias),
    QUORIN_SOUND_FIELD (lfo2Rate),
    QUORIN_SOUND_FIELD (lfo2Depth),
    QUORIN_SOUND_FIELD (lfo2Phase),
    QUORIN_SOUND_FIELD (lfo2Smooth),
    QUORIN_SOUND_FIELD (lfo2Bend),
    QUORIN_SOUND_FIELD (lfo2Bias),
    QUORIN_SOUND_FIELD (lfo3Rate),
    QUORIN_SOUND_FIELD (lfo3Depth),
    QUORIN_SOUND_FIELD (lfo3Phase),
    QUORIN_SOUND_FIELD (lfo3Smooth),
    QUORIN_SOUND_FIELD (lfo3Bend),
    QUORIN_SOUND_FIELD (lfo3Bias),
    QUORIN_SOUND_FIELD (env2Attack),
    QUORIN_SOUND_FIELD (env2Decay),
    QUORIN_SOUND_FIELD (env2Sustain),
    QUORIN_SOUND_FIELD (env2Release),
    QUORIN_SOUND_FIELD (env3Attack),
    QUORIN_SOUND_FIELD (env3Decay),
    QUORIN_SOUND_FIELD (env3Sustain),
    QUORIN_SOUND_FIELD (env3Release),
    QUORIN_SOUND_FIELD (engine1Mix),
    QUORIN_SOUND_FIELD (engine2Mix),
    QUORIN_SOUND_FIELD (engine3Mix),
    QUORIN_SOUND_FIELD (rnd1Rate),
    QUORIN_SOUND_FIELD (rnd2Rate),
    QUORIN_SOUND_FIELD (rnd3Rate),
    QUORIN_SOUND_FIELD (rnd1Depth),
    QUORIN_SOUND_FIELD (rnd2Depth),
    QUORIN_SOUND_FIELD (rnd3Depth),
    QUORIN_SOUND_FIELD (rnd1Smooth),
    QUORIN_SOUND_FIELD (rnd2Smooth),
    QUORIN_SOUND_FIELD (rnd3Smooth),
    QUORIN_SOUND_FIELD (rnd1Bias),
    QUORIN_SOUND_FIELD (rnd2Bias),
    QUORIN_SOUND_FIELD (rnd3Bias),
    QUORIN_SOUND_FIELD (pulseWidth),
    QUORIN_SOUND_FIELD (glideTime),
    QUORIN_SOUND_FIELD (unisonPhaseWidth),
    QUORIN_SOUND_FIELD (auraAmount),
    QUORIN_SOUND_FIELD (auraMorph),
    QUORIN_SOUND_FIELD (auraRate),
    QUORIN_SOUND_FIELD (harmonicGlowAmount),
    QUORIN_SOUND_FIELD (harmonicTilt),
    QUORIN_SOUND_FIELD (airTextureAmount),
    QUORIN_SOUND_FIELD (airTextureColor),
    QUORIN_SOUND_FIELD (env2Amount),
    QUORIN_SOUND_FIELD (env2Rate),
    QUORIN_SOUND_FIELD (env3Amount),
    QUORIN_SOUND_FIELD (env3Rate),
    QUORIN_SOUND_FIELD (internalMotion1),
    QUORIN_SOUND_FIELD (internalMotion2),
    QUORIN_SOUND_FIELD (internalMotion3),
    QUORIN_SOUND_FIELD (slowDriftAmount),
    QUORIN_SOUND_FIELD (voiceVariation),
    QUORIN_SOUND_FIELD (ensembleRate),
    QUORIN_SOUND_FIELD (ensembleDepth),
    QUORIN_SOUND_FIELD (ensembleSpread),
    QUORIN_SOUND_FIELD (ensembleMix),
    QUORIN_SOUND_FIELD (dimensionRate),
    QUORIN_SOUND_FIELD (dimensionDepth),
    QUORIN_SOUND_FIELD (dimensionSpread),
    QUORIN_SOUND_FIELD (dimensionTone),
    QUORIN_SOUND_FIELD (dimensionMix),
    QUORIN_SOUND_FIELD (sparkleColor),
    QUORIN_SOUND_FIELD (sparkleMotion),
    QUORIN_SOUND_FIELD (sparkleMix),
    QUORIN_SOUND_FIELD (glowWarmth),
    QUORIN_SOUND_FIELD (glowBloom),
    QUORIN_SOUND_FIELD (glowMix),
    QUORIN_SOUND_FIELD (quorinExciterContact),
    QUORIN_SOUND_FIELD (quorinExciterHardness),
    QUORIN_SOUND_FIELD (quorinExciterClick),
    QUORIN_SOUND_FIELD (quorinExciterFriction),
    QUORIN_SOUND_FIELD (quorinExciterTone),
    QUORIN_SOUND_FIELD (quorinExciterBlur),
    QUORIN_SOUND_FIELD (quorinExciterThump),
    QUORIN_SOUND_FIELD (quorinExciterBodySend),
    QUORIN_SOUND_FIELD (quorinExciterMaterialVariant),
    QUORIN_SOUND_FIELD (quorinExciterEnergy),
    QUORIN_SOUND_FIELD (quorinExciterVelocity),
    QUORIN_SOUND_FIELD (quorinExciterHumanize),
    QUORIN_SOUND_FIELD (quorinExciterMass),
    QUORIN_SOUND_FIELD (quorinExciterKnock),
    QUORIN_SOUND_FIELD (quorinExciterScrape),
    QUORIN_SOUND_FIELD (quorinExciterBow),
    QUORIN_SOUND_FIELD (quorinExciterPressure),
    QUORIN_SOUND_FIELD (quorinExciterGrain),
    QUORIN_SOUND_FIELD (quorinExciterBridge),
    QUORIN_SOUND_FIELD (quorinExciterDamping),
    QUORIN_SOUND_FIELD (quorinBodyModalQ),
    QUORIN_SOUND_FIELD (quorinBodyBloom),
    QUORIN_SOUND_FIELD (quorinBodyCavity),
    QUORIN_SOUND_FIELD (quorinBodyShimmer),
    QUORIN_SOUND_FIELD (quorinBodyWood),
    QUORIN_SOUND_FIELD (quorinBodyGlass),
    QUORIN_SOUND_FIELD (quorinBodyMetal),
    QUORIN_SOUND_FIELD (quorinBodyDark),
    QUORIN_SOUND_FIELD (quorinBodyVariant),
    QUORIN_SOUND_FIELD (quorinBodySize),
    QUORIN_SOUND_FIELD (quorinBodyThickness),
    QUORIN_SOUND_FIELD (quorinBodyDensity),
    QUORIN_SOUND_FIELD (quorinBodyResonance),
    QUORIN_SOUND_FIELD (quorinBodyDecay),
    QUORIN_SOUND_FIELD (quorinBodySpread),
    QUORIN_SOUND_FIELD (quorinBodyDamping),
    QUORIN_SOUND_FIELD (quorinBodyKnock),
    QUORIN_SOUND_FIELD (quorinBodyAir),
    QUORIN_SOUND_FIELD (quorinBodyWarp),
    QUORIN_SOUND_FIELD (quorinBodyDrive),
    QUORIN_SOUND_FIELD (quorinStringDamping),
    QUORIN_SOUND_FIELD (quorinStringStiffness),
    QUORIN_SOUND_FIELD (quorinStringSympathetic),
    QUORIN_SOUND_FIELD (quorinStringBodySend),
    QUORIN_SOUND_FIELD (quorinStringDual),
    QUORIN_SOUND_FIELD (quorinStringHarmonic),
    QUORIN_SOUND_FIELD (quorinStringBow),
    QUORIN_SOUND_FIELD (quorinStringOvertone)
}};

// The position of each entry fixes its slot in ParameterValuePointers::switches, so the bind and
// the copy must walk this same table.
const std::array<SwitchFieldBinding, numSwitchFields> switchFieldBindings {{
    QUORIN_SOUND_FIELD (chorus),
    QUORIN_SOUND_FIELD (ensemble),
    QUORIN_SOUND_FIELD (dimension),
    QUORIN_SOUND_FIELD (reverb),
    QUORIN_SOUND_FIELD (delayEnabled),
    QUORIN_SOUND_FIELD (filterBypass),
    QUORIN_SOUND_FIELD (softClipEnabled),
    QUORIN_SOUND_FIELD (pwmEnabled),
    QUORIN_SOUND_FIELD (unisonRandomPhaseEnabled),
    QUORIN_SOUND_FIELD (sparkleGlowEnabled)
}};

// Float parameters with whole steps whose fields are integers, then the choices
// (their item index). The choice ranges already keep the index in range; only
// the body type is limited again here.
const std::array<WholeNumberFieldBinding, numWholeNumberFields> wholeNumberFieldBindings {{
    QUORIN_SOUND_FIELD (osc1Coarse),
    QUORIN_SOUND_FIELD (osc2Coarse),
    QUORIN_SOUND_FIELD_LIMITED (unisonVoices, 1, 16),
    QUORIN_SOUND_FIELD_LIMITED (morphMode, 0, 6),
    QUORIN_SOUND_FIELD (waveType),
    QUORIN_SOUND_FIELD (osc2WaveType),
    QUORIN_SOUND_FIELD (filterMode),
    QUORIN_SOUND_FIELD (filterModel),
    QUORIN_SOUND_FIELD (filterSlope),
    QUORIN_SOUND_FIELD (delayType),
    QUORIN_SOUND_FIELD (reverbType),
    QUORIN_SOUND_FIELD (lfo1Shape),
    QUORIN_SOUND_FIELD (lfo2Shape),
    QUORIN_SOUND_FIELD (lfo3Shape),
    QUORIN_SOUND_FIELD (auraCharacter),
    QUORIN_SOUND_FIELD (engine1Mode),
    QUORIN_SOUND_FIELD (engine2Mode),
    QUORIN_SOUND_FIELD (engine3Mode),
    QUORIN_SOUND_FIELD (filter1Mode),
    QUORIN_SOUND_FIELD (filter2Mode),
    QUORIN_SOUND_FIELD (filter3Mode)
}};

#undef QUORIN_SOUND_FIELD
#undef QUORIN_SOUND_FIELD_LIMITED


namespace
{
// Looks up each binding's id so that pointers[i] belongs to bindings[i]; getRawParameterValue
// returns null for an id the state does not have, and that null later tells the copy to keep the
// field's previous value.
template <typename Binding, std::size_t size>
std::array<ParameterValuePointers::Pointer, size> bindAll (const juce::AudioProcessorValueTreeState& state,
                                                          const std::array<Binding, size>& bindings)
{
    // Value-initialised, so every slot is null before the lookup fills it.
    std::array<ParameterValuePointers::Pointer, size> pointers {};

    for (std::size_t i = 0; i < size; ++i)
        pointers[i] = state.getRawParameterValue (bindings[i].id);

    return pointers;
}

// Reads a bound parameter as a whole number, or falls back to the caller's previous value when
// nothing was bound: a raw 3.6 gives 4, and a null pointer with previous 7 gives 7. Relaxed loads
// suffice because each value is read on its own, with no ordering against other data.
int roundedOr (ParameterValuePointers::Pointer value, int previous) noexcept
{
    return value != nullptr ? juce::roundToInt (value->load (std::memory_order_relaxed)) : previous;
}
} // namespace

// Resolves every identifier up front, so the per-block copy only dereferences pointers; all table
// slots, route slots and the three extra pointers are filled here.
ParameterValuePointers bindParameterValues (const juce::AudioProcessorValueTreeState& state)
{
    ParameterValuePointers values;
    // Each result array has the size of its table, set by the counts in the header, and keeps the
    // table's order.
    values.plainFloats = bindAll (state, plainFloatFieldBindings);
    values.switches = bindAll (state, switchFieldBindings);
    values.wholeNumbers = bindAll (state, wholeNumberFieldBindings);

    // Route i reads the source, target and amount ids listed at index i of
    // matrixRouteParameterIds.
    for (std::size_t route = 0; route < values.routes.size(); ++route)
    {
        const auto& ids = matrixRouteParameterIds[route];
        // Each of the three lookups may be null on its own; the copy handles each one separately.
        values.routes[route] = { state.getRawParameterValue (ids.source),
                                 state.getRawParameterValue (ids.target),
                                 state.getRawParameterValue (ids.amount) };
    }

    // copyParametersIntoSound does not read these three; they are only carried in the result.
    values.output = state.getRawParameterValue (outputParameterId);
    values.performanceMode = state.getRawParameterValue (performanceModeParameterId);
    values.cpuSaver = state.getRawParameterValue (cpuSaverParameterId);
    // Returned by value; the pointers refer into the state's parameters, not into this struct.
    return values;
}

// Each loop pairs table entry i with pointer slot i and writes through the entry's member pointer.
// A null slot leaves a plain float or switch field untouched.
void copyParametersIntoSound (const ParameterValuePointers& values, PresetData& sound) noexcept
{
    // Floats are copied with no clamp, so a field takes whatever range its parameter allows.
    for (std::size_t i = 0; i < plainFloatFieldBindings.size(); ++i)
        if (const auto* value = values.plainFloats[i])
            sound.*(plainFloatFieldBindings[i].field) = value->load (std::memory_order_relaxed);

    for (std::size_t i = 0; i < switchFieldBindings.size(); ++i)
        if (const auto* value = values.switches[i])
            sound.*(switchFieldBindings[i].field) = value->load (std::memory_order_relaxed) >= 0.5f;

    // Unlike the two loops above, this one always writes the field, because the clamp runs whether
    // or not a parameter was bound, pulling an out-of-range previous value back into range.
    for (std::size_t i = 0; i < wholeNumberFieldBindings.size(); ++i)
    {
        const auto& binding = wholeNumberFieldBindings[i];
        // A reference into the sound, so the fallback passed to roundedOr is the field as it stood
        // before this copy.
        auto& field = sound.*(binding.field);
        // For unisonVoices a raw 16.7 rounds to 17 and is clamped to 16, and 0.4 rounds to 0 and
        // is raised to 1; for unlimited fields the clamp changes nothing.
        field = juce::jlimit (binding.minimum, binding.maximum, roundedOr (values.wholeNumbers[i], field));
    }

    // No parameter may change these: the second LFO always runs, the legacy
    // LFO target masks are retired, and the infinite and breathe modes stay off.
    sound.lfo2Enabled = true;
    sound.lfo1Target = 0;
    sound.lfo2Target = 0;
    sound.infinite = false;
    sound.breathe = false;

    // Older target numbers are not remapped here: the target choice cannot hold them.
    for (std::size_t route = 0; route < values.routes.size(); ++route)
    {
        // References into the sound's per-route arrays, indexed by the same route number as the
        // bound pointers.
        const auto& pointers = values.routes[route];
        auto& source = sound.matrixSources[route];
        auto& target = sound.matrixTargets[route];
        auto& amount = sound.matrixAmounts[route];

        // An unbound source or target keeps its previous number, still clamped: a previous value
        // of -2 becomes 0, and one past the table becomes the last index.
        source = juce::jlimit (0, numMatrixSources - 1, roundedOr (pointers.source, source));
        target = juce::jlimit (0, numMatrixTargets - 1, roundedOr (pointers.target, target));

        if (pointers.amount != nullptr)
            amount = pointers.amount->load (std::memory_order_relaxed);

        // Clamped after the optional load, so a previous amount such as 1.3 left by a missing
        // parameter also becomes 1.0.
        amount = juce::jlimit (-1.0f, 1.0f, amount);
    }
}
} // namespace ondrelis
