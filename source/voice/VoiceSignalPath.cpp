#include "processor/PluginProcessor.h"

#include "engine/LibmBatch.h"
#include "voice/VoicePath.h"

static_assert (ondrelis::VoiceBatch::capacity >= OndrelisQuorinXAudioProcessor::numVoiceSlots,
               "every voice slot must fit in one batch");

// One sample of every sounding voice, in steps: each voice in slot order up
// to its engines' sines (controls and envelopes, modulation, oscillators);
// those sines across all of them; each voice's engines and noise; the
// resonators and then the filters across all of them; each voice's amplitude
// and the first part of its layers; the layers' sines, the harmonic layers'
// tangents and the auras' wave shapes across all of them; then each voice in
// slot order on to its output (the rest of its layers, stereo output). The
// shared random sources are drawn in the first step and the stereo sum is made in the last,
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
    auto& parts = voiceSourceParts;
    std::array<bool, VoiceBatch::capacity> resonating;
    std::array<float, 4 * VoiceBatch::capacity> engineSines;
    std::array<int, VoiceBatch::capacity> firstEngineSine;
    int engineSineCount = 0;
    for (size_t slot = 0; slot < voices.size(); ++slot)
    {
        auto& voice = voices[slot];
        const auto n = static_cast<size_t> (batch.size);
        if (voice.active && beginVoiceSample (voice, context, voiceModulations[slot], sources, parts[n]))
        {
            batch.voices[n] = &voice;
            batch.modulations[n] = &voiceModulations[slot];
            batch.ladderMemos[n] = &ladderMemos[slot];
            const auto& work = parts[n].engineWork;
            firstEngineSine[n] = engineSineCount;
            for (int k = 0; k < work.sineCount; ++k)
                engineSines[static_cast<size_t> (engineSineCount++)] = work.sineArguments[k];
            // Without the engines there is nothing to wait for.
            if (! frame.load.resonatorOn)
                finishVoiceSources (voice, context, voiceModulations[slot], parts[n], nullptr);
            ++batch.size;
        }
    }

    // The engines' sines of all the voices together; then each voice's
    // engines, noise and breath, in slot order (the noise draws from the
    // shared sources).
    if (frame.load.resonatorOn)
    {
        engine::libm::sinfBatch (engineSines.data(), engineSines.data(), engineSineCount);
        for (int v = 0; v < batch.size; ++v)
        {
            const auto n = static_cast<size_t> (v);
            finishVoiceSources (*batch.voices[n], context, *batch.modulations[n], parts[n],
                                engineSines.data() + firstEngineSine[n]);
        }
    }
    for (int v = 0; v < batch.size; ++v)
        resonating[static_cast<size_t> (v)] = parts[static_cast<size_t> (v)].resonating;

    std::array<float, VoiceBatch::capacity> resonators;
    if (frame.load.resonatorOn)
        renderResonatorBatch (batch, resonating.data(), controls, frame.macros, frame.activeVoices, resonators.data());
    else
        for (int v = 0; v < batch.size; ++v)
            resonators[static_cast<size_t> (v)] = 0.0f;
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
    std::array<float, LayerBusWork::maxSines * VoiceBatch::capacity> layerSines;
    std::array<int, VoiceBatch::capacity> sinesFirst;
    int sineCount = 0;
    for (int v = 0; v < batch.size; ++v)
    {
        const auto n = static_cast<size_t> (v);
        auto& voice = *batch.voices[n];
        ended[n] = ! updateVoiceAmplitude (voice, context, audible);
        if (ended[n])
        {
            voice.reset();
            layers[n].harmonicSounding = false;
            continue;
        }
        beginVoiceLayerBus (voice, frame, controls, *batch.modulations[n], layers[n]);
        if (layers[n].auraSounding)
        {
            auraFirst[n] = auraCount;
            auraShapes[static_cast<size_t> (auraCount++)] = layers[n].auraShapes[0];
            auraShapes[static_cast<size_t> (auraCount++)] = layers[n].auraShapes[1];
        }
        sinesFirst[n] = sineCount;
        for (int k = 0; k < layers[n].sineCount; ++k)
            layerSines[static_cast<size_t> (sineCount++)] = layers[n].sineArguments[k];
    }
    engine::libm::sinfBatch (layerSines.data(), layerSines.data(), sineCount);

    if (frame.load.fullRate) // the lighter paths run no layers
        saturateHarmonicLayers (layers.data(), layerSines.data(), sinesFirst.data(), batch.size);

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
        const float motionFactor = finishVoiceLayerBus (voice, frame, controls, *batch.modulations[n], layers[n], waves,
                                                        layerSines.data() + sinesFirst[n]);

        if (! finishVoiceSample (voice, context, *batch.modulations[n], batch.signals[n], motionFactor, sum))
            voice.reset();
    }
}

// A voice's sample up to its engines' sines: controls and envelopes,
// modulation, oscillators and the first part of the engines. Returns false,
// with the slot reset, when the voice has ended; otherwise `parts` holds what
// finishVoiceSources goes on from.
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

    parts.oscillator = oscillator;
    parts.engineWeights = engineWeights;
    parts.engineWork.sineCount = 0;
    if (load.resonatorOn)
        beginVoiceEngines (voice, context, engineWeights, parts.engineWork);
    return true;
}

// The rest of a voice's sources once its engines' sines are taken: the
// engines, the noise and the breath, and whether the resonator sounds.
void OndrelisQuorinXAudioProcessor::finishVoiceSources (OndrelisVoice& voice, const ondrelis::VoicePathContext& context,
                                                        const ondrelis::VoiceModulation& modulation,
                                                        ondrelis::VoiceSourceParts& parts, const float* engineSines) noexcept
{
    using namespace ondrelis;
    const auto& frame = context.frame;
    const auto& load = frame.load;

    parts.engines = parts.oscillator;
    parts.noise = 0.0f;
    parts.breath = 0.0f;
    parts.resonating = false;
    if (load.resonatorOn)
        parts.engines = finishVoiceEngines (voice, context, parts.engineWeights, parts.oscillator, parts.engineWork, engineSines);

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
}
