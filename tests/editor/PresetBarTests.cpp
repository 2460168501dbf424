/*
 * Drives the editor's preset bar (category box, preset box, step, inspire, evolve and favourite
 * buttons) through MainPageTestAccess. After each action it checks the processor's current preset,
 * its factory index and its pending sound-change flag. The fixture creates a scoped user folder, a
 * processor and its editor, so the processor starts with no user presets or favourites. Buttons
 * are driven by calling onClick directly, and category picks go through chooseCategory with
 * synchronous notification, so each action's effects are visible as soon as it returns.
 */
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"
#include "support/MainPageTestAccess.h"
#include "support/ProcessorTestAccess.h"
#include "support/ShowingEditorWindow.h"
#include "support/UserDataFolder.h"

#include <memory>

namespace
{
using Access = quorin::test::MainPageTestAccess;
using quorin::test::ProcessorTestAccess;
using Editor = OndrelisQuorinXAudioProcessorEditor;

// The filled mark prefixes a favourite's list entry and is the favourite button's text while the
// current preset is a favourite. The outlined mark is used otherwise.
const juce::String filled = juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x85"));
const juce::String outlined = juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86"));

// A fresh processor, with no user presets or favourites, and its editor.
class PresetBar : public ::testing::Test
{
protected:
    // Declared first, so it is constructed before the processor and editor and destroyed after
    // them.
    quorin::test::ScopedUserDataFolder userData;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    // Declared last, so the editor is destroyed before the processor it was built from.
    std::unique_ptr<Editor> editor = std::make_unique<Editor> (*processor);

    juce::ComboBox& categories() { return Access::categoryBox (*editor); }
    juce::ComboBox& presets() { return Access::presetBox (*editor); }
    juce::StringArray listed (const juce::String& category) const { return processor->getFactoryPresetNames (category); }
    juce::String current() const { return processor->getCurrentPresetName(); }

    // What a user's pick in the category list does.
    void chooseCategory (const juce::String& category)
    {
        // Selects by matching the visible text and notifies synchronously, so the bar's own
        // handler has run before this returns. A name that is not listed selects nothing.
        for (int i = 0; i < categories().getNumItems(); ++i)
            if (categories().getItemText (i) == category)
                categories().setSelectedId (categories().getItemId (i), juce::sendNotificationSync);
    }

    // A user preset saved the way the processor saves one; the bar then
    // refreshes as after any preset action.
    void saveUserPreset (const juce::String& name, const juce::String& category)
    {
        ASSERT_TRUE (processor->saveCurrentPresetToFile (processor->getUserPresetDirectory().getChildFile (name + ".adpreset"), name, category));
        editor->refreshPresetControls();
    }
};

TEST_F (PresetBar, ANewEditorListsEveryCategoryAndShowsTheCurrentPreset)
{
    const auto categoryNames = processor->getFactoryCategories();
    ASSERT_EQ (categories().getNumItems(), categoryNames.size());
    for (int i = 0; i < categoryNames.size(); ++i)
        EXPECT_EQ (categories().getItemText (i), categoryNames[i]);
    EXPECT_EQ (categories().getText(), "All Sounds");

    const auto names = listed ("All Sounds");
    // Item ids are 1-based: the item at index 279 has id 280. The selected id is the current
    // preset's index in the list plus one.
    ASSERT_EQ (presets().getNumItems(), 280);
    EXPECT_EQ (presets().getItemText (0), outlined + " " + names[0]);
    EXPECT_EQ (presets().getItemId (279), 280);
    EXPECT_EQ (presets().getSelectedId(), names.indexOf (current()) + 1);
    EXPECT_EQ (Access::favouriteButton (*editor).getButtonText(), outlined);
}

TEST_F (PresetBar, StepsWrapAroundTheVisibleList)
{
    const auto names = listed ("All Sounds");
    ASSERT_EQ (current(), names[0]);

    // Stepping back from the first of 280 entries wraps to the last one, index 279 with id 280.
    // Stepping forward from there wraps back to names[0].
    Access::previousPresetButton (*editor).onClick();
    EXPECT_EQ (current(), "Last Light Vowel");
    EXPECT_EQ (processor->getCurrentFactoryPresetIndex(), 279);
    EXPECT_TRUE (processor->isCurrentPresetFactory());
    EXPECT_EQ (presets().getSelectedId(), 280);

    Access::nextPresetButton (*editor).onClick();
    EXPECT_EQ (current(), names[0]);
    Access::nextPresetButton (*editor).onClick();
    EXPECT_EQ (current(), names[1]);
    EXPECT_EQ (processor->getCurrentFactoryPresetIndex(), processor->findFactoryPresetIndex ("All Sounds", names[1]));

    // The loaded preset's parameters are the processor's.
    EXPECT_NEAR (processor->parameterState.getRawParameterValue ("tone")->load(), processor->getPresetData (1).tone, 0.0005f);
}

TEST_F (PresetBar, InspireAndEvolveShowTheirTextAndStepsThenCountFromTheFirstEntry)
{
    const auto names = listed ("All Sounds");

    // A generated sound shows its own text with no item selected (id 0). Its name is none of the
    // listed names and it has no factory index (-1). The next step then goes to entry 1 and the
    // previous step to the last entry, as if stepping from entry 0.
    Access::inspireButton (*editor).onClick();
    EXPECT_EQ (presets().getText(), "Inspired Sound");
    EXPECT_EQ (presets().getSelectedId(), 0);
    EXPECT_EQ (presets().getNumItems(), 280);
    EXPECT_NE (current(), "Inspired Sound");
    EXPECT_FALSE (names.contains (current()));
    EXPECT_EQ (processor->getCurrentFactoryPresetIndex(), -1);

    Access::nextPresetButton (*editor).onClick();
    EXPECT_EQ (current(), names[1]);

    Access::inspireButton (*editor).onClick();
    Access::previousPresetButton (*editor).onClick();
    EXPECT_EQ (current(), names[names.size() - 1]);

    Access::evolveButton (*editor).onClick();
    EXPECT_EQ (presets().getText(), "Evolved Quorin");
    EXPECT_EQ (presets().getSelectedId(), 0);
    // The box shows the plain text while the current name carries something after it.
    EXPECT_TRUE (current().startsWith ("Evolved Quorin "));
}

TEST_F (PresetBar, WithOneListedPresetTheStepsKeepIt)
{
    saveUserPreset ("Only One", "Solo");
    chooseCategory ("Solo");
    ASSERT_EQ (presets().getNumItems(), 1);

    // The flag is cleared first, so only the steps below could set it. With a single entry, both
    // steps stay on id 1 and queue no sound change.
    ProcessorTestAccess::clearSoundChange (*processor);
    Access::previousPresetButton (*editor).onClick();
    Access::nextPresetButton (*editor).onClick();
    EXPECT_EQ (presets().getSelectedId(), 1);
    EXPECT_EQ (current(), "Only One");
    EXPECT_FALSE (ProcessorTestAccess::soundChangeIsPending (*processor));
}

TEST_F (PresetBar, AnEmptyCategoryListsNothingAndLoadsNothing)
{
    const auto before = current();
    ProcessorTestAccess::clearSoundChange (*processor);

    // A fresh user folder has no favourites, so this category is empty and the steps have nothing
    // to load.
    chooseCategory ("Favourites");
    EXPECT_EQ (categories().getText(), "Favourites");
    EXPECT_EQ (presets().getNumItems(), 0);
    Access::previousPresetButton (*editor).onClick();
    Access::nextPresetButton (*editor).onClick();

    EXPECT_EQ (current(), before);
    EXPECT_FALSE (ProcessorTestAccess::soundChangeIsPending (*processor));
}

TEST_F (PresetBar, ChoosingACategoryLoadsItsPresetAndDropsEdits)
{
    const auto home = processor->getPresetData (0);
    // The tone is moved to the other side of 0.5 from the preset's stored value, so a reload of
    // the preset shows in the parameter.
    processor->setFloatParameter ("tone", home.tone < 0.5f ? 0.9f : 0.1f);

    // The current preset's own category holds it: it is loaded afresh.
    chooseCategory (home.category);
    EXPECT_EQ (current(), home.name);
    EXPECT_FLOAT_EQ (processor->parameterState.getRawParameterValue ("tone")->load(), home.tone);

    // Another category loads its first listed preset.
    const auto categoryNames = processor->getFactoryCategories();
    // The category listed right after the home one loads its own first entry, which is selected as
    // id 1.
    const auto other = categoryNames[categoryNames.indexOf (home.category) + 1];
    chooseCategory (other);
    EXPECT_EQ (current(), listed (other)[0]);
    EXPECT_EQ (presets().getSelectedId(), 1);
}

TEST_F (PresetBar, AFavouriteUserPresetIsListedFirstWithAFilledStar)
{
    saveUserPreset ("Zed Pad", "Pads");
    // The star marks the current preset, which is the user preset just saved. Favourites are
    // listed ahead of factory presets, so factory preset 0 moves to index 1.
    Access::favouriteButton (*editor).onClick();

    EXPECT_TRUE (processor->isPresetFavourite ("Zed Pad", false));
    EXPECT_EQ (presets().getItemText (0), filled + " Zed Pad");
    EXPECT_EQ (presets().getItemText (1), outlined + " " + processor->getPresetData (0).name);
    EXPECT_EQ (Access::favouriteButton (*editor).getButtonText(), filled);
}

TEST_F (PresetBar, TheStarMarksAGeneratedSoundButNotABlankName)
{
    auto& star = Access::favouriteButton (*editor);

    Access::inspireButton (*editor).onClick();
    star.onClick();
    EXPECT_TRUE (processor->isPresetFavourite (current(), false));
    EXPECT_EQ (star.getButtonText(), filled);
    // While the current sound is a favourite, the star's text colour is this gold.
    EXPECT_EQ (star.findColour (juce::TextButton::textColourOffId), juce::Colour (247, 193, 103));

    const auto favourites = ProcessorTestAccess::favourites (*processor);
    const auto favouritesFile = processor->getPresetFavouritesFile();
    const auto written = favouritesFile.getLastModificationTime();
    // With a name of only spaces, the star leaves both the favourites and the favourites file
    // untouched (its modification time stays the same), and the button shows the outlined mark in
    // translucent white.
    ProcessorTestAccess::setCurrentPreset (*processor, -1, false, "   ", "All Sounds");
    star.onClick();
    EXPECT_EQ (ProcessorTestAccess::favourites (*processor), favourites);
    EXPECT_EQ (favouritesFile.getLastModificationTime(), written);
    EXPECT_EQ (star.getButtonText(), outlined);
    EXPECT_EQ (star.findColour (juce::TextButton::textColourOffId), juce::Colours::white.withAlpha (0.7f));
}

// The button look draws plain buttons' text white; the star keeps its own gold.
TEST_F (PresetBar, AFavouriteStarIsDrawnInGold)
{
    auto& star = Access::favouriteButton (*editor);
    const auto goldPixels = [&star] {
        // The snapshot is taken at 3x so the glyph covers more pixels. Alpha is dropped before the
        // exact comparison with the gold.
        const auto image = star.createComponentSnapshot (star.getLocalBounds(), true, 3.0f);
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).withAlpha (1.0f) == juce::Colour (247, 193, 103) ? 1 : 0;
        return n;
    };

    // No favourite at first means no gold. After the click, more than 20 gold pixels show that the
    // button look kept the star's own colour.
    EXPECT_EQ (goldPixels(), 0);
    star.onClick();
    ASSERT_EQ (star.getButtonText(), filled);
    EXPECT_GT (goldPixels(), 20);
}

TEST_F (PresetBar, RefreshingSelectsTheCurrentPresetWithoutLoadingOrNotifying)
{
    // Counts every change reported by either combo box.
    struct ChangeCounter final : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override { ++changes; }
        int changes = 0;
    } counter;
    categories().addListener (&counter);
    presets().addListener (&counter);

    Access::nextPresetButton (*editor).onClick();
    const auto shown = presets().getSelectedId();
    ProcessorTestAccess::clearSoundChange (*processor);
    counter.changes = 0;

    // A refresh only moves the selection. There is no listener call, neither now nor after queued
    // messages are pumped, and no sound change becomes pending.
    editor->refreshPresetControls();
    quorin::test::pumpMessages (20); // no asynchronous change either

    EXPECT_EQ (counter.changes, 0);
    EXPECT_FALSE (ProcessorTestAccess::soundChangeIsPending (*processor));
    EXPECT_EQ (presets().getSelectedId(), shown);

    categories().removeListener (&counter);
    presets().removeListener (&counter);
}
} // namespace
