#pragma once

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace quorin::test
{
// Compares every field of two voices that can be read from outside: identity,
// flags, pitch, phases, layer and tone state, levels, filter and resonator
// state, the envelopes' parameters, base settings and activity. The ADSR's
// level and the filters' internal state are not visible.
::testing::AssertionResult sameVoiceState (const ondrelis::OndrelisVoice& a, const ondrelis::OndrelisVoice& b,
                                           bool compareEnvelopeSettings = true);

// Sets the performance mode through its host parameter; it takes effect from
// the next block.
void setPerformanceMode (OndrelisQuorinXAudioProcessor& processor, int mode);

int countActiveVoices (const OndrelisQuorinXAudioProcessor& processor);

// The first active voice of a key on a channel, or nullptr.
const ondrelis::OndrelisVoice* findVoice (const OndrelisQuorinXAudioProcessor& processor, int note, int channel = 1);
} // namespace quorin::test
