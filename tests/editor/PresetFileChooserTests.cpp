#include <gtest/gtest.h>

#include "editor/OpenFileDialogs.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"
#include "support/MainPageTestAccess.h"
#include "support/PresetFileFixtures.h"
#include "support/ProcessorTestAccess.h"
#include "support/ShowingEditorWindow.h"
#include "support/UserDataFolder.h"

#include <memory>

namespace
{
using Access = quorin::test::MainPageTestAccess;
using quorin::test::ProcessorTestAccess;
using Editor = OndrelisQuorinXAudioProcessorEditor;

const juce::String outlined = juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86"));

juce::String repeated (const char* utf8, int count) { return juce::String::repeatedString (juce::CharPointer_UTF8 (utf8), count); }

// The dialogs' handlers reached directly, as a chosen file (or a cancel)
// reaches them, with a fresh processor in a user folder of its own.
class PresetFiles : public ::testing::Test
{
protected:
    quorin::test::ScopedUserDataFolder userData;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    std::unique_ptr<Editor> editor = std::make_unique<Editor> (*processor);

    juce::File folder() const { return userData.presetFolder(); }
    juce::String shownCategory() { return Access::categoryBox (*editor).getText(); }
    juce::String shownPreset() { return Access::presetBox (*editor).getText(); }
};

TEST_F (PresetFiles, SavingNamesThePresetAfterTheFileInUserAndShowsIt)
{
    for (const auto* chosen : { "Warm Pad", "Warm Pad.txt" })
    {
        const auto written = folder().getChildFile ("Warm Pad.adpreset");
        written.deleteFile();

        editor->saveToChosenPresetFile (folder().getChildFile (chosen));

        EXPECT_TRUE (written.existsAsFile()) << chosen;
        EXPECT_FALSE (folder().getChildFile ("Warm Pad.txt").existsAsFile());
        EXPECT_EQ (processor->getCurrentPresetName(), "Warm Pad") << chosen;
        EXPECT_EQ (processor->getCurrentPresetCategory(), "User") << chosen;
        EXPECT_FALSE (processor->isCurrentPresetFactory());
        EXPECT_EQ (shownCategory(), "User") << chosen;
        EXPECT_EQ (shownPreset(), outlined + " Warm Pad") << chosen;
    }

    // Saved twice under one name, it is listed once.
    EXPECT_EQ (processor->getFactoryPresetNames ("User"), juce::StringArray ("Warm Pad"));
}

TEST_F (PresetFiles, TheSaveDialogProposesALegalFileInThePresetFolder)
{
    struct Case
    {
        const char* currentName;
        const char* proposed;
    };
    const Case cases[] {
        { "", "Ondrelis Quorin X - Resonant String & Pluck Synth Preset.adpreset" },
        { "Glass Harp", "Glass Harp.adpreset" },
        { "../Evil", "Evil.adpreset" },
        { "a/b\\c:d*e?f", "abcdef.adpreset" },
    };

    for (const auto& c : cases)
    {
        ProcessorTestAccess::setCurrentPreset (*processor, -1, false, c.currentName, "All Sounds");
        const auto proposed = editor->getProposedPresetFile();
        EXPECT_EQ (proposed.getParentDirectory(), folder()) << c.currentName;
        EXPECT_EQ (proposed.getFileName(), c.proposed) << c.currentName;
    }
}

// Names whose file name would be too long for the file system, or would hold
// a line break: the proposal is cut (at a character) and cleaned, and
// accepting it writes the preset, which a fresh instance lists under the
// proposal's name.
TEST_F (PresetFiles, AcceptingTheProposalForAnyNameWritesAFileAFreshInstanceLists)
{
    const struct
    {
        const char* what;
        juce::String name, listedName;
    } cases[] {
        { "100 emoji", repeated ("\xf0\x9f\x8e\xbb", 100), repeated ("\xf0\x9f\x8e\xbb", 50) },
        { "120 CJK characters", repeated ("\xe5\xbc\xa6", 120), repeated ("\xe5\xbc\xa6", 66) },
        { "a line break", "Bowed\nGlass", "BowedGlass" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProcessorTestAccess::setCurrentPreset (*processor, -1, false, c.name, "All Sounds");
        const auto proposed = editor->getProposedPresetFile();
        const auto listedName = proposed.getFileNameWithoutExtension();
        EXPECT_EQ (listedName, c.listedName);

        editor->saveToChosenPresetFile (proposed);
        EXPECT_TRUE (proposed.existsAsFile());
        EXPECT_EQ (processor->getCurrentPresetName(), listedName);

        OndrelisQuorinXAudioProcessor fresh;
        EXPECT_TRUE (fresh.getFactoryPresetNames ("User").contains (listedName));
    }

    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "*.adpreset").size(), 3);
}

TEST_F (PresetFiles, AFileWithoutANameIsListedUnderUserByItsBaseName)
{
    auto sound = processor->getPresetData (3);
    sound.name = "";
    sound.category = "";
    const auto file = userData.home().getChildFile ("elsewhere").getChildFile ("Night Bells.adpreset");
    quorin::test::writePresetFile (file, sound);

    editor->loadChosenPresetFile (file);

    EXPECT_EQ (processor->getCurrentPresetName(), "Night Bells");
    EXPECT_EQ (shownCategory(), "User");
    EXPECT_EQ (shownPreset(), outlined + " Night Bells");
    EXPECT_EQ (Access::fileChooser (*editor), nullptr);
}

TEST_F (PresetFiles, AMissingOrBadFileOrACancelChangesNothing)
{
    const auto bad = folder().getChildFile ("Broken.adpreset");
    quorin::test::writeBytes (bad, "<NOT_A_PRESET/>");
    ProcessorTestAccess::clearSoundChange (*processor);

    const auto state = quorin::test::describePresetState (*processor);
    const auto category = shownCategory();
    const auto preset = shownPreset();

    for (const auto& chosen : { juce::File(), folder().getChildFile ("Missing.adpreset"), bad })
    {
        Access::fileChooser (*editor) = std::make_shared<juce::FileChooser> ("dialog");
        editor->loadChosenPresetFile (chosen);
        EXPECT_EQ (Access::fileChooser (*editor), nullptr) << chosen.getFullPathName();
    }
    editor->saveToChosenPresetFile (juce::File());

    EXPECT_EQ (quorin::test::describePresetState (*processor), state);
    EXPECT_EQ (shownCategory(), category);
    EXPECT_EQ (shownPreset(), preset);
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "*.adpreset").size(), 1);
}

// The dialogs themselves, on screen. Without a system dialog program the
// framework's own dialog opens, as a modal window of the plug-in.
class OpenPresetDialogs : public PresetFiles
{
protected:
    void SetUp() override
    {
        QUORIN_REQUIRE_DISPLAY();
        if (juce::FileChooser::isPlatformDialogAvailable())
            GTEST_SKIP() << "a system dialog program is installed; these tests drive the framework's own dialog";
    }

    static int modalWindows() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    int presetFiles() const { return folder().findChildFiles (juce::File::findFiles, true, "*.adpreset").size(); }
};

TEST_F (OpenPresetDialogs, ADialogFinishedAfterTheEditorIsGoneDoesNothing)
{
    const auto state = quorin::test::describePresetState (*processor);
    const auto files = presetFiles();

    for (auto open : { &Editor::loadPresetFromDisk, &Editor::saveCurrentPreset })
    {
        editor = std::make_unique<Editor> (*processor);
        ((*editor).*open)();
        quorin::test::pumpMessages (50);
        ASSERT_EQ (ondrelis::editor::openFileDialogs::count(), 1);

        // The editor lets go of its dialog first; the dialog stays open.
        editor.reset();
        quorin::test::pumpMessages (50);
        auto* dialog = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (dialog, nullptr);

        // Confirmed with whatever the dialog proposes.
        dialog->exitModalState (1);
        EXPECT_TRUE (quorin::test::pumpUntil ([] { return ondrelis::editor::openFileDialogs::count() == 0 && modalWindows() == 0; }));
    }

    EXPECT_EQ (quorin::test::describePresetState (*processor), state);
    EXPECT_EQ (presetFiles(), files);
}

TEST_F (OpenPresetDialogs, TheLastInstanceClosesADialogLeftOpenWithoutCallingIt)
{
    const auto files = presetFiles();
    editor.reset();

    for (auto open : { &Editor::loadPresetFromDisk, &Editor::saveCurrentPreset })
    {
        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        editor = std::make_unique<Editor> (*processor);
        ((*editor).*open)();
        quorin::test::pumpMessages (50);
        ASSERT_EQ (modalWindows(), 1);

        editor.reset();
        quorin::test::pumpMessages (20);
        EXPECT_EQ (ondrelis::editor::openFileDialogs::count(), 1);

        processor.reset();
        EXPECT_EQ (ondrelis::editor::openFileDialogs::count(), 0);
        EXPECT_TRUE (quorin::test::pumpUntil ([] { return modalWindows() == 0; }));
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    }

    EXPECT_EQ (presetFiles(), files);
}
// A dialog finished just before the last instance goes: its chooser, waiting
// for a later turn of the message loop to be let go, goes with the instance
// while the framework is still up, not with the message queue at shutdown.
TEST_F (OpenPresetDialogs, TheLastInstanceLetsGoOfADialogFinishedJustBefore)
{
    namespace dialogs = ondrelis::editor::openFileDialogs;
    auto chooser = std::make_shared<juce::FileChooser> ("dialog");
    const std::weak_ptr<juce::FileChooser> watched = chooser;

    dialogs::hold (chooser);
    dialogs::release (*chooser); // as its callback does
    chooser.reset();
    EXPECT_EQ (dialogs::count(), 1);
    EXPECT_FALSE (watched.expired());

    editor.reset();
    processor.reset(); // the last instance
    EXPECT_EQ (dialogs::count(), 0);
    EXPECT_TRUE (watched.expired());

    // The turn that would have let it go finds nothing left to do.
    quorin::test::pumpMessages (50);
    EXPECT_EQ (dialogs::count(), 0);
}
} // namespace
