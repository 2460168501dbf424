/*
 * Parses the command line into a sub-command word and a map from option name to every value given
 * for it. Sub-commands then read options through getters that check each value's form and range
 * and throw UsageError on a bad one. checkOnly lets each sub-command reject options it does not
 * take. parseDouble is also used to parse note lists.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quorinhost
{
// The trimmed text must parse as a number in full: "1.5x" fails because strtod stops at the x.
// errno catches out-of-range values, and isfinite rejects the "inf" and "nan" that strtod accepts.
// On failure, result is left unchanged.
bool parseDouble (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return false;

    const std::string raw = trimmed.toStdString();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod (raw.c_str(), &end);

    if (errno != 0 || end != raw.c_str() + raw.size() || ! std::isfinite (value))
        return false;

    result = value;
    return true;
}

// Every word after the sub-command must start with "--". A declared flag takes no value unless it
// is written with "="; any other option takes the next word whatever it is, so "--out --all"
// stores "--all" as the value of out.
Options::Options (const std::vector<juce::String>& arguments, const juce::StringArray& knownFlags)
{
    if (arguments.empty())
        throw UsageError ("no sub-command given");

    command = arguments.front();

    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const auto& word = arguments[i];

        if (! word.startsWith ("--") || word.length() <= 2)
            throw UsageError ("unexpected argument '" + word.toStdString() + "'");

        auto name = word.substring (2);
        juce::String value;

        // Both "--name value" and "--name=value" are accepted.
        if (name.containsChar ('='))
        {
            value = name.fromFirstOccurrenceOf ("=", false, false);
            name = name.upToFirstOccurrenceOf ("=", false, false);
        }
        else if (! knownFlags.contains (name))
        {
            if (i + 1 >= arguments.size())
                throw UsageError ("option --" + name.toStdString() + " needs a value");

            value = arguments[++i];
        }

        // Repeated options collect their values in order, so "--set a=1 --set b=2" keeps both for
        // getAll.
        values[name].add (value);
    }
}

bool Options::has (const juce::String& name) const
{
    return values.find (name) != values.end();
}

juce::String Options::getString (const juce::String& name, const juce::String& fallback) const
{
    const auto found = values.find (name);
    // The last value wins: "--rate 44100 --rate 48000" reads as 48000.
    return found == values.end() ? fallback : found->second[found->second.size() - 1];
}

juce::String Options::getRequired (const juce::String& name) const
{
    // An option given with an empty value counts as missing.
    if (! has (name) || getString (name).isEmpty())
        throw UsageError ("option --" + name.toStdString() + " is required");

    return getString (name);
}

juce::StringArray Options::getAll (const juce::String& name) const
{
    const auto found = values.find (name);
    return found == values.end() ? juce::StringArray() : found->second;
}

// The fallback is returned without the range check, so a caller can use an out-of-range fallback
// as a marker. The editor, for instance, passes -1 with a minimum of 0.
double Options::getDouble (const juce::String& name, double fallback, double minimum, double maximum) const
{
    if (! has (name))
        return fallback;

    double value = 0.0;

    if (! parseDouble (getString (name), value) || value < minimum || value > maximum)
        throw UsageError ("option --" + name.toStdString() + " needs a number from "
                          + juce::String (minimum).toStdString() + " to " + juce::String (maximum).toStdString());

    return value;
}

int Options::getInt (const juce::String& name, int fallback, int minimum, int maximum) const
{
    if (! has (name))
        return fallback;

    const auto text = getString (name).trim();

    // Only digits are accepted, so a sign makes the value invalid. The limit of nine digits keeps
    // getIntValue within int range before the bounds check, and "007" is read as 7.
    if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 9
        || text.getIntValue() < minimum || text.getIntValue() > maximum)
        throw UsageError ("option --" + name.toStdString() + " needs a whole number from "
                          + std::to_string (minimum) + " to " + std::to_string (maximum));

    return text.getIntValue();
}

// Any option name outside the list is rejected, including flags and options the sub-command simply
// ignores.
void Options::checkOnly (const juce::StringArray& allowed) const
{
    for (const auto& entry : values)
        if (! allowed.contains (entry.first))
            throw UsageError ("sub-command '" + command.toStdString() + "' has no option --" + entry.first.toStdString());
}
} // namespace quorinhost
