/*
 * Draws the editor's text buttons and popup menus in a dark, warm palette. On every draw call, a
 * button's component identifier is turned into a ButtonStyle. drawButtonBackground then hands tabs
 * to drawTabBackground and every other style to drawActionBackground, which takes its numbers from
 * actionValuesFor. drawButtonText picks a colour per style and places the text with textAreaFor
 * and fontHeightFor. The combo look-and-feel paints the menu panel and each item, tinting the
 * favourites that isFavouriteItem finds, and each look-and-feel is handed out as one
 * function-local instance.
 */
#include "editor/LookAndFeels.h"

namespace ondrelis::editor
{
namespace
{
// Colours by role; tabAccent and litLamp hold the same value, so changing one leaves the other as
// it is.
const juce::Colour tabAccent { 226, 154, 82 };
const juce::Colour primaryAccent { 227, 154, 83 };
const juce::Colour secondaryAccent { 235, 183, 98 };
const juce::Colour litLamp { 226, 154, 82 };
const juce::Colour unlitLamp { 17, 78, 78 };
const juce::Colour tabTextOn { 232, 174, 114 };
const juce::Colour primaryText { 234, 175, 115 };
const juce::Colour secondaryText { 241, 198, 127 };
const juce::Colour favouriteItem { 237, 185, 99 };
const juce::Colour ordinaryItemText { 227, 171, 112 };
const juce::Colour highlightedItemTint { 230, 157, 84 };

// Shorthands for black and white at a given alpha, from 0 (transparent) to 1 (opaque).
juce::Colour black (float alpha) { return juce::Colours::black.withAlpha (alpha); }
juce::Colour white (float alpha) { return juce::Colours::white.withAlpha (alpha); }

// A rectangle with each side shortened by the given amounts, never below zero.
juce::Rectangle<float> insetFrom (juce::Rectangle<float> r, float left, float top, float right, float bottom)
{
    // Example: a 10-wide rectangle inset 4 left and 8 right would come out -2 wide, so its width
    // is clamped to 0 while x still moves by 4.
    return { r.getX() + left, r.getY() + top, juce::jmax (0.0f, r.getWidth() - left - right),
             juce::jmax (0.0f, r.getHeight() - top - bottom) };
}

// A diagonal gradient from the rectangle's top-left to its bottom-right corner.
juce::ColourGradient diagonal (juce::Colour from, juce::Colour to, juce::Rectangle<float> r)
{
    // The final false makes the gradient linear rather than radial.
    return juce::ColourGradient (from, r.getTopLeft(), to, r.getBottomRight(), false);
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    // The circle's bounding square is centred on the point, so the size given is a diameter, not a
    // radius.
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

// Painted back to front: the glow rings (only when on), the gradient body, a thin outline, then
// the underline bar (only when on).
void drawTabBackground (juce::Graphics& g, juce::Rectangle<float> r, bool on, bool highlighted, bool down)
{
    if (on)
    {
        g.setColour (tabAccent.withAlpha (down ? 0.20f : 0.30f));
        g.drawRoundedRectangle (r.reduced (0.4f), 9.0f, 2.4f);
        g.setColour (tabAccent.withAlpha (0.12f));
        g.drawRoundedRectangle (r.reduced (2.2f), 7.5f, 1.4f);
    }

    // The gradient's start colour carries the state: accent for a selected tab, otherwise faint
    // white that brightens from 0.04 to 0.08 under the pointer. It runs through two near-black
    // stops to black in the bottom-right corner.
    const auto start = on ? tabAccent.withAlpha (down ? 0.18f : 0.26f) : white (highlighted ? 0.08f : 0.04f);
    auto body = diagonal (start, black (0.62f), r);
    body.addColour (0.42, juce::Colour (23, 18, 14).withAlpha (on ? 0.96f : 0.88f));
    body.addColour (0.78, juce::Colour (19, 15, 11).withAlpha (0.96f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 9.0f);

    g.setColour (on ? tabAccent.withAlpha (0.58f) : white (highlighted ? 0.24f : 0.12f));
    g.drawRoundedRectangle (r.reduced (0.5f), 9.0f, 1.0f);

    if (on)
    {
        g.setColour (tabAccent.withAlpha (0.92f));
        // The underline sits 3 above the bottom and 10 in from each side. Example: a 54-wide
        // button gives r 52.4 wide and a bar 32.4 wide; a tab 20 wide or less gets a zero-width
        // bar.
        g.fillRoundedRectangle ({ r.getX() + 10.0f, r.getBottom() - 3.0f, juce::jmax (0.0f, r.getWidth() - 20.0f), 2.0f },
                               1.0f);
    }
}

// Per-style numbers, filled in field order by actionValuesFor's brace lists, so reordering these
// fields silently reassigns the values.
struct ActionValues
{
    juce::Colour accent;
    bool glows;
    float glowDown, glowUp, ringThickness, secondRingThickness, glowFillReduction;
    juce::Colour bodyStartDown, bodyStartUp;
    float extraStopAlpha; // 0: no extra stop
    juce::Colour outlineHighlighted, outline;
};

// Primary glows strongest and secondary more faintly; every other style, effectToggle included,
// gets white with no glow and no extra gradient stop.
ActionValues actionValuesFor (OndrelisButtonLookAndFeel::ButtonStyle style)
{
    using Style = OndrelisButtonLookAndFeel::ButtonStyle;

    if (style == Style::primary)
        return { primaryAccent, true, 0.24f, 0.30f, 3.0f, 2.0f, 4.0f,
                 primaryAccent.withAlpha (0.24f), primaryAccent.withAlpha (0.34f), 0.18f,
                 primaryAccent.withAlpha (0.78f), primaryAccent.withAlpha (0.54f) };

    if (style == Style::secondary)
        return { secondaryAccent, true, 0.16f, 0.20f, 2.2f, 1.5f, 4.8f,
                 secondaryAccent.withAlpha (0.16f), secondaryAccent.withAlpha (0.22f), 0.10f,
                 secondaryAccent.withAlpha (0.48f), secondaryAccent.withAlpha (0.34f) };

    return { juce::Colours::white, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             white (0.055f), white (0.085f), 0.0f,
             white (0.30f), white (0.18f) };
}

void drawActionBackground (juce::Graphics& g, juce::Rectangle<float> r, OndrelisButtonLookAndFeel::ButtonStyle style,
                           bool on, bool highlighted, bool down)
{
    const auto v = actionValuesFor (style);

    if (v.glows)
    {
        // Example: primary at rest has glow 0.30, so its second ring is drawn at 0.165 alpha and
        // its inner fill at 0.084.
        const float glow = down ? v.glowDown : v.glowUp;
        g.setColour (v.accent.withAlpha (glow));
        g.drawRoundedRectangle (r.reduced (1.0f), 9.0f, v.ringThickness);
        g.setColour (v.accent.withAlpha (0.55f * glow));
        g.drawRoundedRectangle (r.reduced (2.6f), 8.0f, v.secondRingThickness);
        g.setColour (v.accent.withAlpha (0.28f * glow));
        g.fillRoundedRectangle (r.reduced (v.glowFillReduction), 6.6f);
    }

    // Pressing changes only the gradient's start colour, plus the glow alpha above.
    auto body = diagonal (down ? v.bodyStartDown : v.bodyStartUp, black (0.58f), r);
    body.addColour (0.42, juce::Colour (23, 16, 13).withAlpha (0.92f));
    // addColour keeps stops ordered by position, so this 0.18 stop lands before the 0.42 one even
    // though it is added after it.
    if (v.extraStopAlpha > 0.0f)
        body.addColour (0.18, v.accent.withAlpha (v.extraStopAlpha));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 9.0f);

    g.setColour (highlighted ? v.outlineHighlighted : v.outline);
    g.drawRoundedRectangle (r.reduced (0.5f), 9.0f, 1.1f);

    g.setColour (black (0.34f));
    g.drawRoundedRectangle (insetFrom (r, 2.0f, 2.0f, 2.0f, 2.0f), 7.0f, 1.0f);

    if (style == OndrelisButtonLookAndFeel::ButtonStyle::effectToggle)
    {
        // The lamp's centre is 16 from the right edge, at mid-height; textAreaFor keeps 18 clear
        // on that side.
        const juce::Point<float> centre { r.getRight() - 16.0f, r.getY() + r.getHeight() / 2.0f };
        const auto lamp = on ? litLamp : unlitLamp;

        g.setColour (black (0.48f));
        fillCircle (g, centre, 14.0f);
        g.setColour (lamp.withAlpha (on ? 0.42f : 0.16f));
        // When lit, the halo grows to 18 across, wider than the 14 dark backing; when unlit, it
        // shrinks to 12 and stays inside it.
        fillCircle (g, centre, on ? 18.0f : 12.0f);
        g.setColour (lamp.withAlpha (on ? 0.96f : 0.50f));
        fillCircle (g, centre, 8.0f);
        g.setColour (white (on ? 0.55f : 0.16f));
        g.drawEllipse (juce::Rectangle<float> (6.6f, 6.6f).withCentre (centre), 1.0f);
    }
}

// A plain button's text is white, a little brighter under the pointer. A button
// that gives itself a text colour other than white (the favourite star, gold
// while the sound is a favourite) shows that colour as it is.
juce::Colour standardTextColour (const juce::TextButton& button, bool highlighted)
{
    // Alpha is forced to 1 before the comparison, so white at any transparency still counts as the
    // default and gets the computed white.
    const auto own = button.findColour (juce::TextButton::textColourOffId);
    if (own.withAlpha (1.0f) != juce::Colours::white)
        return own;

    return white (highlighted ? 0.92f : 0.76f);
}
} // namespace

// The comparison is exact, so an identifier with different case, extra spaces or no text falls
// through to standard.
OndrelisButtonLookAndFeel::ButtonStyle OndrelisButtonLookAndFeel::styleForComponentID (const juce::String& componentID)
{
    if (componentID == "tab-button")
        return ButtonStyle::tab;
    if (componentID == "primary-action")
        return ButtonStyle::primary;
    if (componentID == "secondary-action")
        return ButtonStyle::secondary;
    if (componentID == "effect-toggle")
        return ButtonStyle::effectToggle;
    return ButtonStyle::standard;
}

// Example: a 184-wide effect toggle loses 18 on each side and 18 more on the right, leaving 130; a
// 30-wide button, being 60 or less, loses only 4 a side, leaving 22.
juce::Rectangle<int> OndrelisButtonLookAndFeel::textAreaFor (ButtonStyle style, juce::Rectangle<int> localBounds)
{
    if (style == ButtonStyle::tab)
        return localBounds.reduced (10, 0);

    auto area = localBounds.reduced (localBounds.getWidth() > 60 ? 18 : 4, 0);
    if (style == ButtonStyle::effectToggle)
        area.removeFromRight (18); // room for the lamp
    return area;
}

// A selected tab's text is slightly taller. Other buttons 36 wide or less, such as the 26 and 30
// wide ones, use 16; wider ones use 13.
float OndrelisButtonLookAndFeel::fontHeightFor (ButtonStyle style, int buttonWidth, bool isOn)
{
    if (style == ButtonStyle::tab)
        return isOn ? 13.4f : 12.8f;
    return buttonWidth <= 36 ? 16.0f : 13.0f;
}

void OndrelisButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The 0.8 inset keeps the outlines, drawn a further half pixel in, inside the component's
    // bounds.
    const auto r = button.getLocalBounds().toFloat().reduced (0.8f);
    const bool on = button.getToggleState();
    // The style is worked out again on every paint, so a changed identifier takes effect at the
    // button's next repaint.
    const auto style = styleForComponentID (button.getComponentID());

    // A drop shadow shifted 2 down, painted before and under whatever the style draws.
    g.setColour (black (0.34f));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 9.0f);

    if (style == ButtonStyle::tab)
        drawTabBackground (g, r, on, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    else
        drawActionBackground (g, r, style, on, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void OndrelisButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    // The down flag is unused; only the highlight and toggle state affect the text colour.
    const auto style = styleForComponentID (button.getComponentID());
    const bool on = button.getToggleState();
    const bool hl = shouldDrawButtonAsHighlighted;

    juce::Colour colour;
    switch (style)
    {
        // A selected tab's text ignores the highlight, while an unselected one rises from 0.52 to
        // 0.78 alpha under the pointer.
        case ButtonStyle::tab:       colour = on ? tabTextOn.withAlpha (0.96f) : white (hl ? 0.78f : 0.52f); break;
        case ButtonStyle::primary:   colour = primaryText.withAlpha (hl ? 0.98f : 0.90f); break;
        case ButtonStyle::secondary: colour = secondaryText.withAlpha (hl ? 0.92f : 0.82f); break;
        case ButtonStyle::effectToggle: colour = white (hl ? 0.92f : 0.76f); break;
        case ButtonStyle::standard:     colour = standardTextColour (button, hl); break;
    }

    g.setColour (colour);
    g.setFont (juce::Font (fontHeightFor (style, button.getWidth(), on)));
    // Limited to one line, so text that does not fit is squeezed or truncated rather than wrapped.
    g.drawFittedText (button.getButtonText(), textAreaFor (style, button.getLocalBounds()),
                      juce::Justification::centred, 1);
}

bool OndrelisComboLookAndFeel::isFavouriteItem (const juce::String& itemText)
{
    constexpr juce::juce_wchar star = 0x2605;
    // Only the first character counts, so a leading space before the star means the item is not a
    // favourite.
    return itemText[0] == star;
}

void OndrelisComboLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // A vertical gradient over the panel's height through three nearly equal dark tones, followed
    // by a faint one-pixel border.
    juce::ColourGradient fill (juce::Colour (22, 17, 13).withAlpha (0.98f), 0.0f, 0.0f,
                               juce::Colour (19, 14, 11).withAlpha (0.98f), 0.0f, static_cast<float> (height), false);
    fill.addColour (0.45, juce::Colour (21, 16, 12).withAlpha (0.98f));
    g.setGradientFill (fill);
    g.fillRect (0, 0, width, height);

    g.setColour (white (0.10f));
    g.drawRect (0, 0, width, height, 1);
}

void OndrelisComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool, bool,
                                                  const juce::String& text, const juce::String&, const juce::Drawable*,
                                                  const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // The separator line runs at mid-height, 10 in from each end; x2 never falls below x1, so
        // a narrow area gets a zero-length line.
        const float y = static_cast<float> (area.getY()) + static_cast<float> (area.getHeight()) * 0.5f;
        const float x1 = static_cast<float> (area.getX() + 10);
        const float x2 = juce::jmax (x1, static_cast<float> (area.getRight() - 10));
        g.setColour (white (0.10f));
        g.drawLine (x1, y, x2, y, 1.0f);
        return;
    }

    // The item plate is 4 in from the sides and 1 from top and bottom, which leaves gaps between
    // neighbouring highlights.
    const auto q = insetFrom (area.toFloat(), 4.0f, 1.0f, 4.0f, 1.0f);
    const bool favourite = isFavouriteItem (text);

    // Highlight wins over favourite: a highlighted favourite gets the highlight gradient with a
    // gold middle stop instead of the flat gold wash.
    if (isHighlighted)
    {
        auto fill = diagonal (white (favourite ? 0.16f : 0.10f), black (0.08f), q);
        fill.addColour (0.45, (favourite ? favouriteItem : highlightedItemTint).withAlpha (0.14f));
        g.setGradientFill (fill);
        g.fillRoundedRectangle (q, 7.0f);
    }
    else if (favourite)
    {
        g.setColour (favouriteItem.withAlpha (0.08f));
        g.fillRoundedRectangle (q, 7.0f);
    }

    // A colour supplied by the menu overrides both the gold and the ordinary tint; an inactive
    // item then drops to 0.35 alpha whatever else holds.
    const auto base = textColour != nullptr ? *textColour : (favourite ? favouriteItem : ordinaryItemText);
    if (! isActive)
        g.setColour (base.withAlpha (0.35f));
    else if (isHighlighted)
        g.setColour (base.brighter (0.18f));
    else
        g.setColour (base.withAlpha (favourite ? 0.96f : 0.82f));

    g.setFont (getPopupMenuFont());
    // Text starts 12 in and loses 24 of width, clamped at 0 for very narrow items.
    g.drawFittedText (text, area.getX() + 12, area.getY(), juce::jmax (0, area.getWidth() - 24), area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

juce::Font OndrelisComboLookAndFeel::getPopupMenuFont()
{
    return juce::Font (13.0f);
}

OndrelisButtonLookAndFeel& ondrelisButtonLookAndFeel()
{
    // A function-local static, built on the first call rather than during static initialisation
    // and returned unchanged afterwards; the language runs that construction only once, even when
    // several threads call at the same time.
    static OndrelisButtonLookAndFeel instance;
    return instance;
}

OndrelisComboLookAndFeel& ondrelisComboLookAndFeel()
{
    // Built on first use like the button instance, independently of it.
    static OndrelisComboLookAndFeel instance;
    return instance;
}

} // namespace ondrelis::editor
