#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorinhost
{
// A fault in how the tool was called: reported with the usage hint, exit code 2.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A fault while doing the work (missing bundle, plug-in refused to load,
// unreadable file): reported on stderr, exit code 1.
struct HostError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The parsed command line: a sub-command, then "--name value" options and
// value-less flags. An option may be given more than once (--set).
class Options
{
public:
    // Parses everything after the program name. The first word is the
    // sub-command; knownFlags lists the options that take no value.
    Options (const std::vector<juce::String>& arguments, const juce::StringArray& knownFlags);

    const juce::String& getCommand() const noexcept { return command; }

    bool has (const juce::String& name) const;
    juce::String getString (const juce::String& name, const juce::String& fallback = {}) const;
    juce::String getRequired (const juce::String& name) const;
    juce::StringArray getAll (const juce::String& name) const;

    double getDouble (const juce::String& name, double fallback, double minimum, double maximum) const;
    int getInt (const juce::String& name, int fallback, int minimum, int maximum) const;

    // Refuses options the sub-command does not know, so a typo never goes unnoticed.
    void checkOnly (const juce::StringArray& allowed) const;

private:
    juce::String command;
    std::map<juce::String, juce::StringArray> values;
};

// Strict number parsing: the whole text must be a number.
bool parseDouble (const juce::String& text, double& result);
} // namespace quorinhost
