#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{

// The labelled rotary control of the sound-design, motion, effects and matrix pages: a caption, a
// painted dial and the value text under it. The owning page binds getSlider() to a parameter with a
// SliderAttachment (destroying the attachment before the knob) and feeds the live modulation of that
// parameter to setModulationAmount from its timer; the dial shows it as a second arc.
//
// The slider supplies only the mouse handling and the value: its own drawing is made invisible and
// the knob paints the dial itself.
class PageKnob : public juce::Component
{
public:
    // How the value under the dial is written. The codes are fixed; any code from 14 up formats as
    // Decimal. The type and mode styles read a 0..1 value with seven positions, the reverb and delay
    // styles the choice index 0..5 itself.
    enum ValueStyle : int
    {
        Percent = 0,       // "50%"
        Semitones = 1,     // "+7 st"
        Cents = 2,         // "+12.3 ct"
        Frequency = 3,     // "440 Hz", "2.20 kHz", "12.0 kHz"
        Time = 4,          // "250 ms", "1.80 s"
        Integer = 5,       // "3"
        Rate = 6,          // "0.500 Hz"
        ReverbType = 7,    // "HALL"
        DelayType = 8,     // "PING PONG"
        ExciterType = 9,   // "WOOD"
        ExciterVariant = 10, // "VAR 1" .. "VAR 7"
        BodyVariant = 11,  // "BODY 1" .. "BODY 7"
        StringMode = 12,   // "DUAL"
        SignedPercent = 13, // "+25%"
        Decimal = 14       // "0.16"
    };

    PageKnob (const juce::String& caption, juce::Colour colour, ValueStyle style);
    ~PageKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    // The String, Filter, Motion and Fx pages use the compact layout: a square dial in the middle.
    void setCompactLayout (bool compact);

    // Live modulation shown as a second arc, held to -1..1. Changes below 0.0005 are ignored, so a
    // steady modulation polled by the page's timer costs no painting.
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }

    juce::String formatValue (double value) const;
    void updateValueLabel();

private:
    juce::String caption;
    juce::Colour colour;
    ValueStyle valueStyle;
    juce::Slider slider;
    juce::Label captionLabel;
    juce::Label valueLabel;
    bool compactLayout = false;
    float modulationAmount = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageKnob)
};

} // namespace ondrelis::editor
