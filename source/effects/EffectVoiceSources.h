#pragma once

#include "effects/EffectModulation.h"
#include "voice/Voice.h"

namespace ondrelis::effects
{
// What the effect matrix needs to know about one voice slot.
struct EffectVoiceReading
{
    bool active = false;
    int note = -1;
    float velocity = 0.0f;
    float ampEnvLevel = 0.0f;
    float filterEnvLevel = 0.0f;
    float resonanceEnvLevel = 0.0f;
    float brightnessEnv = 0.0f;
    float bodySendEnv = 0.0f;
};

EffectVoiceReading readVoiceForEffects (const OndrelisVoice& voice) noexcept;

// Sources 7 to 14 over the active voices: the envelope levels and the velocity
// as their largest value (at least 0); Key Track and Note Number as the value
// of largest magnitude, the earlier slot winning a tie. All 0 with no voice.
void fillVoiceSources (MatrixSourceValues& values, const EffectVoiceReading* readings, int numReadings) noexcept;
} // namespace ondrelis::effects
