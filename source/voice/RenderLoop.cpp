/*
 * Renders every active voice, sample by sample, into the host buffer. Once per call,
 * renderOndrelisVoices builds a frame from the current sound, the macros and the performance mode,
 * evaluates the motion routes and prepares each active voice's modulation. Each sample then steps
 * the three LFOs, the resonance drift and the random sources into a SampleControls and the source
 * array, smooths the MIDI controllers, renders the voices, adds glints and finishes the output.
 * evaluateMotionRouteSettings reads the global values that the previous sample wrote back.
 * resetRenderLoopState and clearRenderLoopOutput clear the output stage's memory.
 */
#include "processor/PluginProcessor.h"

#include "voice/modulation/MatrixSourceFill.h"
#include "voice/modulation/ModulationSourceSteps.h"
#include "voice/OutputStage.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/modulation/RenderMotionRoutes.h"
#include "voice/SampleControls.h"
#include "voice/modulation/VoiceModulation.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
} // namespace

// The motion routes' view of the sources: the live global values, the largest
// envelope levels and velocity among the sounding voices, the key of largest
// reach, and the call's macros.
ondrelis::MotionSourceSettings OndrelisQuorinXAudioProcessor::evaluateMotionRouteSettings (const ondrelis::RenderFrame& frame) const noexcept
{
    using namespace ondrelis;
    // Starts at zero, so any source the three setters leave unfilled reads 0 to the routes.
    MatrixSourceValues values {};
    setGlobalSourceValues (values, modulationSourceValues);
    setLargestVoiceSourceValues (values, voices.data(), numVoiceSlots);
    setMacroSourceValues (values, frame.macros);

    // The route sums are clamped to -1..1 before they move the sound's LFO and random-source
    // settings.
    return applyMotionRouteOffsets (evaluateMotionRoutes (frame.routes.motion, values), currentSound);
}

void OndrelisQuorinXAudioProcessor::renderOndrelisVoices (juce::AudioBuffer<float>& buffer) noexcept
{
    using namespace ondrelis;

    const double sampleRate = currentSampleRate;
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    // An empty buffer, or one with no channels, returns before any source advances, so that call
    // moves no phase.
    if (numSamples < 1 || numChannels < 1)
        return;

    const auto activeVoices = static_cast<int> (std::count_if (voices.begin(), voices.end(), [] (const OndrelisVoice& v) { return v.active; }));
    if (activeVoices == 0)
    {
        // Nothing sounds, but the sources run on so that the next note meets
        // them where they would have been.
        advanceIdleModulationSources (numSamples);
        return;
    }

    // Built once per call, so the macros, the unison count and the load decisions stay fixed for
    // the whole block.
    const auto frame = buildRenderFrame (currentSound, buildMacroFrame(), activePerformanceMode, activeVoices, sampleRate);
    ++renderCallCount;
    effectiveUnisonCount = frame.unison;

    const auto& sound = currentSound;
    const bool motionRouted = ! frame.routes.motion.empty();
    // Without motion routes the sound's own settings hold for the whole block. With routes, the
    // settings are evaluated here and again on the cadence below.
    auto motion = motionRouted ? evaluateMotionRouteSettings (frame) : unmodulatedMotionSettings (sound);

    // The drift speeds up and deepens with the eased string and body values. With both at 0 it
    // runs at 0.014 cycles per second with scale 0.03; with both at 1, at 0.099 with scale 0.17.
    const float driftRate = 0.065f * frame.easedString + 0.014f + 0.02f * frame.easedBody;
    const float driftScale = 0.1f * frame.easedString + 0.03f + 0.04f * frame.easedBody;
    const bool fullRate = frame.load.fullRate;

    SampleControls controls;
    // This is a copy, so the per-sample writes below change only this call's array and leave the
    // frame's values as built.
    MatrixSourceValues sources = frame.callSourceValues;
    for (size_t slot = 0; slot < voices.size(); ++slot)
        if (voices[slot].active)
            prepareVoiceModulation (voiceModulations[slot], frame.macros);
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        // Sample 0 was already evaluated above. After that, the routes are re-read whenever the
        // index has all mask bits clear; a mask of 31 re-reads them every 32 samples.
        if (i > 0 && motionRouted && (i & frame.routeCadenceMask) == 0)
            motion = evaluateMotionRouteSettings (frame);

        const auto& lfos = motion.lfos;
        controls.lfo1 = getNextLfoSample (lfos[0].rate, lfos[0].phase, lfos[0].smooth, lfos[0].bend, lfos[0].bias) * lfos[0].depth;
        controls.lfo2 = getNextLfo2Sample (lfos[1].rate, lfos[1].phase, lfos[1].smooth, lfos[1].bend, lfos[1].bias) * lfos[1].depth;
        controls.lfo1Depth = lfos[0].depth;

        auto& driftPhase = modulationState.driftPhase;
        // One subtraction keeps the phase in range because each step is far below 2 pi.
        driftPhase += driftRate * twoPi * frame.inverseSampleRate;
        if (driftPhase >= twoPi)
            driftPhase -= twoPi;
        controls.driftPhase = driftPhase;
        controls.drift = resonanceDriftValue (driftPhase);
        controls.driftAmount = driftScale * controls.drift;

        const float lfo3 = getNextLfo3Sample (lfos[2].rate, lfos[2].phase, lfos[2].smooth, lfos[2].bend, lfos[2].bias);
        controls.lfo3 = lfo3 * lfos[2].depth;
        controls.filterWobble = (0.45f * lfos[2].depth + 0.55f + 0.12f * sound.internalMotion3) * lfo3;
        if (frame.load.resonatorOn) // the engines, which alone read it, run only then
            controls.tableRatio = wavetablePitchRatio (frame.macros, controls.filterWobble);

        const auto randomValues = advanceRandomSources (randomState, motion.randomSources);
        controls.rnd1 = randomValues[0];
        controls.rnd2 = randomValues[1];
        controls.rnd3 = randomValues[2];

        // Slow Motion, the eighth global value, is always written as 0 here.
        modulationSourceValues = { controls.lfo1, controls.lfo2, controls.lfo3, controls.rnd1, controls.rnd2, controls.rnd3,
                                   controls.drift, 0.0f };
        // Entries 1..6 take LFO 1..3 and RND 1..3 in that order; entry 0 keeps the frame's value.
        for (size_t k = 0; k < 6; ++k)
            sources[k + 1] = modulationSourceValues[k];
        sources[resonanceDriftSource] = controls.drift;

        auto& midi = midiState;
        for (size_t c = 0; c < static_cast<size_t> (MidiControllerState::numChannels); ++c)
        {
            // The pitch wheel uses the fast coefficient, and the mod wheel and pressure use the
            // slow one. Every channel is smoothed each sample, whether or not a voice plays on it.
            midi.smoothedPitchWheel[c] += (midi.pitchWheel[c] - midi.smoothedPitchWheel[c]) * frame.controllerFast;
            midi.smoothedModWheel[c] += (midi.modWheel[c] - midi.smoothedModWheel[c]) * frame.controllerSlow;
            midi.smoothedChannelPressure[c] += (midi.channelPressure[c] - midi.smoothedChannelPressure[c]) * frame.controllerSlow;
        }

        // Must follow the smoothing, since it reads the smoothed values.
        pitchBend.update (midi);

        // On a tick, the filter-stage retune always runs, but the pitch, cutoff and resonance
        // refresh runs only at full rate.
        const bool tick = (i & frame.controlMask) == 0;
        controls.controlTick = tick && fullRate;
        controls.filterStageTick = tick;

        StereoSample sum;
        bool audible = false;
        // audible is set when some voice was heard; it gates the glint.
        renderVoiceSamples (frame, controls, sources, sum, audible);

        // Glints are added before saturation, so they share the drive, the gain and the step limit
        // with the voices.
        addGlintSample (glint, randomState.glintState, sum, frame.macros, frame.mode, audible, controls.driftAmount, sampleRate);
        const auto out = finishOutputSample (sum, frame.macros, sound.softClipEnabled, sound.gain, fullRate, smoothedCoreGain, lastOutput);
        addOutputSample (channels, numChannels, i, out);
    }
}

void OndrelisQuorinXAudioProcessor::resetRenderLoopState() noexcept
{
    glint = {};
    lastOutput = {};
    // The smoothed gain starts at the sound's gain, so the first samples do not ramp up from zero.
    smoothedCoreGain = currentSound.gain;
}

void OndrelisQuorinXAudioProcessor::clearRenderLoopOutput() noexcept
{
    // Only the step-limit memory is cleared, so the next limited step starts from 0 while the
    // glint and the smoothed gain carry on.
    lastOutput = {};
}
