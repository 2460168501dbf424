/*
 * Settles once per render call the values the voice path reads: load conditions and unison count
 * from the mode and voice count, layer gates, voice-ending thresholds, the sorted matrix routes
 * with their voice plan, and one-pole coefficients from the sample rate and macro frame.
 * buildRenderFrame calls the helpers and stores their results in one RenderFrame.
 * evaluateLayerGates needs both the load conditions and the routes' slow-motion flag, so it runs
 * after both are set. Nothing here keeps state between calls.
 */
#include "voice/modulation/RenderFrame.h"

#include "engine/EngineMath.h"
#include "engine/LibmTanh.h"
#include "presets/PresetData.h"
#include "voice/modulation/MatrixSourceFill.h"
#include "voice/modulation/MotionRoutes.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp01;

// A level at or below this counts as silent and switches its layer off.
constexpr float layerGateThreshold = 0.0005f;

// A one-pole coefficient 1 / (time x sr), kept within lo..1.
float perSampleRate (float seconds, double sampleRate, float lo) noexcept
{
    // The float times double product is computed in double. At 48000 Hz and 10 ms this gives 1/480
    // ≈ 0.00208, above a 0.00025 floor. The floor stops long times from nearly freezing the
    // follower, and the cap of 1 means the follower reaches its target in one sample.
    const double rate = 1.0f / (seconds * sampleRate);
    return static_cast<float> (std::min (std::max (rate, static_cast<double> (lo)), 1.0));
}

// 1 - exp (-1 / (time x sr)): the controller smoothing coefficients.
float smoothingCoefficient (float seconds, double sampleRate) noexcept
{
    // At 48000 Hz and 6 ms the exponent is -1/288, so the coefficient is 1 - e^-0.00347 ≈ 0.00346.
    return static_cast<float> (1.0f - std::exp (-1.0f / (seconds * sampleRate)));
}
} // namespace

LoadConditions getLoadConditions (int mode, int activeVoices) noexcept
{
    LoadConditions load;
    // Full mode gets everything. Optimal keeps full rate up to 5 voices, full quality only for a
    // single voice and the resonator up to 4 voices; CPU Saver allows that resonator case too.
    // Ultra Saver and any higher mode get none of the three.
    load.fullRate = mode == fullMode || (mode == optimalMode && activeVoices <= 5);
    load.fullQuality = mode == fullMode || (mode == optimalMode && activeVoices == 1);
    load.resonatorOn = mode == fullMode || ((mode == optimalMode || mode == cpuSaverMode) && activeVoices <= 4);
    return load;
}

int getRenderUnisonCount (int mode, int activeVoices, int unisonVoices) noexcept
{
    // The request is first held to 1..16, so 0 or a negative count asks for 1. Optimal with one
    // voice then allows at most 2, and every case other than Full gives 1.
    const int requested = std::min (std::max (unisonVoices, 1), 16);
    if (mode == fullMode)
        return requested;
    if (mode == optimalMode && activeVoices == 1)
        return std::min (requested, 2);
    return 1;
}

LayerGates evaluateLayerGates (const MacroFrame& mf, const PresetData& sound, const LoadConditions& load,
                               bool slowMotionRouted) noexcept
{
    LayerGates g;

    // The levels are linear mixes of macro slots. With slots 4, 7 and 8 at 0 the sub-octave level
    // is still 0.03, above the threshold, so that layer runs whenever full rate is allowed.
    g.subOctaveLevel = (0.035f * mf[4] + 0.07f * mf[8] + 0.03f) * (1.0f - 0.22f * mf[7]);
    g.bellLevel = (0.01f * mf[1] + 0.012f * mf[6] + 0.022f * mf[0] + 0.036f * mf[7] + 0.01f + 0.018f * mf[10])
                * (0.55f * sound.auraAmount + 0.45f + 0.22f * mf[10]);
    // Only a positive slot 12 adds to breath and, through exciterLift, to shimmer; a negative slot
    // 12 contributes nothing.
    g.breathLevel = (0.052f * mf[32] + 0.014f * std::max (mf[12], 0.0f)) * (0.5f * mf[3] + 0.5f);
    const float exciterLift = mf[12] > 0.0f ? 0.01f * mf[12] : 0.0f;
    g.shimmerLevel = (0.58f * sound.airTextureAmount + 0.42f) * (0.04f * mf[32] + 0.006f + 0.012f * mf[3] + exciterLift);

    // These clamped mixes serve only to decide the gates below and are not stored.
    const float aura = clamp01 (0.24f * mf[10] + 0.26f * mf[0] + sound.auraAmount + 0.08f * mf[7] + 0.08f * sound.voiceVariation);
    const float glow = clamp01 (0.1f * mf[7] + sound.harmonicGlowAmount + 0.2f * mf[0] + 0.34f * mf[10]);
    const float airTexture = clamp01 (0.05f * mf[0] + 0.2f * mf[7] + 0.6f * sound.airTextureAmount + 0.55f * mf[32] + 0.08f * mf[10]);
    const float morphHarmonic = clamp01 (0.2f * mf[2] + 0.28f * mf[0] + 0.12f * mf[4] + 0.26f * sound.harmonicGlowAmount + 0.1f * sound.internalMotion1);
    const float morphGranular = clamp01 (0.12f * mf[6] + 0.2f * mf[0] + 0.28f * mf[3] + 0.22f * mf[7] + 0.18f * sound.auraMorph);
    const float morphTexture = clamp01 (0.26f * sound.airTextureAmount + 0.28f * mf[7] + 0.18f * mf[3] + 0.12f * mf[4] + 0.1f * sound.internalMotion3);
    const float morphAir = clamp01 (0.34f * mf[7] + 0.18f * mf[6] + 0.12f * mf[3] + 0.14f * sound.airTextureColor + 0.1f * sound.env2Amount);

    const bool rate = load.fullRate;
    const bool quality = load.fullQuality;

    // Sub-octave and bell need only full rate, while the other layers need full quality. morphCore
    // runs whenever quality does, whatever its level.
    g.subOctave = rate && g.subOctaveLevel > layerGateThreshold;
    g.bell = rate && g.bellLevel > layerGateThreshold;
    g.breath = quality && g.breathLevel > layerGateThreshold;
    g.shimmer = quality && g.shimmerLevel > layerGateThreshold;
    g.aura = quality && aura > layerGateThreshold;
    g.glow = quality && glow > layerGateThreshold;
    g.airTexture = quality && airTexture > layerGateThreshold;
    g.morphCore = quality;
    g.morphHarmonic = quality && morphHarmonic > layerGateThreshold;
    g.morphGranular = quality && morphGranular > layerGateThreshold;
    g.morphTexture = quality && morphTexture > layerGateThreshold;
    g.morphAir = quality && morphAir > layerGateThreshold;

    const bool walkLayers = g.aura || g.glow || g.morphHarmonic || g.morphGranular || g.morphTexture || g.morphAir;
    // The air phase runs if any layer that reads it is on. The walks also run when a route uses
    // Slow Motion or the sound's slow drift is above the threshold, even with every layer gated
    // off.
    g.airPhaseRunning = walkLayers || g.subOctave || g.bell || g.shimmer || g.airTexture;
    g.walksRunning = walkLayers || slowMotionRouted || sound.slowDriftAmount > layerGateThreshold;
    return g;
}

VoiceEndRules getVoiceEndRules (int mode, int activeVoices) noexcept
{
    // Cheaper modes end voices at higher thresholds and after shorter release ages. Only Optimal
    // with more than one voice sets busyOptimal, and Full's release limit of -1 means no release
    // age ends a voice by itself.
    if (mode >= ultraSaverMode)
        return { 0.008f, 0.006f, 0.045, false };
    if (mode == cpuSaverMode)
        return { 0.0048f, 0.0035f, 0.07, false };
    if (mode == optimalMode)
        return activeVoices > 1 ? VoiceEndRules { 0.0028f, 0.0022f, 0.12, true }
                                : VoiceEndRules { 0.00022f, 0.00018f, 0.3, false };
    return { 0.00022f, 0.00018f, -1.0, false };
}

float noiseFilterCoefficient (float cutoff, double sampleRate) noexcept
{
    // The sample rate is floored at 1 and the cutoff held between 1 Hz and 0.45 x rate. At 44100
    // Hz a 30 kHz cutoff becomes 19845 Hz. The coefficient is 1 - e^(-2π fc / rate), kept within
    // 0.000001..1.
    const double rate = std::max (sampleRate, 1.0);
    const double fc = std::min (std::max (static_cast<double> (cutoff), 1.0), 0.45f * rate);
    const double k = 1.0 - std::exp (-6.283185307179586 * fc / rate);
    return static_cast<float> (std::min (std::max (k, static_cast<double> (0.000001f)), 1.0));
}

RenderFrame buildRenderFrame (const PresetData& sound, const MacroFrame& mf, int mode, int activeVoices,
                              double sampleRate) noexcept
{
    RenderFrame f;
    const double sr = sampleRate;
    f.sampleRate = sr;
    // A zero or negative rate still gives a finite inverse, taken from 44100 Hz.
    f.inverseSampleRate = sr > 0.0 ? 1.0 / sr : 1.0 / 44100.0;
    f.mode = mode;
    f.activeVoices = activeVoices;
    f.load = getLoadConditions (mode, activeVoices);
    f.macros = mf;
    // Above its knee the string slot rises at 0.4 of its slope, so 0.8 eases to 0.55 + 0.25 x 0.4
    // = 0.65. The body slot eases above 0.45 with slope 0.2, so 1.0 becomes 0.56.
    f.easedString = mf[1] <= 0.55f ? mf[1] : (mf[1] - 0.55f) * 0.4f + 0.55f;
    f.easedBody = mf[3] <= 0.45f ? mf[3] : (mf[3] - 0.45f) * 0.2f + 0.45f;
    f.unison = getRenderUnisonCount (mode, activeVoices, sound.unisonVoices);
    // The routes are sorted before the voice plan and the gates, since both read from them.
    f.routes = sortMatrixRoutes (sound);
    f.voiceRoutes = makeVoiceRoutePlan (f.routes.voice);
    f.gates = evaluateLayerGates (mf, sound, f.load, f.routes.slowMotionInUse);
    // Route period minus one. The periods are powers of two, so a sample counter ANDed with this
    // mask is 0 once per period; period 16 gives mask 15.
    f.routeCadenceMask = motionRoutePeriod (mode) - 1;
    // Also one less than a power of two: 1 in Full, 3 for a lone voice in Optimal, 7 for busy
    // Optimal and CPU Saver, and 15 otherwise.
    f.controlMask = mode == fullMode ? 1 : mode == optimalMode ? (activeVoices == 1 ? 3 : 7) : mode == cpuSaverMode ? 7 : 15;
    f.endRules = getVoiceEndRules (mode, activeVoices);

    f.controllerFast = smoothingCoefficient (0.006f, sr);
    f.controllerSlow = smoothingCoefficient (0.012f, sr);

    const auto clampRate = [] (double c) { return static_cast<float> (std::min (std::max (c, static_cast<double> (0.000001f)), 1.0)); };
    // The rise times are in seconds. With slot 37 at 0 and env2Rate at 0 the brightness rise takes
    // 2.38 s, and env2Rate 1 shortens it to 0.18 s. The falls are fixed fractions of the rises,
    // 0.22 and 0.16.
    f.brightnessRise = clampRate (1.0f / (((1.2f * mf[37] + 2.2f) * (1.0f - sound.env2Rate) + 0.18f) * sr));
    f.bodySendRise = clampRate (1.0f / (((1.0f - sound.env3Rate) * 3.4f + 0.3f) * sr));
    f.brightnessFall = 0.22f * f.brightnessRise;
    f.bodySendFall = 0.16f * f.bodySendRise;

    f.baseSemitones = static_cast<float> (sound.osc1Coarse) + sound.osc1Fine / 100.0f;
    // An exponential of a weighted macro sum, equal to 1 when the sum is 0. Slot 13 at 1 with the
    // others at 0 gives 2^0.72 ≈ 1.65.
    f.cutoffColour = std::pow (2.0f, 0.34f * mf[20] + 0.72f * mf[13] + 0.38f * mf[18] - 0.42f * mf[19]);
    f.maxResonance = sound.filterModel == 0 ? 2.35f : 1.65f;
    f.noiseFilterCoefficient = noiseFilterCoefficient (sound.noiseFilterCutoff, sr);
    // Turns coarse semitones into a frequency ratio: +12 gives 2 and -12 gives 0.5. Fine tuning is
    // left out.
    f.cheapPathRatio = std::pow (2.0, static_cast<double> (static_cast<float> (sound.osc1Coarse) / 12.0f));

    f.walkRate = 0.0014f * f.easedBody + 0.00055f;
    // unison is at least 1 here. Four copies give 0.5, so the summed copies keep roughly constant
    // power.
    f.unisonScale = 1.0f / std::sqrt (static_cast<float> (f.unison));
    // Slot 38 at 0.5 gives a ratio of 1. At 0 and 1 it shifts by -2 and +2 semitones, ratios of
    // about 0.891 and 1.122.
    f.oscillatorColour = std::pow (2.0, static_cast<double> (4.0f * (mf[38] - 0.5f) / 12.0f));
    f.tableLevel = clamp01 (0.48f * mf[36] + 0.22f + 0.16f * mf[4] + 0.08f * mf[7]);
    f.modalLevel = clamp01 (0.38f * mf[38] + 0.16f + 0.16f * mf[4] + 0.14f * sound.internalMotion1);
    f.utilityLevel = clamp01 (0.2f * mf[38] + 0.08f + 0.15f * mf[7] + 0.12f * sound.internalMotion2);

    // The amplitude rise time shrinks from 5.5 ms at slot 37 = 0 to 1.8 ms at 1. Each follower
    // below has its own floor.
    f.amplitudeRise = perSampleRate (0.0055f - 0.0037f * mf[37], sr, 0.0008f);
    f.amplitudeFall = perSampleRate (0.0065f, sr, 0.0008f);
    f.layerSmoothing = perSampleRate (0.01f, sr, 0.00025f);
    f.startRampStep = perSampleRate (0.0035f, sr, 0.0002f);
    f.panSmoothing = perSampleRate (0.012f, sr, 0.0003f);
    f.sideSmoothing = perSampleRate (0.0075f, sr, 0.0004f);
    // Held below half the sample rate: at 32000 Hz the limit is 15680 Hz, and from about 40816 Hz
    // upward it stays at 20000 Hz.
    f.maxFilterCutoff = static_cast<float> (std::min (20000.0, 0.49 * sr));
    // Set if any voice route aims at target 138. In that case the per-call driveNormaliser, built
    // from the unrouted slot 31, does not describe the drive in use.
    f.driveRouted = std::any_of (f.routes.voice.begin(), f.routes.voice.end(), [] (const MatrixRoute& r) { return r.target == 138; });
    f.driveNormaliser = engine::libm::tanhf (1.0f + 1.15f * mf[31]);

    setMacroSourceValues (f.callSourceValues, mf);
    // Overwrites the Macro Glass value that setMacroSourceValues wrote. Sparkle 0 gives -1, 0.5
    // gives 0 and 1 gives 1.
    f.callSourceValues[macroGlassSource] = 2.0f * sound.sparkleAmount - 1.0f;

    return f;
}
} // namespace ondrelis
