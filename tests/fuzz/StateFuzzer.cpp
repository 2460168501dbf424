// Feeds arbitrary data to the host-state reader of one long-lived processor,
// the way a host hands back whatever it stored. Input that starts with the
// binary state header is passed as it is; anything else is framed as the XML
// text of a state first, so the fuzzer works on documents as well as bytes.
//
// Checked besides memory safety: a state saved after any load is read back
// whole (loaded over another state, it saves byte for byte the same), and the
// next block's output is finite.

#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr std::uint32_t stateMagic = 0x21324356;
constexpr int blockSize = 64;

struct Session
{
    Session()
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        midi.ensureSize (64);

        // A state no input is likely to hold: a factory preset with its first
        // parameter moved off any preset's value.
        processor.loadFactoryPreset (11);
        if (auto* first = processor.getParameters()[0])
            first->setValueNotifyingHost (0.123f);
        processor.getStateInformation (otherState);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    OndrelisQuorinXAudioProcessor processor;
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;
    juce::MemoryBlock otherState;
};

Session* session = nullptr;

juce::MemoryBlock frameAsState (const std::uint8_t* data, size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (static_cast<int> (stateMagic));
    out.writeInt (static_cast<int> (size + 1));
    out.write (data, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock save (OndrelisQuorinXAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void load (OndrelisQuorinXAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const auto configHome = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorin-fuzz-config");
    configHome.createDirectory();
    // The framework finds the user application-data folder under HOME.
    ::setenv ("HOME", configHome.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", configHome.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    session = new Session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    auto& processor = session->processor;

    std::uint32_t header = 0;
    if (size >= 4)
        std::memcpy (&header, data, 4);

    if (header == stateMagic)
        processor.setStateInformation (data, static_cast<int> (size));
    else
        load (processor, frameAsState (data, size));

    // Whatever state the processor took, the state it saves is read back
    // whole. A state the reader refused would leave the processor as it was,
    // so the saved state is loaded over a different one and must replace it.
    const auto first = save (processor);
    load (processor, first);
    const auto second = save (processor);
    load (processor, session->otherState);
    load (processor, second);

    if (const auto third = save (processor); ! (third == second))
    {
        const auto text = [] (const juce::MemoryBlock& state)
        {
            const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
            return xml != nullptr ? xml->toString() : juce::String ("(no document)");
        };
        std::fprintf (stderr, "saved:\n%s\nread back over another state and saved:\n%s\n", text (second).toRawUTF8(),
                      text (third).toRawUTF8());
        __builtin_trap();
    }

    session->midi.clear();
    session->midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    processor.processBlock (session->block, session->midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (session->block.getSample (channel, i)))
                __builtin_trap();

    return 0;
}
