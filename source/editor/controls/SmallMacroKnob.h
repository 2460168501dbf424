#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// The compact macro control of the Main page: a caption over a dial whose
// value ring runs the full circle from 6 o'clock, in a colour ramp drawn from
// the accent colour, with the live modulation as a second arc. The invisible
// slider takes the mouse and holds the value for the attachment.
class SmallMacroKnob final : public juce::Component
{
public:
    // The value ring is drawn in this many separately coloured segments.
    static constexpr int ringSegments = 96;

    SmallMacroKnob (const juce::String& caption, juce::Colour colour);
    ~SmallMacroKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::String& getCaption() const noexcept { return caption; }

    // The live modulation of the bound parameter, -1..1; moves under 0.0005
    // are ignored so a steady sound causes no repaints.
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }

    // Value v sits at 90 + 360 v degrees, clockwise from 3 o'clock.
    static float valueDegrees (float value) noexcept { return 90.0f + 360.0f * value; }

private:
    juce::String caption;
    juce::Colour colour;
    juce::Slider slider;
    juce::Label captionLabel;
    float modulationAmount = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallMacroKnob)
};
} // namespace ondrelis::editor
