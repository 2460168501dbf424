/*
 * Builds the host parameter layout from the static parameter table, creating one parameter per
 * entry in table order. Each spec's kind chooses the parameter class and its range. Float specs
 * get a linear range on their step grid, rate specs a quadratic range, toggle specs a bool, and
 * choice specs a list of names. The matrix choices take their names from the matrix tables.
 */
#include "processor/PluginProcessor.h"
#include "processor/ParameterTable.h"
#include "voice/modulation/MatrixTables.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using ondrelis::ParameterKind;
using ondrelis::ParameterSpec;

// The LFO rates spread quadratically over 0.001..20 Hz so the slow end gets most
// of a control's travel; values settle on a 0.0001 Hz grid.
// A linear range on the parameter's step grid. A default that lies between two
// grid points (the output level's 0 dB position, 8/11) stays reachable: the
// framework snaps every value it stores, so without this a fresh instance would
// sit a hair below its documented default.
juce::NormalisableRange<float> makeFloatRange (const ParameterSpec& spec)
{
    // This plain linear range, with the spec's step as its interval, is used whenever the default
    // already lies exactly on that grid.
    juce::NormalisableRange<float> range (spec.minimum, spec.maximum, spec.step);

    // Snaps a value to the nearest grid point counted from start, rounding halves up, and then
    // clamps it. For example, with start 0 and step 0.001, 0.72727 becomes 0.727. A step of zero
    // or less only clamps.
    const auto onGrid = [step = spec.step] (float start, float end, float value)
    {
        if (step > 0.0f)
            value = start + step * std::floor ((value - start) / step + 0.5f);
        return juce::jlimit (start, end, value);
    };

    // This is an exact float comparison: only a default that comes through the snap unchanged
    // keeps the plain range.
    if (onGrid (spec.minimum, spec.maximum, spec.defaultValue) == spec.defaultValue)
        return range;

    // Otherwise the range keeps the same linear mappings in both directions and replaces only the
    // snap function.
    range = juce::NormalisableRange<float> (
        spec.minimum, spec.maximum,
        [] (float start, float end, float normalised) { return start + (end - start) * normalised; },
        [] (float start, float end, float value) { return (value - start) / (end - start); },
        [onGrid, defaultValue = spec.defaultValue] (float start, float end, float value)
        {
            const float snapped = onGrid (start, end, value);
            // Any value that snaps to the same grid point as the default returns the exact
            // default. The output default 8/11 snaps to about 0.727, so an input of 0.7272 also
            // yields 8/11, while every other value lands on the grid.
            return snapped == onGrid (start, end, defaultValue) ? defaultValue : snapped;
        });
    // The constructor that takes custom functions leaves interval at zero, so the step is set on
    // the range again afterwards.
    range.interval = spec.step;
    return range;
}

juce::NormalisableRange<float> makeLfoRateRange()
{
    // Normalised n maps to start + span*n*n, so half of the control's travel reaches a quarter of
    // the span; the inverse mapping takes a square root. Both directions clamp their input first.
    return { ondrelis::lfoRateMinimum,
             ondrelis::lfoRateMaximum,
             [] (float start, float end, float normalised)
             {
                 normalised = juce::jlimit (0.0f, 1.0f, normalised);
                 return start + (end - start) * normalised * normalised;
             },
             [] (float start, float end, float value)
             {
                 value = juce::jlimit (start, end, value);
                 return std::sqrt ((value - start) / (end - start));
             },
             [] (float start, float end, float value)
             {
                 value = juce::jlimit (start, end, value);
                 // Values round to a multiple of 0.0001 counted from zero, not from start. They
                 // are clamped again because rounding can step past either bound.
                 value = std::round (value / 0.0001f) * 0.0001f;
                 return juce::jlimit (start, end, value);
             } };
}

juce::StringArray makeChoiceItems (const ParameterSpec& spec)
{
    switch (spec.kind)
    {
        // The matrix kinds ignore spec.items and list every matrix source or target from the
        // matrix tables.
        case ParameterKind::matrixSource: return ondrelis::makeStringArrayFromMatrixSources();
        case ParameterKind::matrixTarget: return ondrelis::makeStringArrayFromMatrixTargets();
        case ParameterKind::floatValue:
        case ParameterKind::rate:
        case ParameterKind::toggle:
        case ParameterKind::choice:
            break;
    }

    // All other kinds read the spec's own item array. In this file, only choice kinds reach this
    // function.
    return juce::StringArray (spec.items.texts, spec.items.size);
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    // Every parameter carries version hint 0.
    const juce::ParameterID id { spec.id, 0 };

    switch (spec.kind)
    {
        case ParameterKind::floatValue:
            return std::make_unique<juce::AudioParameterFloat> (id, spec.name, makeFloatRange (spec), spec.defaultValue);

        case ParameterKind::rate:
            // Rate parameters take their bounds from the LFO rate constants; the spec's minimum,
            // maximum and step are not used.
            return std::make_unique<juce::AudioParameterFloat> (id, spec.name, makeLfoRateRange(), spec.defaultValue);

        case ParameterKind::toggle:
            // A toggle defaults to on when the spec's default is 0.5 or more.
            return std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.defaultValue >= 0.5f);

        case ParameterKind::choice:
        case ParameterKind::matrixSource:
        case ParameterKind::matrixTarget:
            // The float default is truncated to an item index.
            return std::make_unique<juce::AudioParameterChoice> (id, spec.name, makeChoiceItems (spec),
                                                                 static_cast<int> (spec.defaultValue));
    }

    // Reached only for a kind value outside the enumerators listed above, and returns an empty
    // pointer in that case.
    jassertfalse;
    return {};
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout OndrelisQuorinXAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    // One parameter is created per table entry, in table order, and that is the order in which the
    // layout holds them.
    parameters.reserve (ondrelis::getParameterTable().size());

    for (const auto& spec : ondrelis::getParameterTable())
        parameters.push_back (makeParameter (spec));

    // The layout takes ownership of every parameter created in the vector.
    return { parameters.begin(), parameters.end() };
}
