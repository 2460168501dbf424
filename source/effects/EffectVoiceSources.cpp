#include "effects/EffectVoiceSources.h"

#include <algorithm>
#include <cmath>

namespace ondrelis::effects
{
EffectVoiceReading readVoiceForEffects (const OndrelisVoice& voice) noexcept
{
    return { voice.active, voice.note, voice.velocity, voice.ampEnvLevel, voice.filterEnvLevel,
             voice.resonanceEnvLevel, voice.brightnessEnv, voice.bodySendEnv };
}

void fillVoiceSources (MatrixSourceValues& values, const EffectVoiceReading* readings, int numReadings) noexcept
{
    float amp = 0.0f, filter = 0.0f, resonance = 0.0f, brightness = 0.0f, bodySend = 0.0f, velocity = 0.0f;
    float keyTrack = 0.0f, noteNumber = 0.0f;

    for (int i = 0; i < numReadings; ++i)
    {
        const auto& voice = readings[i];
        if (! voice.active)
            continue;

        amp = std::max (amp, voice.ampEnvLevel);
        filter = std::max (filter, voice.filterEnvLevel);
        resonance = std::max (resonance, voice.resonanceEnvLevel);
        brightness = std::max (brightness, voice.brightnessEnv);
        bodySend = std::max (bodySend, voice.bodySendEnv);
        velocity = std::max (velocity, voice.velocity);

        const float key = std::clamp (static_cast<float> (voice.note - 60) / 48.0f, -1.0f, 1.0f);
        if (std::abs (key) > std::abs (keyTrack))
            keyTrack = key;

        const float number = std::clamp (static_cast<float> (voice.note) / 127.0f * 2.0f - 1.0f, -1.0f, 1.0f);
        if (std::abs (number) > std::abs (noteNumber))
            noteNumber = number;
    }

    values[7] = amp;
    values[8] = filter;
    values[9] = resonance;
    values[10] = brightness;
    values[11] = bodySend;
    values[12] = velocity;
    values[13] = keyTrack;
    values[14] = noteNumber;
}
} // namespace ondrelis::effects
