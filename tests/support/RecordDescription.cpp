/*
 * Builds exact text views of sound records for comparison, and makes a varied record from a seed.
 * describeRecord keys every field, including the matrix routes, to its exact text, and
 * recordDifferences diffs two such maps. makeVariedRecord fills each field from a juce::Random
 * seeded with the given number, so the same seed gives the same record.
 */
#include "support/RecordDescription.h"

#include "processor/SoundParameterBindings.h"

#include <cstdio>

namespace quorin::test
{
namespace
{
// Both zeros read alike: the framework's number reader drops the sign of a
// zero, and no sound depends on it.
std::string exactText (float value)
{
    if (value == 0.0f)
        return "0";

    char text[64];
    // %a prints the value's bits exactly in hexadecimal, so apart from the zeros two texts are
    // equal only when the floats are.
    std::snprintf (text, sizeof (text), "%a", static_cast<double> (value));
    return text;
}
} // namespace

std::map<std::string, std::string> describeRecord (const ondrelis::PresetData& record)
{
    std::map<std::string, std::string> fields;

    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        fields[binding.id] = exactText (record.*(binding.field));
    for (const auto& binding : ondrelis::switchFieldBindings)
        fields[binding.id] = record.*(binding.field) ? "true" : "false";
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        fields[binding.id] = std::to_string (record.*(binding.field));

    for (size_t route = 0; route < ondrelis::matrixRouteParameterIds.size(); ++route)
    {
        const auto& ids = ondrelis::matrixRouteParameterIds[route];
        fields[ids.source] = std::to_string (record.matrixSources[route]);
        fields[ids.target] = std::to_string (record.matrixTargets[route]);
        fields[ids.amount] = exactText (record.matrixAmounts[route]);
    }

    fields["name"] = record.name.toStdString();
    fields["category"] = record.category.toStdString();
    fields["seed"] = std::to_string (record.seed);
    fields["lfo2Enabled"] = record.lfo2Enabled ? "true" : "false";
    fields["lfo1Target"] = std::to_string (record.lfo1Target);
    fields["lfo2Target"] = std::to_string (record.lfo2Target);
    fields["infinite"] = record.infinite ? "true" : "false";
    fields["breathe"] = record.breathe ? "true" : "false";
    return fields;
}

std::string recordDifferences (const ondrelis::PresetData& a, const ondrelis::PresetData& b)
{
    const auto first = describeRecord (a);
    const auto second = describeRecord (b);
    std::string lines;

    // Both maps come from describeRecord and so hold the same keys, which keeps at() from
    // throwing.
    for (const auto& [key, value] : first)
        if (second.at (key) != value)
            lines += key + ": " + value + " / " + second.at (key) + "\n";

    return lines;
}

ondrelis::PresetData makeVariedRecord (int seed)
{
    juce::Random random (seed);
    ondrelis::PresetData record;

    // Floats are stored without limits, so any value survives; these keep
    // plenty of significant bits.
    for (const auto& binding : ondrelis::plainFloatFieldBindings)
        record.*(binding.field) = random.nextFloat() * 3.0f - 1.0f;
    // Each switch is set to the opposite of its default, so every switch differs from a fresh
    // record.
    for (const auto& binding : ondrelis::switchFieldBindings)
        record.*(binding.field) = ! (record.*(binding.field));
    for (const auto& binding : ondrelis::wholeNumberFieldBindings)
        record.*(binding.field) = binding.minimum > 0 || binding.maximum < 100 ? 5 : random.nextInt ({ -30, 30 });

    for (size_t route = 0; route < ondrelis::matrixRouteParameterIds.size(); ++route)
    {
        // Sources and targets lie from 0 to one below their counts; amounts lie from -1 up to but
        // not including 1.
        record.matrixSources[route] = random.nextInt (ondrelis::numMatrixSources);
        record.matrixTargets[route] = random.nextInt (ondrelis::numMatrixTargets);
        record.matrixAmounts[route] = random.nextFloat() * 2.0f - 1.0f;
    }

    // The name ends with the seed, so records from different seeds differ in name.
    record.name = juce::String (juce::CharPointer_UTF8 ("Bell \xc3\xa9 <\"&'> ")) + juce::String (seed);
    record.category = "Glass & Metal";
    record.seed = random.nextInt64();
    record.lfo2Enabled = true;
    return record;
}
} // namespace quorin::test
