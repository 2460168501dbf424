/*
 * Renders one sample of the physical-model resonator for every sounding voice in a batch. The work
 * is split into stages so that each kind of tanh or sin call runs once across all voices as a
 * batch. renderResonatorBatch runs beginResonatorSample for each voice, then takes the batched
 * thump tangents and pulse sines. Then continueResonatorSample, the body's drive stages with a
 * tanh batch between each, beginResonatorString, and one batch of three string saturations per
 * voice before finishStringModel. ResonatorSampleWork carries each voice's values from stage to
 * stage, so the stages must run in this order.
 */
#include "processor/PluginProcessor.h"

#include "engine/EngineMath.h"
#include "engine/ExciterModel.h"
#include "engine/BodyModel.h"
#include "engine/LibmBatch.h"
#include "engine/StringModel.h"
#include "voice/modulation/DeterministicRandom.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/layers/ResonatorBlend.h"
#include "voice/layers/ResonatorLayer.h"
#include "voice/VoicePath.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
// Body modes computed per sample: the body is the costliest part of the
// resonator, so busy Optimal polyphony and the saver modes ring fewer modes.
int getBodyModeCount (int mode, int activeVoices) noexcept
{
    // Optimal mode scales with load: one or no sounding voice rings 4 modes, two ring 2, and three
    // or more ring 1. Any mode other than full or optimal always rings 1.
    if (mode == fullMode)
        return 4;
    if (mode == optimalMode)
        return activeVoices <= 1 ? 4 : activeVoices == 2 ? 2 : 1;
    return 1;
}

namespace
{
using engine::clamp;

// Masking wraps an index into the delay line, including the negative result of writeA - delayA,
// only when waveguideLength is a power of two.
constexpr int lineMask = OndrelisVoice::waveguideLength - 1;

double limitPitch (double frequency, double sampleRate) noexcept
{
    // Pitch is held between 20 Hz and 0.42 of the sample rate. At 48000 Hz the ceiling is 20160
    // Hz.
    return frequency < 20.0 ? 20.0 : std::min (frequency, 0.42 * sampleRate);
}
} // namespace

// The string's read-back and the exciter up to its maths.
void beginResonatorSample (OndrelisVoice& voice, const ResonatorBlend& r, const MacroFrame& macros, float sustainLevel,
                           float loopGainMod, float modA, float modB, float pitchMod, float sparkleColor,
                           double sampleRate, int modeCount, ResonatorSampleWork& work) noexcept
{
    const auto& S = r.string;
    const auto& X = r.exciter;
    const float macroBody = macros[MacroFrame::body];
    const float macroDamp = macros[MacroFrame::damp];

    // The modulated motion is clamped to 0..1 before it feeds detune and the exciter.
    const float motion = clamp (r.motionBeforeModulation + 0.035f * modB, 0.0f, 1.0f);

    // Where the string is read back: one period of the (detuned) note ago.
    const double frequency = limitPitch (voice.frequency, sampleRate);
    // With walkA 0, motion 0.5 and pitchMod 0, detune is 1 + 0.0175 = 1.0175, which lifts the read
    // frequency by about 1.75%.
    const double detune = 1.0 + 0.004 * voice.walkA + 0.035 * motion + 0.002 * pitchMod;
    const double readFrequency = limitPitch (detune * frequency * S.lineARatio, sampleRate);
    // The delay is one period in samples, rounded. For example, 48000 / 440 gives 109.09, which
    // rounds to 109. The floor of 8 matters at the pitch ceiling, where the period falls to about
    // 2.4 samples, and the ceiling keeps the read inside the line.
    const int delayA = std::min (std::max (static_cast<int> (engine::roundHalfAway (sampleRate / readFrequency)), 8), OndrelisVoice::waveguideLength - 2);
    // This reads the sample written delayA steps before the current write position.
    const float readBack = voice.lineA[static_cast<size_t> ((voice.writeA - delayA) & lineMask)];

    // The envelope is 1 at age 0 and falls exponentially as age grows, at a rate set by the
    // product of the three rate factors.
    const float envelope = std::exp (-static_cast<float> (voice.age) * r.envelopeSpeed * X.decay * r.envelopeRate);
    const float noise = nextUniform (voice.noiseState);
    const float bowDrive = r.bowSum * sustainLevel * r.bowBody;

    auto& es = voice.exciterState;
    // This updates the six exciter states and leaves thumpArgument and pulseArgument in
    // work.exciter. The caller turns them into a tangent and a sine for continueResonatorSample.
    engine::beginExciterContact (es[0], es[1], es[2], es[3], es[4], es[5], X, r.exciterType, noise, r.energy, r.tone, motion,
                                 sustainLevel, envelope, bowDrive, macroBody, voice.velocity, voice.auxPhases[0], work.exciter);

    // Only pointers are kept, so the blend and macros must stay alive until beginResonatorString
    // has run.
    work.blend = &r;
    work.macros = &macros;
    work.frequency = frequency;
    work.sampleRate = sampleRate;
    work.readBack = readBack;
    work.loopGainMod = loopGainMod;
    work.modA = modA;
    work.modB = modB;
    work.sparkleColor = sparkleColor;
    work.modeCount = modeCount;
    work.detune = static_cast<float> (detune);
    work.motion = motion;
    work.envelope = envelope;
    work.bowDrive = bowDrive;
    work.sustainLevel = sustainLevel;
    work.macroBody = macroBody;
    work.macroDamp = macroDamp;
}

// The exciter's result, the string's feedback and the body's inputs.
void continueResonatorSample (OndrelisVoice& voice, ResonatorSampleWork& work, float thumpTangent, float pulseSine) noexcept
{
    const auto& r = *work.blend;
    const auto& S = r.string;
    const auto& X = r.exciter;
    const auto& B = r.body;
    const auto& macros = *work.macros;
    const float readBack = work.readBack;
    auto& es = voice.exciterState;
    // This needs the tanh of this voice's thumpArgument and the sin of its pulseArgument, in that
    // order.
    const float excitation = engine::finishExciterContact (work.exciter, thumpTangent, pulseSine);

    auto& feedbackState = voice.stringLoopState[0];
    // This is a one-pole low-pass of the read-back, with r.loss as its coefficient. For example,
    // from a state of 0 with readBack 1 and loss 0.25, the state becomes 0.25. A loss of 1 passes
    // the read-back straight through.
    feedbackState = feedbackState + (readBack - feedbackState) * r.loss;
    // The coupling state smooths what the low-pass removed (readBack minus feedbackState), at
    // couplingRate.
    voice.couplingState = voice.couplingState + ((readBack - feedbackState) - voice.couplingState) * r.couplingRate;
    const float stringFeedback = feedbackState;
    const float stringEdge = voice.couplingState;

    // The total loop gain is clamped to 0.8..0.99935, so modulation can never push the string loop
    // to unity or above.
    const float loopGain = clamp (r.loopGainBeforeModulation + 0.003f * work.loopGainMod + S.loopGain, 0.8f, 0.99935f);
    const auto pitch = static_cast<float> (work.frequency);

    auto& bs = voice.bodyState;
    // The body inputs point into this voice's body state and mode arrays. Each later body stage
    // therefore writes straight into the voice. The fields follow engine::BodyModelInputs in
    // order.
    work.body = { &bs[0], &bs[1], &bs[2], &bs[3], &bs[4], &voice.bodyModesA, &voice.bodyModesB, &B, &X,
                  stringFeedback, stringEdge, es[3], es[4], voice.stringLoopState[2], excitation,
                  r.warmthDrive, r.tone, work.motion, r.dampingDrive, pitch, work.modA, work.modB,
                  macros[MacroFrame::warmth], work.macroBody, macros[MacroFrame::space], macros[MacroFrame::air],
                  macros[MacroFrame::tone], work.macroDamp, work.sparkleColor, S.bodyGlassBias,
                  S.bodyMetalBias, work.sampleRate, work.modeCount, &voice.bodyModeCosines };
    work.excitation = excitation;
    work.stringEdge = stringEdge;
    work.loopGain = loopGain;
    work.pitch = pitch;
}

// The string's first part, from the body's result (see engine::beginStringModel).
engine::StringSampleWork beginResonatorString (OndrelisVoice& voice, const ResonatorSampleWork& work,
                                               const engine::BodyModelResult& body) noexcept
{
    const auto& r = *work.blend;
    const auto& S = r.string;
    const auto& X = r.exciter;
    const auto& B = r.body;
    auto& es = voice.exciterState;
    auto& bs = voice.bodyState;
    // The string model works at a float sample rate.
    const float sampleRate = static_cast<float> (work.body.sampleRate);

    // This advances the string's delay lines and loop states. It returns three saturationArguments
    // that the caller must pass through tanh before finishStringModel.
    return engine::beginStringModel (voice.lineA.data(), voice.lineB.data(), OndrelisVoice::waveguideLength,
                                     voice.writeA, voice.writeB, voice.stringLoopState[0], voice.stringLoopState[1],
                                     voice.stringLoopState[2], S, B, X, work.excitation, es[4], es[3], es[5], bs[4], bs[1],
                                     bs[2], bs[3], body.inputTone, body.output, body.material, body.modal,
                                     body.stringGain, body.glass, body.metal, body.hollow, r.warmthDrive, S.lineBRatio,
                                     S.drive, S.feedbackOffset, S.directMix, S.bowMix, S.outputGain, S.stateMix,
                                     S.bodyInputMix, S.crossMix, S.bodyOutMix, S.modalMix, S.driveMix, S.reflection,
                                     S.sympathetic, S.bowing, S.damping, S.bodySend, S.shimmer, work.stringEdge, work.loopGain,
                                     r.loss, r.dampingDrive, work.pitch, work.detune, r.tone, work.motion,
                                     work.sustainLevel, work.envelope, work.bowDrive, voice.velocity, work.macroBody,
                                     work.macroDamp, sampleRate);
}
} // namespace ondrelis

// The resonators of the batch's voices that sound one (`sounding[n]`), into
// `outputs[n]` (0 for the others): each voice's exciter and read-back, then
// the body step by step across the voices with the tangents in batches, then
// each voice's string.
void OndrelisQuorinXAudioProcessor::renderResonatorBatch (const ondrelis::VoiceBatch& batch, const bool* sounding,
                                                          const ondrelis::SampleControls& controls, const ondrelis::MacroFrame& macros,
                                                          int activeVoices, float* outputs) noexcept
{
    using namespace ondrelis;
    constexpr int capacity = VoiceBatch::capacity;
    std::array<ResonatorSampleWork, capacity> work;
    std::array<int, capacity> members;
    int count = 0;

    for (int v = 0; v < batch.size; ++v)
    {
        // Every output starts at 0, so skipped voices yield silence.
        outputs[v] = 0.0f;
        // With a sample rate of 1 or less, no voice renders and every output stays 0.
        if (! sounding[v] || currentSampleRate <= 1.0)
            continue;

        auto& voice = *batch.voices[static_cast<size_t> (v)];
        // The slot comes from pointer arithmetic, so every voice in the batch must be an element
        // of voices.
        const auto slot = static_cast<size_t> (&voice - voices.data());
        const auto& blend = resonatorBlends[slot].get (currentSound, macros, batch.modulations[static_cast<size_t> (v)]->resonatorMatrix,
                                                      voice.velocity, renderCallCount);
        beginResonatorSample (voice, blend, macros, voice.ampEnvLevel, resonanceFollowerLevel (voice), controls.lfo1,
                              controls.lfo2, controls.filterWobble, currentSound.sparkleColor, currentSampleRate,
                              getBodyModeCount (activePerformanceMode, activeVoices), work[static_cast<size_t> (count)]);
        // members maps the compact work index to the batch position. For example, with sounding
        // {false, true, true}, members becomes {1, 2} and count becomes 2.
        members[static_cast<size_t> (count++)] = v;
    }
    if (count == 0)
        return;

    // The exciters' thump tangents and pulse sines, each in one batch.
    std::array<float, capacity> thumps;
    std::array<float, capacity> pulses;
    for (int n = 0; n < count; ++n)
    {
        thumps[static_cast<size_t> (n)] = work[static_cast<size_t> (n)].exciter.thumpArgument;
        pulses[static_cast<size_t> (n)] = work[static_cast<size_t> (n)].exciter.pulseArgument;
    }
    // Both batches run in place, so thumps[n] and pulses[n] now hold results for voice members[n].
    engine::libm::tanhfBatch (thumps.data(), thumps.data(), count);
    engine::libm::sinfBatch (pulses.data(), pulses.data(), count);
    for (int n = 0; n < count; ++n)
        continueResonatorSample (*batch.voices[static_cast<size_t> (members[static_cast<size_t> (n)])], work[static_cast<size_t> (n)],
                                 thumps[static_cast<size_t> (n)], pulses[static_cast<size_t> (n)]);

    // These arrays are sized for the widest stage, which has six drives per voice.
    std::array<float, 6 * capacity> drives;
    std::array<float, 6 * capacity> tones;
    const auto at = [] (auto& values, int index) { return values.data() + index; };

    for (int n = 0; n < count; ++n)
        drives[static_cast<size_t> (n)] = engine::bodyInputDrive (work[static_cast<size_t> (n)].body);
    // The first body stage produces one input drive per voice, and its tangents go to
    // tones[0..count).
    engine::libm::tanhfBatch (drives.data(), tones.data(), count);

    std::array<float, capacity> inputTones;
    // The next tanh batch overwrites tones, so the input tones are saved first.
    std::copy (tones.begin(), tones.begin() + count, inputTones.begin());
    for (int n = 0; n < count; ++n)
    {
        auto& w = work[static_cast<size_t> (n)];
        // Each voice writes four material drives at drives[4n..4n+3], which overwrites the single
        // drives already consumed.
        engine::bodyMaterialDrives (w.body, w.bodyWork, inputTones[static_cast<size_t> (n)], at (drives, 4 * n));
    }
    engine::libm::tanhfBatch (drives.data(), tones.data(), 4 * count);

    std::array<float, capacity> modalDrives;
    for (int n = 0; n < count; ++n)
    {
        auto& w = work[static_cast<size_t> (n)];
        // Each voice's modal drive reads its four material tangents at tones[4n].
        modalDrives[static_cast<size_t> (n)] = engine::bodyModalDrive (w.body, w.bodyWork, at (tones, 4 * n));
    }
    std::array<float, capacity> modals;
    engine::libm::tanhfBatch (modalDrives.data(), modals.data(), count);

    for (int n = 0; n < count; ++n)
    {
        auto& w = work[static_cast<size_t> (n)];
        // Each voice writes six drives at drives[6n], and finishBodyModel reads their tangents at
        // tones[6n].
        engine::bodyVoiceDrives (w.body, w.bodyWork, modals[static_cast<size_t> (n)], at (drives, 6 * n));
    }
    engine::libm::tanhfBatch (drives.data(), tones.data(), 6 * count);

    // The strings, their three saturations per voice in one batch.
    std::array<engine::StringSampleWork, capacity> strings;
    std::array<float, 3 * capacity> saturations;
    for (int n = 0; n < count; ++n)
    {
        auto& w = work[static_cast<size_t> (n)];
        const auto body = engine::finishBodyModel (w.body, w.bodyWork, at (tones, 6 * n));
        auto& string = strings[static_cast<size_t> (n)];
        string = beginResonatorString (*batch.voices[static_cast<size_t> (members[static_cast<size_t> (n)])], w, body);
        // The three saturation arguments sit at saturations[3n..3n+2] and are taken through tanh
        // in one batch.
        std::copy (string.saturationArguments.begin(), string.saturationArguments.end(), at (saturations, 3 * n));
    }
    engine::libm::tanhfBatch (saturations.data(), saturations.data(), 3 * count);

    for (int n = 0; n < count; ++n)
        outputs[members[static_cast<size_t> (n)]] = engine::finishStringModel (strings[static_cast<size_t> (n)], at (saturations, 3 * n));
}
