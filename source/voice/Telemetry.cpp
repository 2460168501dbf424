/*
 * Copies the audio thread's per-voice envelope state, LFO phases and global source values into
 * atomic words with relaxed ordering. It also rebuilds plain snapshots from those words for the
 * editor. Each word is stored and loaded on its own, so one snapshot row may combine values from
 * two publishes. Levels are clamped before they are published, so readers get them in range.
 */
#include "processor/PluginProcessor.h"

#include <cmath>

// The audio thread publishes the block's envelope state and modulation values
// word by word; the editor's timers copy them out whenever they like. Neither
// side ever waits for the other.

namespace
{
using ondrelis::TelemetryState;

constexpr auto relaxed = std::memory_order_relaxed;

// These checks keep the number of rows, the 32 snapshot entries and the processor's voice slots
// equal, so the loops below index the same range.
static_assert (TelemetryState::numVoiceRows == OndrelisQuorinXAudioProcessor::numVoiceSlots);
static_assert (std::tuple_size<decltype (ondrelis::EnvelopeTelemetrySnapshot::voices)>::value
               == OndrelisQuorinXAudioProcessor::numVoiceSlots);

std::uint32_t flagWord (bool flag) noexcept
{
    return flag ? 1u : 0u;
}

std::uint32_t unitWord (float value) noexcept
{
    // Clamped to 0..1 before conversion, so a level overshoot never reaches the editor.
    return TelemetryState::wordFromFloat (juce::jlimit (0.0f, 1.0f, value));
}
} // namespace

void OndrelisQuorinXAudioProcessor::publishEnvelopeTelemetry() noexcept
{
    for (size_t slot = 0; slot < voices.size(); ++slot)
    {
        const auto& voice = voices[slot];
        auto& row = telemetry.voiceTelemetryWords[slot];

        // A freed slot publishes the idle row, so its old note data stops showing.
        if (! voice.active)
        {
            TelemetryState::storeIdleRow (row);
            continue;
        }

        // Slow Motion is scaled by the sound's drift amount and clamped; 0.8 times 2 publishes 1.
        const float drift = juce::jlimit (-1.0f, 1.0f, voice.slowMotion * currentSound.slowDriftAmount);

        // The order must match the VoiceWord indices the snapshot reads. The first word, the
        // active flag, is always 1 here, and the two ages are published without a clamp.
        const std::array<std::uint32_t, TelemetryState::wordsPerVoice> words {
            1u,
            flagWord (voice.keyDown),
            flagWord (voice.released),
            TelemetryState::wordFromInt (voice.note),
            TelemetryState::wordFromFloat (static_cast<float> (voice.age)),
            TelemetryState::wordFromFloat (static_cast<float> (voice.releaseAge)),
            unitWord (voice.ampEnvLevel),
            unitWord (voice.filterEnvLevel),
            unitWord (voice.resonanceEnvLevel),
            unitWord (voice.brightnessEnv),
            unitWord (voice.bodySendEnv),
            unitWord (voice.velocity),
            TelemetryState::wordFromFloat (drift),
        };

        for (size_t w = 0; w < words.size(); ++w)
            row[w].store (words[w], relaxed);
    }
}

void OndrelisQuorinXAudioProcessor::publishLfoPhaseTelemetry() noexcept
{
    for (size_t k = 0; k < telemetry.publishedLfoPhases.size(); ++k)
    {
        // The phase becomes a number of periods and only the fractional part is kept. For example,
        // 7 pi is 3.5 periods and publishes 0.5, and -0.25 periods publishes 0.75.
        const double periods = modulationState.lfoPhases[k] / juce::MathConstants<double>::twoPi;
        const double fraction = periods - std::floor (periods);
        telemetry.publishedLfoPhases[k].store (juce::jlimit (0.0f, 1.0f, static_cast<float> (fraction)), relaxed);
    }
}

void OndrelisQuorinXAudioProcessor::publishMatrixSourceTelemetry() noexcept
{
    // Clamped to -1..1; only as many values as the published array holds are copied.
    for (size_t k = 0; k < telemetry.publishedSourceValues.size(); ++k)
        telemetry.publishedSourceValues[k].store (juce::jlimit (-1.0f, 1.0f, modulationSourceValues[k]), relaxed);

    // The rings leave out what the saver modes do not modulate; they read the
    // mode the engine ran in, not a member the audio thread owns.
    telemetry.publishedPerformanceMode.store (activePerformanceMode, relaxed);
}

OndrelisQuorinXAudioProcessor::EnvelopeTelemetrySnapshot
OndrelisQuorinXAudioProcessor::getEnvelopeTelemetrySnapshot() const noexcept
{
    EnvelopeTelemetrySnapshot snapshot; // every entry idle: note -1, all else 0

    for (size_t slot = 0; slot < snapshot.voices.size(); ++slot)
    {
        const auto& row = telemetry.voiceTelemetryWords[slot];
        // Every field is a separate relaxed load, decoded by the inverse of the conversion used
        // when publishing.
        const auto word = [&row] (TelemetryState::VoiceWord w) { return row[static_cast<size_t> (w)].load (relaxed); };
        const auto number = [&word] (TelemetryState::VoiceWord w) { return TelemetryState::floatFromWord (word (w)); };

        auto& entry = snapshot.voices[slot];
        entry.active = word (TelemetryState::activeWord) != 0;
        entry.keyDown = word (TelemetryState::keyDownWord) != 0;
        entry.released = word (TelemetryState::releasedWord) != 0;
        entry.note = TelemetryState::intFromWord (word (TelemetryState::noteWord));
        entry.age = number (TelemetryState::ageWord);
        entry.releaseAge = number (TelemetryState::releaseAgeWord);
        entry.ampEnv = number (TelemetryState::ampEnvWord);
        entry.filterEnv = number (TelemetryState::filterEnvWord);
        entry.resonanceEnv = number (TelemetryState::resonanceEnvWord);
        entry.brightnessEnv = number (TelemetryState::brightnessEnvWord);
        entry.bodySendEnv = number (TelemetryState::bodySendEnvWord);
        entry.velocity = number (TelemetryState::velocityWord);
        entry.drift = number (TelemetryState::driftWord);
    }

    return snapshot;
}

OndrelisQuorinXAudioProcessor::LfoPhaseSnapshot OndrelisQuorinXAudioProcessor::getLfoPhaseSnapshot() const noexcept
{
    LfoPhaseSnapshot snapshot;
    for (size_t k = 0; k < snapshot.phases.size(); ++k)
        snapshot.phases[k] = telemetry.publishedLfoPhases[k].load (relaxed);
    return snapshot;
}

OndrelisQuorinXAudioProcessor::MatrixSourceSnapshot OndrelisQuorinXAudioProcessor::getMatrixSourceSnapshot() const noexcept
{
    MatrixSourceSnapshot snapshot;
    for (size_t k = 0; k < snapshot.values.size(); ++k)
        snapshot.values[k] = telemetry.publishedSourceValues[k].load (relaxed);
    return snapshot;
}
