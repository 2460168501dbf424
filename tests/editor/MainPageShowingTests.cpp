// The Main page in a real window (an X display; Xvfb in the test run): the
// body-type dial animates only while it shows, and the preset dialogs outlive
// a deleted editor without touching it.

#include "support/MainPageTestAccess.h"
#include "support/PresetFileFixtures.h"
#include "support/ShowingEditorWindow.h"
#include "support/UserDataFolder.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Access = quorin::test::MainPageTestAccess;

namespace
{
// The framework's own file dialog, open on the desktop, if there is one.
juce::FileChooserDialogBox* openFileDialog()
{
    // Scans the desktop's top-level components. A dialog that still exists but no longer shows is
    // passed over, so the function returns null once the dialog has closed.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            if (dialog->isShowing())
                return dialog;
    return nullptr;
}

// Searches depth first, testing the component itself before its children, and returns the first
// file browser it finds.
juce::FileBrowserComponent* browserIn (juce::Component& parent)
{
    if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&parent))
        return browser;
    for (auto* child : parent.getChildren())
        if (auto* browser = browserIn (*child))
            return browser;
    return nullptr;
}

juce::FileChooserDialogBox* waitForFileDialog()
{
    // The result of pumpUntil is ignored here; callers check the returned pointer for null
    // instead.
    pumpUntil ([] { return openFileDialog() != nullptr; });
    return openFileDialog();
}
} // namespace

TEST (MainPageShowing, TheBodyTypeDialAnimatesOnlyWhileShowing)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    Editor editor (processor);
    ShowingEditorWindow window (editor);
    auto& dial = Access::visionCore (editor);
    ASSERT_TRUE (dial.isShowing());

    // The phase grows only while the message loop runs and the dial is showing.
    EXPECT_TRUE (pumpUntil ([&] { return dial.getAnimationPhase() > 0.0f; }));

    // Another page hides the Main page, and the dial stops.
    editor.setActivePage (Editor::Page::Exciter);
    pumpMessages (200);
    // The phase is read after 200 pumped messages and must be unchanged after 200 more, which
    // shows the timer has stopped.
    const auto stopped = dial.getAnimationPhase();
    pumpMessages (200);
    EXPECT_EQ (dial.getAnimationPhase(), stopped);

    // The phase restarts after 32 pi, some 2235 frames on.
    editor.setActivePage (Editor::Page::Main);
    // Calling timerCallback directly pushes the phase past 100 without waiting for real frames.
    // The restart point of 32 pi, about 100.53, should then be reached within 100 further frames.
    while (dial.getAnimationPhase() < 100.0f)
        dial.timerCallback();
    int frames = 0;
    while (dial.getAnimationPhase() > 1.0f && frames < 100)
    {
        dial.timerCallback();
        ++frames;
    }
    EXPECT_LT (frames, 100);
    // The phase must restart at exactly zero, not carry the remainder past 32 pi.
    EXPECT_EQ (dial.getAnimationPhase(), 0.0f);
}

TEST (MainPageShowing, PresetDialogsOutliveADeletedEditorAndThenDoNothing)
{
    QUORIN_REQUIRE_DISPLAY();

    ScopedUserDataFolder userData;
    OndrelisQuorinXAudioProcessor processor;
    const auto state = describePresetState (processor);
    const auto folder = userData.presetFolder();

    struct Case
    {
        const char* button;
        bool chooseAFile;
    };
    // The cases are Load cancelled, Save cancelled, and Save confirmed with a file name. Each must
    // leave the processor and the preset folder untouched, because the editor is already gone.
    for (const auto& c : { Case { "LOAD", false }, Case { "SAVE", false }, Case { "SAVE", true } })
    {
        SCOPED_TRACE (juce::String (c.button) + (c.chooseAFile ? " with a file" : " cancelled"));
        auto editor = std::make_unique<Editor> (processor);
        ShowingEditorWindow window (*editor);

        // The button's onClick handler is called directly rather than through a simulated mouse
        // click.
        auto& button = juce::String (c.button) == "LOAD" ? Access::loadPresetButton (*editor) : Access::savePresetButton (*editor);
        button.onClick();
        auto* dialog = waitForFileDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_NE (Access::fileChooser (*editor), nullptr);

        // The editor goes first; its dialog stays open.
        editor.reset();
        pumpMessages (50);
        ASSERT_EQ (openFileDialog(), dialog);

        if (c.chooseAFile)
        {
            auto* browser = browserIn (*dialog);
            ASSERT_NE (browser, nullptr);
            browser->setFileName ("Ghost");
            // A non-zero modal result confirms the chooser with the name "Ghost"; zero, in the
            // other branch, cancels it.
            dialog->exitModalState (1);
        }
        else
        {
            dialog->exitModalState (0);
        }

        EXPECT_TRUE (pumpUntil ([] { return openFileDialog() == nullptr; })) << "the dialog stays open";
        // The preset state is compared against the description taken before any editor existed.
        EXPECT_EQ (describePresetState (processor), state);
        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*.adpreset").isEmpty());
    }
}

TEST (MainPageShowing, TheSaveDialogWritesTheFileChosenInIt)
{
    QUORIN_REQUIRE_DISPLAY();

    ScopedUserDataFolder userData;
    OndrelisQuorinXAudioProcessor processor;
    Editor editor (processor);
    ShowingEditorWindow window (editor);

    // Here the editor stays alive, so confirming the dialog must write the file and update the
    // editor.
    Access::savePresetButton (editor).onClick();
    auto* dialog = waitForFileDialog();
    ASSERT_NE (dialog, nullptr);
    auto* browser = browserIn (*dialog);
    ASSERT_NE (browser, nullptr);
    browser->setFileName ("Ghost");
    dialog->exitModalState (1);
    EXPECT_TRUE (pumpUntil ([] { return openFileDialog() == nullptr; })) << "the dialog stays open";

    EXPECT_TRUE (userData.presetFolder().getChildFile ("Ghost.adpreset").existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetName(), "Ghost");
    EXPECT_EQ (Access::categoryBox (editor).getText(), "User");
    // After the save, the editor has released its file chooser.
    EXPECT_EQ (Access::fileChooser (editor), nullptr);
}
