#pragma once

#include "voice/TelemetrySnapshots.h"

namespace ondrelis::editor
{
// How a display weighs the published envelopes of a voice. Each display has
// its own weights; the choice itself is the same everywhere.
struct LeadingVoiceWeights
{
    // level = amp x ampEnv + filter x filterEnv + resonance x resonanceEnv
    float amp, filter, resonance;
    // toneMix = brightness x brightnessEnv + toneFilter x filterEnv + bodySend x bodySendEnv
    float brightness, toneFilter, bodySend;
    // activity = level x (sustain + attack x exp (-fadeRate x age))
    float sustain, attack, fadeRate;
};

// Exciter display: 0.74 amp + 0.18 filter + 0.08 resonance; tone 0.55 / 0.3 / 0.15; 0.55 + 0.45 e^(-2.6 age).
inline constexpr LeadingVoiceWeights exciterLeadingVoiceWeights { 0.74f, 0.18f, 0.08f, 0.55f, 0.3f, 0.15f, 0.55f, 0.45f, 2.6f };
// Body display: 0.72 amp + 0.18 filter + 0.1 resonance; tone 0.58 / 0.28 / 0.14; 0.45 + 0.55 e^(-2.9 age).
inline constexpr LeadingVoiceWeights bodyLeadingVoiceWeights { 0.72f, 0.18f, 0.1f, 0.58f, 0.28f, 0.14f, 0.45f, 0.55f, 2.9f };

struct LeadingVoice
{
    int slot = -1;          // -1: no voice sounds
    float activity = 0.0f;  // 0..1, the level faded by the voice's age
    float toneMix = 0.0f;   // 0..1, the voice's brightness
};

// The loudest sounding or releasing voice of the snapshot by the given weights;
// of equal levels the lower slot leads. A released voice counts its age from
// the release, so its fade starts again at the note-off. With no voice above
// level 0 the result is slot -1 with activity and toneMix 0.
LeadingVoice findLeadingVoice (const EnvelopeTelemetrySnapshot& snapshot, const LeadingVoiceWeights& weights) noexcept;
} // namespace ondrelis::editor
