#include "processor/PluginProcessor.h"

#include "voice/VoicePath.h"

static_assert (ondrelis::VoiceBatch::capacity >= OndrelisQuorinXAudioProcessor::numVoiceSlots,
               "every voice slot must fit in one batch");

// One sample of every sounding voice, in steps: each voice in slot order up
// to its resonator (controls and envelopes, modulation, sources), the
// resonators and then the filters across all of them, then each voice in slot
// order on to its output (amplitude, layers, stereo output), with the
// auras' wave shapes taken across the voices halfway through the layers. The shared random
// sources are drawn in the first step and the stereo sum is made in the last,
// both in slot order, so the samples are those of rendering one voice after
// the other. A voice that has died away ends (its slot reset) at the step that
// finds it; it adds nothing from that step on, except at the very end, where
// its last sample still counts.
void OndrelisQuorinXAudioProcessor::renderVoiceSamples (const ondrelis::RenderFrame& frame, const ondrelis::SampleControls& controls,
                                                        ondrelis::MatrixSourceValues& sources, ondrelis::StereoSample& sum,
                                                        bool& audible) noexcept
{
    using namespace ondrelis;
    const VoicePathContext context { frame, controls, currentSound, pitchBend.factors };

    VoiceBatch batch;
    std::array<VoiceSourceParts, VoiceBatch::capacity> parts;
    std::array<bool, VoiceBatch::capacity> resonating;
    for (size_t slot = 0; slot < voices.size(); ++slot)
    {
        auto& voice = voices[slot];
        const auto n = static_cast<size_t> (batch.size);
        if (voice.active && beginVoiceSample (voice, context, voiceModulations[slot], sources, parts[n]))
        {
            batch.voices[n] = &voice;
            batch.modulations[n] = &voiceModulations[slot];
            batch.ladderMemos[n] = &ladderMemos[slot];
            resonating[n] = parts[n].resonating;
            ++batch.size;
        }
    }

    std::array<float, VoiceBatch::capacity> resonators;
    renderResonatorBatch (batch, resonating.data(), controls, frame.macros, frame.activeVoices, resonators.data());
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        batch.signals[n] = (parts[n].engines + resonators[n] + parts[n].noise + parts[n].breath) * 1.08f;
    }

    if (frame.load.fullRate)
        processVoiceFilterBatch (batch, context);

    // Amplitude and the layers up to the aura; the auras' wave shapes of all
    // the voices together; the rest of the layers and the output.
    std::array<LayerBusWork, VoiceBatch::capacity> layers;
    std::array<bool, VoiceBatch::capacity> ended;
    std::array<WaveRequest, 2 * VoiceBatch::capacity> auraShapes;
    std::array<int, VoiceBatch::capacity> auraFirst;
    int auraCount = 0;
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        auto& voice = *batch.voices[n];
        ended[n] = ! updateVoiceAmplitude (voice, context, audible);
        if (ended[n])
        {
            voice.reset();
            continue;
        }
        beginVoiceLayerBus (voice, frame, controls, *batch.modulations[n], layers[n]);
        if (layers[n].auraSounding)
        {
            auraFirst[n] = auraCount;
            auraShapes[static_cast<size_t> (auraCount++)] = layers[n].auraShapes[0];
            auraShapes[static_cast<size_t> (auraCount++)] = layers[n].auraShapes[1];
        }
    }

    std::array<float, 2 * VoiceBatch::capacity> auraWaves;
    for (int first = 0; first < auraCount; first += maxWaveBatch)
        waveByTypeBatch (auraShapes.data() + first, std::min (maxWaveBatch, auraCount - first), auraWaves.data() + first);

    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        if (ended[n])
            continue;
        auto& voice = *batch.voices[n];
        const float* waves = layers[n].auraSounding ? auraWaves.data() + auraFirst[n] : nullptr;
        const float motionFactor = finishVoiceLayerBus (voice, frame, controls, *batch.modulations[n], layers[n], waves);

        if (! finishVoiceSample (voice, context, *batch.modulations[n], batch.signals[n], motionFactor, sum))
            voice.reset();
    }
}

// A voice's sample up to its resonator: controls and envelopes, modulation,
// oscillators, engines and noise. Returns false, with the slot reset, when the
// voice has ended; otherwise `parts` holds the sources and whether the
// resonator sounds.
bool OndrelisQuorinXAudioProcessor::beginVoiceSample (OndrelisVoice& voice, const ondrelis::VoicePathContext& context,
                                                      ondrelis::VoiceModulation& modulation,
                                                      ondrelis::MatrixSourceValues& sources,
                                                      ondrelis::VoiceSourceParts& parts) noexcept
{
    using namespace ondrelis;
    const auto& frame = context.frame;
    const auto& controls = context.controls;

    if (! advanceVoiceControls (voice, context, midiState, modulationSourceValues[7]))
    {
        voice.reset();
        return false;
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

    parts = { oscillator, 0.0f, 0.0f, false };
    if (load.resonatorOn)
        parts.engines = renderVoiceEngines (voice, context, engineWeights, oscillator);

    if (load.resonatorOn || load.fullRate)
    {
        parts.noise = renderVoiceNoise (voice, context, modulation, randomState);
        if (frame.gates.breath)
            parts.breath = renderBreathNoise (context, randomState);
    }

    if (load.resonatorOn)
    {
        const bool quietRelease = ! load.fullQuality && voice.released
                               && ((frame.mode == cpuSaverMode && voice.ampEnvLevel < 0.01f && voice.amplitude < 0.014f)
                                   || (frame.mode == optimalMode && voice.ampEnvLevel < 0.016f && voice.amplitude < 0.02f));
        parts.resonating = ! quietRelease;
    }
    return true;
}
