#include "voice/VoicePath.h"

#include "engine/EngineMath.h"
#include "engine/LibmTanh.h"
#include "presets/PresetData.h"
#include "voice/LegacyLadderFilter.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;

using FilterType = juce::dsp::StateVariableTPTFilterType;

// The second filter's choices after "Off": "LP12", "BP", "HP".
FilterType secondFilterType (int mode) noexcept
{
    return mode == 1 ? FilterType::lowpass : mode == 2 ? FilterType::bandpass : FilterType::highpass;
}

// Two allpasses whose difference to the input, fed back, ripples the spectrum.
float processRipple (OndrelisVoice& voice, const MacroFrame& mf, float x) noexcept
{
    auto& r = voice.rippleState;
    const float depth = clamp (0.3f * mf[36] + 0.14f + 0.06f * voice.velocity, 0.0f, 0.42f);
    const float a = clamp (voice.cutoff / 20000.0f * 0.7f + 0.18f, 0.06f, 0.94f);
    const float b = 0.82f * a;
    const float in = x + depth * voice.rippleFeedback;
    const float y1 = -a * in + r[0] + a * r[1];
    const float y2 = b * y1 + r[2] - b * r[3];
    r = { in, y1, y1, y2 };
    const float difference = y2 - in;
    voice.rippleFeedback += (difference - voice.rippleFeedback) * 0.09f;
    return clamp (x + difference * clamp (0.24f * mf[36] + 0.1f, 0.0f, 1.0f), -3.0f, 3.0f);
}
} // namespace

float processVoiceFilters (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m, float x,
                           LadderShapeMemo& ladderMemo) noexcept
{
    const auto& frame = context.frame;
    const auto& sound = context.sound;
    const auto& mf = frame.macros;
    const double sampleRate = frame.sampleRate;

    const float drive = 0.25f * m.offsets (138) + mf[31];
    const float unitDrive = clamp (drive, 0.0f, 1.0f);

    if (drive > 1.0f)
    {
        x = x + (1.0275104f * engine::libm::tanhf (2.15f * x) - x) * 0.65f;
    }
    else if (drive > 0.0f && 0.65f * drive > 0.0001f)
    {
        const float k = 1.0f + 1.15f * drive;
        const float normaliser = frame.driveRouted ? engine::libm::tanhf (k) : frame.driveNormaliser;
        x = x + (engine::libm::tanhf (k * x) / normaliser - x) * 0.65f * drive;
    }

    if (sound.filterBypass)
        return x;

    if (sound.filter1Mode == 1)
    {
        if (voice.filterStageAPending)
        {
            tuneStateVariableFilter (voice.filterStageA, voice.filterStageACutoff, voice.filterStageAResonance);
            voice.filterStageAPending = false;
        }
        x = voice.filterStageA.processSample (0, x);
    }
    else if (sound.filter1Mode == 2)
        x = processLegacyLadderSample (voice, x, voice.cutoff, 0.85f * voice.resonance, 0, sampleRate, &ladderMemo);
    else if (sound.filter1Mode >= 3)
        x = processRipple (voice, mf, x);

    if (sound.filter2Mode > 0)
    {
        if (context.controls.filterStageTick)
        {
            auto& stage = voice.filterStageB;
            stage.setType (secondFilterType (sound.filter2Mode));
            const float cutoff = clamp (voice.cutoff * ((1.55f * m.env2Amount + 0.75f) * voice.filterEnvLevel + 0.52f)
                                            * (0.3f * mf[36] + 0.8f) * filterLfoFactor (context.controls, m),
                                        30.0f, 20000.0f);
            tuneStateVariableFilter (stage, std::min (cutoff, frame.maxFilterCutoff),
                                     clamp (0.86f * voice.resonance, 0.01f, frame.maxResonance));
        }
        x = voice.filterStageB.processSample (0, x);
    }

    switch (sound.filter3Mode)
    {
        case 1:
            x = 0.94f * engine::libm::tanhf (1.18f * x);
            break;
        case 2:
            x = processLegacyLadderSample (voice, x, 0.78f * voice.cutoff, 0.66f * voice.resonance, 1, sampleRate, &ladderMemo);
            break;
        case 3:
        {
            auto& r = voice.rippleState;
            const float a = clamp (0.1f * context.controls.filterWobble + 0.42f, -0.98f, 0.98f);
            const float y = -a * x + r[0] + a * r[1];
            r[0] = x;
            r[1] = y;
            x = y;
            break;
        }
        default:
            break;
    }

    return x + (engine::libm::tanhf ((0.6f * unitDrive + 0.85f) * x) - x) * (0.4f * unitDrive + 0.15f);
}
} // namespace ondrelis
