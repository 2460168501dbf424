#pragma once

#include "presets/PresetData.h"

namespace ondrelis
{
// Gives a sound its resonator: every exciter, body and string field is drawn
// from a range that suits the sound's exciter type (`aether`), body type
// (`morphMode`) and string mode (`drift`), one nextFloat() per field in a fixed
// order. With evolve set, each field moves part of the way towards its draw
// instead of taking it. Finally `depth`, `air` and `warmth` lean towards the
// new body. The three type fields are read, never changed.
void applyGeneratedQuorinDeepProfile (PresetData& sound, juce::Random& random, bool evolve);
} // namespace ondrelis
