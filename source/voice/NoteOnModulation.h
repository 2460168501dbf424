#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

#include "presets/PresetData.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MatrixTables.h"
#include "voice/Voice.h"

namespace ondrelis
{
// What each performance mode allows a new note: how many voices may sound,
// below which level a fading voice is freed, whether unison copies start
// spread in phase, and the longest envelope releases.
struct PerformanceVoiceRules
{
    int voiceLimit;
    float freeThreshold;
    bool spreadsUnisonPhases;
    float ampReleaseCap;
    float filterReleaseCap;
    float resonanceReleaseCap;
};

// Full, Optimal, CPU Saver, Ultra Saver; modes outside 0..3 count as the
// nearest of them.
const PerformanceVoiceRules& getPerformanceVoiceRules (int performanceMode) noexcept;

// The matrix targets that act once per note, when it starts: the envelope
// times, the velocity amounts and the per-note sound changes.
bool isNoteOnMatrixTarget (int target) noexcept;

// globalSources: LFO 1..3, RND 1..3, Resonance Drift, Slow Motion. The
// envelope sources are the largest levels among the other sounding voices;
// the macro sources are the frame's first eleven slots as 2x - 1.
MatrixSourceValues makeNoteOnSourceValues (const std::array<float, 8>& globalSources,
                                           const OndrelisVoice* voices, int numVoices, int startingSlot,
                                           int note, float velocity, const MacroFrame& macros) noexcept;

// Clamped per-target sums of the sound's note-on routes; every other target reads 0.
struct NoteOnModulation
{
    std::array<float, numMatrixTargets> sums {};

    float operator() (int target) const noexcept { return sums[static_cast<size_t> (target)]; }
};

NoteOnModulation sumNoteOnMatrixRoutes (const PresetData& sound, const MatrixSourceValues& sources) noexcept;

// The three envelopes' settings for a note before the voice's humanise:
// the sound's times moved by the note-on routes, capped by the mode, and the
// amplitude envelope reshaped into a pluck.
struct NoteEnvelopeSettings
{
    juce::ADSR::Parameters amplitude;
    juce::ADSR::Parameters filter;
    juce::ADSR::Parameters resonance;
};

NoteEnvelopeSettings shapeNoteEnvelopes (const PresetData& sound, const NoteOnModulation& m,
                                         const PerformanceVoiceRules& rules) noexcept;

// The note's own copy of the sound: voice variation, unison phase width and
// glide time moved by their routes.
void applyNoteOnModulationToSound (PresetData& noteSound, const NoteOnModulation& m) noexcept;

// The voice's velocity-to-amplitude and velocity-to-filter amounts: the
// sound's, moved by their routes.
void applyNoteOnVelocityAmounts (OndrelisVoice& voice, const PresetData& sound, const NoteOnModulation& m) noexcept;

// Start phases of the unison copies: spread evenly over the phase width when
// the mode and the sound call for it, else the first copy starts at 0.
// Leaves the drawn phases alone when the sound wants random phases.
void setUnisonStartPhases (OndrelisVoice& voice, const PresetData& noteSound, const PerformanceVoiceRules& rules) noexcept;
} // namespace ondrelis
