#pragma once

// Chord renders through the whole processor, for comparing the loudness of
// the performance modes: the level check tool and the suite share them.

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace quorin::levels
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr float chordVelocity = 100.0f / 127.0f;

// The keys of a chord, lowest first: an open C major ninth over two octaves.
constexpr std::array<int, 8> chordNotes { 48, 55, 60, 64, 67, 71, 74, 79 };

// The chords the modes are held to: every count of keys at which a mode
// switches its load, up to the voices it allows.
struct ChordCase
{
    int mode;
    int keys;
};

constexpr std::array<ChordCase, 9> lightenedChords { {
    { 1, 4 }, { 1, 5 }, { 1, 6 }, { 1, 8 }, // Optimal
    { 2, 1 }, { 2, 2 }, { 2, 3 },           // CPU Saver
    { 3, 1 }, { 3, 2 },                     // Ultra Saver
} };

struct ChordLevel
{
    double rms = 0.0; // left channel over the whole render
    float peak = 0.0f; // largest magnitude of either channel
};

inline double decibels (double ratio) { return 20.0 * std::log10 (std::max (ratio, 1.0e-12)); }

// Renders `keys` held keys of the chord for `seconds`, all struck at the first
// sample, with factory preset `preset` in performance mode `mode`, on a fresh
// processor.
inline ChordLevel renderChord (int preset, int mode, int keys, double seconds)
{
    auto processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    processor->loadFactoryPreset (preset);
    processor->setFloatParameter ("performanceMode", static_cast<float> (mode));

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (int k = 0; k < keys; ++k)
        midi.addEvent (juce::MidiMessage::noteOn (1, chordNotes[static_cast<size_t> (k)], chordVelocity), 0);

    const int total = static_cast<int> (seconds * sampleRate);
    double sumOfSquares = 0.0;
    ChordLevel level;
    for (int done = 0; done < total; done += blockSize)
    {
        block.clear();
        processor->processBlock (block, midi);
        midi.clear();
        const int length = std::min (blockSize, total - done);
        for (int i = 0; i < length; ++i)
        {
            const float left = block.getSample (0, i);
            const float right = block.getSample (1, i);
            sumOfSquares += static_cast<double> (left) * left;
            level.peak = std::max ({ level.peak, std::abs (left), std::abs (right) });
        }
    }
    level.rms = std::sqrt (sumOfSquares / std::max (total, 1));
    return level;
}
} // namespace quorin::levels
