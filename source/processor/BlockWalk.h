#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ondrelis
{
// Renders a block in spans that end at the sample positions of its MIDI events,
// so every event takes effect at its own sample. `render (view)` receives a view
// onto the output channels (no copy); `handle (message)` receives each event with
// its unclamped position as the time stamp. Events before the block are handled
// at sample 0, events after it once the whole block is rendered, and events out
// of order at the current point without rendering backwards.
template <typename RenderFn, typename HandleFn>
void walkBlockMidi (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                    RenderFn&& render, HandleFn&& handle)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    int renderedUpTo = 0;

    const auto renderSpan = [&] (int end)
    {
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), numChannels,
                                       renderedUpTo, end - renderedUpTo);
        buffer.setNotClear();
        render (view);
        renderedUpTo = end;
    };

    for (const auto metadata : midi)
    {
        const int position = juce::jlimit (0, numSamples, metadata.samplePosition);

        if (position > renderedUpTo && numChannels > 0)
            renderSpan (position);

        const juce::MidiMessage message (metadata.data, metadata.numBytes,
                                         static_cast<double> (metadata.samplePosition));
        handle (message);
    }

    if (renderedUpTo < numSamples && numChannels > 0)
        renderSpan (numSamples);
}
} // namespace ondrelis
