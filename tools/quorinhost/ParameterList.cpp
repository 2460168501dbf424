/*
 * Sorts a hosted plug-in's parameters into its own ones, the wrapper's bypass switch and the
 * controller-emulation entries, and turns command-line keys into parameters. listParameters walks
 * the instance's parameter indices and tags each one through classify. findParameter lists every
 * parameter, wrapper ones included, and tries a fixed order of matchers. applySettings parses the
 * --set pairs and writes each value through findParameter. getItemTexts, isSwitch and cleanField
 * shape parameter data for printed rows.
 */
#include "ParameterList.h"

#include "Options.h"

namespace quorinhost
{
namespace
{
// Caps how many steps getItemTexts turns into item texts; a stepped parameter with more steps gets
// an empty list.
constexpr int maxDerivedItems = 128;

ParameterKind classify (const juce::AudioPluginInstance& instance, const juce::HostedAudioProcessorParameter& parameter)
{
    // Compared by address, so the bypass parameter is found by identity and not by its name.
    if (&parameter == instance.getBypassParameter())
        return ParameterKind::bypass;

    // The controller emulation's parameters are named "MIDI CC channel|number"
    // and are the only ones the wrapper declares as not automatable.
    if (parameter.getName (64).startsWith ("MIDI CC ") && ! parameter.isAutomatable())
        return ParameterKind::midiController;

    return ParameterKind::own;
}

// JUCE's VST3 wrapper derives a parameter's numeric id from the hash of its
// textual identifier, with the top bit cleared.
juce::String numericIdForTextualId (const juce::String& textualId)
{
    // Casting to unsigned before masking keeps a negative hash from turning into a minus sign. The
    // decimal text can then be compared with getParameterID.
    return juce::String (static_cast<juce::uint32> (textualId.hashCode()) & 0x7fffffffu);
}
} // namespace

const char* getKindName (ParameterKind kind) noexcept
{
    switch (kind)
    {
        case ParameterKind::own:            return "own";
        case ParameterKind::bypass:         return "bypass";
        case ParameterKind::midiController: return "midi-cc";
    }

    // Reached only for a value outside the three enumerators, such as one cast from an int.
    return "own";
}

std::vector<ParameterEntry> listParameters (const juce::AudioPluginInstance& instance, bool includeWrapperParameters)
{
    std::vector<ParameterEntry> entries;
    const auto& parameters = instance.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        // Indices without a hosted parameter are skipped. Each entry still keeps the instance's
        // own index, so "#index" keys stay stable.
        auto* hosted = instance.getHostedParameter (i);

        if (hosted == nullptr)
            continue;

        const auto kind = classify (instance, *hosted);

        // Bypass and MIDI CC entries are dropped unless asked for. This can leave gaps in the
        // listed indices, which still match "#index" lookups.
        if (kind == ParameterKind::own || includeWrapperParameters)
            entries.push_back ({ i, hosted, kind });
    }

    return entries;
}

juce::HostedAudioProcessorParameter& findParameter (const juce::AudioPluginInstance& instance, const juce::String& key)
{
    // Wrapper parameters are included, so bypass and MIDI CC entries can be set by key even when
    // the listing hides them.
    const auto all = listParameters (instance, true);

    using Match = bool (*) (const ParameterEntry&, const juce::String&);
    // Order of preference: exact id, "#index", exact name, then the textual identifier hashed the
    // way the VST3 wrapper does it. For example, "#3" reaches the entry at index 3 unless some id
    // is literally "#3".
    const Match matchers[] = {
        [] (const ParameterEntry& e, const juce::String& k) { return e.parameter->getParameterID() == k; },
        [] (const ParameterEntry& e, const juce::String& k) { return k.startsWithChar ('#') && k.substring (1) == juce::String (e.index); },
        [] (const ParameterEntry& e, const juce::String& k) { return e.parameter->getName (1024) == k; },
        [] (const ParameterEntry& e, const juce::String& k) { return e.parameter->getParameterID() == numericIdForTextualId (k); },
    };

    // The first way of matching that finds anything decides.
    for (auto matches : matchers)
    {
        std::vector<juce::HostedAudioProcessorParameter*> found;

        for (const auto& entry : all)
            if (matches (entry, key))
                found.push_back (entry.parameter);

        // A single hit wins at once. Several hits stop the search with an error instead of falling
        // through to a weaker matcher. No hits move on to the next matcher.
        if (found.size() == 1)
            return *found.front();

        if (found.size() > 1)
            throw UsageError ("parameter '" + key.toStdString() + "' is ambiguous; use its id or #index");
    }

    // Reached only when none of the four matchers finds anything.
    throw UsageError ("no parameter '" + key.toStdString() + "'");
}

void applySettings (juce::AudioPluginInstance& instance, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
    {
        if (! setting.containsChar ('='))
            throw UsageError ("--set needs id=value, got '" + setting.toStdString() + "'");

        // Splitting at the last '=' lets a key contain '=': "Mix=Dry=0.5" sets "Mix=Dry" to 0.5.
        // Only the key is trimmed.
        const auto key = setting.upToLastOccurrenceOf ("=", false, false).trim();
        double value = 0.0;

        // The value is checked before the lookup, so 1.5 or -0.1 is refused even when the key is
        // unknown.
        if (! parseDouble (setting.fromLastOccurrenceOf ("=", false, false), value) || value < 0.0 || value > 1.0)
            throw UsageError ("--set " + key.toStdString() + " needs a normalised value from 0 to 1");

        // Settings apply in the order given, so a later --set for the same parameter wins.
        findParameter (instance, key).setValueNotifyingHost (static_cast<float> (value));
    }
}

juce::StringArray getItemTexts (const juce::HostedAudioProcessorParameter& parameter)
{
    auto items = parameter.getAllValueStrings();

    // A non-empty list from the plug-in is used as it is, and a continuous parameter never gets
    // derived items.
    if (! items.isEmpty() || ! parameter.isDiscrete())
        return items;

    const int steps = parameter.getNumSteps();

    // Fewer than two steps, or more than the cap, leaves the list empty.
    if (steps < 2 || steps > maxDerivedItems)
        return items;

    // Step i is sampled at i/(steps-1); with 3 steps the texts come from 0, 0.5 and 1.
    for (int i = 0; i < steps; ++i)
        items.add (parameter.getText (static_cast<float> (i) / static_cast<float> (steps - 1), 1024));

    return items;
}

bool isSwitch (const juce::HostedAudioProcessorParameter& parameter)
{
    // Either the plug-in flags the parameter as boolean, or it is discrete with exactly two steps.
    return parameter.isBoolean() || (parameter.isDiscrete() && parameter.getNumSteps() == 2);
}

juce::String cleanField (const juce::String& text)
{
    // Each tab, CR and LF becomes one space, so the text keeps its length and a row keeps its
    // column count.
    return text.replaceCharacters ("\t\r\n", "   ");
}
} // namespace quorinhost
