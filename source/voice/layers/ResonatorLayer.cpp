#include "processor/PluginProcessor.h"

#include "engine/EngineMath.h"
#include "engine/ExciterModel.h"
#include "engine/BodyModel.h"
#include "engine/StringModel.h"
#include "voice/modulation/DeterministicRandom.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/layers/ResonatorBlend.h"
#include "voice/layers/ResonatorLayer.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
// Body modes computed per sample: the body is the costliest part of the
// resonator, so busy Optimal polyphony and the saver modes ring fewer modes.
int getBodyModeCount (int mode, int activeVoices) noexcept
{
    if (mode == fullMode)
        return 4;
    if (mode == optimalMode)
        return activeVoices <= 1 ? 4 : activeVoices == 2 ? 2 : 1;
    return 1;
}

namespace
{
using engine::clamp;

constexpr int lineMask = OndrelisVoice::waveguideLength - 1;

double limitPitch (double frequency, double sampleRate) noexcept
{
    return frequency < 20.0 ? 20.0 : std::min (frequency, 0.42 * sampleRate);
}
} // namespace

// One sample of the voice's physical model from its blended profiles: exciter,
// then body, then string. Returns the string's output.
float renderResonatorSample (OndrelisVoice& voice, const ResonatorBlend& r, const MacroFrame& macros, float sustainLevel,
                             float loopGainMod, float modA, float modB, float pitchMod, float sparkleColor,
                             double sampleRate, int modeCount) noexcept
{
    const auto& S = r.string;
    const auto& X = r.exciter;
    const auto& B = r.body;
    const float macroBody = macros[MacroFrame::body];
    const float macroDamp = macros[MacroFrame::damp];
    const float macroWarmth = macros[MacroFrame::warmth];

    const float motion = clamp (r.motionBeforeModulation + 0.035f * modB, 0.0f, 1.0f);

    // Where the string is read back: one period of the (detuned) note ago.
    const double frequency = limitPitch (voice.frequency, sampleRate);
    const double detune = 1.0 + 0.004 * voice.walkA + 0.035 * motion + 0.002 * pitchMod;
    const double readFrequency = limitPitch (detune * frequency * S.lineARatio, sampleRate);
    const int delayA = std::min (std::max (static_cast<int> (std::round (sampleRate / readFrequency)), 8), OndrelisVoice::waveguideLength - 2);
    const float readBack = voice.lineA[static_cast<size_t> ((voice.writeA - delayA) & lineMask)];

    const float envelope = std::exp (-static_cast<float> (voice.age) * r.envelopeSpeed * X.decay * r.envelopeRate);
    const float noise = nextUniform (voice.noiseState);
    const float bowDrive = r.bowSum * sustainLevel * r.bowBody;

    auto& es = voice.exciterState;
    const float excitation = engine::processExciterContact (es[0], es[1], es[2], es[3], es[4], es[5], X, r.exciterType, noise,
                                                            r.energy, r.tone, motion, sustainLevel, envelope, bowDrive,
                                                            macroBody, voice.velocity, voice.auxPhases[0]);

    auto& feedbackState = voice.stringLoopState[0];
    feedbackState = feedbackState + (readBack - feedbackState) * r.loss;
    voice.couplingState = voice.couplingState + ((readBack - feedbackState) - voice.couplingState) * r.couplingRate;
    const float stringFeedback = feedbackState;
    const float stringEdge = voice.couplingState;

    const float loopGain = clamp (r.loopGainBeforeModulation + 0.003f * loopGainMod + S.loopGain, 0.8f, 0.99935f);
    const auto pitch = static_cast<float> (frequency);

    auto& bs = voice.bodyState;
    const auto body = engine::processBodyModel (bs[0], bs[1], bs[2], bs[3], bs[4], voice.bodyModesA, voice.bodyModesB, B, X,
                                                stringFeedback, stringEdge, es[3], es[4], voice.stringLoopState[2], excitation,
                                                r.warmthDrive, r.tone, motion, r.dampingDrive, pitch, modA, modB,
                                                macroWarmth, macroBody, macros[MacroFrame::space], macros[MacroFrame::air],
                                                macros[MacroFrame::tone], macroDamp, sparkleColor, S.bodyGlassBias,
                                                S.bodyMetalBias, sampleRate, modeCount, &voice.bodyModeCosines);

    return engine::processStringModel (voice.lineA.data(), voice.lineB.data(), OndrelisVoice::waveguideLength,
                                       voice.writeA, voice.writeB, feedbackState, voice.stringLoopState[1],
                                       voice.stringLoopState[2], S, B, X, excitation, es[4], es[3], es[5], bs[4], bs[1],
                                       bs[2], bs[3], body.inputTone, body.output, body.material, body.modal,
                                       body.stringGain, body.glass, body.metal, body.hollow, r.warmthDrive, S.lineBRatio,
                                       S.drive, S.feedbackOffset, S.directMix, S.bowMix, S.outputGain, S.stateMix,
                                       S.bodyInputMix, S.crossMix, S.bodyOutMix, S.modalMix, S.driveMix, S.reflection,
                                       S.sympathetic, S.bowing, S.damping, S.bodySend, S.shimmer, stringEdge, loopGain,
                                       r.loss, r.dampingDrive, pitch, static_cast<float> (detune), r.tone, motion,
                                       sustainLevel, envelope, bowDrive, voice.velocity, macroBody, macroDamp,
                                       static_cast<float> (sampleRate));
}
} // namespace ondrelis

float OndrelisQuorinXAudioProcessor::renderQuorinResonatorLayer (OndrelisVoice& voice, const ondrelis::MacroFrame& macros,
                                                                 float sustainLevel, float loopGainMod, float modA,
                                                                 float modB, float pitchMod,
                                                                 const ondrelis::QuorinMatrixFrame& matrix,
                                                                 int activeVoices) noexcept
{
    if (currentSampleRate <= 1.0)
        return 0.0f;

    const auto slot = static_cast<size_t> (&voice - voices.data());
    const auto& blend = resonatorBlends[slot].get (currentSound, macros, matrix, voice.velocity, renderCallCount);
    return ondrelis::renderResonatorSample (voice, blend, macros, sustainLevel, loopGainMod, modA, modB, pitchMod,
                                            currentSound.sparkleColor, currentSampleRate,
                                            ondrelis::getBodyModeCount (activePerformanceMode, activeVoices));
}
