/*
 * Drives a plug-in instance block by block, the way a host does. The constructor fixes the main
 * output layout, the realtime flag, the rate and the block size, then prepares the instance; the
 * destructor releases it. processNext clears a reusable buffer, takes the MIDI for the current
 * position from the schedule, processes, and advances the position. SampleStats adds up the level
 * of finite samples and counts the samples that are not normal numbers.
 */
#include "BlockRunner.h"

#include "Options.h"

#include <cmath>

namespace quorinhost
{
namespace
{
// Reserved up front so that adding a block's events does not usually allocate.
constexpr int midiBufferBytes = 16384;

void setMainOutput (juce::AudioPluginInstance& instance, int channels)
{
    auto layout = instance.getBusesLayout();

    if (layout.outputBuses.isEmpty())
        throw HostError ("the plug-in has no output bus");

    // Channel count 1 gives mono and 2 gives stereo.
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::canonicalChannelSet (channels);

    if (layout == instance.getBusesLayout())
        return;

    if (! instance.setBusesLayout (layout))
        throw HostError ("the plug-in refuses " + std::to_string (channels) + " output channel(s)");
}
} // namespace

BlockRunner::BlockRunner (juce::AudioPluginInstance& instanceToRun, const RenderSettings& settingsToUse,
                          const std::vector<TimedMessage>& messages)
    : instance (instanceToRun),
      settings (settingsToUse),
      schedule (messages, settingsToUse.sampleRate)
{
    setMainOutput (instance, settings.outputChannels);

    instance.setNonRealtime (! settings.realtime);
    instance.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    instance.prepareToPlay (settings.sampleRate, settings.blockSize);

    outputChannels = instance.getMainBusNumOutputChannels();
    // The buffer must cover inputs as well as outputs, because processBlock uses one buffer for
    // both.
    const int bufferChannels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    buffer.setSize (bufferChannels, settings.blockSize);
    midi.ensureSize (midiBufferBytes);
}

BlockRunner::~BlockRunner()
{
    instance.releaseResources();
}

const juce::AudioBuffer<float>& BlockRunner::processNext (int numSamples)
{
    jassert (numSamples > 0 && numSamples <= settings.blockSize);

    // A view of the first numSamples of every channel: a short last block is
    // processed at its own length, as hosts do at the end of a range.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    block.clear();

    midi.clear();
    schedule.fillBlock (position, numSamples, midi);
    midiEventsSent += midi.getNumEvents();

    instance.processBlock (block, midi);
    position += numSamples;

    // outputView refers to the first outputChannels channels without copying, and it stays valid
    // only until the next call.
    outputView.setDataToReferTo (buffer.getArrayOfWritePointers(), outputChannels, numSamples);
    return outputView;
}

void SampleStats::add (const float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float sample = samples[i];

        // NaN and infinite samples skip the level sums; subnormal samples are counted and still
        // included in them.
        switch (std::fpclassify (sample))
        {
            case FP_NAN:       ++nanSamples;       continue;
            case FP_INFINITE:  ++infiniteSamples;  continue;
            case FP_SUBNORMAL: ++subnormalSamples; break;
            default:                               break;
        }

        const double value = sample;
        peak = std::max (peak, std::abs (value));
        sumOfSquares += value * value;
        ++finiteSamples;
    }
}

double SampleStats::getRms() const noexcept
{
    // The RMS is taken over finite samples only, and is 0 when there are none.
    return finiteSamples > 0 ? std::sqrt (sumOfSquares / static_cast<double> (finiteSamples)) : 0.0;
}
} // namespace quorinhost
