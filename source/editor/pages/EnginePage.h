#pragma once

#include "editor/RefreshTicker.h"
#include "editor/displays/DisplayClock.h"
#include "editor/displays/ExciterDisplay.h"
#include "editor/LayerImage.h"
#include "editor/controls/PageKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Exciter" page: the exciter's type and material, strike, contact,
// friction and tone in four modules, each with an animated display above its
// knob row. The Type and Variant knobs rest on seven positions.
class EnginePage final : public juce::Component, public juce::Timer
{
public:
    static constexpr int numKnobs = 21;
    static constexpr int timerHz = 15;

    // The module a knob sits in and its place in that module's row.
    enum class Module { exciter, contact, friction, tone };

    struct KnobSpec
    {
        const char* caption;
        const char* parameterId;
        PageKnob::ValueStyle style;
        juce::uint32 colour;
        Module module;
        int slot;
    };

    static const std::array<KnobSpec, numKnobs> knobSpecs;

    explicit EnginePage (OndrelisQuorinXAudioProcessor& processor);
    ~EnginePage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // The module panel without subtitle; every alpha scaled by the opacity.
    void drawModule (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, juce::Colour accent,
                     float opacity) const;

    PageKnob& getKnob (int index) noexcept { return knobs[static_cast<size_t> (index)]; }
    juce::Rectangle<int> getModuleArea (Module module) const noexcept;

    // The displays' clock, started with the page; tests give it a counter.
    DisplayClock& getDisplayClock() noexcept { return displayClock; }
    // The animation time the displays would draw now: 1.2 per second.
    float getDisplayTime() const { return displayClock.getTime (1.2); }

    // A tick's redraw: the four displays' rectangles, and only when their picture moved (the clock,
    // a voice or a parameter) since the last tick. The timer calls it while the page shows.
    void repaintChangedDisplays();

    // The rectangle a display occupies on the page, its panel's shadow and smoothing included.
    static juce::Rectangle<int> displayArea (juce::Rectangle<int> module);
    // The part of it a tick redraws when only the display's clock moved: its plot.
    static juce::Rectangle<int> movingArea (juce::Rectangle<int> module);

private:
    template <size_t... I>
    static std::array<PageKnob, numKnobs> makeKnobs (std::index_sequence<I...>);

    ExciterDisplayValues readDisplayValues() const;
    void paintStill (juce::Graphics&) const;
    void drawStillLayer (juce::Graphics&);

    OndrelisQuorinXAudioProcessor& processor;
    std::array<PageKnob, numKnobs> knobs;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    juce::Rectangle<int> exciterModule, contactModule, frictionModule, toneModule;
    DisplayClock displayClock;
    // The backdrop and the module panels, which move only with the page's size.
    LayerImage stillLayer { true }; // the window's background included
    ExciterDisplayLayers displayLayers;
    // What the displays showed at the last tick.
    ExciterDisplayValues tickValues;

    RefreshTicker ticker { *this, *this, timerHz };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnginePage)
};
} // namespace ondrelis::editor
