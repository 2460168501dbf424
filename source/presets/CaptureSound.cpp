/*
 * Builds a PresetData from the live parameter values. Three binding tables map plain float, switch
 * and whole-number fields to the pointer arrays in parameterValues by shared index. A null pointer
 * keeps the field's default, and the matrix routes are read last with their own limits.
 */
#include "processor/PluginProcessor.h"

// Capture builds a whole record from the parameters alone. It differs on
// purpose from the per-block refresh: it starts from the record defaults, reads
// the second LFO's switch, keeps the choices within their item ranges, leaves
// the unison count as it is and converts older matrix target numbers.

namespace
{
using ondrelis::PresetData;

struct CaptureLimit
{
    int PresetData::*field;
    int minimum;
    int maximum;
};

// Item ranges of the choice fields. Any whole-number field that is not listed here is captured
// without a limit.
constexpr CaptureLimit captureLimits[] {
    { &PresetData::morphMode, 0, 6 },
    { &PresetData::filterMode, 0, 2 },
    { &PresetData::filterModel, 0, 1 },
    { &PresetData::filterSlope, 0, 1 },
    { &PresetData::delayType, 0, 5 },
    { &PresetData::reverbType, 0, 5 },
    { &PresetData::auraCharacter, 0, 3 },
};

// Finds the limit by comparing member pointers. For example, a delayType of 9 is captured as 5,
// and a field with no entry is returned unchanged.
int limitedForCapture (int PresetData::*field, int value) noexcept
{
    for (const auto& limit : captureLimits)
        if (limit.field == field)
            return juce::jlimit (limit.minimum, limit.maximum, value);

    return value;
}

using Pointer = ondrelis::ParameterValuePointers::Pointer;

// A null pointer means no parameter is bound, so the caller's fallback, the field's current
// default, is kept.
float rawOr (Pointer value, float fallback) noexcept
{
    return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
}

// Rounds to the nearest integer, so a stored 2.6 becomes 3.
int roundedOr (Pointer value, int fallback) noexcept
{
    return value != nullptr ? juce::roundToInt (value->load (std::memory_order_relaxed)) : fallback;
}
} // namespace

ondrelis::PresetData OndrelisQuorinXAudioProcessor::captureCurrentPresetData() const
{
    PresetData sound;
    sound.name = currentPresetName;
    sound.category = currentPresetCategory;

    // Index i in the binding table must match index i in parameterValues.plainFloats. Both lists
    // have to keep the same order.
    for (size_t i = 0; i < ondrelis::plainFloatFieldBindings.size(); ++i)
    {
        auto& field = sound.*(ondrelis::plainFloatFieldBindings[i].field);
        field = rawOr (parameterValues.plainFloats[i], field);
    }

    for (size_t i = 0; i < ondrelis::switchFieldBindings.size(); ++i)
    {
        auto& field = sound.*(ondrelis::switchFieldBindings[i].field);
        // A switch counts as on at 0.5 or above, and the fallback is turned into 1 or 0 so that an
        // unbound switch keeps its default.
        field = rawOr (parameterValues.switches[i], field ? 1.0f : 0.0f) >= 0.5f;
    }

    sound.lfo2Enabled = rawOr (parameterState.getRawParameterValue ("lfo2Enabled"), sound.lfo2Enabled ? 1.0f : 0.0f) >= 0.5f;

    for (size_t i = 0; i < ondrelis::wholeNumberFieldBindings.size(); ++i)
    {
        const auto fieldPointer = ondrelis::wholeNumberFieldBindings[i].field;
        auto& field = sound.*fieldPointer;
        field = limitedForCapture (fieldPointer, roundedOr (parameterValues.wholeNumbers[i], field));
    }

    // These four fields are set to fixed values whatever the parameters hold.
    sound.infinite = false;
    sound.breathe = false;
    sound.lfo1Target = 0;
    sound.lfo2Target = 0;
    sound.seed = soundSeed.load();

    for (size_t route = 0; route < parameterValues.routes.size(); ++route)
    {
        const auto& pointers = parameterValues.routes[route];
        auto& source = sound.matrixSources[route];
        auto& target = sound.matrixTargets[route];
        auto& amount = sound.matrixAmounts[route];

        // Sources are limited to the valid range, amounts to -1..1, and targets pass through the
        // legacy conversion.
        source = juce::jlimit (0, ondrelis::numMatrixSources - 1, roundedOr (pointers.source, source));
        target = ondrelis::remapLegacyMatrixTarget (roundedOr (pointers.target, target));
        amount = juce::jlimit (-1.0f, 1.0f, rawOr (pointers.amount, amount));
    }

    return sound;
}
