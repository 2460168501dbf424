#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ondrelis
{
// One of a voice's three envelopes: the framework's ADSR, plus the settings
// voice allocation worked out for the note before the voice's own humanise
// scales them. A voice derives the ADSR's parameters from `base` when it starts.
struct VoiceEnvelope : juce::ADSR
{
    juce::ADSR::Parameters base;

    // Sets the sample rate, then the parameters (the ADSR recomputes its
    // rates from both).
    void setSampleRateAndParameters (double newSampleRate, const juce::ADSR::Parameters& newParameters) noexcept
    {
        setSampleRate (newSampleRate);
        setParameters (newParameters);
    }
};
} // namespace ondrelis
