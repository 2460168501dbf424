#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace quorinhost
{
// Where a hosted parameter comes from. A JUCE plug-in seen through VST3 shows
// its own parameters, a bypass switch that the VST3 wrapper adds, and one
// hidden "MIDI CC c|n" parameter per channel and controller through which the
// wrapper receives controllers, pitch bend and pressure.
enum class ParameterKind
{
    own,
    bypass,
    midiController
};

struct ParameterEntry
{
    int index = 0;
    juce::HostedAudioProcessorParameter* parameter = nullptr;
    ParameterKind kind = ParameterKind::own;
};

const char* getKindName (ParameterKind kind) noexcept;

// The instance's parameters in index order; the wrapper's own ones only when asked.
std::vector<ParameterEntry> listParameters (const juce::AudioPluginInstance& instance, bool includeWrapperParameters);

// Looks a parameter up by the id the listing prints, by "#index", by its
// exact name, or by the plug-in's textual parameter identifier (which JUCE's
// VST3 wrapper turns into the numeric id). Throws UsageError when nothing or
// more than one parameter matches.
juce::HostedAudioProcessorParameter& findParameter (const juce::AudioPluginInstance& instance, const juce::String& key);

// Applies "key=normalisedValue" settings in order; values must lie in 0..1.
void applySettings (juce::AudioPluginInstance& instance, const juce::StringArray& settings);

// A choice's item texts: the list the plug-in gives, or for a stepped
// parameter of at most maxDerivedItems steps the text of every step (the VST3
// interface carries no item list, only a step count and value-to-text).
juce::StringArray getItemTexts (const juce::HostedAudioProcessorParameter& parameter);

// VST3 has no boolean flag: a parameter with exactly two steps is a switch.
bool isSwitch (const juce::HostedAudioProcessorParameter& parameter);

// Keeps a text on one tab-separated line.
juce::String cleanField (const juce::String& text);
} // namespace quorinhost
