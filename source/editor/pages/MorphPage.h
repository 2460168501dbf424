#pragma once

#include "editor/RefreshTicker.h"
#include "editor/controls/PageKnob.h"
#include "editor/displays/BodyDisplay.h"
#include "editor/LayerImage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The "Body" page: the resonator's modal body in four modules (body model,
// resonance core, material blend, surface), each with an animated display, and
// the body-type box. Its 30 Hz timer also advances the displays' phase.
class MorphPage final : public juce::Component, public juce::Timer
{
public:
    static constexpr int numKnobs = 20;
    static constexpr int timerHz = 30;
    // The phase restarts at 0 once it passes 64 pi.
    static constexpr float phaseLimit = 201.06194f;

    enum class Module { bodyModel, resonanceCore, materialBlend, surface };

    struct KnobSpec
    {
        const char* caption;
        const char* parameterId;
        juce::uint32 colour;
        PageKnob::ValueStyle style;
        Module module;
        int slot;
    };

    static const std::array<KnobSpec, numKnobs> knobSpecs;

    explicit MorphPage (OndrelisQuorinXAudioProcessor& processor);
    ~MorphPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // The raw value of a parameter, or the fallback when the tree has none.
    float getParameterValue (const char* parameterId, float fallback) const;

    // The page's module panel: a title and no subtitle.
    void drawModule (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, juce::Colour accent) const;

    // One timer step of the display phase from the three motion parameters.
    static float advancePhase (float phase, float auraRate, float internalMotion2, float slowDriftAmount) noexcept;

    float getAnimationPhase() const noexcept { return animationPhase; }

    // A tick's work after the rings: the phase steps on (unless held) and the four displays'
    // rectangles are redrawn when their picture moved since the last tick.
    void advanceDisplays();

    // Holds the animation phase where it is (tests that look for a still page).
    void holdAnimation (bool shouldHold) noexcept { animationHeld = shouldHold; }

    // The rectangle a display occupies on the page, its panel's shadow and smoothing included.
    static juce::Rectangle<int> displayArea (juce::Rectangle<int> module);
    // The part of it a tick redraws when only the display's clock moved: its plot.
    static juce::Rectangle<int> movingArea (juce::Rectangle<int> module);
    PageKnob& getKnob (int index) noexcept { return knobs[static_cast<size_t> (index)]; }
    juce::ComboBox& getBodyTypeBox() noexcept { return bodyTypeBox; }
    juce::Rectangle<int> getModuleArea (Module module) const noexcept;

private:
    template <size_t... I>
    static std::array<PageKnob, numKnobs> makeKnobs (std::index_sequence<I...>);

    BodyDisplayValues readDisplayValues() const;
    void paintStill (juce::Graphics&) const;
    void drawStillLayer (juce::Graphics&);

    OndrelisQuorinXAudioProcessor& processor;
    float animationPhase = 0.0f;
    std::array<PageKnob, numKnobs> knobs;
    juce::ComboBox bodyTypeBox;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboAttachments;
    juce::Rectangle<int> bodyModelArea, resonanceCoreArea, materialBlendArea, surfaceArea;
    // The backdrop, the module panels and the box's caption, which move only with the page's size.
    LayerImage stillLayer { true }; // the window's background included
    BodyDisplayLayers displayLayers;
    // What the displays showed at the last tick.
    BodyDisplayValues tickValues;
    bool animationHeld = false;

    RefreshTicker ticker { *this, *this, timerHz };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphPage)
};
} // namespace ondrelis::editor
