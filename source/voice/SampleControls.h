#pragma once

// The global values of one sample that every voice of that sample reads: the
// modulation sources after their step, the drift and the LFO 3 wobble, and
// whether this sample refreshes the voices' pitch and filter settings.
namespace ondrelis
{
struct SampleControls
{
    // Source values with depth applied, as written into `modulationSourceValues`.
    float lfo1 = 0.0f, lfo2 = 0.0f, lfo3 = 0.0f;
    float rnd1 = 0.0f, rnd2 = 0.0f, rnd3 = 0.0f;
    float drift = 0.0f;          // D, the Resonance Drift value
    float driftAmount = 0.0f;    // Dv, the drift as the voices apply it
    float filterWobble = 0.0f;   // W3, LFO 3 as the filters and oscillators wobble
    float lfo1Depth = 0.0f;      // LFO 1's depth after the motion routes
    double driftPhase = 0.0;     // the Resonance Drift's phase after this sample's step
    double tableRatio = 1.0;     // the wavetable engine's pitch ratio, the same for every voice

    bool controlTick = false;     // recompute pitch, cutoff and resonance targets
    bool filterStageTick = false; // retune the second voice filter
};

// The two channels of one sample, summed over the voices.
struct StereoSample
{
    float left = 0.0f;
    float right = 0.0f;
};
} // namespace ondrelis
