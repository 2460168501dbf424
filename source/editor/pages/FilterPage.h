#pragma once

#include "editor/RefreshTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/controls/EnvelopeGraph.h"
#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"
#include "editor/LayerImage.h"
#include "editor/pages/FilterResponsePlot.h"

#include <optional>

class OndrelisQuorinXAudioProcessor;

namespace quorin::test
{
struct FilterPageAccess;
}

namespace ondrelis::editor
{
// The "Filter" page: the main filter with its response plot (drag it to set
// cutoff and resonance at once), the filter architecture with the three-stage
// chain, and the filter envelope with its interactive graph.
class FilterPage final : public juce::Component,
                         public juce::Timer
{
public:
    explicit FilterPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~FilterPage() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // The plot's plotting rectangle, in page coordinates; empty without bounds.
    juce::Rectangle<float> getFilterResponseGraphBounds() const;

private:
    void drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const;
    void drawFilterChain (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawFilterResponse (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawStaticPicture (juce::Graphics& g) const;
    // What the chain display shows: the stages' values and their boxes' texts.
    juce::String describeFilterChain() const;
    void updateFilterResponseFromMouse (juce::Point<float> position);
    void updateFilterResponseCursor (juce::Point<float> position);
    void repaintFilterResponse();
    void endFilterResponseDrag();
    // Repaints the plot and the chain when what they show differs from what they last showed.
    void refreshDisplays();

    OndrelisQuorinXAudioProcessor& processor;
    PageKnob cutoffKnob, resonanceKnob, driveKnob, keyTrackKnob, envAmountKnob;
    EnvelopeGraph envelopeGraph;
    PageKnob attackKnob, decayKnob, sustainKnob, releaseKnob, velocityKnob, brightnessKnob, brightRateKnob;
    juce::ComboBox modelBox, modeBox, slopeBox, stage1Box, stage2Box, stage3Box;
    juce::TextButton bypassButton;
    SliderAttachments sliderAttachments;
    ButtonAttachments buttonAttachments;
    ComboAttachments comboAttachments;
    juce::Rectangle<int> coreModuleBounds, architectureModuleBounds, envelopeModuleBounds;
    juce::Rectangle<int> responseGraphBounds;
    juce::Rectangle<int> filterChainBounds;
    // The panels, titles and captions; the two displays as the last tick found them.
    LayerImage staticPicture;
    std::optional<FilterResponseSettings> shownResponse;
    juce::String shownFilterChain;
    juce::RangedAudioParameter* dragCutoffParameter = nullptr;
    juce::RangedAudioParameter* dragResonanceParameter = nullptr;
    bool responseHovered = false;
    bool responseDragging = false;
    // The input source of the open plot drag; a second touch is ignored.
    int responseDragSource = -1;

    friend struct quorin::test::FilterPageAccess;

    RefreshTicker ticker { *this, *this, 30 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPage)
};
} // namespace ondrelis::editor
