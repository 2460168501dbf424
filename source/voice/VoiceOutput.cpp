/*
 * Runs the last steps of a voice's sample. `updateVoiceAmplitude` smooths the amplitude toward the
 * velocity-weighted envelope level and reports whether the voice has ended. `finishVoiceSample`
 * then scales the signal by the path level, adds the layer mix and the steal carry, and removes
 * DC. It pans the result, builds the side signal and adds both to the stereo sum, then ages the
 * voice. Both work on state held in `OndrelisVoice`, and `finishVoiceSample` reads the amplitude
 * that `updateVoiceAmplitude` left.
 */
#include "voice/VoicePath.h"
#include "voice/VoiceLevels.h"

#include "engine/EngineMath.h"
#include "presets/PresetData.h"
#include "voice/modulation/FastSine.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;

// The late end of a voice, once its amplitude has followed the envelope.
bool hasEnded (const OndrelisVoice& v, int mode) noexcept
{
    // The saver modes end voices sooner: after a fixed release age in seconds (0.62 or 1.1) or at
    // higher level floors. The full mode ends a voice only on levels after its gate closes.
    if (mode >= ultraSaverMode)
        return (v.released && v.releaseAge > 0.62) || (! v.gate && v.amplitude < 0.0065f && v.ampEnvLevel < 0.0048f);
    if (mode == cpuSaverMode)
        return (v.released && v.releaseAge > 1.1) || (! v.gate && v.amplitude < 0.004f && v.ampEnvLevel < 0.003f);
    return ! v.gate && v.amplitude < 0.00035f && v.ampEnvLevel < 0.00025f;
}

// Moves the voice's path gain toward the level of the present load conditions:
// a voice's first sample takes it at once, a change of path later glides at
// one unit of gain per glide time, so the level never steps.
void followPathLevel (OndrelisVoice& v, const RenderFrame& frame) noexcept
{
    const float level = lightPathLevel (frame.load, frame.mode);
    // An exact compare suffices, since `pathLevel` is set to `level` exactly when it arrives.
    if (v.pathLevel == level)
        return;
    // A negative `pathLevel` marks a voice that has not yet had a sample.
    if (v.pathLevel < 0.0f)
    {
        v.pathLevel = level;
        return;
    }
    // At 48 kHz the step is 1/240 ≈ 0.0042 a sample, so a move from 1 to 0.310 takes about 166
    // samples, around 3.5 ms.
    const auto step = static_cast<float> (frame.inverseSampleRate / pathLevelGlideSeconds);
    v.pathLevel = level > v.pathLevel ? std::min (v.pathLevel + step, level) : std::max (v.pathLevel - step, level);
}
} // namespace

bool updateVoiceAmplitude (OndrelisVoice& voice, const VoicePathContext& context, bool& audible) noexcept
{
    const auto& frame = context.frame;
    // `velocityToAmp` blends between the bare envelope level (0) and velocity times the envelope
    // (1); e.g. velocity 0.5 at 0.5 gives 0.75 times the envelope.
    const float target = (voice.velocity * voice.velocityToAmp + 1.0f - voice.velocityToAmp) * voice.ampEnvLevel;
    const float coefficient = target > voice.amplitude ? frame.amplitudeRise : frame.amplitudeFall;
    voice.amplitude = clamp (voice.amplitude + (target - voice.amplitude) * coefficient, 0.0f, 1.0f);

    // This only ever sets `audible`; clearing it is left to the caller.
    if (voice.amplitude > 0.0008f || voice.ampEnvelope.isActive())
        audible = true;

    return ! hasEnded (voice, frame.mode);
}

bool finishVoiceSample (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m, float x,
                        float motionFactor, StereoSample& sum) noexcept
{
    const auto& frame = context.frame;
    const auto& controls = context.controls;
    const bool ultra = frame.mode >= ultraSaverMode;

    voice.startRamp = std::min (voice.startRamp + frame.startRampStep, 1.0f);

    // On the full path the gain is exactly 1, which leaves x as it was.
    followPathLevel (voice, frame);
    x *= voice.pathLevel;

    // The lighter paths drop the motion factor and the layer mix and scale the signal by 0.92
    // instead.
    float y = frame.load.fullRate ? motionFactor * x + voice.layerMix : 0.92f * x;
    y = y * voice.amplitude * voice.startRamp;
    // The steal carry is added after the amplitude, so it is not scaled by it. It decays 3% a
    // sample until it falls to 1e-6.
    if (std::abs (voice.stealCarry) > 0.000001f)
    {
        y += voice.stealCarry;
        voice.stealCarry = 0.97f * voice.stealCarry;
    }
    // A DC blocker: the change in y plus 0.995 of the previous output.
    const float out = y - voice.dcInput + 0.995f * voice.dcOutput;
    voice.dcInput = y;
    voice.dcOutput = out;

    const float width = m.width + 0.35f * m.widthBoost;
    // Ultra Saver limits the width to 0..1 and keeps the pan centred.
    const float sideWidth = ultra ? clamp (width, 0.0f, 1.0f) : std::max (width, 0.0f);
    float panTarget = 0.0f;
    if (! ultra)
    {
        // Maps the width to a spread of 0.16 to 0.72, e.g. width 0.5 gives 0.44.
        const float spread = width < 0.0f ? 0.16f : width > 1.0f ? 0.72f : 0.56f * width + 0.16f;
        panTarget = clamp ((voice.noteCharacter + voice.panOffset) * spread
                               + 0.18f * frame.macros[MacroFrame::string] * fastSine (0.61f * controls.driftPhase + 2.3f * voice.noteCharacter)
                               + 0.08f * m.slowDriftAmount * voice.slowMotion,
                           -0.86f, 0.86f);
    }
    voice.pan += (panTarget - voice.pan) * frame.panSmoothing;
    // Equal-power pan: at pan 0 both gains are about 0.707; at 0.86, left is about 0.265 and right
    // about 0.964.
    const float gainLeft = std::sqrt ((1.0f - voice.pan) / 2.0f);
    const float gainRight = std::sqrt ((1.0f + voice.pan) / 2.0f);

    // Added to the left and subtracted from the right, so the side signal cancels in a mono sum.
    voice.sideSignal += ((0.28f * sideWidth + 0.16f + 0.1f * m.motion + 0.035f * m.internalMotion2 + 0.06f * m.internalMotion3
                          + 0.025f * m.env3Rate + 0.08f * m.widthBoost)
                             * (0.95f * voice.layerMix + 0.06f * x * controls.driftAmount) * voice.amplitude * voice.startRamp * 0.62f
                         - voice.sideSignal)
                      * frame.sideSmoothing;

    if (ultra)
    {
        // Ultra Saver's output is identical on both sides; the side signal is still smoothed but
        // not added.
        sum.left += 1.15f * 0.98f * out;
        sum.right += 1.15f * 0.98f * out;
    }
    else
    {
        sum.left += 1.15f * (gainLeft * out + voice.sideSignal);
        sum.right += 1.15f * (gainRight * out - voice.sideSignal);
    }

    // The final sample has already been added to `sum`, and the ages are not advanced for it.
    if (! voice.ampEnvelope.isActive() && ! voice.filterEnvelope.isActive() && std::abs (voice.amplitude) < 0.0005f)
        return false;

    voice.age += frame.inverseSampleRate;
    if (voice.released)
        voice.releaseAge += frame.inverseSampleRate;
    return true;
}
} // namespace ondrelis
