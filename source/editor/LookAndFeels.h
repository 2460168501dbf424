#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{

// The look of every text button of the editor. The button's component identifier picks one of five
// styles (compared exactly, letter case included):
//   "tab-button"        tab buttons and the performance-mode segment
//   "primary-action"    the strongest actions (INSPIRE, route mutes, ...)
//   "secondary-action"  the quieter actions (EVOLVE, ...)
//   "effect-toggle"     on/off toggles, drawn with a lamp at their right end
//   anything else       the default style
// The colour argument of drawButtonBackground is ignored: the style alone chooses every colour.
class OndrelisButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    enum class ButtonStyle
    {
        tab,
        primary,
        secondary,
        effectToggle,
        standard
    };

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The style that a component identifier selects.
    static ButtonStyle styleForComponentID (const juce::String& componentID);

    // Where a button of this style and local bounds writes its text, and at which font height.
    static juce::Rectangle<int> textAreaFor (ButtonStyle, juce::Rectangle<int> localBounds);
    static float fontHeightFor (ButtonStyle, int buttonWidth, bool isOn);
};

// The look of the combo boxes' popup menus: a dark warm panel, items tinted warm, and favourites
// (items whose text begins with a star) picked out in gold. Ticks, sub-menu arrows, icons and
// shortcut texts are left out on purpose.
class OndrelisComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    // True when a menu item's text marks a favourite: its very first character is the star.
    static bool isFavouriteItem (const juce::String& itemText);
};

// The two shared instances, one per loaded module, used by every editor, page and row.
// They are built on first use (never during static initialisation, when the framework's colour
// constants may not exist yet) and live until the module unloads. Usage:
//
//     button.setLookAndFeel (&ondrelisButtonLookAndFeel());
//     comboBox.setLookAndFeel (&ondrelisComboLookAndFeel());
//     ...
//     button.setLookAndFeel (nullptr);   // in the owner's destructor, before the button goes
//
// Every component must set its look-and-feel back to none before it is destroyed, so that no
// component still refers to an instance when the module unloads.
OndrelisButtonLookAndFeel& ondrelisButtonLookAndFeel();
OndrelisComboLookAndFeel& ondrelisComboLookAndFeel();

} // namespace ondrelis::editor
