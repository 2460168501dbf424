/*
 * Tests the shared page helpers: filling combo boxes and making lamp toggles with the editor's
 * look-and-feels, drawing combo labels and module panels into images, and binding knobs, combos
 * and buttons to a processor's parameter state through attachment lists. Each control that gets a
 * shared look-and-feel has it reset to nullptr before the test ends, and the attachment lists are
 * cleared while the controls they bind still exist.
 */
#include "editor/LookAndFeels.h"
#include "editor/controls/PageKnob.h"
#include "editor/PageRoutines.h"
#include "processor/PluginProcessor.h"

#include "support/EditorPixels.h"
#include "support/JucePrinters.h"

#include <gtest/gtest.h>

namespace editor = ondrelis::editor;
using quorin::test::anyPaintIn;
using quorin::test::drawnImage;
using quorin::test::samePixels;

TEST (PageRoutines, ConfigureComboBoxReplacesItemsFromOne)
{
    juce::ComboBox box;
    // An empty list leaves the box with no items.
    editor::configureComboBox (box, {});
    EXPECT_EQ (box.getNumItems(), 0);

    editor::configureComboBox (box, { "Low", "Band", "High" });
    // The second call replaces the three items rather than adding to them: ids restart at 1 and
    // nothing is selected.
    editor::configureComboBox (box, { "12 dB", "24 dB" });
    ASSERT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemText (1), juce::String ("24 dB"));
    EXPECT_EQ (box.getItemId (1), 2);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (&box.getLookAndFeel(), &editor::ondrelisComboLookAndFeel());
    // The shared look-and-feel outlives the box, so it is detached before the box is destroyed.
    box.setLookAndFeel (nullptr);
}

TEST (PageRoutines, ConfigureToggleButtonMakesALampToggle)
{
    juce::TextButton button;
    editor::configureToggleButton (button, "Chorus");
    EXPECT_EQ (button.getButtonText(), juce::String ("Chorus"));
    EXPECT_EQ (button.getComponentID(), juce::String ("effect-toggle"));
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_EQ (&button.getLookAndFeel(), &editor::ondrelisButtonLookAndFeel());
    button.setLookAndFeel (nullptr);
}

TEST (PageRoutines, ComboLabelSitsAboveTheBox)
{
    juce::ComboBox box;
    box.setBounds (20, 40, 100, 24);
    const auto image = drawnImage (140, 80, [&] (juce::Graphics& g) { editor::drawComboLabel (g, box, "Shape"); });
    // The label fills y 23 to 38, directly above the box's top at 40; the two checks below show
    // nothing reaches the box, the space beneath it, or the top of the image.
    EXPECT_TRUE (anyPaintIn (image, { 20, 23, 100, 15 }));
    EXPECT_FALSE (anyPaintIn (image, { 0, 38, 140, 42 }));
    EXPECT_FALSE (anyPaintIn (image, { 0, 0, 140, 23 }));
}

TEST (PageRoutines, ModuleTitleRow)
{
    const auto module = [] (juce::Rectangle<int> area, const char* title, const char* subtitle) {
        return drawnImage (220, 120, [&] (juce::Graphics& g) {
            editor::drawModule (g, area, title, subtitle, juce::Colour (226, 154, 82));
        });
    };

    // Titles show in a wide module, on their own sides of the row.
    const auto wide = module ({ 10, 10, 200, 100 }, "Envelope", "Amp");
    const auto wideUntitled = module ({ 10, 10, 200, 100 }, "", "");
    EXPECT_FALSE (samePixels (wide, wideUntitled));
    EXPECT_FALSE (samePixels (module ({ 10, 10, 200, 100 }, "Envelope", ""), wideUntitled));
    EXPECT_FALSE (samePixels (module ({ 10, 10, 200, 100 }, "", "Amp"), wideUntitled));

    // 24 wide or less: the panel is drawn, the title row has no width.
    EXPECT_TRUE (samePixels (module ({ 10, 10, 24, 100 }, "Envelope", "Amp"), module ({ 10, 10, 24, 100 }, "", "")));
    EXPECT_TRUE (anyPaintIn (module ({ 10, 10, 24, 100 }, "", ""), { 10, 10, 24, 100 }));

    // Shorter than the row: the titles fit into the whole height.
    EXPECT_FALSE (samePixels (module ({ 10, 10, 200, 16 }, "Envelope", "Amp"), module ({ 10, 10, 200, 16 }, "", "")));

    // An empty area draws nothing.
    for (const auto area : { juce::Rectangle<int> (10, 10, 0, 50), juce::Rectangle<int> (10, 10, 50, 0),
                             juce::Rectangle<int> (10, 10, -5, 50) })
        EXPECT_FALSE (anyPaintIn (module (area, "Envelope", "Amp"), { 0, 0, 220, 120 }));
}

TEST (PageRoutines, AttachAndPollAKnob)
{
    OndrelisQuorinXAudioProcessor processor;
    editor::PageKnob knob ("Cutoff", juce::Colours::orange, editor::PageKnob::Frequency);
    editor::SliderAttachments attachments;

    // A known identifier adds exactly one attachment to the list.
    editor::attachKnob (processor.parameterState, attachments, "cutoff", knob);
    ASSERT_EQ (attachments.size(), 1u);
    // The attachment brings the parameter's range and value, and the value text follows.
    EXPECT_DOUBLE_EQ (knob.getSlider().getMaximum(), 20000.0);
    const double cutoff = processor.parameterState.getRawParameterValue ("cutoff")->load();
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), cutoff);
    auto* valueLabel = dynamic_cast<juce::Label*> (knob.getChildComponent (2));
    ASSERT_NE (valueLabel, nullptr);
    EXPECT_EQ (valueLabel->getText(), knob.formatValue (cutoff));
    EXPECT_TRUE (valueLabel->getText().endsWith ("Hz"));

    // A missing identifier binds nothing and leaves the knob as it was.
    editor::PageKnob loose ("Loose", juce::Colours::orange, editor::PageKnob::Percent);
    editor::attachKnob (processor.parameterState, attachments, "noSuchParameter", loose);
    EXPECT_EQ (attachments.size(), 1u);
    // The loose knob keeps its own maximum of 1.0, showing the failed lookup changed nothing.
    EXPECT_DOUBLE_EQ (loose.getSlider().getMaximum(), 1.0);

    // With nothing playing there is no modulation to show.
    knob.setModulationAmount (0.5f);
    // With nothing playing, showModulation sets the amount to zero, overwriting the 0.5 set just
    // above.
    editor::showModulation (processor, knob, "cutoff");
    EXPECT_EQ (knob.getModulationAmount(), 0.0f);

    // Clearing the attachments releases them while the knob still exists.
    attachments.clear();
}

TEST (PageRoutines, ComboAndButtonAttachmentsTakeTheParameterState)
{
    OndrelisQuorinXAudioProcessor processor;
    juce::ComboBox slope;
    juce::TextButton chorus;
    editor::configureComboBox (slope, { "12 dB", "24 dB" });
    editor::configureToggleButton (chorus, "Chorus");
    editor::ComboAttachments comboAttachments;
    editor::ButtonAttachments buttonAttachments;

    // These values are set before attaching, so the checks below show that the attachments read
    // the current state when they are made.
    processor.setFloatParameter ("filterSlope", 1.0f);
    processor.setBoolParameter ("chorus", true);
    editor::attachComboBox (processor.parameterState, comboAttachments, "filterSlope", slope);
    editor::attachButton (processor.parameterState, buttonAttachments, "chorus", chorus);
    EXPECT_EQ (slope.getSelectedId(), 2); // choice 1 is the second item
    EXPECT_TRUE (chorus.getToggleState());

    // Later parameter changes reach the controls.
    processor.setFloatParameter ("filterSlope", 0.0f);
    processor.setBoolParameter ("chorus", false);
    // The changes reach the controls at once, with no message pumping, because the test runs on
    // the message thread.
    EXPECT_EQ (slope.getSelectedId(), 1);
    EXPECT_FALSE (chorus.getToggleState());

    // The attachments are released before the controls, and the look-and-feels are detached after
    // them.
    comboAttachments.clear();
    buttonAttachments.clear();
    slope.setLookAndFeel (nullptr);
    chorus.setLookAndFeel (nullptr);
}
