#pragma once

#include "BlockRunner.h"
#include "Options.h"

namespace quorinhost
{
// Each sub-command returns the process exit code; faults are thrown as
// UsageError or HostError.
int runInfo (const Options& options);
int runRender (const Options& options);
int runTime (const Options& options);
int runSaveState (const Options& options);
int runLoadState (const Options& options);
int runRoundtripState (const Options& options);
int runEditor (const Options& options);

// Options shared by several sub-commands.
RenderSettings readRenderSettings (const Options& options, bool realtime);
std::vector<TimedMessage> readMidiInput (const Options& options);
juce::MemoryBlock readStateFile (const juce::String& path);
void writeStateFile (const juce::String& path, const juce::MemoryBlock& state);

// Loads --state, then applies every --set, in that order.
void restoreStateAndSettings (juce::AudioPluginInstance& instance, const Options& options);
} // namespace quorinhost
