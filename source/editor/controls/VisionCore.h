#pragma once

#include "editor/RefreshTicker.h"
#include "editor/controls/GradientEllipse.h"
#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// The body-type dial at the centre of the Main page: seven named body types
// around the rim, pointed at directly (no hysteresis, unlike the macro orbs),
// and an animated amber core whose palette is mixed every frame from the
// macro and effect parameters. The slider only holds the value for the
// attachment; it never takes the mouse. The timer is public so that the
// measures of the editor's ticks find it with the pages' timers.
class VisionCore final : public juce::Component, public juce::Timer
{
public:
    static constexpr float phaseStep = 0.045f;
    static constexpr float phaseWrap = 100.53097f; // 32 pi

    // The parameter values the palette is mixed from; an effect's amount
    // counts as 0 while its switch is off.
    struct PaletteInputs
    {
        float aether, drift, tone, motion, depth, width, space, air, warmth;
        float glowAmount, sparkleAmount, chorusAmount, ensembleAmount, dimensionAmount, reverbAmount;
    };

    struct Palette
    {
        juce::Colour p1, p2, p3;
    };

    explicit VisionCore (OndrelisQuorinXAudioProcessor& processor);
    ~VisionCore() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Label& getModeLabel() const noexcept { return modeLabel; }
    float getAnimationPhase() const noexcept { return animationPhase; }
    int getModeIndex() const;

    static juce::String getModeName (int index);
    static juce::Colour getModeColour (int index);
    void updateModeLabel();

    PaletteInputs readPaletteInputs() const;
    static Palette mixPalette (const PaletteInputs& inputs);

    // The 30 Hz frame: advances the animation and repaints the animated core,
    // only while the dial is on screen.
    void timerCallback() override;
    void visibilityChanged() override;

    // What a frame repaints: the halo's square within the dial's bounds. The
    // caption above it and the corners outside it never change with the phase.
    juce::Rectangle<int> getAnimatedArea() const;

private:
    // The slider's colours are all transparent: drawing it would only cost.
    struct UndrawnSliderLook final : juce::LookAndFeel_V4
    {
        void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override {}
    };

    void pointAt (juce::Point<float> position);
    juce::Point<float> getDialCentre() const;
    float getDialRadius() const;

    OndrelisQuorinXAudioProcessor& processorRef;
    float animationPhase = 0.0f;
    GradientEllipse bodyEllipse, coreEllipse;
    UndrawnSliderLook sliderLook;
    juce::Slider slider;
    juce::Label captionLabel;
    juce::Label modeLabel;

    RefreshTicker ticker { *this, *this, 30 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisionCore)
};
} // namespace ondrelis::editor
