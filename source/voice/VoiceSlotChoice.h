#pragma once

#include "voice/Voice.h"

namespace ondrelis
{
// A voice that is releasing or no longer gated: free to be reclaimed.
inline bool isFadingVoice (const OndrelisVoice& voice) noexcept
{
    return voice.released || ! voice.gate;
}

// Resets every active fading voice whose amplitude has fallen below the threshold.
void freeFadedVoices (OndrelisVoice* voices, int numVoices, float threshold) noexcept;

struct VoiceSlotChoice
{
    int slot = -1;        // -1: no slot, the note is dropped
    bool stolen = false;  // the slot still sounds a fading note
};

// The slot for a new note: the first idle slot while fewer than `voiceLimit`
// voices sound, otherwise the quietest fading voice (the earlier slot on a tie).
VoiceSlotChoice chooseVoiceSlot (const OndrelisVoice* voices, int numVoices, int voiceLimit) noexcept;
} // namespace ondrelis
