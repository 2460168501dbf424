#pragma once

#include "editor/RefreshTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"
#include "editor/LayerImage.h"

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{

// The "Fx" tab: the master effects chain, one module per effect with its on/off toggle and knobs,
// and the performance mode's hold on them: the saver modes disable and dim the effects the engine
// no longer runs, and "Ultra Saver" also dims the reverb and fixes its type.
class FxPage final : public juce::Component,
                     public juce::Timer
{
public:
    static constexpr int numKnobs = 32;
    static constexpr int numToggles = 6;
    static constexpr int numModules = 6;

    explicit FxPage (OndrelisQuorinXAudioProcessor& processor);
    ~FxPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void visibilityChanged() override;

    // Enables and dims the controls for the current performance mode. The editor calls it when it
    // is built and when its performance segment changes the mode, whether this page shows or not.
    void updatePerformanceModeRestrictions();

    // The knobs in table order (chorus Amount .. glass-and-glow G Mix) and their parameters.
    std::array<PageKnob*, numKnobs> getKnobs();
    static const std::array<const char*, numKnobs>& getKnobParameterIds();
    // The toggles: chorus, ensemble, dimension, delay, reverb, glass and glow.
    std::array<juce::TextButton*, numToggles> getToggles();
    // Chorus, ensemble, dimension, delay, reverb, glass and glow.
    const std::array<juce::Rectangle<int>, numModules>& getModuleBounds() const noexcept { return moduleBounds; }

    // The title row of a module panel: the title on its left, the subtitle in its right half.
    static juce::Rectangle<int> headerBoundsOf (juce::Rectangle<int> module);

    void drawModule (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title,
                     const juce::String& subtitle, juce::Colour accent) const;

private:
    using Style = PageKnob::ValueStyle;

    OndrelisQuorinXAudioProcessor& processor;

    PageKnob chorusAmountKnob { "Amount", { 236, 160, 86 }, Style::Percent };
    PageKnob chorusRateKnob { "Rate", { 234, 159, 85 }, Style::Rate };
    PageKnob chorusDepthKnob { "Depth", { 232, 158, 85 }, Style::Percent };
    PageKnob chorusMixKnob { "Mix", { 230, 173, 113 }, Style::Percent };
    juce::TextButton chorusToggle;

    PageKnob ensembleAmountKnob { "Amount", { 217, 148, 79 }, Style::Percent };
    PageKnob ensembleRateKnob { "Rate", { 220, 150, 80 }, Style::Rate };
    PageKnob ensembleDepthKnob { "Depth", { 224, 169, 111 }, Style::Percent };
    PageKnob ensembleSpreadKnob { "Spread", { 227, 171, 112 }, Style::Percent };
    PageKnob ensembleMixKnob { "Mix", { 229, 172, 113 }, Style::Percent };
    juce::TextButton ensembleToggle;

    PageKnob dimensionAmountKnob { "Amount", { 236, 160, 86 }, Style::Percent };
    PageKnob dimensionRateKnob { "Rate", { 236, 160, 86 }, Style::Rate };
    PageKnob dimensionDepthKnob { "Depth", { 236, 160, 86 }, Style::Percent };
    PageKnob dimensionSpreadKnob { "Spread", { 232, 174, 114 }, Style::Percent };
    PageKnob dimensionToneKnob { "Tone", { 230, 173, 113 }, Style::Percent };
    PageKnob dimensionMixKnob { "Mix", { 232, 174, 114 }, Style::Percent };
    juce::TextButton dimensionToggle;

    PageKnob delayTypeKnob { "Type", { 230, 173, 113 }, Style::DelayType };
    PageKnob delayTimeKnob { "Time", { 230, 173, 113 }, Style::Time };
    PageKnob delayFeedbackKnob { "Feedback", { 229, 172, 113 }, Style::Percent };
    PageKnob delayMixKnob { "Mix", { 227, 171, 112 }, Style::Percent };
    juce::TextButton delayToggle;

    PageKnob reverbTypeKnob { "Type", { 226, 153, 82 }, Style::ReverbType };
    PageKnob reverbAmountKnob { "Amount", { 227, 154, 83 }, Style::Percent };
    PageKnob reverbSizeKnob { "Size", { 224, 152, 82 }, Style::Percent };
    PageKnob reverbDampKnob { "Damp", { 218, 148, 79 }, Style::Percent };
    PageKnob reverbMixKnob { "Mix", { 225, 169, 112 }, Style::Percent };
    juce::TextButton reverbToggle;

    PageKnob sparkleAmountKnob { "Glass", { 235, 194, 124 }, Style::Percent };
    PageKnob sparkleColorKnob { "Color", { 238, 196, 125 }, Style::Percent };
    PageKnob sparkleMotionKnob { "Motion", { 225, 169, 112 }, Style::Percent };
    PageKnob sparkleMixKnob { "S Mix", { 237, 195, 125 }, Style::Percent };
    PageKnob glowAmountKnob { "Glow", { 234, 175, 115 }, Style::Percent };
    PageKnob glowWarmthKnob { "Warmth", { 230, 191, 122 }, Style::Percent };
    PageKnob glowBloomKnob { "Bloom", { 234, 175, 115 }, Style::Percent };
    PageKnob glowMixKnob { "G Mix", { 228, 171, 112 }, Style::Percent };
    juce::TextButton glassGlowToggle;

    SliderAttachments sliderAttachments;
    ButtonAttachments buttonAttachments;
    std::array<juce::Rectangle<int>, numModules> moduleBounds;
    LayerImage staticPicture; // the backdrop and the six panels

    RefreshTicker ticker { *this, *this, 30 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPage)
};

} // namespace ondrelis::editor
