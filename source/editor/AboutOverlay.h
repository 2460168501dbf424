#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessorEditor;

namespace ondrelis::editor
{
// The About panel: a dimmed backdrop over the whole editor with a centred
// panel of credits and a Close button. It works in window pixels and sizes
// the panel from the editor's canvas scale, within fixed smallest and largest
// sizes. While shown it takes every click: one on the backdrop closes it.
class AboutOverlay final : public juce::Component
{
public:
    explicit AboutOverlay (OndrelisQuorinXAudioProcessorEditor& ownerToUse);
    ~AboutOverlay() override;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Both computed afresh from the editor's and the overlay's current sizes.
    juce::Rectangle<int> getPanelBounds() const;
    juce::Rectangle<int> getCloseButtonBounds() const;

    juce::TextButton& getCloseButton() noexcept { return closeButton; }

private:
    float getCanvasScale() const;

    OndrelisQuorinXAudioProcessorEditor& owner;
    juce::TextButton closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
} // namespace ondrelis::editor
