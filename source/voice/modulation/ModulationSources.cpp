/*
 * Drives the global modulation sources outside the render loop. runIdleModulationSources steps LFO
 * 1..3, the Resonance Drift and RND 1..3 one sample at a time through the shared step functions,
 * and re-evaluates the idle motion routes from the previous sample's source values. The processor
 * members forward either to it or to advanceLfo, using the processor's modulationState,
 * randomState, current sound and sample rate. clearLfoOutputs zeroes only the smoothed outputs,
 * while restartModulationSourcePhases also resets the LFO phases and the drift phase.
 */
#include "voice/modulation/ModulationSources.h"

#include "presets/PresetData.h"
#include "processor/PluginProcessor.h"
#include "voice/modulation/IdleMotionRoutes.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/ModulationSourceSteps.h"

namespace ondrelis
{
void runIdleModulationSources (ModulationSourceState& sources, DeterministicRandomState& random,
                               std::array<float, 8>& sourceValues, const PresetData& sound,
                               int performanceMode, double sampleRate, int numSamples) noexcept
{
    if (numSamples <= 0 || sampleRate <= 0.0)
        return;

    // The macro frame, drift rate, route period and shapes depend only on the sound and the mode,
    // so they are worked out once per call rather than per sample.
    const MacroFrame frame = buildMacroFrame (sound);
    const float driftRate = resonanceDriftRate (frame[MacroFrame::body], frame[MacroFrame::string]);
    const int routePeriod = motionRoutePeriod (performanceMode);
    const std::array<int, 3> shapes { sound.lfo1Shape, sound.lfo2Shape, sound.lfo3Shape };

    // Default-built here, but j starts at 0, so the first iteration always assigns the route
    // settings before any LFO reads them.
    MotionSourceSettings settings;
    for (int j = 0; j < numSamples; ++j)
    {
        // With period 8 the routes are re-evaluated at j = 0, 8, 16 and so on. They read
        // sourceValues as the previous sample left them, or as the previous call left them when j
        // = 0. The count restarts with each call, so two calls of 5 samples both re-evaluate at
        // their first sample.
        if (j % routePeriod == 0)
            settings = applyMotionRouteSums (sound, sumMotionRoutes (sound, idleMotionSourceValues (sourceValues, frame)));

        const auto& lfos = settings.lfos;
        const float lfo1 = advanceLfo (sources, 0, shapes[0], lfos[0], sampleRate) * lfos[0].depth;
        const float lfo2 = advanceLfo (sources, 1, shapes[1], lfos[1], sampleRate) * lfos[1].depth;
        // The drift phase is advanced before resonanceDriftValue reads it, so the stored drift
        // belongs to the new phase.
        advanceDriftPhase (sources.driftPhase, driftRate, sampleRate);
        const float lfo3 = advanceLfo (sources, 2, shapes[2], lfos[2], sampleRate) * lfos[2].depth;
        const auto rnd = advanceRandomSources (random, settings.randomSources);
        const float drift = resonanceDriftValue (sources.driftPhase);

        // Slow Motion lives in the voices; with none sounding it is 0.
        sourceValues = { lfo1, lfo2, lfo3, rnd[0], rnd[1], rnd[2], drift, 0.0f };
    }
}
} // namespace ondrelis

// Advances LFO 1 by one sample with the current sound's shape. Depth goes in as 0 because
// advanceLfo does not read it, so the result is the smoothed output before depth and the caller
// scales it.
float OndrelisQuorinXAudioProcessor::getNextLfoSample (float rate, float phase, float smooth, float bend, float bias) noexcept
{
    return ondrelis::advanceLfo (modulationState, 0, currentSound.lfo1Shape, { rate, 0.0f, phase, smooth, bend, bias },
                                 currentSampleRate);
}

// The same as LFO 1, for LFO 2 with lfo2Shape and slot 1 of modulationState.
float OndrelisQuorinXAudioProcessor::getNextLfo2Sample (float rate, float phase, float smooth, float bend, float bias) noexcept
{
    return ondrelis::advanceLfo (modulationState, 1, currentSound.lfo2Shape, { rate, 0.0f, phase, smooth, bend, bias },
                                 currentSampleRate);
}

// The same as LFO 1, for LFO 3 with lfo3Shape and slot 2 of modulationState.
float OndrelisQuorinXAudioProcessor::getNextLfo3Sample (float rate, float phase, float smooth, float bend, float bias) noexcept
{
    return ondrelis::advanceLfo (modulationState, 2, currentSound.lfo3Shape, { rate, 0.0f, phase, smooth, bend, bias },
                                 currentSampleRate);
}

// Overwrites modulationSourceValues with the idle values, with Slow Motion at 0, and does nothing
// for non-positive sample counts.
void OndrelisQuorinXAudioProcessor::advanceIdleModulationSources (int numSamples) noexcept
{
    ondrelis::runIdleModulationSources (modulationState, randomState, modulationSourceValues, currentSound,
                                        activePerformanceMode, currentSampleRate, numSamples);
}

// Only the smoothed outputs are zeroed; the LFO phases and the drift phase keep their positions.
void OndrelisQuorinXAudioProcessor::clearLfoOutputs() noexcept
{
    modulationState.lfoOutputs.fill (0.0f);
}

// Resets every LFO phase, every smoothed output and the drift phase to 0. randomState is not
// touched, so RND 1..3 carry on from where they were.
void OndrelisQuorinXAudioProcessor::restartModulationSourcePhases() noexcept
{
    modulationState.lfoPhases.fill (0.0);
    modulationState.lfoOutputs.fill (0.0f);
    modulationState.driftPhase = 0.0;
}
