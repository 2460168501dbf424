#pragma once

#include "processor/PluginProcessor.h"

#include <map>
#include <string>

namespace quorin::test
{
juce::MemoryBlock saveState (OndrelisQuorinXAudioProcessor& processor);
void loadState (OndrelisQuorinXAudioProcessor& processor, const juce::MemoryBlock& state);

// A state in the host's binary form made from XML text, as an older version
// or another program may have written it. The text is framed as it is, not
// parsed, so broken documents can be framed too.
juce::MemoryBlock stateFromXmlText (const juce::String& xmlText);

// The state's document as text, and that text back in binary form.
juce::String stateXmlText (const juce::MemoryBlock& state);

// Every host parameter's plain value, by identifier.
std::map<std::string, float> parameterValues (OndrelisQuorinXAudioProcessor& processor);

// Moves every host parameter to a value drawn from the seed, as a host would.
void scrambleParameters (OndrelisQuorinXAudioProcessor& processor, int seed);
} // namespace quorin::test
