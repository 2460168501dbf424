#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

#include "editor/ResonatorTypeWords.h"
#include "editor/displays/DisplayField.h"
#include "voice/TelemetrySnapshots.h"

namespace ondrelis::editor
{
// The String page's two animated pictures: the vibrating string in STRING CORE
// and the sympathetic field around it in STRING RESONANCE. Both follow the
// loudest sounding voice and the string parameters; they keep no state, each
// paint draws one frame from the inputs gathered for it.

// String modes that change the picture.
enum StringDisplayMode : int
{
    pureMode = 0,
    dualMode = 1,
    harmonicMode = 2,
    bowedMode = 3,
    dampedMode = 4,
    bassMode = 5,
    overtoneMode = 6
};

struct StringDisplayInputs
{
    // The loudest voice: -1 with none.
    int voiceSlot = -1;
    float level = 0.0f;      // its weighted envelope level, 0..1
    float tone = 0.0f;       // its brightness, 0..1
    float voiceDrift = 0.0f; // its published drift value, -1..1
    float activity = 0.0f;   // its level faded by its age, 0..1
    juce::String statusText { "Idle" };

    float time = 0.0f; // seconds of the display clock

    float damping = 0.34f, stiffness = 0.36f, dual = 0.25f, harmonic = 0.3f;
    float sympathetic = 0.3f, bodySend = 0.35f, bow = 0.18f, overtone = 0.3f;
    int mode = bowedMode;
    float drift = 0.5f;

    // True when both would draw the same picture.
    bool operator== (const StringDisplayInputs& other) const noexcept;
};

// Gathers a frame's inputs from a telemetry snapshot, the parameter values and
// the display clock's time.
StringDisplayInputs gatherStringDisplayInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot,
                                               const juce::AudioProcessorValueTreeState& parameters, float time);

// "Idle", or "Live " / "Tail ", the note name (middle C is C3), two spaces and
// the level in percent.
juce::String stringDisplayStatusText (const ondrelis::VoiceTelemetry& voice, float level);

// The left caption text of the STRING CORE picture: the mode word, a slash
// and the status text (the caption draws it in capitals).
juce::String stringCoreCaptionText (const StringDisplayInputs& in);

// Vertical offsets of the drawn strings from the string's centre line: two
// strings in mode DUAL or with a noticeable dual amount, else one.
std::vector<float> stringLineOffsets (int mode, float dual, float plotHeight);

// The STRING CORE and STRING RESONANCE pictures inside their module areas, each with what it keeps
// between frames; a display the clip leaves out is skipped.
void drawStringCoreDisplay (juce::Graphics& g, DisplayLayers& layers, juce::Rectangle<int> moduleArea,
                            const StringDisplayInputs& in);
void drawStringResonanceDisplay (juce::Graphics& g, DisplayLayers& layers, juce::Rectangle<int> moduleArea,
                                 const StringDisplayInputs& in);

// The display panel's bounds within a top module of the String page.
juce::Rectangle<float> stringDisplayPanelBounds (juce::Rectangle<int> moduleArea);
} // namespace ondrelis::editor
