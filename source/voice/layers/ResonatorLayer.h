#pragma once

#include "engine/BodyModel.h"
#include "engine/StringModel.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/Voice.h"
#include "voice/layers/ResonatorBlend.h"

namespace ondrelis
{
// Body modes per sample for a performance mode and the number of sounding voices.
int getBodyModeCount (int mode, int activeVoices) noexcept;

// One sample of a voice's physical model in parts, for running many
// voices side by side: beginResonatorSample and continueResonatorSample run
// the exciter and the string's read-back and ready the body's inputs; the
// body's steps follow (see
// engine::BodyModelInputs); beginResonatorString readies the string's sample,
// which engine::finishStringModel ends. `work` carries what the parts hand on.
// Left uninitialised when made (the render makes one per voice slot on every
// sample); beginResonatorSample fills every field.
struct ResonatorSampleWork
{
    engine::BodyModelInputs body;
    engine::BodyModelWork bodyWork;
    const ResonatorBlend* blend;
    float excitation, stringEdge, loopGain, pitch, detune;
    float motion, envelope, bowDrive, sustainLevel;
    float macroBody, macroDamp;

    // Between the exciter's two parts.
    engine::ExciterContactWork exciter;
    const MacroFrame* macros;
    double frequency, sampleRate;
    float readBack, loopGainMod, modA, modB, sparkleColor;
    int modeCount;
};

// beginResonatorSample runs up to the exciter's maths (see
// engine::beginExciterContact); continueResonatorSample takes their values,
// finishes the exciter and readies the body's inputs.
void beginResonatorSample (OndrelisVoice& voice, const ResonatorBlend& blend, const MacroFrame& macros,
                           float sustainLevel, float loopGainMod, float modA, float modB, float pitchMod,
                           float sparkleColor, double sampleRate, int modeCount, ResonatorSampleWork& work) noexcept;
void continueResonatorSample (OndrelisVoice& voice, ResonatorSampleWork& work, float thumpTangent, float pulseSine) noexcept;

engine::StringSampleWork beginResonatorString (OndrelisVoice& voice, const ResonatorSampleWork& work,
                                               const engine::BodyModelResult& body) noexcept;
} // namespace ondrelis
