/*
 * Once per control tick, sets a voice's oscillator increments for every unison voice of both
 * oscillators. It moves the filter cutoff and resonance toward targets built from the preset, the
 * macros, the matrix offsets, the LFOs and the envelopes. The smoothed values are queued for the
 * first filter and, when the filter chain will pass the second filter by, set on it here.
 * Everything is written into the voice, for the oscillator and filter steps of later samples.
 */
#include "voice/VoicePath.h"

#include "engine/EngineMath.h"
#include "presets/PresetData.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;

constexpr double twoPi = 6.283185307179586;

// 2^(x / 12) for a pitch offset in semitones, applied to a frequency.
double semitoneRatio (float semitones) noexcept
{
    // E.g. 12 gives 2, -12 gives 0.5, and 7 gives about 1.498.
    return std::pow (2.0, static_cast<double> (semitones / 12.0f));
}
} // namespace

float filterLfoFactor (const SampleControls& controls, const VoiceModulation& m) noexcept
{
    return clamp ((0.3f * m.env2Rate + 0.2f) * controls.lfo2 + 1.0f + 0.12f * controls.rnd2, 0.65f, 1.5f);
}

void updateVoicePitchAndFilter (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept
{
    const auto& frame = context.frame;
    const auto& controls = context.controls;
    const auto& sound = context.sound;
    const auto& mf = frame.macros;
    const auto& off = m.offsets;

    const float lfoFactor = filterLfoFactor (controls, m);
    // The drift in semitones, limited to ±0.24.
    const float pitchDrift = clamp ((0.055f * mf[22] + 0.045f) * controls.driftAmount
                                        + (0.007f * mf[36] + 0.005f + 0.004f * frame.easedBody) * controls.filterWobble,
                                    -0.24f, 0.24f);

    // Unison increments around the detuned, drifting pitch.
    const float s1 = frame.baseSemitones + 12.0f * off (127) + off (128);
    const float s2 = static_cast<float> (sound.osc2Coarse) + sound.osc2Fine / 100.0f + 12.0f * off (129) + off (130);
    const double ratio2 = voice.osc2Ratio.get (s2 - s1, semitoneRatio);
    // The unison spread, clamped to 0..42.
    const float spread = clamp (18.0f * off (144) + mf[28], 0.0f, 42.0f);
    // The pitch in semitones: the voice's detune, the base pitch with its offsets, and the drift.
    const float base = voice.detuneCents / 100.0f + s1 + pitchDrift;
    // The phase step in radians per sample at the voice's unbent frequency.
    const double perCycle = twoPi * voice.frequency * frame.inverseSampleRate;
    const int unison = frame.unison;

    if (unison == 1)
    {
        voice.osc1Increments[0] = perCycle * semitoneRatio (base);
    }
    else
    {
        for (int j = 0; j < unison; ++j)
        {
            // Places the unison voices evenly from -spread/1200 to +spread/1200 semitones around
            // the base; e.g. unison 3 and spread 12 give -0.01, 0 and +0.01.
            const float d = (2.0f * static_cast<float> (j) / static_cast<float> (unison - 1) - 1.0f) * spread / 1200.0f;
            voice.osc1Increments[static_cast<size_t> (j)] = perCycle * semitoneRatio (d + base);
        }
    }
    // Oscillator 2 follows each oscillator-1 increment at its fixed ratio, times the frame's
    // oscillator colour.
    for (size_t j = 0; j < static_cast<size_t> (unison); ++j)
        voice.osc2Increments[j] = voice.osc1Increments[j] * ratio2 * frame.oscillatorColour;

    // Cutoff target.
    const float envelopeAmount = clamp (0.35f * off (63) + sound.filterEnvAmount, 0.0f, 1.5f);
    const float keyTrack = clamp (0.35f * off (139) + sound.filterKeyTrack, 0.0f, 1.0f);
    float target = frame.cutoffColour * sound.cutoff * lfoFactor
                 * voice.keyTrackFactor.get (static_cast<float> (voice.note - 60) * keyTrack / 12.0f,
                                             [] (float x) { return std::pow (2.0f, x); })
                 * (1.0f + 4.0f * envelopeAmount * voice.filterEnvLevel) * (1.0f + voice.levelOffset)
                 * (1.0f + (0.18f * m.tone + 0.18f + 0.08f * m.air) * voice.brightnessEnv * m.env2Amount);
    if (voice.velocityToFilter > 0.0f)
        target = target * (1.0f + 3.0f * voice.velocityToFilter * voice.velocity);
    const float resonanceLevel = resonanceFollowerLevel (voice);
    target = target * (1.0f + 0.3f * mf[36] * voice.velocity) * (1.0f + 0.06f * resonanceLevel + 0.06f * controls.rnd1);

    const float x = 0.85f * off (136) + (0.24f * mf[22] + 0.18f) * controls.driftAmount
                  + 0.08f * m.slowDriftAmount * voice.slowMotion + 0.09f * controls.filterWobble * m.internalMotion1;
    // Piecewise with no jump: x below -0.55 gives 0.45, x above 0.85 gives 1.85, and 1 + x in
    // between meets both ends.
    const float factor = x < -0.55f ? 0.45f : x > 0.85f ? 1.85f : 1.0f + x;
    // The target is then clamped to 20 Hz..20 kHz.
    target = clamp (target * factor, 20.0f, 20000.0f);

    // Resonance target.
    const float qMax = frame.maxResonance;
    // Normalises the resonance; a preset resonance of 1 with no drift, macro or offset gives (1 -
    // 0.01)/1.99 ≈ 0.497.
    const float q = ((1.0f + 0.03f * controls.driftAmount + 0.03f * mf[14] + 0.42f * off (137)) * sound.resonance - 0.01f) / 1.99f;
    // Lifts low values: q = 0.25 gives 0.22 + 0.14 = 0.36.
    const float shapedQ = q < 0.0f ? 0.0f : q > 1.0f ? 1.0f : clamp (0.44f * std::sqrt (q) + 0.56f * q, 0.0f, 1.0f);
    const float drive = 0.25f * off (138) + mf[31];
    // Drive lowers the resonance by up to 14%, reached at drive 1; the branches meet at drive 0
    // and 1.
    float resonance = drive < 0.0f ? shapedQ * (qMax - 0.01f) + 0.01f
                    : drive > 1.0f ? shapedQ * 0.86f * (qMax - 0.01f) + 0.01f
                                   : (1.0f - 0.14f * drive) * shapedQ * (qMax - 0.01f) + 0.01f;
    resonance = std::min (resonance, qMax);

    // Both settings move 0.65% of the way per tick toward their targets, so the filter never
    // jumps.
    voice.cutoff = clamp (voice.cutoff + (target - voice.cutoff) * 0.0065f, 20.0f, 20000.0f);
    voice.resonance = clamp (voice.resonance + (resonance - voice.resonance) * 0.0065f, 0.01f, qMax);

    // The first filter takes these when it is next used. The second filter is
    // tuned again by the filter chain later in this sample whenever it runs, so
    // it takes them only when the chain will pass it by.
    const float svfCutoff = std::min (voice.cutoff, frame.maxFilterCutoff);
    voice.filterStageAPending = true;
    voice.filterStageACutoff = svfCutoff;
    voice.filterStageAResonance = voice.resonance;
    if (sound.filter2Mode != 0 && (sound.filterBypass || sound.filter2Mode < 0 || ! context.controls.filterStageTick))
        tuneStateVariableFilter (voice.filterStageB, svfCutoff, voice.resonance);
}
} // namespace ondrelis
