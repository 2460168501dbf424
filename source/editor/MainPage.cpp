// The Main page's part of the editor: its controls' set-up, places and
// attachments. The controls are the editor's own children, laid out in
// page-area units under the page transform.

#include "editor/LookAndFeels.h"
#include "editor/MainPageTables.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace
{
// Indexed by the same n as performanceButtons, so caption n labels the button that selects mode n;
// its four entries match the four buttons that layOutMainPageControls places.
constexpr const char* performanceCaptions[] = { "FULL", "OPTIMAL", "CPU SAVER", "ULTRA SAVER" };
constexpr const char* effectCaptions[] = { "CHORUS", "ENSEMBLE", "DIMENSION", "REVERB" };
// Parallel to effectCaptions: toggle n shows caption n and is attached to parameter n.
constexpr const char* effectParameterIds[] = { "chorus", "ensemble", "dimension", "reverb" };

void setUpLabel (juce::Label& label, const juce::String& text, juce::Colour colour, float fontHeight,
                 juce::Justification justification)
{
    // dontSendNotification keeps setup from firing the label's change callbacks.
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (juce::Font (fontHeight));
    label.setJustificationType (justification);
}

void setUpPresetCombo (juce::ComboBox& box)
{
    // A transparent background lets the slot painted behind the box show through. Each box set up
    // here uses the shared combo look-and-feel, so its owner must reset that to none before the
    // box is destroyed.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::white.withAlpha (0.10f));
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white.withAlpha (0.78f));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white.withAlpha (0.62f));
    box.setJustificationType (juce::Justification::centred);
    box.setLookAndFeel (&ondrelis::editor::ondrelisComboLookAndFeel());
}
} // namespace

void OndrelisQuorinXAudioProcessorEditor::setUpMainPageLabels()
{
    setUpLabel (titleLabel, "Ondrelis Quorin X", juce::Colours::white.withAlpha (0.92f), 21.0f,
                juce::Justification::centred);
    setUpLabel (subtitleLabel, "eXtended Resonant String & Pluck Synth", juce::Colours::white.withAlpha (0.52f),
                11.0f, juce::Justification::centred);
    setUpLabel (performanceLabel, "Performance mode:", juce::Colour (230, 173, 113).withAlpha (0.92f), 15.2f,
                juce::Justification::centredLeft);
    // The label lets clicks pass through to whatever lies beneath it.
    performanceLabel.setInterceptsMouseClicks (false, false);
}

void OndrelisQuorinXAudioProcessorEditor::setUpMainPageControls()
{
    // The slider's own drawing is made fully transparent because the editor paints the dial from
    // its value; that is why a value change only asks for a repaint. The range of 0 to 1 in 0.001
    // steps is the input formatOutputLevel expects.
    outputSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    outputSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    outputSlider.setRange (0.0, 1.0, 0.001);
    outputSlider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    outputSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    outputSlider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    outputSlider.onValueChange = [this] { repaint(); };

    aboutButton.setButtonText ("ABOUT");
    previousPresetButton.setButtonText ("<");
    nextPresetButton.setButtonText (">");
    favouriteButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86")));
    savePresetButton.setButtonText ("SAVE");
    loadPresetButton.setButtonText ("LOAD");

    inspireButton.setButtonText ("INSPIRE");
    inspireButton.setComponentID ("primary-action");
    evolveButton.setButtonText ("EVOLVE");
    evolveButton.setComponentID ("secondary-action");

    for (size_t n = 0; n < performanceButtons.size(); ++n)
    {
        performanceButtons[n].setButtonText (performanceCaptions[n]);
        performanceButtons[n].setComponentID ("tab-button");
        // A click does not flip the state here; it selects the mode, and which button is lit is
        // set from the parameters, as the call below does at once.
        performanceButtons[n].setClickingTogglesState (false);
        // n is captured by value, so each button selects its own mode.
        performanceButtons[n].onClick = [this, n] { selectPerformanceMode (static_cast<int> (n)); };
    }
    // Lit from the parameters at once, not only from the first timer tick.
    updatePerformanceSegmentButtons();

    for (size_t n = 0; n < effectToggles.size(); ++n)
    {
        effectToggles[n].setButtonText (effectCaptions[n]);
        effectToggles[n].setComponentID ("effect-toggle");
        // Effect toggles do flip on click, and the button attachments made later carry that state
        // to the parameters.
        effectToggles[n].setClickingTogglesState (true);
    }

    setUpPresetCombo (categoryBox);
    setUpPresetCombo (presetBox);
    setUpPresetBar();
}

// Positions are in page-area units. Example: the subtitle ends at 616 + 18 = 634, so the arrows,
// star, SAVE and LOAD sit at 653, the top of the painted slots (634 + 11 + 8), and the lists sit
// 10 lower at 663, under the 11-high CATEGORY and PRESET captions.
void OndrelisQuorinXAudioProcessorEditor::layOutMainPageControls()
{
    exciterOrb.setBounds (18, 55, 450, 390);
    stringOrb.setBounds (712, 55, 450, 390);
    visionCore.setBounds (450, 30, 280, 320);

    for (size_t k = 0; k < macroKnobs.size(); ++k)
    {
        const auto& spec = ondrelis::editor::macroKnobSpecs[k];
        macroKnobs[k].setBounds (spec.x, spec.y, spec.width, spec.height);
    }

    titleLabel.setBounds (244, 572, 692, 44);
    subtitleLabel.setBounds (244, 616, 692, 18);

    // The preset bar row follows the subtitle's bottom edge.
    const int b = subtitleLabel.getBottom();
    outputSlider.setBounds (784, b + 8, 52, 52);
    aboutButton.setBounds (1074, 9, 76, 25);

    previousPresetButton.setBounds (185, b + 19, 30, 30);
    nextPresetButton.setBounds (225, b + 19, 30, 30);
    categoryBox.setBounds (268, b + 29, 108, 20);
    presetBox.setBounds (386, b + 29, 200, 20);
    favouriteButton.setBounds (595, b + 19, 26, 30);
    savePresetButton.setBounds (629, b + 19, 48, 30);
    loadPresetButton.setBounds (685, b + 19, 48, 30);

    performanceLabel.setBounds (742, 8, 330, 22);
    // The mode buttons sit 4 apart: 742 + 54 + 4 = 800, 800 + 78 + 4 = 882, 882 + 94 + 4 = 980.
    performanceButtons[0].setBounds (742, 32, 54, 27);
    performanceButtons[1].setBounds (800, 32, 78, 27);
    performanceButtons[2].setBounds (882, 32, 94, 27);
    performanceButtons[3].setBounds (980, 32, 92, 27);

    inspireButton.setBounds (42, 568, 184, 25);
    evolveButton.setBounds (42, 601, 184, 25);

    // The toggles stack every 33 from 568, giving 568, 601, 634 and 667 for four, with the first
    // two level with INSPIRE and EVOLVE.
    for (size_t n = 0; n < effectToggles.size(); ++n)
        effectToggles[n].setBounds (954, 568 + 33 * static_cast<int> (n), 184, 25);
}

void OndrelisQuorinXAudioProcessorEditor::attachMainPageControls()
{
    // Each attachment ties a control to the parameter with that identifier in the processor's
    // tree.
    auto& tree = processorRef.parameterState;
    exciterOrbAttachment = std::make_unique<SliderAttachment> (tree, "aether", exciterOrb.getSlider());
    stringOrbAttachment = std::make_unique<SliderAttachment> (tree, "drift", stringOrb.getSlider());
    visionCoreAttachment = std::make_unique<SliderAttachment> (tree, "morphMode", visionCore.getSlider());
    outputAttachment = std::make_unique<SliderAttachment> (tree, "output", outputSlider);

    // Knob k is tied to the parameter named in macroKnobSpecs entry k, the same entry that placed
    // it.
    for (size_t k = 0; k < macroKnobs.size(); ++k)
        macroKnobAttachments.push_back (
            std::make_unique<SliderAttachment> (tree, ondrelis::editor::macroKnobSpecs[k].parameterId, macroKnobs[k].getSlider()));

    for (size_t n = 0; n < effectToggles.size(); ++n)
        effectToggleAttachments.push_back (std::make_unique<ButtonAttachment> (tree, effectParameterIds[n], effectToggles[n]));
}
