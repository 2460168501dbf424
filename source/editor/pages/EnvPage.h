#pragma once

#include "editor/RefreshTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/displays/DisplayClock.h"
#include "editor/LayerImage.h"
#include "editor/displays/StringDisplay.h"
#include "editor/controls/EnvelopeGraph.h"
#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"

class OndrelisQuorinXAudioProcessor;

namespace quorin::test
{
struct EnvPageAccess;
}

namespace ondrelis::editor
{
// The "String" page: the string model with its two live displays, the
// amplitude envelope with its interactive graph, and the three sustained
// engine layers.
class EnvPage final : public juce::Component,
                      public juce::Timer
{
public:
    explicit EnvPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~EnvPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // A layer whose mix is at or below half a step of its knob is off. The
    // comparison is in single precision, where the parameter's value lives.
    static bool isLayerMixOn (float mix) noexcept { return mix > 0.0005f; }

    // The displays' clock, started with the page; tests give it a counter.
    DisplayClock& getDisplayClock() noexcept { return displayClock; }

    // A tick's redraw after the rings: the two displays' rectangles when their picture moved (the
    // clock, a voice or a parameter), the envelope graph while voices move on it or its envelope
    // changed, and the layer rows when a layer went on or off. The timer calls it while the page
    // shows.
    void repaintChangedParts();

    // The rectangle a display occupies on the page, its panel's shadow and smoothing included.
    static juce::Rectangle<int> displayArea (juce::Rectangle<int> module);
    // The part of it a tick redraws when only the display's clock moved: its plot.
    static juce::Rectangle<int> movingArea (juce::Rectangle<int> module);

private:
    // The three layers' on states as bits 0..2.
    int readLayerStates() const;
    // What the graph shows: its envelope and the sounding voices, which move it while any sounds.
    struct GraphInputs
    {
        std::array<float, 4> envelope {};
        bool voicesSounding = false;
    };
    GraphInputs readGraphInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot) const;
    StringDisplayInputs readDisplayInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot) const;

    void paintStill (juce::Graphics& g) const;
    void drawStillLayer (juce::Graphics&);
    void paintLayerRows (juce::Graphics& g) const;

    OndrelisQuorinXAudioProcessor& processor;
    PageKnob modeKnob;
    EnvelopeGraph ampGraph;
    PageKnob attackKnob, decayKnob, sustainKnob, releaseKnob, velocityKnob;
    PageKnob layer1MixKnob, layer2MixKnob, layer3MixKnob;
    juce::ComboBox layer1ModeBox, layer2ModeBox, layer3ModeBox;
    PageKnob dampingKnob, stiffKnob, sympathyKnob, bodySendKnob, dualKnob, harmonicKnob, bowKnob, overtoneKnob;
    SliderAttachments sliderAttachments;
    ComboAttachments comboAttachments;
    juce::Rectangle<int> stringCoreArea, stringResonanceArea, ampArea, layersArea;
    // Drives the displays' animation from the page's own start point.
    DisplayClock displayClock;
    // The backdrop, the module panels and the layer rows, which move with the page's size and the
    // layers' on states.
    LayerImage stillLayer { true }; // the window's background included
    int stillLayerStates = -1;
    std::array<DisplayLayers, 2> displayLayers;
    // What the displays, the graph and the layer rows showed at the last tick.
    StringDisplayInputs tickInputs;
    GraphInputs tickGraph;
    int tickLayerStates = -1;

    friend struct quorin::test::EnvPageAccess;

    RefreshTicker ticker { *this, *this, 20 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvPage)
};
} // namespace ondrelis::editor
