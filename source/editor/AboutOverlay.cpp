/*
 * Draws a dimmed backdrop over the whole overlay with a centred credits panel and a Close button,
 * sized from the owning editor's canvas scale (its size against a 1180 by 772 canvas). The panel
 * and button rectangles are not stored: paint, resized and mouseUp each recompute them from the
 * current overlay and editor sizes, so they always agree. A press on the Close button or a release
 * outside the panel asks the owner to close the panel.
 */
#include "editor/AboutOverlay.h"

#include "editor/LookAndFeels.h"
#include "editor/PluginEditor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ondrelis::editor
{
namespace
{
// Below and above these canvas scales the panel and its Close button keep
// fixed sizes; in between they follow the scale.
constexpr float smallestScale = 0.85f;
constexpr float largestScale = 1.35f;
// The panel leaves at least this many pixels of overlay around it in total, 24 on each side; an
// overlay narrower than 48 pixels gets a zero-width panel.
constexpr int windowMargin = 48;

// std::round takes halves away from zero, e.g. 25 * 1.1 = 27.5 gives 28.
int roundHalfAway (float value)
{
    return static_cast<int> (std::round (value));
}

struct CloseStrip
{
    int height, buttonWidth, buttonHeight;
};

// The fixed sizes match the formula at the two limits (46 * 0.85 = 39.1 gives 39, 25 * 1.35 =
// 33.75 gives 34), so the strip does not jump in size at either edge.
CloseStrip getCloseStrip (float s)
{
    if (s < smallestScale)
        return { 39, 73, 21 };

    if (s > largestScale)
        return { 62, 116, 34 };

    return { roundHalfAway (46.0f * s), roundHalfAway (86.0f * s), roundHalfAway (25.0f * s) };
}

struct TextRow
{
    int height, gapAfter;
    juce::String text;
    juce::Colour colour;
    float fontHeight;
};

// Built once on the first call; the heights and gaps add up to 160 pixels, well inside the
// 305-pixel text area of the smallest panel.
const std::array<TextRow, 6>& getTextRows()
{
    static const std::array<TextRow, 6> rows { {
        { 32, 0, "Ondrelis Quorin X", juce::Colour (234, 175, 115), 24.0f },
        { 22, 10, "by Pelmark Audio", juce::Colour (219, 149, 80), 14.0f },
        { 19, 10, "Version 1.0.2", juce::Colour (227, 171, 112), 13.0f },
        { 19, 10, "eXtended Resonant String & Pluck Synth", juce::Colour (227, 171, 112), 13.0f },
        { 19, 0, juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 2026 Pelmark Audio. Free software under the GNU GPL v3.")),
          juce::Colour (227, 171, 112), 13.0f },
        { 19, 0, "www.pelmarkaudio.com", juce::Colour (234, 175, 115), 13.0f },
    } };
    return rows;
}
} // namespace

AboutOverlay::AboutOverlay (OndrelisQuorinXAudioProcessorEditor& ownerToUse)
    : owner (ownerToUse)
{
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&ondrelisButtonLookAndFeel());
    closeButton.onClick = [this] { owner.closeAboutPanel(); };
    addAndMakeVisible (closeButton);
    setInterceptsMouseClicks (true, true);
}

AboutOverlay::~AboutOverlay()
{
    // Detaches the shared look and feel so the button no longer points at it when it is destroyed.
    closeButton.setLookAndFeel (nullptr);
}

// The tighter dimension decides, e.g. a 1180 by 600 editor gives min(0.777, 1.0) = 0.777, below
// smallestScale, so the fixed small sizes apply.
float AboutOverlay::getCanvasScale() const
{
    return std::min (static_cast<float> (owner.getHeight()) / 772.0f,
                     static_cast<float> (owner.getWidth()) / 1180.0f);
}

juce::Rectangle<int> AboutOverlay::getPanelBounds() const
{
    const float s = getCanvasScale();
    int pw = 0;
    int ph = 0;

    if (s < smallestScale)
    {
        pw = 425;
        ph = 349;
    }
    else if (s > largestScale)
    {
        pw = 675;
        ph = 554;
    }
    else
    {
        pw = roundHalfAway (500.0f * s);
        ph = roundHalfAway (410.0f * s);
    }

    const int w = getWidth();
    const int h = getHeight();
    // The margin clamp wins over the scale, e.g. a 400-pixel-wide overlay limits a 500-pixel panel
    // to 352.
    pw = std::min (pw, std::max (0, w - windowMargin));
    ph = std::min (ph, std::max (0, h - windowMargin));
    // Centred with integer halves, so an odd leftover pixel goes to the right or bottom.
    return { w / 2 - pw / 2, h / 2 - ph / 2, pw, ph };
}

juce::Rectangle<int> AboutOverlay::getCloseButtonBounds() const
{
    const auto panel = getPanelBounds();
    const auto strip = getCloseStrip (getCanvasScale());
    const int stripHeight = std::min (strip.height, panel.getHeight());

    // The button is centred in a strip along the panel's bottom edge, e.g. at scale 1 a 500 by 410
    // panel puts the 86 by 25 button 207 pixels in and 10 pixels below the top of its 46-pixel
    // strip.
    return { panel.getX() + (panel.getWidth() - strip.buttonWidth) / 2,
             panel.getY() + panel.getHeight() - stripHeight + (stripHeight - strip.buttonHeight) / 2,
             strip.buttonWidth, strip.buttonHeight };
}

void AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.68f));

    const auto panel = getPanelBounds();
    const auto r = panel.toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.42f));
    // A drop shadow, offset 8 pixels down, drawn before the body so the body covers all but its
    // lower edge.
    g.fillRoundedRectangle (r.translated (0.0f, 8.0f), 18.0f);

    juce::ColourGradient body (juce::Colour (23, 19, 14).withAlpha (0.96f), r.getX(), r.getY(),
                               juce::Colour (19, 14, 11).withAlpha (0.98f), r.getRight(), r.getBottom(), false);
    body.addColour (0.48, juce::Colour (21, 17, 13).withAlpha (0.98f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 18.0f);

    g.setColour (juce::Colour (226, 154, 82).withAlpha (0.3f));
    g.drawRoundedRectangle (r, 18.0f, 1.5f);

    g.setColour (juce::Colours::white.withAlpha (0.16f));
    // An inner highlight inset by 3 pixels with the radius reduced by the same 3, its size clamped
    // at zero for a tiny panel.
    g.drawRoundedRectangle (juce::Rectangle<float> (r.getX() + 3.0f, r.getY() + 3.0f,
                                                    std::max (r.getWidth() - 6.0f, 0.0f),
                                                    std::max (r.getHeight() - 6.0f, 0.0f)),
                            15.0f, 1.0f);

    // Rows and gaps come off the top of the text area; a row gets what is
    // left when the area runs out, so nothing is drawn below it.
    juce::Rectangle<int> textArea (panel.getX() + 24, panel.getY() + 22,
                                   std::max (panel.getWidth() - 48, 0), std::max (panel.getHeight() - 44, 0));

    for (const auto& row : getTextRows())
    {
        const auto rowArea = textArea.removeFromTop (row.height);
        g.setColour (row.colour);
        g.setFont (juce::Font (row.fontHeight));
        g.drawText (row.text, rowArea, juce::Justification::centred, true);
        textArea.removeFromTop (row.gapAfter);
    }
}

void AboutOverlay::resized()
{
    closeButton.setBounds (getCloseButtonBounds());
}

void AboutOverlay::mouseUp (const juce::MouseEvent& event)
{
    // Only where the button is released counts: a press on the panel released
    // on the backdrop closes it.
    if (getPanelBounds().contains (event.getPosition()))
        return;

    owner.closeAboutPanel();
}
} // namespace ondrelis::editor
