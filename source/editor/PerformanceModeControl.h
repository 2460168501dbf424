#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ondrelis::editor
{
// The performance mode as the editor reads it: `performanceMode` rounded (not
// clamped); a tree without it falls back on the legacy `cpuSaver`, on
// meaning mode 2 ("CPU Saver") and off mode 1 ("Optimal").
int readPerformanceMode (const juce::AudioProcessorValueTreeState& tree);

// Writes the mode inside one change gesture, then the legacy `cpuSaver`
// (on for modes 2 and 3) without one; only the parameters the tree has.
void setPerformanceMode (juce::AudioProcessorValueTreeState& tree, int mode);
} // namespace ondrelis::editor
