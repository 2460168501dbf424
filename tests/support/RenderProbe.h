#pragma once

#include "support/ProcessorHarness.h"

#include <string>
#include <vector>

namespace quorin::test
{
// Sets a parameter by identifier to a plain value, as the editor would.
void setPlainParameter (OndrelisQuorinXAudioProcessor& processor, const juce::String& id, float plainValue);

// Turns every master effect off, so that a render shows the voices alone.
void switchEffectsOff (OndrelisQuorinXAudioProcessor& processor);

// The strongest spectral peak of a channel within lowHz..highHz, interpolated
// between bins: the fundamental when the search range holds only it.
double measurePeakFrequency (const juce::AudioBuffer<float>& buffer, int channel, int start, double sampleRate,
                             double lowHz, double highHz);

// Largest magnitude over all channels from `start` to the end.
float peakFrom (const juce::AudioBuffer<float>& buffer, int start);

// True when both buffers hold exactly the same samples.
bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// An ignored MIDI message (controller 3), to split a render span without
// changing anything else.
juce::MidiMessage ignoredController();
} // namespace quorin::test
