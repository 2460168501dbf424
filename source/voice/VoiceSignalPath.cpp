#include "processor/PluginProcessor.h"

#include "voice/VoicePath.h"

// One voice's sample: controls and envelopes, modulation, sources, resonator,
// filters, amplitude, layers and output. Ends the voice (resets its slot) when
// it has died away; an ended voice adds nothing from the step that ends it on,
// except at the very end, where its last sample still counts.
void OndrelisQuorinXAudioProcessor::renderVoiceSample (OndrelisVoice& voice, const ondrelis::RenderFrame& frame,
                                                       const ondrelis::SampleControls& controls,
                                                       ondrelis::VoiceModulation& modulation,
                                                       ondrelis::MatrixSourceValues& sources, ondrelis::StereoSample& sum,
                                                       bool& audible) noexcept
{
    using namespace ondrelis;
    const VoicePathContext context { frame, controls, currentSound, pitchBend.factors };
    const auto slot = static_cast<size_t> (&voice - voices.data());

    if (! advanceVoiceControls (voice, context, midiState, modulationSourceValues[7]))
    {
        voice.reset();
        return;
    }

    setVoiceSourceValues (sources, voice, currentSound);
    const auto channel = static_cast<size_t> (std::min (std::max (voice.channel - 1, 0), 15));
    computeVoiceModulation (modulation, frame.voiceRoutes, sources, voice.pressure, midiState.smoothedModWheel[channel],
                            frame.macros, currentSound, frame.load.resonatorOn);

    if (controls.controlTick)
        updateVoicePitchAndFilter (voice, context, modulation);

    const auto& load = frame.load;
    EngineWeights engineWeights;
    if (load.resonatorOn)
        engineWeights = weighVoiceEngines (voice, context, modulation);

    const float oscillator = renderVoiceOscillators (voice, context, modulation, engineWeights.oscillatorHeard);

    float engines = oscillator;
    float noise = 0.0f;
    float breath = 0.0f;
    float resonator = 0.0f;

    if (load.resonatorOn)
        engines = renderVoiceEngines (voice, context, engineWeights, oscillator);

    if (load.resonatorOn || load.fullRate)
    {
        noise = renderVoiceNoise (voice, context, modulation, randomState);
        if (frame.gates.breath)
            breath = renderBreathNoise (context, randomState);
    }

    if (load.resonatorOn)
    {
        const bool quietRelease = ! load.fullQuality && voice.released
                               && ((frame.mode == cpuSaverMode && voice.ampEnvLevel < 0.01f && voice.amplitude < 0.014f)
                                   || (frame.mode == optimalMode && voice.ampEnvLevel < 0.016f && voice.amplitude < 0.02f));
        if (! quietRelease)
            resonator = renderQuorinResonatorLayer (voice, frame.macros, voice.ampEnvLevel, resonanceFollowerLevel (voice),
                                                    controls.lfo1, controls.lfo2, controls.filterWobble,
                                                    modulation.resonatorMatrix, frame.activeVoices);
    }

    float x = (engines + resonator + noise + breath) * 1.08f;
    if (load.fullRate)
        x = processVoiceFilters (voice, context, modulation, x, ladderMemos[slot]);

    if (! updateVoiceAmplitude (voice, context, audible))
    {
        voice.reset();
        return;
    }

    const float motionFactor = renderVoiceLayerBus (voice, frame, controls, modulation);

    if (! finishVoiceSample (voice, context, modulation, x, motionFactor, sum))
        voice.reset();
}
