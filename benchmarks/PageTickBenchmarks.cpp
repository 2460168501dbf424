// What the open editor costs the message thread while one page shows, page by page: the whole
// editor on the desktop (an X display is needed: run under Xvfb), every running timer of a showing
// component fired as a second of wall time fires it, and after each firing the area it asked to
// repaint painted as the window paints it (tests/support/PageTicks.h). One iteration is one
// second of ticks, so its time per second is the share of a core:
//  - core_%: CPU time per tick x ticks per second, in per cent of one core;
//  - ms_per_tick: CPU time of one timer firing and the paint it asked for;
//  - Mpx_per_s: pixels painted per second, in millions.
// For each page at rest (no note; nothing moves the parameters) and with an 8-note chord sounding
// (struck again every second, its audio rendered between the ticks outside the timing), at the
// design size 1180 x 772 and at twice that.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/PageTicks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{
using Editor = OndrelisQuorinXAudioProcessorEditor;

constexpr std::array<const char*, Editor::numPages> pageNames { "Main", "Exciter", "Body", "String", "Filter",
                                                                "Motion", "Fx", "Matrix", "Presets" };
constexpr int chordNotes[] { 48, 52, 55, 60, 64, 67, 71, 74 };
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480; // 10 ms

struct Player
{
    OndrelisQuorinXAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    int pendingMilliseconds = 0;

    Player() { processor.prepareToPlay (sampleRate, blockSize); }

    void strikeChord()
    {
        for (const auto note : chordNotes)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        for (const auto note : chordNotes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 1);
        render (20);
    }

    void render (int milliseconds)
    {
        pendingMilliseconds += milliseconds;
        for (; pendingMilliseconds >= 10; pendingMilliseconds -= 10)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            midi.clear();
        }
    }
};

void pageTicks (benchmark::State& state, Editor::Page page, int scale, bool chord)
{
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("needs an X display (run under Xvfb)");
        return;
    }

    Player player;
    auto editor = std::make_unique<Editor> (player.processor);
    editor->setSize (Editor::designWidth * scale, Editor::designHeight * scale);
    editor->setActivePage (page);
    quorin::test::PageTicks ticks (*editor);
    if (chord)
        player.strikeChord();
    ticks.runFor (200);
    ticks.settle();
    ticks.paintedPixels = 0.0;

    int firings = 0;
    for (auto _ : state)
    {
        if (chord)
        {
            state.PauseTiming();
            player.strikeChord();
            state.ResumeTiming();
        }

        firings += ticks.runFor (1000, [&] (int milliseconds) {
            if (! chord)
                return;
            state.PauseTiming();
            player.render (milliseconds);
            state.ResumeTiming();
        });
    }

    const auto ticksPerSecond = static_cast<double> (firings) / static_cast<double> (state.iterations());
    using Counter = benchmark::Counter;
    state.counters["core_%"] = Counter (0.01, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["ms_per_tick"] = Counter (ticksPerSecond * 0.001, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["ticks_per_s"] = ticksPerSecond;
    state.counters["Mpx_per_s"] = ticks.paintedPixels * 1.0e-6 / static_cast<double> (state.iterations());
}

const bool registered = []
{
    for (int scale : { 1, 2 })
        for (bool chord : { false, true })
            for (int p = 0; p < Editor::numPages; ++p)
            {
                const auto name = juce::String ("pageTicks/") + pageNames[static_cast<size_t> (p)] + (chord ? "/chord" : "/rest")
                                + "/" + juce::String (scale) + "x";
                benchmark::RegisterBenchmark (name.toRawUTF8(), pageTicks, static_cast<Editor::Page> (p), scale, chord)
                    ->Unit (benchmark::kMillisecond);
            }
    return true;
}();
} // namespace
