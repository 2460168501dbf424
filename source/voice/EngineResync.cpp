#include "processor/PluginProcessor.h"
#include "effects/ReverbStyles.h"

namespace
{
// The voice filter's response. Only the state-variable model shapes it; the
// ladder model always takes a low-pass stage.
juce::dsp::StateVariableTPTFilterType voiceFilterType (int filterMode, int filterModel) noexcept
{
    if (filterModel == 0 && filterMode == 1)
        return juce::dsp::StateVariableTPTFilterType::bandpass;
    if (filterModel == 0 && filterMode == 2)
        return juce::dsp::StateVariableTPTFilterType::highpass;
    return juce::dsp::StateVariableTPTFilterType::lowpass;
}
} // namespace

// Tells the objects that keep their settings between blocks about a new sound
// at once: the chorus, the reverb, the noise filter and every voice's two
// filter stages. Runs at the end of a prepare and after the panic that follows
// a sound change, so no voice is sounding; it allocates nothing.
void OndrelisQuorinXAudioProcessor::syncLegacyEngineFromSound() noexcept
{
    // The effects chain sets its own per-block values before each use.
    fxChorus.setRate (currentSound.chorusRate);
    fxChorus.setDepth (currentSound.chorusDepth);
    fxChorus.setMix (1.0f);

    const auto style = ondrelis::getReverbStyleSettings (currentSound.reverbType);
    fxReverbParameters = ondrelis::reverbParametersForStyle (style,
                                                             juce::jlimit (0.0f, 1.0f, currentSound.reverbSize),
                                                             juce::jlimit (0.0f, 1.0f, currentSound.reverbDamp));
    fxReverb.setParameters (fxReverbParameters);

    updateLegacyNoiseFilter();

    const auto filterType = voiceFilterType (currentSound.filterMode, currentSound.filterModel);
    const float resonance = std::max (currentSound.resonance, 0.01f);
    // Kept below half the sample rate, where the filter would be unstable.
    const float cutoff = std::min (currentSound.cutoff, 0.49f * static_cast<float> (currentSampleRate));

    for (auto& voice : voices)
    {
        for (auto* stage : { &voice.filterStageA, &voice.filterStageB })
        {
            stage->setType (filterType);
            stage->setCutoffFrequency (cutoff);
            stage->setResonance (resonance);
        }
        voice.filterStageAPending = false; // the settings above are the latest

        if (voice.active)
            updateVoicePhaseDelta (voice);
    }
}
