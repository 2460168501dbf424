/*
 * Measuring helpers for render tests. They set parameters and switch off the master effects. They
 * find a channel's dominant frequency within a range using an FFT, take the peak level from a
 * start sample onwards, and compare buffers bit for bit.
 */
#include "support/RenderProbe.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstring>

namespace quorin::test
{
void setPlainParameter (OndrelisQuorinXAudioProcessor& processor, const juce::String& id, float plainValue)
{
    processor.setFloatParameter (id, plainValue);
}

void switchEffectsOff (OndrelisQuorinXAudioProcessor& processor)
{
    for (const char* id : { "chorus", "ensemble", "dimension", "reverb", "sparkleGlowEnabled", "delayEnabled" })
        processor.setBoolParameter (id, false);
}

double measurePeakFrequency (const juce::AudioBuffer<float>& buffer, int channel, int start, double sampleRate,
                             double lowHz, double highHz)
{
    constexpr int order = 16;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft (order);
    // The frequency-only transform needs twice the FFT size as working space; samples beyond the
    // buffer stay zero as padding.
    std::vector<float> data (2 * size, 0.0f);

    const int available = juce::jmin (size, buffer.getNumSamples() - start);
    const float* samples = buffer.getReadPointer (channel, start);
    for (int i = 0; i < available; ++i)
        data[static_cast<size_t> (i)] = samples[i] * static_cast<float> (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (available - 1)));

    fft.performFrequencyOnlyForwardTransform (data.data(), true);

    // At 48000 Hz a bin is 48000 / 65536, about 0.73 Hz.
    const double binHz = sampleRate / size;
    // Keeping the search between bin 2 and size/2 - 2 leaves both neighbours of the best bin
    // inside the spectrum.
    const int first = juce::jmax (2, static_cast<int> (lowHz / binHz));
    const int last = juce::jmin (size / 2 - 2, static_cast<int> (highHz / binHz) + 1);
    int best = first;
    for (int k = first; k <= last; ++k)
        if (data[static_cast<size_t> (k)] > data[static_cast<size_t> (best)])
            best = k;

    const double a = std::log (juce::jmax (1.0e-30, static_cast<double> (data[static_cast<size_t> (best - 1)])));
    const double b = std::log (juce::jmax (1.0e-30, static_cast<double> (data[static_cast<size_t> (best)])));
    const double c = std::log (juce::jmax (1.0e-30, static_cast<double> (data[static_cast<size_t> (best + 1)])));
    const double denominator = a - 2.0 * b + c;
    // A parabola through the log magnitudes places the peak between bins. With logs a = -2, b = 0,
    // c = -1 the offset is 0.5 * (-1) / (-3), about 0.17 bin towards the larger neighbour. The
    // floor of 1e-30 keeps log away from zero.
    const double offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return (best + offset) * binHz;
}

float peakFrom (const juce::AudioBuffer<float>& buffer, int start)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = juce::jmax (peak, buffer.getMagnitude (c, start, buffer.getNumSamples() - start));
    return peak;
}

bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
            return false;
    return true;
}

juce::MidiMessage ignoredController()
{
    return juce::MidiMessage::controllerEvent (1, 3, 0);
}
} // namespace quorin::test
