/*
 * Holds helpers that compare and query the processor's voices. sameVoiceState passes each readable
 * voice field through a FieldComparison, which collects the names of the fields that differ and
 * turns them into one gtest assertion result; the envelopes are compared after the plain fields.
 * countActiveVoices and findVoice walk the voice slots in order through getVoice.
 */
#include "support/VoiceInspection.h"

#include <sstream>

namespace quorin::test
{
namespace
{
// Gathers the names of mismatched fields, separated by spaces, so one failure lists every
// difference instead of stopping at the first.
class FieldComparison
{
public:
    // Only operator== is used, negated, so a field type needs nothing but equality. For
    // floating-point fields, NaN in both voices counts as a difference.
    template <typename Value>
    void check (const char* name, const Value& a, const Value& b)
    {
        if (! (a == b))
            differences << ' ' << name;
    }

    // Activity is always compared. With compareSettings false nothing else is checked, so two
    // voices with different ADSR times still match. Both parameter checks report under the
    // envelope's name, so the message cannot tell whether the current parameters or base differed.
    void checkEnvelope (const char* name, const ondrelis::VoiceEnvelope& a, const ondrelis::VoiceEnvelope& b,
                        bool compareSettings)
    {
        check (name, a.isActive(), b.isActive());
        if (! compareSettings)
            return;

        // All four ADSR fields are compared exactly, with no tolerance.
        const auto sameParameters = [] (const juce::ADSR::Parameters& x, const juce::ADSR::Parameters& y)
        {
            return x.attack == y.attack && x.decay == y.decay && x.sustain == y.sustain && x.release == y.release;
        };
        check (name, sameParameters (a.getParameters(), b.getParameters()), true);
        check (name, sameParameters (a.base, b.base), true);
    }

    ::testing::AssertionResult result() const
    {
        // An empty string means no check recorded a name, which is success. Otherwise the message
        // reads, for example, "fields differ: note age".
        const auto text = differences.str();
        if (text.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "fields differ:" << text;
    }

private:
    std::ostringstream differences;
};
} // namespace

// Stringises the member expression, so the reported name is the field exactly as written in the
// check.
#define QUORIN_CHECK_FIELD(field) comparison.check (#field, a.field, b.field)

::testing::AssertionResult sameVoiceState (const ondrelis::OndrelisVoice& a, const ondrelis::OndrelisVoice& b,
                                           bool compareEnvelopeSettings)
{
    FieldComparison comparison;

    QUORIN_CHECK_FIELD (note);
    QUORIN_CHECK_FIELD (channel);
    QUORIN_CHECK_FIELD (velocity);
    QUORIN_CHECK_FIELD (velocityToAmp);
    QUORIN_CHECK_FIELD (velocityToFilter);
    QUORIN_CHECK_FIELD (glideTime);
    QUORIN_CHECK_FIELD (active);
    QUORIN_CHECK_FIELD (released);
    QUORIN_CHECK_FIELD (gate);
    QUORIN_CHECK_FIELD (keyDown);
    QUORIN_CHECK_FIELD (sustained);
    QUORIN_CHECK_FIELD (age);
    QUORIN_CHECK_FIELD (releaseAge);
    QUORIN_CHECK_FIELD (glideFrequency);
    QUORIN_CHECK_FIELD (targetFrequency);
    QUORIN_CHECK_FIELD (frequency);
    QUORIN_CHECK_FIELD (auxPhases);
    QUORIN_CHECK_FIELD (osc1Phases);
    QUORIN_CHECK_FIELD (osc1Increments);
    QUORIN_CHECK_FIELD (osc2Phases);
    QUORIN_CHECK_FIELD (osc2Increments);
    QUORIN_CHECK_FIELD (unisonOffsets);
    QUORIN_CHECK_FIELD (noiseState);
    QUORIN_CHECK_FIELD (airPhase);
    QUORIN_CHECK_FIELD (panWobblePhase);
    QUORIN_CHECK_FIELD (airWander);
    QUORIN_CHECK_FIELD (exciterWobble);
    QUORIN_CHECK_FIELD (airTextureState);
    QUORIN_CHECK_FIELD (textureState);
    QUORIN_CHECK_FIELD (morphAirState);
    QUORIN_CHECK_FIELD (texturePhase);
    QUORIN_CHECK_FIELD (grainPhase);
    QUORIN_CHECK_FIELD (grainJitterA);
    QUORIN_CHECK_FIELD (grainJitterB);
    QUORIN_CHECK_FIELD (grainMorphA);
    QUORIN_CHECK_FIELD (grainMorphB);
    QUORIN_CHECK_FIELD (walkA);
    QUORIN_CHECK_FIELD (walkTargetA);
    QUORIN_CHECK_FIELD (walkB);
    QUORIN_CHECK_FIELD (walkTargetB);
    QUORIN_CHECK_FIELD (noteCharacter);
    QUORIN_CHECK_FIELD (pulseWidth);
    QUORIN_CHECK_FIELD (cutoff);
    QUORIN_CHECK_FIELD (resonance);
    QUORIN_CHECK_FIELD (slowMotion);
    QUORIN_CHECK_FIELD (slowMotionTarget);
    QUORIN_CHECK_FIELD (detuneCents);
    QUORIN_CHECK_FIELD (panOffset);
    QUORIN_CHECK_FIELD (levelOffset);
    QUORIN_CHECK_FIELD (attackScale);
    QUORIN_CHECK_FIELD (releaseScale);
    QUORIN_CHECK_FIELD (toneOffset);
    QUORIN_CHECK_FIELD (rateOffset);
    QUORIN_CHECK_FIELD (pressure);
    QUORIN_CHECK_FIELD (brightnessEnv);
    QUORIN_CHECK_FIELD (bodySendEnv);
    QUORIN_CHECK_FIELD (resonanceFollower);
    QUORIN_CHECK_FIELD (ampEnvLevel);
    QUORIN_CHECK_FIELD (filterEnvLevel);
    QUORIN_CHECK_FIELD (resonanceEnvLevel);
    QUORIN_CHECK_FIELD (amplitude);
    QUORIN_CHECK_FIELD (startRamp);
    QUORIN_CHECK_FIELD (stealCarry);
    QUORIN_CHECK_FIELD (sideSignal);
    QUORIN_CHECK_FIELD (pan);
    QUORIN_CHECK_FIELD (layerMix);
    QUORIN_CHECK_FIELD (dcInput);
    QUORIN_CHECK_FIELD (dcOutput);
    QUORIN_CHECK_FIELD (pathLevel);
    QUORIN_CHECK_FIELD (ladderStages);
    QUORIN_CHECK_FIELD (ladderCutoff);
    QUORIN_CHECK_FIELD (ladderResonance);
    QUORIN_CHECK_FIELD (ladderG);
    QUORIN_CHECK_FIELD (ladderK);
    QUORIN_CHECK_FIELD (ladderCountdown);
    QUORIN_CHECK_FIELD (rippleState);
    QUORIN_CHECK_FIELD (rippleFeedback);
    QUORIN_CHECK_FIELD (lineA);
    QUORIN_CHECK_FIELD (lineB);
    QUORIN_CHECK_FIELD (writeA);
    QUORIN_CHECK_FIELD (writeB);
    QUORIN_CHECK_FIELD (stringLoopState);
    QUORIN_CHECK_FIELD (couplingState);
    QUORIN_CHECK_FIELD (exciterState);
    QUORIN_CHECK_FIELD (bodyState);
    QUORIN_CHECK_FIELD (bodyModesA);
    QUORIN_CHECK_FIELD (bodyModesB);

    // The envelopes are checked last, so their names come at the end of any failure message.
    comparison.checkEnvelope ("ampEnvelope", a.ampEnvelope, b.ampEnvelope, compareEnvelopeSettings);
    comparison.checkEnvelope ("filterEnvelope", a.filterEnvelope, b.filterEnvelope, compareEnvelopeSettings);
    comparison.checkEnvelope ("resonanceEnvelope", a.resonanceEnvelope, b.resonanceEnvelope, compareEnvelopeSettings);

    return comparison.result();
}

#undef QUORIN_CHECK_FIELD

// The mode goes in as a plain float value; mode 2 becomes 2.0f.
void setPerformanceMode (OndrelisQuorinXAudioProcessor& processor, int mode)
{
    processor.setFloatParameter ("performanceMode", static_cast<float> (mode));
}

// Counts every slot from 0 to numVoiceSlots - 1 whose active flag is set. A voice with both
// released and active set still counts.
int countActiveVoices (const OndrelisQuorinXAudioProcessor& processor)
{
    int count = 0;
    for (int slot = 0; slot < OndrelisQuorinXAudioProcessor::numVoiceSlots; ++slot)
        count += processor.getVoice (slot).active ? 1 : 0;
    return count;
}

// Slots are scanned in ascending order, so the lowest-numbered active match wins; a second voice
// on the same key and channel is never returned. Inactive voices are skipped even when their note
// and channel match. The pointer refers into the processor's own voice storage.
const ondrelis::OndrelisVoice* findVoice (const OndrelisQuorinXAudioProcessor& processor, int note, int channel)
{
    for (int slot = 0; slot < OndrelisQuorinXAudioProcessor::numVoiceSlots; ++slot)
    {
        const auto& voice = processor.getVoice (slot);
        if (voice.active && voice.note == note && voice.channel == channel)
            return &voice;
    }
    return nullptr;
}
} // namespace quorin::test
