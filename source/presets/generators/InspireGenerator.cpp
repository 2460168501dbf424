#include "presets/generators/InspireGenerator.h"

#include "presets/generators/GeneratedSoundFinalizer.h"
#include "presets/generators/GeneratorDraws.h"
#include "presets/generators/InspireArchetypes.h"
#include "presets/generators/InspireComposer.h"

namespace ondrelis
{
namespace
{
using namespace generator;

// Settings the composition never draws: a plain filter, no velocity response,
// no glide, and LFO 1 and 2 on their default destinations.
void setFixedSettings (PresetData& preset) noexcept
{
    preset.filterBypass = false;
    preset.filterMode = 0;
    preset.filterModel = 0;
    preset.filterSlope = 0;
    preset.pwmEnabled = false;
    preset.velocityToAmp = 0.0f;
    preset.velocityToFilter = 0.0f;
    preset.glideTime = 0.0f;
    preset.softClipEnabled = true;
    preset.lfo1Target = 0;
    preset.lfo2Target = 0;
}

// What the provisional passes decided that changes how many values they draw.
struct ProvisionalChoices
{
    int unisonVoices = 4;
    float unisonSpread = 13.0f;
    bool delay = false;
};

// The first provisional pass. Only the pulse width and the fine tuning survive
// into the sound; the other draws keep their places in the sequence so that
// every seed goes on giving the sound it always gave.
ProvisionalChoices runFirstPass (PresetData& preset, juce::Random& random)
{
    ProvisionalChoices choices;

    skipFloats (random, 1); // gain
    preset.pulseWidth = uniform (random, 0.38f, 0.62f);
    preset.osc1Fine = uniform (random, -0.35f, 0.35f);
    preset.osc2Fine = uniform (random, -0.65f, 0.65f);
    skipFloats (random, 4); // noise
    random.nextInt (5);     // wave types and interval
    random.nextInt (5);
    random.nextInt (4);
    skipFloats (random, 10); // mix, envelope and filter
    choices.unisonVoices = chance (random, 0.6f) ? 4 : 8;
    choices.unisonSpread = uniform (random, 13.0f, 30.0f);
    skipFloats (random, 2); // phase width, random phase
    skipFloats (random, 3); // chorus
    random.nextInt (7);     // reverb type
    skipFloats (random, 5); // reverb and LFO 1

    choices.delay = chance (random, 0.55f);
    if (choices.delay)
    {
        random.nextInt (7);
        skipFloats (random, 3);
    }

    if (chance (random, 0.35f))
        skipFloats (random, 2);

    return choices;
}

// The second provisional pass: ensemble, dimension, sparkle, aura and the
// remaining modulation values, none of which survive.
void runSecondPass (juce::Random& random, const ProvisionalChoices& choices)
{
    bool ensemble = choices.unisonVoices == 8;
    if (! ensemble)
        ensemble = chance (random, 0.36f);
    if (ensemble)
        skipFloats (random, 1);
    skipFloats (random, 4);

    const float spreadWidth = clamp01 (0.5f + 0.48f * (choices.unisonSpread - 13.0f) / 17.0f);
    bool dimension = choices.delay || spreadWidth > 0.68f;
    if (! dimension)
        dimension = chance (random, 0.24f);
    if (dimension)
        skipFloats (random, 1);
    skipFloats (random, 5);

    skipFloats (random, 1); // sparkle switch
    skipFloats (random, 8);
    random.nextInt (4); // aura character
    skipFloats (random, 16);
}

struct ArchetypeToneDraws
{
    float cutoffLow;
    float cutoffHigh;
    int draws; // the cutoff draw included
};

const ArchetypeToneDraws& toneDrawsFor (int archetype) noexcept
{
    static const ArchetypeToneDraws table[] = {
        { 900.0f, 1800.0f, 11 },
        { 1800.0f, 3600.0f, 17 },
        { 3000.0f, 6200.0f, 14 },
        { 800.0f, 1500.0f, 13 },
        { 1700.0f, 4200.0f, 17 },
    };
    return table[archetype < 4 ? archetype : 4];
}

// The archetype pass: a provisional cutoff whose only lasting trace is the tone.
void runArchetypePass (PresetData& preset, juce::Random& random, int archetype)
{
    const auto& draws = toneDrawsFor (archetype);
    const float cutoff = uniform (random, draws.cutoffLow, draws.cutoffHigh);
    skipFloats (random, draws.draws - 1);
    preset.tone = clamp01 (0.14f + 0.81f * (cutoff - 800.0f) / 5400.0f);
}

void setModulationRoutes (PresetData& preset, int archetype) noexcept
{
    for (size_t route = 0; route < inspire::modulationRoutes.size(); ++route)
    {
        const auto& entry = inspire::modulationRoutes[route];
        preset.matrixSources[route] = entry.source;
        preset.matrixTargets[route] = entry.target;
        preset.matrixAmounts[route] = inspire::getRouteAmount (entry, archetype);
    }
}
} // namespace

PresetData generateInspiredSound (juce::int64 seed, int counter)
{
    juce::Random random (seed);
    const int archetype = random.nextInt (inspire::numArchetypes);

    PresetData preset;
    preset.seed = seed;

    random.nextInt (15); // provisional name
    random.nextInt (6);  // provisional category

    setFixedSettings (preset);
    const auto choices = runFirstPass (preset, random);
    runSecondPass (random, choices);
    runArchetypePass (preset, random, archetype);

    composeGeneratedOndrelisArchetypePreset (preset, random, archetype);
    setModulationRoutes (preset, archetype);

    preset.name = preset.name + " " + juce::String (counter);

    finalizeGeneratedOndrelisPreset (preset);
    return preset;
}
} // namespace ondrelis
