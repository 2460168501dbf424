#pragma once

#include "processor/PluginProcessor.h"

namespace quorin::test
{
// Reaches the voice engine's private state so a test can set up exactly the
// voices, phases and source values it needs, or look at the objects the
// engine configures but does not expose.
struct EngineProbe
{
    using Processor = OndrelisQuorinXAudioProcessor;

    static ondrelis::OndrelisVoice& voice (Processor& p, int slot) noexcept { return p.voices[static_cast<size_t> (slot)]; }
    static ondrelis::PresetData& sound (Processor& p) noexcept { return p.currentSound; }
    static ondrelis::ModulationSourceState& modulation (Processor& p) noexcept { return p.modulationState; }
    static std::array<float, 8>& sourceValues (Processor& p) noexcept { return p.modulationSourceValues; }
    static int& activePerformanceMode (Processor& p) noexcept { return p.activePerformanceMode; }
    static std::uint32_t& mutedSoundLayers (Processor& p) noexcept { return p.mutedSoundLayers; }

    static juce::dsp::Chorus<float>& chorus (Processor& p) noexcept { return p.fxChorus; }
    static const juce::Reverb& reverb (const Processor& p) noexcept { return p.fxReverb; }
    static const juce::Reverb::Parameters& reverbParameters (const Processor& p) noexcept { return p.fxReverbParameters; }
    static const juce::dsp::StateVariableTPTFilter<float>& noiseFilter (const Processor& p) noexcept { return p.noiseFilter; }
};
} // namespace quorin::test
