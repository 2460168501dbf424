#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/EngineMath.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MatrixTables.h"

// The parts of a set of matrix source values that every place evaluating the
// matrix reads the same way. Each place starts from zeros and adds what its
// own context sees.
namespace ondrelis
{
// Sources 1..6 (LFO 1..3, RND 1..3), 15 (Resonance Drift) and 16 (Slow
// Motion) from the eight live global source values.
inline void setGlobalSourceValues (MatrixSourceValues& values, const std::array<float, 8>& globals) noexcept
{
    for (int source = lfo1Source; source <= rnd3Source; ++source)
        values[static_cast<size_t> (source)] = globals[static_cast<size_t> (source - lfo1Source)];
    values[resonanceDriftSource] = globals[6];
    values[slowMotionSource] = globals[7];
}

// Sources 17..27, the macros, as 2 x slot - 1 of the frame's first eleven slots.
inline void setMacroSourceValues (MatrixSourceValues& values, const MacroFrame& macros) noexcept
{
    for (int source = firstMacroSource; source <= lastMatrixSource; ++source)
        values[static_cast<size_t> (source)] = 2.0f * macros[source - firstMacroSource] - 1.0f;
}

// Sources 7..14 over the sounding voices: the five envelope levels and the
// velocity as their largest value (at least 0); Key Track and Note Number as
// the value of largest magnitude, the earlier slot winning a tie. All 0 when
// no voice sounds. `Voice` is any record with the voice's `active`, `note`,
// `velocity` and envelope level fields.
template <typename Voice>
void setLargestVoiceSourceValues (MatrixSourceValues& values, const Voice* voices, int numVoices) noexcept
{
    float amp = 0.0f, filter = 0.0f, resonance = 0.0f, brightness = 0.0f, bodySend = 0.0f, velocity = 0.0f;
    float keyTrack = 0.0f, noteNumber = 0.0f;

    for (int i = 0; i < numVoices; ++i)
    {
        const auto& voice = voices[i];
        if (! voice.active)
            continue;

        amp = std::max (amp, voice.ampEnvLevel);
        filter = std::max (filter, voice.filterEnvLevel);
        resonance = std::max (resonance, voice.resonanceEnvLevel);
        brightness = std::max (brightness, voice.brightnessEnv);
        bodySend = std::max (bodySend, voice.bodySendEnv);
        velocity = std::max (velocity, voice.velocity);

        const float key = engine::clamp (static_cast<float> (voice.note - 60) / 48.0f, -1.0f, 1.0f);
        if (std::abs (key) > std::abs (keyTrack))
            keyTrack = key;

        const float number = engine::clamp (static_cast<float> (voice.note) / 127.0f * 2.0f - 1.0f, -1.0f, 1.0f);
        if (std::abs (number) > std::abs (noteNumber))
            noteNumber = number;
    }

    values[ampEnvSource] = amp;
    values[filterEnvSource] = filter;
    values[resonanceEnvSource] = resonance;
    values[brightnessEnvSource] = brightness;
    values[bodySendEnvSource] = bodySend;
    values[velocitySource] = velocity;
    values[keyTrackSource] = keyTrack;
    values[noteNumberSource] = noteNumber;
}
} // namespace ondrelis
