/*
 * Scans every active or releasing voice and keeps the one with the highest weighted envelope
 * level. From that voice it derives a tone mix and an activity that fades with age.
 */
#include "editor/displays/LeadingVoice.h"

#include <algorithm>
#include <cmath>

namespace ondrelis::editor
{
namespace
{
float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }
} // namespace

LeadingVoice findLeadingVoice (const EnvelopeTelemetrySnapshot& snapshot, const LeadingVoiceWeights& w) noexcept
{
    LeadingVoice lead;
    float best = 0.0f;
    float age = 0.0f;

    for (int slot = 0; slot < static_cast<int> (snapshot.voices.size()); ++slot)
    {
        const auto& v = snapshot.voices[static_cast<size_t> (slot)];

        if (! (v.active || v.released))
            continue;

        const float level = clamp01 (w.amp * v.ampEnv + w.filter * v.filterEnv + w.resonance * v.resonanceEnv);

        if (level > best)
        {
            best = level;
            lead.slot = slot;
            lead.toneMix = clamp01 (w.brightness * v.brightnessEnv + w.toneFilter * v.filterEnv + w.bodySend * v.bodySendEnv);
            age = v.released ? v.releaseAge : v.age;
        }
    }

    // With the exciter weights, level 0.8 gives 0.8 at age 0 and 0.8 × (0.55 + 0.45 e^-2.6) ≈ 0.47
    // at age 1.
    if (lead.slot >= 0)
        lead.activity = clamp01 (best * (w.sustain + w.attack * std::exp (-w.fadeRate * age)));

    return lead;
}
} // namespace ondrelis::editor
