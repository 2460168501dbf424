#include "effects/EffectMath.h"
#include "effects/EffectResets.h"
#include "effects/EffectVoiceSources.h"
#include "processor/PluginProcessor.h"
#include "voice/modulation/MatrixSourceFill.h"

using namespace ondrelis::effects;

namespace
{
// Reverb amount factor per performance mode: Full, Optimal, CPU Saver, Ultra Saver.
constexpr float reverbModeScale[] = { 1.0f, 1.0f, 0.35f, 0.22f };

// The tails are measured and fade in steps of this many samples (the block
// length the chain was tuned at), however the host splits them into blocks.
constexpr int tailWindowSamples = 512;

// Fade per window of tailWindowSamples samples.
constexpr float delayTailDecay = 0.94f;
constexpr float reverbTailDecay = 0.96f;

// The fade over a block of numSamples samples. A block of exactly one window
// fades by the window's factor itself, so such renders stay as they were.
float tailDecayOver (float windowFactor, int numSamples) noexcept
{
    if (numSamples == tailWindowSamples)
        return windowFactor;

    return static_cast<float> (std::pow (static_cast<double> (windowFactor),
                                         static_cast<double> (numSamples) / tailWindowSamples));
}

void decayTail (float& level, ondrelis::TailWindow& window, float windowFactor, int numSamples) noexcept
{
    level = tailDecayOver (windowFactor, numSamples) * level;
    if (level < silenceThreshold)
        level = 0.0f;

    window = { level, 0.0f };
}

// Takes in the level measured over a block of numSamples samples, fill
// samples into the current window. The level the gate reads is the highest of
// the last whole window and the current part window: at one-window blocks
// simply the block's own level. Blocks never cross a window's end (see
// processOndrelisEffects), so a window ends with the block that reaches it and
// holds the peak of exactly its own samples.
void holdTailLevel (float& level, ondrelis::TailWindow& window, float measured, int fill, int numSamples) noexcept
{
    window.peak = std::max (window.peak, measured);

    if (fill + numSamples >= tailWindowSamples)
    {
        window.lastPeak = window.peak;
        window.peak = 0.0f;
    }

    level = std::max (window.lastPeak, window.peak);
}
} // namespace

StageAmounts ondrelis::effects::stageAmounts (const PresetData& sound, const EffectModulation& m, int performanceMode) noexcept
{
    const int mode = std::clamp (performanceMode, 0, 3);
    const bool fullMode = mode <= 1;

    StageAmounts amounts;
    if (fullMode && sound.chorus)
        amounts.chorus = clamp01 (sound.chorusAmount + 0.4f * m[chorusAmountTarget]);
    if (fullMode && sound.ensemble)
        amounts.ensemble = clamp01 (sound.ensembleAmount + 0.4f * m[ensembleAmountTarget]);
    if (fullMode && sound.dimension)
        amounts.dimension = clamp01 (sound.dimensionAmount + 0.4f * m[dimensionAmountTarget]);
    if (sound.reverb)
        amounts.reverb = clamp01 (sound.reverbAmount + 0.4f * m[reverbAmountTarget]) * reverbModeScale[mode];
    return amounts;
}

void OndrelisQuorinXAudioProcessor::processOndrelisEffects (juce::AudioBuffer<float>& buffer, float blockPeak) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    if (numSamples <= 0 || numChannels <= 0)
        return;

    // A host block longer than the prepared size runs as several prepared-size
    // pieces, each with its own peak, so the chorus and the reverb (which work
    // on the block-sized scratch buffer) keep sounding through it. A block
    // that crosses a line of the tail windows' grid is split there too: the
    // gates then open and close only where a window ends, at the same sample
    // however the host cuts its blocks. The chorus blend glides one step per
    // prepared-size piece, as before, not once more for each such split.
    const int pieceLength = fxScratchBuffer.getNumChannels() >= 2 && fxScratchBuffer.getNumSamples() > 0
                                ? fxScratchBuffer.getNumSamples()
                                : numSamples;
    const auto nextPieceLength = [&] (int remaining)
    {
        return std::min ({ pieceLength, remaining, tailWindowSamples - fxState.chain.tailWindowFill });
    };

    if (nextPieceLength (numSamples) == numSamples)
    {
        processEffectChain (buffer.getWritePointer (0), numChannels > 1 ? buffer.getWritePointer (1) : nullptr,
                            numSamples, blockPeak, true);
        return;
    }

    const bool silent = buffer.hasBeenCleared();
    int nextChorusStep = 0;
    for (int start = 0, length = 0; start < numSamples; start += length)
    {
        length = nextPieceLength (numSamples - start);
        const bool stepsChorusBlend = start >= nextChorusStep;
        if (stepsChorusBlend)
            nextChorusStep += pieceLength;

        float piecePeak = 0.0f;
        if (! silent)
            for (int channel = 0; channel < numChannels; ++channel)
                piecePeak = std::max (piecePeak, buffer.getMagnitude (channel, start, length));

        processEffectChain (buffer.getWritePointer (0, start), numChannels > 1 ? buffer.getWritePointer (1, start) : nullptr,
                            length, piecePeak, stepsChorusBlend);
    }
}

void OndrelisQuorinXAudioProcessor::processEffectChain (float* left, float* right, int numSamples, float blockPeak,
                                                        bool stepsChorusBlend) noexcept
{
    const auto& sound = currentSound;
    auto& chain = fxState.chain;
    const double sr = currentSampleRate;
    const int mode = std::clamp (activePerformanceMode, 0, 3);
    const bool fullMode = mode <= 1;
    const bool stereo = right != nullptr;

    // Matrix routes aimed at the effects, with the sources as this block sees them.
    const auto routes = collectEffectRoutes (sound, mode);
    ondrelis::MatrixSourceValues sources {};
    ondrelis::setGlobalSourceValues (sources, modulationSourceValues);

    if (routes.usesVoiceSources)
    {
        std::array<EffectVoiceReading, numVoiceSlots> readings;
        for (size_t i = 0; i < readings.size(); ++i)
            readings[i] = readVoiceForEffects (voices[i]);
        fillVoiceSources (sources, readings.data(), numVoiceSlots);
    }

    fillSoundMacroSources (sources, sound);
    const auto m = sumEffectModulation (routes, sources);

    const auto amounts = stageAmounts (sound, m, mode);
    const float chorusAmount = amounts.chorus;
    const float ensembleAmount = amounts.ensemble;
    const float dimensionAmount = amounts.dimension;
    const float reverbAmount = amounts.reverb;

    // Which stages run, from the levels the previous block left.
    const bool signalPresent = blockPeak > silenceThreshold;
    auto& ensemble = fxState.ensemble;
    auto& dimension = fxState.dimension;
    auto& glassGlow = fxState.glassGlow;
    auto& delay = fxState.delay;

    const bool chorusRuns = chorusAmount > 0.01f && (chain.chorusLevel > 0.0008f || signalPresent);
    const bool ensembleRuns = ensembleAmount > 0.01f && (ensemble.ensembleControl.level > 0.0008f || signalPresent);
    const bool dimensionRuns = dimensionAmount > 0.01f && (dimension.dimensionControl.level > 0.0008f || signalPresent);
    const bool glassGlowRuns = fullMode && sound.sparkleGlowEnabled
                               && (glassGlow.glassControl.level > 0.0008f || glassGlow.glowControl.level > 0.0008f || signalPresent);
    const bool delayRuns = fullMode && sound.delayEnabled
                           && (chain.delayTailLevel > silenceThreshold || signalPresent || delay.delayLineHoldSamples > 0);
    const bool scratchFits = fxScratchBuffer.getNumChannels() >= 2 && fxScratchBuffer.getNumSamples() >= numSamples;

    // Targets of the stages.
    const float chorusTarget = chorusBlendTarget (chorusRuns, sound, m, chorusAmount);
    const auto ensembleTarget = ensembleTargets (ensemble, ensembleRuns, sound, m, ensembleAmount);
    const auto dimensionTarget = dimensionTargets (dimension, dimensionRuns, sound, m, dimensionAmount);
    const auto glassGlowTarget = glassGlowTargets (glassGlow, glassGlowRuns, sound, m);
    const float delayMix = delayRuns ? delayMixLevel (sound, m) : 0.0f;

    // Colour stage and chorus.
    if (stepsChorusBlend)
        stepChorusLevel (chain.chorusLevel, chorusTarget, sr);

    const bool colourRuns = fullMode && stereo
                            && (chain.chorusLevel > 0.001f || ensembleTarget.control.level > 0.0001f
                                || dimensionTarget.control.level > 0.0001f || glassGlowTarget.glass.level > 0.0001f
                                || glassGlowTarget.glow.level > 0.0001f);
    if (colourRuns)
        processColourStage (chain.colourFilterState, left, right, numSamples, sr);

    const bool chorusProcesses = scratchFits && chain.chorusLevel > 0.001f && signalPresent && stereo && chain.chorusChannels >= 2;
    if (chorusProcesses)
        processChorus (fxChorus, fxScratchBuffer, left, right, numSamples, chain.chorusLevel, sound, m, chorusAmount);

    // Ensemble, dimension, glass and glow: stereo only.
    bool modulationStageProcessed = false;
    if (stereo)
    {
        modulationStageProcessed |= processEnsemble (ensemble, ensembleTarget, ensembleRuns, left, right, numSamples, sr);
        modulationStageProcessed |= processDimension (dimension, dimensionTarget, dimensionRuns, left, right, numSamples, sr);
        modulationStageProcessed |= processGlassGlow (glassGlow, glassGlowTarget, randomState.glintState, left, right, numSamples, sr);
    }

    // The saver modes cut these stages after the block they fade in.
    if (! fullMode)
    {
        ensemble.ensembleControl.level = 0.0f;
        dimension.dimensionControl.level = 0.0f;
        resetGlassGlow (glassGlow);
    }

    const auto style = ondrelis::getReverbStyleSettings (std::clamp (sound.reverbType, 0, ondrelis::numReverbStyles - 1));

    // Delay activity.
    bool delayProcesses = false;
    bool delayTailDecays = false;
    float delayEchoLevel = 0.0f;

    if (delayRuns)
    {
        chain.delayActive = true;
        if (delayMix > 0.001f)
        {
            const float peak = processDelay (delay, fxDelayLines, sound, m, delayMix, left, right, numSamples, sr);
            delayProcesses = true;
            delayEchoLevel = peak * delayMix;
            holdTailLevel (chain.delayTailLevel, chain.delayTailWindow, measuredTailLevel (peak, delayMix, blockPeak, signalPresent),
                           chain.tailWindowFill, numSamples);
        }
        else
        {
            // The lines stand still, but the echo hold counts real time.
            delay.delayLineHoldSamples = std::max (0, delay.delayLineHoldSamples - numSamples);
            delayTailDecays = true;
        }
    }
    else if (chain.delayActive)
    {
        clearDelayLines (delay, fxDelayLines);
        chain.delayTailLevel = 0.0f;
        chain.delayTailWindow = {};
        chain.delayActive = false;
    }
    else
    {
        delayTailDecays = true;
    }

    // Reverb activity. Echoes leaving the delay count as signal for the reverb.
    const float reverbInputPeak = std::max (blockPeak, delayEchoLevel);
    const bool reverbSignal = reverbInputPeak > silenceThreshold;
    const bool reverbTailAlive = chain.reverbTailLevel > silenceThreshold;
    const bool reverbRuns = mode <= 2 && reverbAmount > 0.01f && (reverbTailAlive || reverbSignal);
    const bool ultraToneRuns = mode == 3 && stereo && reverbAmount > 0.01f && (reverbTailAlive || reverbSignal);
    const float reverbWet = reverbRuns && stereo && scratchFits ? reverbWetLevel (sound, m, reverbAmount, style) : 0.0f;

    bool reverbProcesses = false;
    bool reverbTailDecays = false;

    if (reverbRuns || ultraToneRuns)
    {
        chain.reverbActive = true;
        if (ultraToneRuns)
        {
            const float level = ultraToneLevel (sound, m, reverbAmount);
            const float peak = processUltraTone (fxState.reverbPre, sound, m, level, left, right, numSamples, sr);
            reverbProcesses = true;
            holdTailLevel (chain.reverbTailLevel, chain.reverbTailWindow,
                           measuredTailLevel (peak, level, reverbInputPeak, reverbSignal), chain.tailWindowFill,
                           numSamples);
        }
        else if (reverbWet > 0.001f)
        {
            const float peak = processReverb (fxState.reverbPre, fxReverb, fxReverbParameters, fxScratchBuffer, style,
                                              fullMode, sound, m, reverbWet, left, right, numSamples, sr);
            reverbProcesses = true;
            holdTailLevel (chain.reverbTailLevel, chain.reverbTailWindow,
                           measuredTailLevel (peak, reverbWet, reverbInputPeak, reverbSignal), chain.tailWindowFill,
                           numSamples);
        }
        else
        {
            reverbTailDecays = true;
        }
    }
    else if (chain.reverbActive)
    {
        clearReverb (fxState.reverbPre, fxReverb);
        chain.reverbTailLevel = 0.0f;
        chain.reverbTailWindow = {};
        chain.reverbActive = false;
    }
    else
    {
        reverbTailDecays = true;
    }

    // Tails only fade in blocks where some stage did work.
    if (chorusProcesses || modulationStageProcessed || delayProcesses || reverbProcesses)
    {
        if (delayTailDecays)
            decayTail (chain.delayTailLevel, chain.delayTailWindow, delayTailDecay, numSamples);
        if (reverbTailDecays)
            decayTail (chain.reverbTailLevel, chain.reverbTailWindow, reverbTailDecay, numSamples);
    }

    chain.tailWindowFill = (chain.tailWindowFill + numSamples) % tailWindowSamples;
}
