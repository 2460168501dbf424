// The Main page's painting behind its controls, under the page transform:
// the frame around the orbs and the dial, and the preset bar's plate and
// slots. The editor keeps it in its background image; the output dial, which
// moves, it draws over that image (editor/PluginEditor.cpp).

#include "editor/MainPageDrawing.h"
#include "editor/PluginEditor.h"

namespace
{
void paintMainFrame (juce::Graphics& g)
{
    const auto outline = ondrelis::editor::makeMainFrameOutline();

    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.fillPath (outline, juce::AffineTransform::translation (0.0f, 7.0f));

    juce::ColourGradient fill (juce::Colours::white.withAlpha (0.13f), 0.0f, 10.0f, juce::Colours::black.withAlpha (0.30f), 0.0f, 430.0f, false);
    fill.addColour (0.43, juce::Colour (16, 73, 73).withAlpha (0.52f));
    g.setGradientFill (fill);
    g.fillPath (outline);

    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.strokePath (outline, juce::PathStrokeType (6.0f));
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.strokePath (outline, juce::PathStrokeType (1.3f));
    g.setColour (juce::Colour (226, 154, 82).withAlpha (0.13f));
    g.strokePath (outline, juce::PathStrokeType (2.8f));
}

// The plate under the preset bar row, whose top is 11 below the subtitle.
void paintPresetBarPlate (juce::Graphics& g, float top)
{
    const juce::Rectangle<float> plate (177.0f, top, 570.0f, 46.0f);
    juce::ColourGradient fill (juce::Colours::white.withAlpha (0.055f), 177.0f, top, juce::Colours::black.withAlpha (0.58f), 747.0f,
                               top + 46.0f, false);
    fill.addColour (0.45, juce::Colour (22, 15, 12).withAlpha (0.94f));
    g.setGradientFill (fill);
    g.fillRoundedRectangle (plate, 12.0f);

    g.setColour (juce::Colours::black.withAlpha (0.36f));
    g.drawRoundedRectangle (179.0f, top + 2.0f, 566.0f, 42.0f, 10.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.drawRoundedRectangle (plate, 12.0f, 1.1f);

    // Slots around the arrows, the two lists, the star, SAVE and LOAD.
    const auto slotTop = top + 8.0f;
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    const std::pair<float, float> slots[] { { 185.0f, 70.0f }, { 268.0f, 108.0f }, { 386.0f, 200.0f },
                                            { 595.0f, 26.0f }, { 629.0f, 48.0f },  { 685.0f, 48.0f } };
    for (const auto& [x, width] : slots)
        g.drawRoundedRectangle (x, slotTop, width, 30.0f, 7.0f, 1.0f);

    const auto captionTop = juce::roundToInt (slotTop);
    g.setFont (juce::Font (10.0f));
    g.setColour (juce::Colours::white.withAlpha (0.46f));
    g.drawText ("CATEGORY", 268, captionTop, 108, 11, juce::Justification::centredLeft, false);
    g.drawText ("PRESET", 386, captionTop, 200, 11, juce::Justification::centredLeft, false);
}
} // namespace

void OndrelisQuorinXAudioProcessorEditor::paintMainPage (juce::Graphics& g)
{
    paintMainFrame (g);

    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawLine (24.0f, 608.0f, 1156.0f, 608.0f, 1.0f);

    paintPresetBarPlate (g, static_cast<float> (subtitleLabel.getBottom() + 11));
}
