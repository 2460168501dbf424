#pragma once

#include "editor/RefreshTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"
#include "editor/LayerImage.h"
#include "editor/pages/LfoPreview.h"

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{

// The "Motion" tab: the three LFOs and the three smoothed random sources of the voice engine. Each
// LFO has a preview of its curve, drawn from the knobs, with a dot running along it at the LFO's
// rate on the editor's own clock.
class LfoPage final : public juce::Component,
                      public juce::Timer
{
public:
    static constexpr int numKnobs = 30;
    static constexpr int numLfos = 3;

    explicit LfoPage (OndrelisQuorinXAudioProcessor& processor);
    ~LfoPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // The knobs in table order (LFO 1 Rate .. RND 3 Bias) and their parameters.
    std::array<PageKnob*, numKnobs> getKnobs();
    static const std::array<const char*, numKnobs>& getKnobParameterIds();
    juce::ComboBox& getShapeBox (int lfo);

    // What LFO lfo (0..2) previews now: its shape box and its Phase, Smooth, Bend, Bias and Depth knobs.
    LfoPreviewSettings getPreviewSettings (int lfo);
    // The LFO's dot position at a clock time, from its Rate knob.
    double getLivePhase (int lfo, double clockSeconds);

    juce::Rectangle<int> getModuleBounds (int module) const; // LFO 1, LFO 2, LFO 3, random
    juce::Rectangle<int> getDisplayBounds (int lfo) const;
    juce::Rectangle<int> getCurveBounds (int lfo) const; // LFO 1 and 2
    juce::Rectangle<int> getRandomColumnBounds (int column) const;

    void drawTargetLabel (juce::Graphics&, juce::Rectangle<int> area) const;

    // The previews' clock in milliseconds; by default the system's high-resolution counter (tests
    // hold it still or move it by hand).
    using Clock = std::function<double()>;
    void setClock (Clock newClock);

private:
    using Style = PageKnob::ValueStyle;

    double clockSeconds() const;
    void drawStaticPicture (juce::Graphics&) const;

    OndrelisQuorinXAudioProcessor& processor;

    PageKnob lfo1RateKnob { "Rate", { 230, 157, 84 }, Style::Rate };
    PageKnob lfo1DepthKnob { "Depth", { 224, 169, 111 }, Style::Percent };
    PageKnob lfo1PhaseKnob { "Phase", { 230, 173, 113 }, Style::Percent };
    PageKnob lfo1SmoothKnob { "Smooth", { 225, 169, 112 }, Style::Percent };
    PageKnob lfo1BendKnob { "Bend", { 230, 173, 113 }, Style::Percent };
    PageKnob lfo1BiasKnob { "Bias", { 227, 171, 112 }, Style::Percent };
    PageKnob lfo2RateKnob { "Rate", { 223, 152, 81 }, Style::Rate };
    PageKnob lfo2DepthKnob { "Depth", { 236, 195, 124 }, Style::Percent };
    PageKnob lfo2PhaseKnob { "Phase", { 234, 193, 124 }, Style::Percent };
    PageKnob lfo2SmoothKnob { "Smooth", { 236, 195, 124 }, Style::Percent };
    PageKnob lfo2BendKnob { "Bend", { 233, 192, 124 }, Style::Percent };
    PageKnob lfo2BiasKnob { "Bias", { 238, 196, 125 }, Style::Percent };
    PageKnob lfo3RateKnob { "Rate", { 230, 173, 113 }, Style::Rate };
    PageKnob lfo3DepthKnob { "Depth", { 230, 173, 113 }, Style::Percent };
    PageKnob lfo3PhaseKnob { "Phase", { 230, 173, 113 }, Style::Percent };
    PageKnob lfo3SmoothKnob { "Smooth", { 230, 173, 113 }, Style::Percent };
    PageKnob lfo3BendKnob { "Bend", { 231, 174, 114 }, Style::Percent };
    PageKnob lfo3BiasKnob { "Bias", { 230, 173, 113 }, Style::Percent };
    PageKnob rnd1RateKnob { "Rate", { 230, 191, 122 }, Style::Rate };
    PageKnob rnd1DepthKnob { "Depth", { 235, 194, 124 }, Style::Percent };
    PageKnob rnd1SmoothKnob { "Smooth", { 233, 192, 124 }, Style::Percent };
    PageKnob rnd1BiasKnob { "Bias", { 236, 195, 124 }, Style::Percent };
    PageKnob rnd2RateKnob { "Rate", { 227, 178, 95 }, Style::Rate };
    PageKnob rnd2DepthKnob { "Depth", { 233, 192, 124 }, Style::Percent };
    PageKnob rnd2SmoothKnob { "Smooth", { 223, 168, 111 }, Style::Percent };
    PageKnob rnd2BiasKnob { "Bias", { 235, 194, 124 }, Style::Percent };
    PageKnob rnd3RateKnob { "Rate", { 213, 145, 78 }, Style::Rate };
    PageKnob rnd3DepthKnob { "Depth", { 219, 149, 80 }, Style::Percent };
    PageKnob rnd3SmoothKnob { "Smooth", { 223, 168, 111 }, Style::Percent };
    PageKnob rnd3BiasKnob { "Bias", { 224, 168, 111 }, Style::Percent };

    juce::ComboBox lfo1ShapeBox;
    juce::ComboBox lfo2ShapeBox;
    juce::ComboBox lfo3ShapeBox;

    SliderAttachments sliderAttachments;
    ComboAttachments comboAttachments;

    juce::Rectangle<int> lfo1ModuleBounds, lfo2ModuleBounds, lfo3ModuleBounds, randomModuleBounds;
    juce::Rectangle<int> lfo1CurveBounds, lfo2CurveBounds;
    juce::Rectangle<int> lfo1DisplayBounds, lfo2DisplayBounds, lfo3DisplayBounds;
    juce::Rectangle<int> rnd1Bounds, rnd2Bounds, rnd3Bounds;

    Clock clock;
    // Panels, captions and rules; and what each preview showed at the last tick.
    LayerImage staticPicture;
    struct ShownPreview
    {
        LfoPreviewSettings settings;
        double livePhase = -1.0; // none before the first tick
        LayerImage still;       // panel, grid and curve
        LfoPreviewSettings stillSettings;
    };
    std::array<ShownPreview, numLfos> shownPreviews;

    RefreshTicker ticker { *this, *this, 30 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPage)
};

} // namespace ondrelis::editor
