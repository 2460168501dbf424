/*
 * Tests the shared button and combo-box looks. Identifiers pick a button style by exact match.
 * Style and width then set the text area and font height, and the drawn pixels show the effect
 * lamp, the tab states and the favourite fill in menus. paintButton builds a button from a
 * ButtonLook, draws its background and then its text with the shared look, and returns the image.
 * The pixel tests compare such images, or probe single pixels at points worked out from the
 * geometry.
 */
#include "editor/LookAndFeels.h"

#include "support/EditorPixels.h"

#include <gtest/gtest.h>

using ondrelis::editor::OndrelisButtonLookAndFeel;
using ondrelis::editor::OndrelisComboLookAndFeel;
using Style = OndrelisButtonLookAndFeel::ButtonStyle;

namespace
{
// The settings for one paintButton call; id picks the style, and the flags go to the toggle state
// and to the highlight and press arguments.
struct ButtonLook
{
    juce::String id;
    int width = 120;
    int height = 32;
    bool on = false;
    bool highlighted = false;
    bool down = false;
};

// A text button painted with the shared look over a black editor background.
juce::Image paintButton (const ButtonLook& look)
{
    juce::TextButton button ("Glass");
    button.setComponentID (look.id);
    button.setToggleState (look.on, juce::dontSendNotification);
    button.setSize (look.width, look.height);

    auto& lf = ondrelis::editor::ondrelisButtonLookAndFeel();
    return quorin::test::drawnImage (
        look.width, look.height,
        [&] (juce::Graphics& g) {
            lf.drawButtonBackground (g, button, juce::Colours::red, look.highlighted, look.down);
            lf.drawButtonText (g, button, look.highlighted, look.down);
        },
        juce::Image::RGB);
}
} // namespace

TEST (LookAndFeels, IdentifiersSelectStylesExactly)
{
    // The match is case-sensitive and exact: a changed case, an empty id or a trailing space all
    // fall back to standard.
    const std::pair<const char*, Style> cases[] = {
        { "tab-button", Style::tab },           { "primary-action", Style::primary },
        { "secondary-action", Style::secondary }, { "effect-toggle", Style::effectToggle },
        { "Tab-Button", Style::standard },      { "", Style::standard },
        { "effect-toggle ", Style::standard },
    };
    for (const auto& [id, style] : cases)
        EXPECT_EQ (OndrelisButtonLookAndFeel::styleForComponentID (id), style) << id;

    // What is drawn follows the same match: a tab identifier in the wrong case looks like no identifier.
    EXPECT_TRUE (quorin::test::samePixels (paintButton ({ "Tab-Button", 120, 32, true }), paintButton ({ "", 120, 32, true })));
    // The correct identifier does change the pixels, so the equal pair above shows a real fallback
    // and not a style that draws like standard anyway.
    EXPECT_FALSE (quorin::test::samePixels (paintButton ({ "tab-button", 120, 32, true }), paintButton ({ "", 120, 32, true })));
}

TEST (LookAndFeels, TextAreaAndFontFollowButtonWidth)
{
    struct Case { Style style; int width; bool on; int areaX; int areaWidth; float fontHeight; };
    // Primary keeps a margin of 4 up to a width of 60 and switches to a margin of 18 at 61. The
    // effect toggle reserves 22 on the right for its lamp (40 − 4 − 14), and at width 20 its text
    // width stops at 0. The tab keeps 10 each side, and its font grows with width from 12.8 to
    // 13.4.
    const Case cases[] = {
        { Style::primary, 60, false, 4, 52, 13.0f },
        { Style::primary, 61, false, 18, 25, 13.0f },
        { Style::secondary, 36, false, 4, 28, 16.0f },
        { Style::standard, 37, false, 4, 29, 13.0f },
        { Style::effectToggle, 40, false, 4, 14, 13.0f },
        { Style::effectToggle, 20, true, 4, 0, 16.0f },
        { Style::tab, 100, true, 10, 80, 13.4f },
        { Style::tab, 30, false, 10, 10, 12.8f },
    };
    for (const auto& c : cases)
    {
        const auto area = OndrelisButtonLookAndFeel::textAreaFor (c.style, { 0, 0, c.width, 30 });
        EXPECT_EQ (area.getX(), c.areaX) << c.width;
        EXPECT_EQ (area.getWidth(), c.areaWidth) << c.width;
        EXPECT_EQ (area.getHeight(), 30);
        EXPECT_FLOAT_EQ (OndrelisButtonLookAndFeel::fontHeightFor (c.style, c.width, c.on), c.fontHeight) << c.width;
    }
}

TEST (LookAndFeels, EffectToggleLampShowsItsState)
{
    for (const int width : { 120, 20 })
    {
        const int height = 32;
        // The lamp's centre: 16 left of the reduced bounds' right edge, half-way down.
        const int cx = juce::roundToInt (static_cast<float> (width) - 0.8f - 16.0f);
        const int cy = height / 2;

        const auto lit = paintButton ({ "effect-toggle", width, height, true }).getPixelAt (cx, cy);
        // A lit lamp reads close to the orange accent, within 15 per channel.
        EXPECT_NEAR (lit.getRed(), 226, 15) << width;
        EXPECT_NEAR (lit.getGreen(), 154, 15) << width;
        EXPECT_NEAR (lit.getBlue(), 82, 15) << width;

        const auto unlit = paintButton ({ "effect-toggle", width, height, false }).getPixelAt (cx, cy);
        // An unlit lamp leans cool, with green and blue above red.
        EXPECT_GT (unlit.getGreen(), unlit.getRed()) << width;
        EXPECT_GT (unlit.getBlue(), unlit.getRed()) << width;

        // The same button without the identifier has no lamp.
        const auto plain = paintButton ({ "", width, height, true }).getPixelAt (cx, cy);
        // Without the identifier the same point stays dark.
        EXPECT_LT (plain.getRed(), 100) << width;
    }
}

TEST (LookAndFeels, TabStatesThatChangeTheLook)
{
    using quorin::test::samePixels;
    const auto tab = [] (bool on, bool highlighted, bool down) {
        return paintButton ({ "tab-button", 110, 34, on, highlighted, down });
    };

    // A lit tab ignores hovering; pressing dims its glow ring.
    EXPECT_TRUE (samePixels (tab (true, false, false), tab (true, true, false)));
    EXPECT_FALSE (samePixels (tab (true, false, false), tab (true, false, true)));
    // An unlit tab brightens under the mouse.
    EXPECT_FALSE (samePixels (tab (false, false, false), tab (false, true, false)));

    // The lit tab's underline bar sits 3 above the bottom of the reduced bounds, in the accent.
    const auto bar = tab (true, false, false).getPixelAt (55, 34 - 3);
    // In the accent the bar is strongly red and well above blue.
    EXPECT_GT (bar.getRed(), 180);
    EXPECT_GT (bar.getRed(), bar.getBlue() + 80);
}

TEST (LookAndFeels, TinyButtonsDrawWithoutFault)
{
    // There is nothing to check here beyond drawing every style at one-pixel widths and heights
    // with all states on.
    for (const auto* id : { "tab-button", "primary-action", "secondary-action", "effect-toggle", "" })
        for (const auto size : { juce::Point<int> (1, 1), juce::Point<int> (1, 30), juce::Point<int> (40, 1) })
            paintButton ({ id, size.x, size.y, true, true, true });
}

TEST (LookAndFeels, OnlyALeadingStarMarksAFavouriteMenuItem)
{
    auto& lf = ondrelis::editor::ondrelisComboLookAndFeel();
    const juce::String star = juce::CharPointer_UTF8 ("\xe2\x98\x85");
    const juce::Rectangle<int> area { 0, 0, 200, 24 };

    const auto item = [&] (const juce::String& text, bool active, bool highlighted) {
        return quorin::test::drawnImage (200, 24, [&] (juce::Graphics& g) {
            lf.drawPopupMenuItem (g, area, false, active, highlighted, false, false, text, {}, nullptr, nullptr);
        });
    };
    // Left of the text (which starts 12 in): only the favourite or highlight fill paints there.
    const juce::Rectangle<int> fillProbe { 5, 4, 5, 16 };

    // Only a star at the very start paints the favourite fill; a leading space is enough to lose
    // it.
    EXPECT_TRUE (quorin::test::anyPaintIn (item (star + " Glass Bell", true, false), fillProbe));
    EXPECT_FALSE (quorin::test::anyPaintIn (item (" " + star + " Glass Bell", true, false), fillProbe));
    EXPECT_FALSE (quorin::test::anyPaintIn (item ("Glass Bell", true, false), fillProbe));
    // An inactive but highlighted item paints the highlight fill in the same probe.
    EXPECT_TRUE (quorin::test::anyPaintIn (item ("Glass Bell", false, true), fillProbe));

    const auto favouriteFill = item (star + " Glass Bell", true, false).getPixelAt (7, 12);
    // The favourite fill is warm, with red above blue.
    EXPECT_GT (favouriteFill.getRed(), favouriteFill.getBlue());

    EXPECT_TRUE (OndrelisComboLookAndFeel::isFavouriteItem (star));
    // An empty string is not a favourite, while the star alone is.
    EXPECT_FALSE (OndrelisComboLookAndFeel::isFavouriteItem ({}));
    // The popup menu font is 13 high.
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 13.0f);
}
