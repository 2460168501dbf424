#pragma once

#include "editor/RefreshTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

#include "editor/PageRoutines.h"
#include "editor/LayerImage.h"
#include "editor/pages/MatrixRouteRow.h"

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{

// The "Matrix" tab: the twelve modulation routes, six in each of two modules, each with a source
// box, a target box, a depth knob and an M button that silences a live route and brings its depth
// back. Rows whose source or target is "Off", or whose depth is silent, are drawn dimmed.
class MatrixPage final : public juce::Component,
                         public juce::Timer
{
public:
    using MatrixRouteRow = ondrelis::editor::MatrixRouteRow;

    static constexpr int numRoutes = 12;

    explicit MatrixPage (OndrelisQuorinXAudioProcessor& processor);
    ~MatrixPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The per-tick memory check of every row, against the boxes and the current preset name.
    void updateRouteMemories();

    MatrixRouteRow& getRouteRow (int index) { return *routeRows[static_cast<size_t> (index)]; }
    juce::Rectangle<int> getLeftModuleBounds() const noexcept { return leftModuleBounds; }
    juce::Rectangle<int> getRightModuleBounds() const noexcept { return rightModuleBounds; }

    // The timer's work; does nothing while the page is not showing.
    void timerCallback() override;
    void visibilityChanged() override;

private:
    void configureComboBox (juce::ComboBox&, const juce::StringArray& items);
    void toggleRouteMute (int index);
    void updateRowControlStates (MatrixRouteRow& row);
    void drawRouteRow (juce::Graphics&, const MatrixRouteRow& row, int index) const;
    void drawColumnCaptions (juce::Graphics&, juce::Rectangle<int> module, juce::Colour accent) const;
    void drawStaticPicture (juce::Graphics&) const;
    // Whether a row's route sounds: a source, a target and a depth that is not silent.
    static bool isRouteActive (const MatrixRouteRow& row);

    OndrelisQuorinXAudioProcessor& processor;
    std::array<std::unique_ptr<MatrixRouteRow>, numRoutes> routeRows;
    SliderAttachments sliderAttachments;
    ComboAttachments comboAttachments;
    juce::Rectangle<int> leftModuleBounds;
    juce::Rectangle<int> rightModuleBounds;
    // The panels, captions and row plates, kept for the rows' states they were drawn with.
    LayerImage staticPicture;
    std::array<bool, numRoutes> pictureRowsActive {};
    std::array<bool, numRoutes> shownRowsActive {};

    RefreshTicker ticker { *this, *this, 30 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPage)
};

} // namespace ondrelis::editor
