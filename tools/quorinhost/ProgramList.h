#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace quorinhost
{
struct ProgramList
{
    juce::StringArray names;
    int current = 0;
};

// The plug-in's program list as its VST3 unit information declares it.
// JUCE's VST3 hosting shows a program list only when the plug-in also has a
// program-change parameter, which a JUCE plug-in declares only for two or more
// programs; reading the unit information directly shows a single program too.
// Falls back to JUCE's own program list for other plug-ins.
ProgramList readProgramList (juce::AudioPluginInstance& instance);
} // namespace quorinhost
