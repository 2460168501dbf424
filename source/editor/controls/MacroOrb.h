#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// The large seven-position selector of the Main page: "EXCITER" chooses the
// exciter type, "STRING" the string mode. Pointing anywhere on the orb selects
// the position the pointer shows (with hysteresis between neighbours), the
// wheel steps one position. The slider only holds the value for the
// attachment; it never takes the mouse.
class MacroOrb final : public juce::Component
{
public:
    MacroOrb (const juce::String& caption, juce::Colour colour);
    ~MacroOrb() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::String& getCaption() const noexcept { return caption; }

    // The live modulation of the bound parameter, -1..1; moves under 0.0005
    // are ignored so a steady sound causes no repaints.
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }

    int getPositionIndex() const;
    juce::String getDiscreteModeName() const;
    juce::String getDiscreteModeNameForIndex (int index) const;
    juce::Colour getDiscreteModeColourForIndex (int index) const;

    void updateValueFromMouse (juce::Point<float> position);

    // The orb's geometry comes from the slider square: its centre, and the
    // disc radius R (negative for a square too small for a disc, so such an
    // orb takes no clicks).
    juce::Point<float> getOrbCentre() const;
    float getDiscRadius() const;

private:
    void selectPosition (int index);

    juce::String caption;
    juce::Colour colour;
    juce::Slider slider;
    float modulationAmount = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroOrb)
};
} // namespace ondrelis::editor
