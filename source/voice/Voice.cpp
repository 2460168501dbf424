/*
 * Resets and starts one voice slot. reset returns every field to a fixed idle state. start clamps
 * the note's inputs and clears the output and ladder state. It then draws all per-note randomness
 * from the caller's juce::Random in a fixed order, and finally sets and triggers the three
 * envelopes from the base settings each already holds. release turns the gate off. Since every
 * random value comes from one sequence, the same seed and the same order of starts give the same
 * notes; adding, removing or moving one draw changes every value after it.
 */
#include "voice/Voice.h"

namespace ondrelis
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// One uniform draw mapped to -1..1.
float nextBipolar (juce::Random& random) noexcept
{
    // nextFloat lies in [0, 1), so the result lies in [-1, 1).
    const float r = random.nextFloat();
    return 2.0f * r - 1.0f;
}

// One draw turned into a phase of 0..2 pi.
double nextPhase (juce::Random& random) noexcept
{
    // nextDouble lies in [0, 1), so the phase is never exactly 2 pi.
    return random.nextDouble() * twoPi;
}

// The output stage and the legacy ladder: cleared by a reset and at every
// start, even on a stolen slot.
void clearOutputAndLadder (OndrelisVoice& v) noexcept
{
    // The output signals go back to 0, so a slot taken from another note does not carry that
    // note's level.
    v.pulseWidth = 0.5f;
    v.amplitude = 0.0f;
    v.startRamp = 0.0f;
    v.stealCarry = 0.0f;
    v.sideSignal = 0.0f;
    v.pan = 0.0f;
    v.layerMix = 0.0f;
    v.dcInput = 0.0f;
    v.dcOutput = 0.0f;
    v.pathLevel = -1.0f;
    v.ladderStages.fill (0.0f);
    v.ladderCutoff.fill (-1.0f);
    v.ladderResonance.fill (-1.0f);
    v.ladderG.fill (0.0f);
    v.ladderK.fill (0.0f);
    v.ladderCountdown.fill (0);
}

// The followers and the envelope levels the matrix reads.
void clearEnvelopeLevels (OndrelisVoice& v) noexcept
{
    v.brightnessEnv = 0.0f;
    v.bodySendEnv = 0.0f;
    v.resonanceFollower = 0.0f;
    v.ampEnvLevel = 0.0f;
    v.filterEnvLevel = 0.0f;
    v.resonanceEnvLevel = 0.0f;
}

// The three envelopes back to idle (their settings stay) and the voice filters
// cleared.
void resetEnvelopesAndFilters (OndrelisVoice& v) noexcept
{
    v.ampEnvelope.reset();
    v.filterEnvelope.reset();
    v.resonanceEnvelope.reset();
    v.filterStageA.reset();
    v.filterStageB.reset();
}
} // namespace

void OndrelisVoice::reset() noexcept
{
    // Idle identity: note -1 and channel 1; the three frequencies go to 440 Hz.
    note = -1;
    channel = 1;
    velocity = 0.0f;
    velocityToAmp = 0.0f;
    velocityToFilter = 0.0f;
    glideTime = 0.0f;
    active = false;
    released = false;
    gate = false;
    keyDown = false;
    sustained = false;
    age = 0.0;
    releaseAge = 0.0;

    glideFrequency = 440.0;
    targetFrequency = 440.0;
    frequency = 440.0;
    auxPhases.fill (0.0);
    osc1Phases.fill (0.0);
    osc1Increments.fill (0.0);
    osc2Phases.fill (0.0);
    osc2Increments.fill (0.0);
    unisonOffsets.fill (0.0f);
    // Kept non-zero, in line with the range start draws.
    noiseState = 1;

    airPhase = 0.0;
    panWobblePhase = 0.0;
    airWander = 0.0f;
    exciterWobble = 0.0f;
    airTextureState.fill (0.0f);
    textureState.fill (0.0f);
    morphAirState.fill (0.0f);
    texturePhase = 0.0;
    grainPhase = 0.0;
    grainJitterA = 0.0f;
    grainJitterB = 0.0f;
    grainMorphA = 0.0f;
    grainMorphB = 0.0f;
    walkA = 0.0f;
    walkTargetA = 0.0f;
    walkB = 0.0f;
    walkTargetB = 0.0f;
    noteCharacter = 0.0f;

    cutoff = 2000.0f;
    resonance = 0.7f;
    slowMotion = 0.0f;
    slowMotionTarget = 0.0f;
    detuneCents = 0.0f;
    panOffset = 0.0f;
    levelOffset = 0.0f;
    attackScale = 1.0f;
    releaseScale = 1.0f;
    toneOffset = 0.0f;
    rateOffset = 0.0f;
    pressure = 0.0f;

    clearEnvelopeLevels (*this);
    clearOutputAndLadder (*this);
    rippleState.fill (0.0f);
    rippleFeedback = 0.0f;

    lineA.fill (0.0f);
    lineB.fill (0.0f);
    writeA = 0;
    writeB = 0;
    stringLoopState.fill (0.0f);
    couplingState = 0.0f;
    exciterState.fill (0.0f);
    bodyState.fill (0.0f);
    bodyModesA.fill (0.0f);
    bodyModesB.fill (0.0f);

    // The envelopes and filters go idle after the levels the matrix reads have been zeroed.
    resetEnvelopesAndFilters (*this);
}

void OndrelisVoice::start (int noteNumber, int midiChannel, float noteVelocity, double sampleRate,
                           juce::Random& random, const PresetData& sound) noexcept
{
    // Identity, flags and pitch.
    note = noteNumber;
    // Channel is clamped to 1..16; velocity and both velocity amounts to 0..1; glide to 0..0.4.
    channel = juce::jlimit (1, 16, midiChannel);
    velocity = juce::jlimit (0.0f, 1.0f, noteVelocity);
    velocityToAmp = juce::jlimit (0.0f, 1.0f, sound.velocityToAmp);
    velocityToFilter = juce::jlimit (0.0f, 1.0f, sound.velocityToFilter);
    glideTime = juce::jlimit (0.0f, 0.4f, sound.glideTime);

    active = true;
    released = false;
    gate = true;
    keyDown = true;
    sustained = false;
    age = 0.0;
    releaseAge = 0.0;

    // Glide and target both start at the note's pitch; note 60 gives about 261.63 Hz.
    const double noteFrequency = juce::MidiMessage::getMidiNoteInHertz (note, 440.0);
    glideFrequency = noteFrequency;
    targetFrequency = noteFrequency;

    // Cleared before any draw, so a reused slot's output state cannot leak into the new note.
    clearOutputAndLadder (*this);

    // From here on every draw has its fixed place in the note's sequence:
    // one draw per statement.
    for (auto& phase : auxPhases)
        phase = nextPhase (random);

    lineA.fill (0.0f);
    lineB.fill (0.0f);

    // nextInt(n) gives 0..n-1, so each write position starts inside the line.
    writeA = random.nextInt (waveguideLength);
    writeB = random.nextInt (waveguideLength);
    stringLoopState.fill (0.0f);
    bodyState[0] = 0.0f;
    couplingState = 0.0f;
    exciterState[0] = 0.0f;
    exciterState[1] = 0.0f;

    // Each unison slot takes three draws in order: the osc 1 phase, the osc 2 phase, then the
    // offset. Increments start at 0.
    for (size_t j = 0; j < static_cast<size_t> (numUnisonSlots); ++j)
    {
        osc1Phases[j] = nextPhase (random);
        osc2Phases[j] = nextPhase (random);
        osc1Increments[j] = 0.0;
        osc2Increments[j] = 0.0;
        unisonOffsets[j] = nextBipolar (random);
    }

    // nextInt(2147483646) gives 0..2147483645, so the state lies in 1..2147483646 and is never 0.
    noiseState = static_cast<std::uint32_t> (random.nextInt (2147483646) + 1);

    airPhase = nextPhase (random);
    panWobblePhase = nextPhase (random);
    airWander = 0.0f;
    exciterWobble = 0.0f;
    airTextureState.fill (0.0f);
    textureState.fill (0.0f);
    morphAirState.fill (0.0f);
    texturePhase = nextPhase (random);
    // This phase is a fraction of 0..1, not radians.
    grainPhase = random.nextDouble();
    grainJitterA = random.nextFloat();
    grainJitterB = random.nextFloat();
    const float morphDrawA = random.nextFloat();
    // With aether 0.5 and draws of 0.4, grainMorphA = 0.1 + 0.35 = 0.45 and grainMorphB = 0.1 +
    // 0.2 + 0.35 = 0.65; both are clamped to 0..1.
    grainMorphA = juce::jlimit (0.0f, 1.0f, 0.25f * morphDrawA + 0.7f * sound.aether);
    const float morphDrawB = random.nextFloat();
    grainMorphB = juce::jlimit (0.0f, 1.0f, 0.25f * morphDrawB + 0.4f * sound.aether + 0.35f);

    walkA = nextBipolar (random);
    walkTargetA = nextBipolar (random);
    walkB = nextBipolar (random);
    walkTargetB = nextBipolar (random);
    noteCharacter = nextBipolar (random);
    // The starting pan stays within ±0.04.
    pan = noteCharacter * 0.04f;

    // Humanise: even with no variation every note differs slightly.
    const float v = juce::jlimit (0.0f, 1.0f, sound.voiceVariation);
    // Every offset has a floor. At variation 0 the detune still spans ±0.5 cents; at 1 it spans
    // ±5.5 cents.
    detuneCents = nextBipolar (random) * (5.0f * v + 0.5f);
    panOffset = nextBipolar (random) * (0.1f * v + 0.01f);
    levelOffset = nextBipolar (random) * (0.055f * v + 0.005f);
    // At variation 1 the attack scale ranges over 1 ± 0.135 and the release scale over 1 ± 0.18.
    attackScale = 1.0f + nextBipolar (random) * (0.12f * v + 0.015f);
    releaseScale = 1.0f + nextBipolar (random) * (0.16f * v + 0.02f);
    toneOffset = nextBipolar (random) * (0.24f * v + 0.02f);
    rateOffset = nextBipolar (random) * (0.18f * v + 0.01f);
    slowMotion = nextBipolar (random);
    slowMotionTarget = nextBipolar (random);

    clearEnvelopeLevels (*this);

    // The envelopes' times for this note: the allocation's settings scaled by
    // the humanise, each within its own limits.
    const auto& ampBase = ampEnvelope.base;
    // Attack is clamped to 0.001..12 s and release to 0.05..18 s; decay and sustain pass through
    // unchanged. A base release of 17 s with a release scale of 1.1 gives 18.7 s, which is clamped
    // to 18.
    ampEnvelope.setSampleRateAndParameters (
        sampleRate, { juce::jlimit (0.001f, 12.0f, ampBase.attack * attackScale), ampBase.decay, ampBase.sustain,
                      juce::jlimit (0.05f, 18.0f, ampBase.release * releaseScale) });

    const auto& filterBase = filterEnvelope.base;
    filterEnvelope.setSampleRateAndParameters (
        sampleRate, { juce::jlimit (0.001f, 24.0f, filterBase.attack * attackScale), filterBase.decay, filterBase.sustain,
                      juce::jlimit (0.001f, 30.0f, filterBase.release * releaseScale) });

    const auto& resonanceBase = resonanceEnvelope.base;
    // The resonance times follow the variation, not the drawn scales. At v = 1 the attack grows by
    // 18% and the release by 20%, and the decay is clamped as well.
    resonanceEnvelope.setSampleRateAndParameters (
        sampleRate, { juce::jlimit (0.02f, 16.0f, resonanceBase.attack * (1.0f + 0.18f * v)),
                      juce::jlimit (0.03f, 20.0f, resonanceBase.decay), resonanceBase.sustain,
                      juce::jlimit (0.05f, 22.0f, resonanceBase.release * (1.0f + 0.2f * v)) });

    // Coming after the parameters and before noteOn, this makes each attack start from 0 rather
    // than from the previous note's level.
    resetEnvelopesAndFilters (*this);
    ampEnvelope.noteOn();
    filterEnvelope.noteOn();
    resonanceEnvelope.noteOn();
}

void OndrelisVoice::release() noexcept
{
    // releaseAge restarts only on the first release, so a repeated release does not reset it.
    if (! released)
        releaseAge = 0.0;

    released = true;
    gate = false;
    keyDown = false;
    sustained = false;

    // The ADSR leaves an idle envelope alone.
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();
    resonanceEnvelope.noteOff();
}
} // namespace ondrelis
