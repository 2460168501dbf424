/*
 * Round-trips processor state through the host's binary form and builds or unpacks that form
 * around XML text. stateFromXmlText writes two ints, the text and a zero byte, which stateXmlText
 * strips again.
 */
#include "support/HostStateFixtures.h"

namespace quorin::test
{
juce::MemoryBlock saveState (OndrelisQuorinXAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void loadState (OndrelisQuorinXAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

juce::MemoryBlock stateFromXmlText (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (xmlText.getNumBytesAsUTF8() + 1));
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::String stateXmlText (const juce::MemoryBlock& state)
{
    if (state.getSize() <= 8)
        return {};

    // Skips the two leading ints and drops the final zero byte; a state of 8 bytes or fewer holds
    // no text.
    return juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, static_cast<int> (state.getSize() - 9));
}

std::map<std::string, float> parameterValues (OndrelisQuorinXAudioProcessor& processor)
{
    std::map<std::string, float> values;

    // Only ranged parameters are listed, each converted from its normalised value to its plain
    // one.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID().toStdString()] = ranged->convertFrom0to1 (ranged->getValue());

    return values;
}

void scrambleParameters (OndrelisQuorinXAudioProcessor& processor, int seed)
{
    // The same seed gives the same sequence, so a scramble repeats; each draw is a normalised 0..1
    // value.
    juce::Random random (seed);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}
} // namespace quorin::test
