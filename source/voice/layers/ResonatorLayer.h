#pragma once

#include "voice/modulation/MacroFrame.h"
#include "voice/Voice.h"
#include "voice/layers/ResonatorBlend.h"

namespace ondrelis
{
// Body modes per sample for a performance mode and the number of sounding voices.
int getBodyModeCount (int mode, int activeVoices) noexcept;

// One sample of a voice's physical model (exciter, body, string) from its
// blended profiles; returns the string's output.
float renderResonatorSample (OndrelisVoice& voice, const ResonatorBlend& blend, const MacroFrame& macros,
                             float sustainLevel, float loopGainMod, float modA, float modB, float pitchMod,
                             float sparkleColor, double sampleRate, int modeCount) noexcept;
} // namespace ondrelis
