/*
 * Builds an INSPIRE sound from one of eight archetypes by filling a PresetData through a chain of
 * helpers that share one generator. Each draw consumes the next value in the sequence, so
 * reordering statements, adding a draw or removing one changes every sound a given seed produces.
 * setEnvelopes returns an attack sharpness k that scales the filter envelope and the envelope
 * amounts. The resonator profile comes next, and blendMacros then folds its body fields into the
 * macros.
 */
#include "presets/generators/InspireComposer.h"

#include "engine/ProfileSelectors.h"
#include "presets/generators/GeneratorDraws.h"
#include "presets/generators/InspireArchetypes.h"
#include "presets/generators/ResonatorProfileGenerator.h"

#include <algorithm>

namespace ondrelis
{
namespace
{
using namespace generator;
using inspire::Archetype;
using inspire::ValueRange;

// Draws within an archetype range, with the bounds put in order by pick.
float pickIn (juce::Random& random, ValueRange range) noexcept
{
    return pick (random, range.minimum, range.maximum);
}

float pick01In (juce::Random& random, ValueRange range) noexcept
{
    return pick01 (random, range.minimum, range.maximum);
}

// Body types 2 and 5 get extra filter drive and a fixed two-voice unison.
bool isHeavyBody (int bodyType) noexcept { return bodyType == 2 || bodyType == 5; }

void setIdentity (PresetData& preset, juce::Random& random, const Archetype& p)
{
    preset.category = p.category;
    preset.name = p.name;
    preset.aether = engine::getExciterTypeValue (p.exciterType);
    preset.morphMode = p.bodyType;
    preset.drift = engine::getStringModeValue (p.stringMode);
    preset.waveType = p.waveType;
    preset.osc2WaveType = p.osc2WaveType;
    preset.osc2Coarse = p.osc2Coarse;

    // The interval draw happens only when the chance succeeds, so one extra value is consumed and
    // every later draw shifts by one place.
    if (chance (random, 0.18f))
    {
        const int interval = random.nextInt ((int) inspire::consonantIntervals.size());
        preset.osc2Coarse = inspire::consonantIntervals[(size_t) interval];
    }
}

// Returns how percussive the attack is, 1 for the shortest attack.
float setEnvelopes (PresetData& preset, juce::Random& random, const Archetype& p)
{
    preset.attack = pickIn (random, p.attack);
    preset.decay = pickIn (random, p.decay);
    preset.sustain = pick01In (random, p.sustain);
    preset.release = pickIn (random, p.release);

    // Maps attack 0.002..0.11 onto k = 1..0, clamped outside that span. For example, attack 0.056
    // gives 1 - 0.054/0.108 = 0.5.
    const float k = clamp01 (1.0f - (preset.attack - 0.002f) / 0.108f);

    const float env2AttackScale = uniform (random, 1.6f, 4.8f);
    preset.env2Attack = clamp (preset.attack * env2AttackScale, 0.001f, 2.0f);
    const float env2DecayScale = uniform (random, 0.75f, 1.65f);
    preset.env2Decay = clamp (preset.decay * env2DecayScale, 0.03f, 4.0f);
    // pick01 clamps both bounds first. A sustain of 0.9 gives bounds 0.98 and 1, while 0.95 gives
    // 1 and 1, which returns 1 and still uses a draw.
    preset.env2Sustain = pick01 (random, preset.sustain + 0.08f, preset.sustain + 0.34f);
    const float env2ReleaseScale = uniform (random, 0.45f, 1.15f);
    preset.env2Release = clamp (preset.release * env2ReleaseScale, 0.05f, 2.4f);

    const float env3AttackScale = uniform (random, 2.5f, 9.0f);
    // Archetypes with more slow drift get a later third-envelope attack. For Dark Bowed Body, 2 ×
    // 0.095 adds 0.19 before the clamp.
    preset.env3Attack = clamp (preset.attack * env3AttackScale + 2.0f * p.slowDriftAmount.maximum, 0.001f, 3.5f);
    const float env3DecayScale = uniform (random, 1.0f, 2.2f);
    preset.env3Decay = clamp (preset.decay * env3DecayScale, 0.05f, 5.0f);
    preset.env3Sustain = pick01 (random, preset.sustain + 0.12f, preset.sustain + 0.42f);
    const float env3ReleaseScale = uniform (random, 0.85f, 1.75f);
    preset.env3Release = clamp (preset.release * env3ReleaseScale, 0.08f, 3.0f);

    return k;
}

void setFilterAndMacros (PresetData& preset, juce::Random& random, const Archetype& p, float k)
{
    preset.cutoff = pickIn (random, p.cutoff);
    preset.resonance = pick01In (random, p.resonance);
    // A sharper attack opens the filter envelope further: the amount runs 0.08..0.34 at k = 0 and
    // 0.24..0.5 at k = 1.
    preset.filterEnvAmount = uniform (random, 0.08f, 0.34f) + 0.16f * k;
    preset.filterDrive = uniform (random, 0.08f, 0.46f);
    if (isHeavyBody (p.bodyType))
        preset.filterDrive += 0.12f;
    preset.filterKeyTrack = uniform (random, 0.1f, 0.42f);
    if (p.stringMode == 6)
        preset.filterKeyTrack += 0.12f;

    preset.motion = pick01In (random, p.motion);
    preset.depth = pick01In (random, p.depth);
    preset.width = pick01In (random, p.width);
    preset.space = pick01In (random, p.space);
    preset.air = pick01In (random, p.air);
    preset.warmth = pick01In (random, p.warmth);
}

void setModulationSources (PresetData& preset, juce::Random& random, const Archetype& p)
{
    const bool lively = p.isLively();

    preset.lfo1Rate = uniform (random, 0.025f, lively ? 0.42f : 0.22f);
    preset.lfo1Depth = pick01In (random, p.lfo1Depth);
    preset.lfo2Rate = uniform (random, 0.04f, 0.24f);
    // Exactly one draw is made on either branch, so the sequence does not depend on the dimension
    // switch.
    preset.lfo2Depth = p.dimension ? uniform (random, 0.006f, 0.04f) : uniform (random, 0.0f, 0.018f);
    preset.lfo3Rate = uniform (random, 0.03f, 0.18f);
    preset.lfo3Depth = uniform (random, 0.01f, lively ? 0.095f : 0.055f);
    preset.slowDriftAmount = pick01In (random, p.slowDriftAmount);
    preset.voiceVariation = uniform (random, 0.02f, lively ? 0.14f : 0.085f);

    preset.rnd1Rate = uniform (random, 0.06f, 0.32f);
    preset.rnd2Rate = uniform (random, 0.03f, 0.22f);
    preset.rnd3Rate = uniform (random, 0.02f, 0.16f);
    preset.rnd1Depth = uniform (random, 0.025f, 0.12f);
    preset.rnd2Depth = uniform (random, 0.018f, 0.095f);
    preset.rnd3Depth = uniform (random, 0.01f, 0.07f);
    preset.rnd1Smooth = uniform (random, 0.28f, 0.78f);
    preset.rnd2Smooth = uniform (random, 0.32f, 0.84f);
    preset.rnd3Smooth = uniform (random, 0.36f, 0.88f);
}

void setOscillators (PresetData& preset, juce::Random& random, const Archetype& p)
{
    // Heavy bodies keep the unison narrow so the low end stays focused.
    if (isHeavyBody (p.bodyType))
        preset.unisonVoices = 2;
    else
        preset.unisonVoices = random.nextBool() ? 3 : 4;

    // Spread follows the archetype width. Width 0.42..0.78 gives 10.2..26.04.
    preset.unisonSpread = pick (random, p.width.minimum * 10.0f + 6.0f, p.width.maximum * 18.0f + 12.0f);
    preset.unisonRandomPhaseEnabled = true;
    preset.unisonPhaseWidth = uniform (random, 0.18f, 0.72f);

    // A unison second oscillator sits a little lower in the mix.
    const float oscMix = uniform (random, 0.36f, 0.66f);
    // The test uses the archetype's interval, not preset.osc2Coarse, which setIdentity may have
    // redrawn. That gives 0.28..0.58 for 0 and 0.40..0.70 otherwise.
    preset.oscMix = p.osc2Coarse == 0 ? oscMix - 0.08f : oscMix + 0.04f;
    preset.gain = uniform (random, 0.86f, 1.12f);
    preset.whiteNoiseMix = uniform (random, 0.001f, p.exciterType == 5 ? 0.018f : 0.01f);
    preset.pinkNoiseMix = uniform (random, 0.006f, (p.bodyType == 0 || p.bodyType == 4) ? 0.052f : 0.03f);
    preset.noiseColor = uniform (random, 0.28f, 0.76f);
    preset.chorus = true;
    // Airier archetypes get brighter noise. Air 0.64..0.96 gives 8500..16000, and air 0.18..0.44
    // gives 4200..10500.
    preset.noiseFilterCutoff = uniform (random,
                                        p.air.minimum > 0.55f ? 8500.0f : 4200.0f,
                                        p.air.maximum > 0.8f ? 16000.0f : 10500.0f);
}

void setChorusEnsembleAndDimension (PresetData& preset, juce::Random& random, const Archetype& p)
{
    const bool lively = p.isLively();

    preset.chorusRate = uniform (random, 0.055f, lively ? 0.38f : 0.24f);
    preset.chorusDepth = uniform (random, 0.24f, p.width.maximum > 0.85f ? 0.64f : 0.46f);

    // The ensemble branch consumes six draws and the other consumes four, so the two cases leave
    // the sequence at different places.
    if (p.ensemble)
    {
        preset.ensemble = true;
        preset.chorusMix = uniform (random, 0.08f, 0.28f);
        preset.ensembleAmount = uniform (random, 0.28f, 0.62f);
        preset.ensembleRate = uniform (random, 0.045f, 0.24f);
        preset.ensembleDepth = uniform (random, 0.32f, 0.72f);
        preset.ensembleSpread = uniform (random, 0.42f, 0.86f);
        preset.ensembleMix = uniform (random, 0.16f, 0.34f);
    }
    else
    {
        // Rate, depth and spread are still drawn while the ensemble is off, so those settings keep
        // drawn values.
        preset.chorusMix = uniform (random, 0.08f, 0.22f);
        preset.ensemble = false;
        preset.ensembleAmount = 0.0f;
        preset.ensembleRate = uniform (random, 0.045f, 0.24f);
        preset.ensembleDepth = uniform (random, 0.32f, 0.72f);
        preset.ensembleSpread = uniform (random, 0.42f, 0.86f);
        preset.ensembleMix = 0.0f;
    }

    preset.dimension = p.dimension;
    // Amount and mix draw only when dimension is on, while rate, depth, spread and tone always
    // draw.
    preset.dimensionAmount = p.dimension ? uniform (random, 0.22f, 0.58f) : 0.0f;
    preset.dimensionRate = uniform (random, 0.055f, 0.28f);
    preset.dimensionDepth = uniform (random, 0.24f, 0.62f);
    preset.dimensionSpread = uniform (random, 0.42f, 0.9f);
    preset.dimensionTone = uniform (random, 0.34f, 0.78f);
    preset.dimensionMix = p.dimension ? uniform (random, 0.12f, 0.3f) : 0.0f;
}

// Body types 4, 5 and 6 each get their own reverb type, and every other body shares type 3.
int reverbTypeFor (int bodyType) noexcept
{
    switch (bodyType)
    {
        case 4:  return 1;
        case 5:  return 2;
        case 6:  return 5;
        default: return 3;
    }
}

// Body types 1 and 6 share aura character 2, type 5 gets 3, and the rest get 0.
int auraCharacterFor (int bodyType) noexcept
{
    switch (bodyType)
    {
        case 1:
        case 6:  return 2;
        case 5:  return 3;
        default: return 0;
    }
}

void setDelayAndReverb (PresetData& preset, juce::Random& random, const Archetype& p)
{
    const bool lively = p.isLively();

    preset.delayEnabled = p.delay;
    if (p.delay)
    {
        preset.delayType = lively ? 3 : 1;
        preset.delayTime = uniform (random, 0.22f, lively ? 0.66f : 0.48f);
        preset.delayFeedback = uniform (random, 0.16f, 0.42f);
        preset.delayMix = uniform (random, 0.045f, 0.18f);
    }
    else
    {
        // With delay off, the time is still drawn, which is one draw against three when delay is
        // on. Feedback is fixed at 0.18 and mix at zero.
        preset.delayType = 0;
        preset.delayTime = uniform (random, 0.22f, lively ? 0.66f : 0.48f);
        preset.delayFeedback = 0.18f;
        preset.delayMix = 0.0f;
    }

    preset.reverb = true;
    preset.reverbType = reverbTypeFor (p.bodyType);
    // The upper bound is space maximum plus 0.08, capped at 0.96. So 0.42 gives 0.5, and 0.94
    // gives 0.96.
    preset.reverbSize = pick01 (random, p.space.minimum, std::min (p.space.maximum + 0.08f, 0.96f));
    // A warm archetype raises the lower bound to 0.5, and a very airy one lowers the upper bound
    // to 0.58. When both apply, the range is 0.5..0.58, so the lower bound never passes the upper.
    preset.reverbDamp = uniform (random, p.warmth.maximum > 0.7f ? 0.5f : 0.22f, p.air.maximum > 0.75f ? 0.58f : 0.78f);
    preset.reverbMix = uniform (random, 0.16f, p.space.maximum > 0.86f ? 0.38f : 0.28f);
}

void setSparkleGlowAndLayers (PresetData& preset, juce::Random& random, const Archetype& p)
{
    const bool on = p.sparkleGlow;

    preset.sparkleGlowEnabled = on;
    // Sparkle amount always takes one draw, but sparkle mix draws only when the switch is on.
    preset.sparkleAmount = on ? uniform (random, 0.14f, 0.36f) : uniform (random, 0.0f, 0.12f);
    preset.sparkleColor = pick01In (random, p.air);
    preset.sparkleMotion = pick01In (random, p.motion);
    preset.sparkleMix = on ? uniform (random, 0.08f, 0.24f) : 0.0f;
    preset.glowAmount = uniform (random, 0.1f, 0.32f);
    preset.glowWarmth = pick01In (random, p.warmth);
    preset.glowBloom = pick01In (random, p.space);
    preset.glowMix = on ? uniform (random, 0.08f, 0.24f) : uniform (random, 0.0f, 0.14f);

    const bool lively = p.isLively();
    const bool airy = p.air.minimum > 0.5f;
    const bool veryAiry = p.air.maximum > 0.75f;

    preset.auraCharacter = auraCharacterFor (p.bodyType);
    preset.auraAmount = uniform (random, 0.06f, lively ? 0.3f : 0.18f);
    preset.auraMorph = uniform (random, 0.06f, 0.34f);
    preset.auraRate = uniform (random, 0.012f, 0.12f);
    // The air range picks both bounds. Air minimum above 0.5 raises the floor from 0.04 to 0.14,
    // and air maximum above 0.75 raises the ceiling from 0.18 to 0.36.
    preset.harmonicGlowAmount = uniform (random, airy ? 0.14f : 0.04f, veryAiry ? 0.36f : 0.18f);
    preset.harmonicTilt = uniform (random, 0.24f, veryAiry ? 0.86f : 0.62f);
    preset.airTextureAmount = uniform (random, airy ? 0.12f : 0.02f, veryAiry ? 0.34f : 0.16f);
    preset.airTextureColor = pick01In (random, p.air);
}

void setEnvelopeAmountsAndMotions (PresetData& preset, juce::Random& random, const Archetype& p, float k)
{
    const float motionMax = p.motion.maximum;

    // The envelope amounts and rates are computed without draws, from k and the archetype maxima.
    // With k = 1 and motion maximum 0.42, env2Amount = 0.22 + 0.08 + 0.0504 = 0.3504.
    preset.env2Amount = 0.22f * k + 0.08f + 0.12f * motionMax;
    preset.env2Rate = 0.34f * k + 0.16f;
    preset.env3Amount = 0.16f * p.space.maximum + 0.05f + 0.12f * motionMax;
    preset.env3Rate = 0.24f * motionMax + 0.08f;

    // pick orders the bounds, so a small motion maximum still works. At 0.34 the bounds are 0.03
    // and 0.136, and at 0.05 they become 0.02 and 0.03.
    preset.internalMotion1 = pick01 (random, 0.03f, 0.4f * motionMax);
    preset.internalMotion2 = pick01 (random, 0.02f, 0.34f * motionMax);
    preset.internalMotion3 = pick01 (random, 0.02f, 0.34f * motionMax);
}

// The macros follow the finished resonator; the finalising pass and the
// parameter ranges bound them later.
void blendMacros (PresetData& preset) noexcept
{
    // Weighted sums can pass 1. For example, drift 0.05, motion 0.4 and LFO 1 depth 0.08 give 0.06
    // + 0.304 + 0.064 = 0.428.
    preset.motion = 1.2f * preset.slowDriftAmount + 0.76f * preset.motion + 0.8f * preset.lfo1Depth;
    preset.depth = 0.24f * preset.quorinBodyResonance + 0.6f * preset.depth + 0.16f * preset.quorinBodyBloom;
    preset.air = 0.18f * preset.quorinBodyAir + 0.7f * preset.air + 0.16f * preset.quorinBodyGlass;
    preset.warmth = 0.26f * preset.quorinBodyWood + 0.64f * preset.warmth + 0.1f * (1.0f - preset.quorinBodyMetal);
    preset.chorusAmount = 1.12f * preset.chorusMix + 0.24f + 0.18f * preset.width;
    preset.reverbAmount = 1.22f * preset.reverbMix + 0.22f + 0.18f * preset.space;
}
} // namespace

// The archetype index is limited to 0..7 by getArchetype. Fields the helpers never set keep the
// values the preset arrived with.
void composeGeneratedOndrelisArchetypePreset (PresetData& preset, juce::Random& random, int archetype)
{
    const Archetype& p = inspire::getArchetype (archetype);

    setIdentity (preset, random, p);
    const float k = setEnvelopes (preset, random, p);
    setFilterAndMacros (preset, random, p, k);
    setModulationSources (preset, random, p);
    setOscillators (preset, random, p);
    setChorusEnsembleAndDimension (preset, random, p);
    setDelayAndReverb (preset, random, p);
    setSparkleGlowAndLayers (preset, random, p);
    setEnvelopeAmountsAndMotions (preset, random, p, k);
    applyGeneratedQuorinDeepProfile (preset, random, false);
    // Runs last because it reads the quorinBody fields left by the resonator profile, and it makes
    // no draws.
    blendMacros (preset);
}
} // namespace ondrelis
