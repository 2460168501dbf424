/*
 * Picks and frees voice slots for new notes. freeFadedVoices resets fading voices that have gone
 * quiet. chooseVoiceSlot makes one pass over the slots, counting active voices and remembering the
 * first idle slot and the quietest fading voice.
 */
#include "voice/VoiceSlotChoice.h"

#include <cmath>

namespace ondrelis
{
void freeFadedVoices (OndrelisVoice* voices, int numVoices, float threshold) noexcept
{
    for (int slot = 0; slot < numVoices; ++slot)
    {
        auto& voice = voices[slot];
        if (voice.active && isFadingVoice (voice) && std::abs (voice.amplitude) < threshold)
            voice.reset();
    }
}

VoiceSlotChoice chooseVoiceSlot (const OndrelisVoice* voices, int numVoices, int voiceLimit) noexcept
{
    int activeCount = 0;
    int firstIdleSlot = -1;
    int quietestFadingSlot = -1;
    float quietestLevel = 0.0f;

    for (int slot = 0; slot < numVoices; ++slot)
    {
        const auto& voice = voices[slot];
        if (! voice.active)
        {
            if (firstIdleSlot < 0)
                firstIdleSlot = slot;
            continue;
        }

        ++activeCount;

        if (isFadingVoice (voice))
        {
            const float level = std::abs (voice.amplitude);
            // The strict less-than keeps the earlier slot on a tie. quietestLevel is only compared
            // once some fading slot has been recorded.
            if (quietestFadingSlot < 0 || level < quietestLevel)
            {
                quietestFadingSlot = slot;
                quietestLevel = level;
            }
        }
    }

    // An idle slot is used only while under the limit. At or over the limit, a fading voice is
    // stolen even though an idle slot exists.
    if (activeCount < voiceLimit && firstIdleSlot >= 0)
        return { firstIdleSlot, false };

    if (quietestFadingSlot >= 0)
        return { quietestFadingSlot, true };

    // With no usable idle slot and no fading voice, the default slot -1 drops the note.
    return {};
}
} // namespace ondrelis
