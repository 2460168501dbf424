/*
 * Shared helpers for the editor's pages: styling combo boxes and toggle buttons, painting module
 * panels and the window background, binding controls to value-tree parameters, and pushing
 * restriction and modulation state onto controls. The three attach functions share one guard, so
 * an unknown identifier is skipped rather than asserted on, and each new attachment is handed to
 * the vector the calling page owns. setRestriction is built to be called on every tick: it
 * compares the wanted state with the control's current one first and touches the control only on a
 * real change. The background routines let a page paint the window's background in its own
 * coordinates.
 */
#include "editor/PageRoutines.h"

#include "editor/LookAndFeels.h"
#include "editor/controls/PageKnob.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace
{
// The tree returns no parameter for an identifier it does not hold, which is what the attach
// functions test before building an attachment.
bool holdsParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    return state.getParameter (parameterID) != nullptr;
}
} // namespace

void configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    // Clearing without notification replaces old items without firing the box's change callbacks;
    // IDs start at 1 because a combo box treats item ID 0 as nothing selected.
    box.clear (juce::dontSendNotification);
    int itemID = 1;
    for (const auto* text : items)
        box.addItem (juce::String (text), itemID++);

    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::white.withAlpha (0.10f));
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white.withAlpha (0.78f));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white.withAlpha (0.62f));
    box.setJustificationType (juce::Justification::centred);
    // The box keeps only a pointer to this look, which is why pages must reset it to nullptr
    // before the box goes.
    box.setLookAndFeel (&ondrelisComboLookAndFeel());
}

void configureToggleButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setComponentID ("effect-toggle");
    // The button flips its own toggle state on each click, which is the change a button attachment
    // passes on to its parameter.
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.2f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.78f));
    button.setLookAndFeel (&ondrelisButtonLookAndFeel());
}

void drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text)
{
    g.setFont (juce::Font (11.2f));
    g.setColour (juce::Colours::white.withAlpha (0.94f));
    // The label row starts 17 units above the box and is 15 tall, leaving a 2-unit gap: a box at y
    // = 100 gets its caption from 83 to 98.
    g.drawFittedText (text, box.getX(), box.getY() - 17, box.getWidth(), 15, juce::Justification::centred, 1);
}

void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                 const juce::String& subtitle, juce::Colour accent)
{
    const int w = area.getWidth();
    const int h = area.getHeight();
    // An empty or inverted area returns before anything is drawn, so no shadow or outline appears
    // for it.
    if (w <= 0 || h <= 0)
        return;

    // Half a unit in, so the one-unit outline lands on whole pixels at the design scale.
    const juce::Rectangle<float> r { static_cast<float> (area.getX()) + 0.5f, static_cast<float> (area.getY()) + 0.5f,
                                     static_cast<float> (juce::jmax (0, w - 1)), static_cast<float> (juce::jmax (0, h - 1)) };

    g.setColour (juce::Colours::black.withAlpha (0.30f));
    // The shadow is the same rounded shape moved 3 units down and drawn first, so the body covers
    // all of it but a lip along the bottom.
    g.fillRoundedRectangle (r.translated (0.0f, 3.0f), 12.0f);

    // The gradient runs diagonally from an accent tint at the top left to near-opaque dark brown
    // at the bottom right, with two darker stops at 0.42 and 0.78.
    juce::ColourGradient body (accent.withAlpha (0.10f), r.getTopLeft(),
                               juce::Colour (19, 14, 11).withAlpha (0.94f), r.getBottomRight(), false);
    body.addColour (0.42, juce::Colour (23, 18, 13).withAlpha (0.90f));
    body.addColour (0.78, juce::Colour (20, 15, 12).withAlpha (0.94f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 12.0f);

    g.setColour (accent.withAlpha (0.28f));
    // The accent outline sits another half unit inside r; the jmax calls keep the width and height
    // from going negative on a panel only a unit or two across.
    g.drawRoundedRectangle ({ r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                              juce::jmax (0.0f, r.getHeight() - 1.0f) },
                            12.0f, 1.2f);

    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // A faint inner highlight 2 units in, with radius 10 instead of 12 so it follows the outer
    // corner's curve.
    g.drawRoundedRectangle ({ r.getX() + 2.0f, r.getY() + 2.0f, juce::jmax (0.0f, r.getWidth() - 4.0f),
                              juce::jmax (0.0f, r.getHeight() - 4.0f) },
                            10.0f, 1.0f);

    // The title row is 24 units tall, or the whole panel if it is shorter; 12-unit margins on each
    // side leave innerWidth, split in half with the odd unit going to the subtitle: w = 101 gives
    // 77, a 38-unit title and a 39-unit subtitle.
    const int rowHeight = juce::jmin (24, h);
    const int innerWidth = juce::jmax (0, w - 24);
    const int titleWidth = innerWidth / 2;
    const int subtitleWidth = innerWidth - titleWidth;

    if (titleWidth > 0)
    {
        g.setFont (juce::Font (11.6f));
        g.setColour (accent.brighter (0.18f).withAlpha (0.86f));
        g.drawFittedText (title, area.getX() + 12, area.getY(), titleWidth, rowHeight,
                          juce::Justification::centredLeft, 1);
    }

    if (subtitleWidth > 0)
    {
        g.setFont (juce::Font (10.2f));
        g.setColour (juce::Colours::white.withAlpha (0.66f));
        g.drawFittedText (subtitle, area.getX() + 12 + titleWidth, area.getY(), subtitleWidth, rowHeight,
                          juce::Justification::centredRight, 1);
    }

    g.setColour (accent.withAlpha (0.18f));
    // A 1-unit rule 25 units below r's top, just under the title row, inset by the same 12-unit
    // margins.
    g.fillRect (juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 25.0f, juce::jmax (0.0f, r.getWidth() - 24.0f), 1.0f));
}

void paintPageBackdrop (juce::Graphics& g, const juce::Component& page)
{
    g.setColour (juce::Colours::black.withAlpha (0.08f));
    g.fillRect (page.getLocalBounds());
}

void paintWindowBackground (juce::Graphics& g, juce::Rectangle<float> window)
{
    g.setColour (juce::Colour (18, 13, 10));
    g.fillRect (window);
    juce::ColourGradient background (juce::Colour (20, 15, 12), window.getX(), window.getY(),
                                     juce::Colour (21, 16, 12), window.getRight(), window.getBottom(), false);
    background.addColour (0.5, juce::Colour (19, 14, 11));
    g.setGradientFill (background);
    g.fillRect (window);
}

void paintWindowBackgroundUnder (juce::Graphics& g, const juce::Component& page)
{
    const auto* window = page.getParentComponent();
    if (window == nullptr)
    {
        // Without a parent there is no window to align with, so the background is painted over the
        // page's own bounds.
        paintWindowBackground (g, page.getLocalBounds().toFloat());
        return;
    }

    // The saved state restores the page's context once the background is drawn, so the page's
    // later painting is not transformed.
    const juce::Graphics::ScopedSaveState saved (g);
    // Position then transform is how the parent places the page; the inverse takes window
    // coordinates into page coordinates, so painting the window's full bounds lands exactly where
    // that background lies under the page.
    g.addTransform (juce::AffineTransform::translation (page.getPosition().toFloat())
                        .followedBy (page.getTransform())
                        .inverted());
    paintWindowBackground (g, window->getLocalBounds().toFloat());
}

void attachKnob (juce::AudioProcessorValueTreeState& state, SliderAttachments& into,
                 const juce::String& parameterID, PageKnob& knob)
{
    // The framework's attachment asserts on a missing parameter; a missing one simply binds nothing.
    if (holdsParameter (state, parameterID))
        into.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, knob.getSlider()));
}

void attachComboBox (juce::AudioProcessorValueTreeState& state, ComboAttachments& into,
                     const juce::String& parameterID, juce::ComboBox& box)
{
    if (holdsParameter (state, parameterID))
        into.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, parameterID, box));
}

void attachButton (juce::AudioProcessorValueTreeState& state, ButtonAttachments& into,
                   const juce::String& parameterID, juce::Button& button)
{
    if (holdsParameter (state, parameterID))
        into.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterID, button));
}

void setRestriction (juce::Component& control, bool enabled, float alpha)
{
    // The component keeps its opacity in 8 bits, rounded from the double product as it does
    // itself (0.3 keeps 77 of 255): the same 8 bits are no change.
    const auto eightBits = [] (float a) { return juce::jlimit (0, 255, juce::roundToInt (a * 255.0)); };
    // A control already at the wanted state is left untouched: asking for 0.3 on a control already
    // at 0.3 gives 77 on both sides and returns.
    if (control.isEnabled() == enabled && eightBits (control.getAlpha()) == eightBits (alpha))
        return;

    control.setEnabled (enabled);
    control.setAlpha (alpha);
    control.repaint();
}

void showModulation (const OndrelisQuorinXAudioProcessor& processor, PageKnob& knob, const juce::String& parameterID)
{
    // An amount outside the range is clamped before the knob sees it, so a reading of 1.4 shows as
    // 1.
    knob.setModulationAmount (juce::jlimit (-1.0f, 1.0f, processor.getModulationLedAmountForParameter (parameterID)));
}

} // namespace ondrelis::editor
