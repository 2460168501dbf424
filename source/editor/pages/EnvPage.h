#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/displays/DisplayClock.h"
#include "editor/controls/EnvelopeGraph.h"
#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"

class OndrelisQuorinXAudioProcessor;

namespace quorin::test
{
struct EnvPageAccess;
}

namespace ondrelis::editor
{
// The "String" page: the string model with its two live displays, the
// amplitude envelope with its interactive graph, and the three sustained
// engine layers.
class EnvPage final : public juce::Component,
                      public juce::Timer
{
public:
    explicit EnvPage (OndrelisQuorinXAudioProcessor& processorToUse);
    ~EnvPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // A layer whose mix is at or below half a step of its knob is off. The
    // comparison is in single precision, where the parameter's value lives.
    static bool isLayerMixOn (float mix) noexcept { return mix > 0.0005f; }

private:
    void paintLayerRows (juce::Graphics& g) const;

    OndrelisQuorinXAudioProcessor& processor;
    PageKnob modeKnob;
    EnvelopeGraph ampGraph;
    PageKnob attackKnob, decayKnob, sustainKnob, releaseKnob, velocityKnob;
    PageKnob layer1MixKnob, layer2MixKnob, layer3MixKnob;
    juce::ComboBox layer1ModeBox, layer2ModeBox, layer3ModeBox;
    PageKnob dampingKnob, stiffKnob, sympathyKnob, bodySendKnob, dualKnob, harmonicKnob, bowKnob, overtoneKnob;
    SliderAttachments sliderAttachments;
    ComboAttachments comboAttachments;
    juce::Rectangle<int> stringCoreArea, stringResonanceArea, ampArea, layersArea;
    // Drives the displays' animation from the page's own start point.
    DisplayClock displayClock;

    friend struct quorin::test::EnvPageAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvPage)
};
} // namespace ondrelis::editor
