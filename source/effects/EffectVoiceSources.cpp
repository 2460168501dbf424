/*
 * Copies each voice slot's note, velocity and envelope levels into a plain reading, then hands the
 * readings to the shared largest-value fill for matrix sources 7 to 14.
 */
#include "effects/EffectVoiceSources.h"

#include "voice/modulation/MatrixSourceFill.h"

namespace ondrelis::effects
{
EffectVoiceReading readVoiceForEffects (const OndrelisVoice& voice) noexcept
{
    return { voice.active, voice.note, voice.velocity, voice.ampEnvLevel, voice.filterEnvLevel,
             voice.resonanceEnvLevel, voice.brightnessEnv, voice.bodySendEnv };
}

void fillVoiceSources (MatrixSourceValues& values, const EffectVoiceReading* readings, int numReadings) noexcept
{
    setLargestVoiceSourceValues (values, readings, numReadings);
}
} // namespace ondrelis::effects
