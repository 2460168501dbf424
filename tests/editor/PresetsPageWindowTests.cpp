// The Presets page in a real window (an X display; Xvfb in the test run): mouse and keys come in
// through the window itself, so they pass the editor's scaling and the framework's hit testing and
// focus handling on their way to the list and the search box.

#include "support/EditorPixels.h"
#include "support/PresetsPageTestAccess.h"
#include "support/ShowingEditorWindow.h"
#include "support/UserDataFolder.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Access = PresetsPageTestAccess;

namespace
{
// A left click at a point of a component, delivered to the window that shows it.
void clickThroughWindow (juce::Component& component, juce::Point<int> point)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto inPeer = peer->globalToLocal (component.localPointToGlobal (point).toFloat());
    const auto send = [&] (juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    send ({});
    send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    send ({});
    pumpMessages (30);
}

void typeThroughWindow (juce::Component& component, const juce::String& text)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    for (auto character : text)
        peer->handleKeyPress (juce::KeyPress (static_cast<int> (character), juce::ModifierKeys(), character));
    pumpMessages (50);
}
} // namespace

TEST (PresetsPageWindow, AClickOnARowLoadsItAndTypingFiltersTheList)
{
    QUORIN_REQUIRE_DISPLAY();

    ScopedUserDataFolder folder;
    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
    ShowingEditorWindow window (*editor);

    auto& tab = EditorTestAccess::tab (*editor, Editor::Page::Presets);
    clickThroughWindow (tab, tab.getLocalBounds().getCentre());
    auto& page = Access::of (*editor);
    ASSERT_TRUE (page.isShowing());

    auto& list = Access::list (page);
    const auto row = Access::rows (page)[3];
    clickThroughWindow (list, list.getRowPosition (3, true).getCentre());
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), row.presetIndex);
    EXPECT_EQ (processor.getCurrentPresetName(), row.name);
    EXPECT_EQ (list.getSelectedRow(), 3);

    // The box takes the keyboard once the window manager has given the window
    // the focus, which a loaded machine does late: wait for it, clicking again.
    auto& search = Access::searchBox (page);
    const auto focused = [&search] { return search.hasKeyboardFocus (true); };
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (! focused() && juce::Time::getMillisecondCounter() < deadline)
    {
        clickThroughWindow (search, search.getLocalBounds().getCentre());
        pumpUntil (focused, 3000);
    }
    ASSERT_TRUE (focused()) << "the search box never took the keyboard";
    typeThroughWindow (search, "WOOD");
    EXPECT_EQ (search.getText(), "WOOD");
    ASSERT_GT (page.getNumRows(), 0);
    EXPECT_LT (page.getNumRows(), 280);
    for (const auto& r : Access::rows (page))
        EXPECT_TRUE ((r.name + " " + r.category).containsIgnoreCase ("wood")) << r.name;
}

TEST (PresetsPageWindow, ItsTimerRepaintsTheTwoSoundPanelsOnlyWhileShowing)
{
    QUORIN_REQUIRE_DISPLAY();

    ScopedUserDataFolder folder;
    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
    ShowingEditorWindow window (*editor);
    editor->setActivePage (Editor::Page::Presets);
    auto& page = Access::of (*editor);
    ASSERT_TRUE (page.isShowing());
    const auto* ticker = ondrelis::editor::RefreshTicker::of (page);
    ASSERT_NE (ticker, nullptr);
    EXPECT_TRUE (ticker->isRunning());
    EXPECT_EQ (ticker->getRateHz(), 8);

    auto& repaints = countRepaints (page);
    page.timerCallback();
    EXPECT_EQ (repaints.count, 2);

    editor->setActivePage (Editor::Page::Main);
    EXPECT_FALSE (ticker->isRunning()); // a hidden page leaves the message thread alone
    repaints.count = 0;
    page.timerCallback();
    EXPECT_EQ (repaints.count, 0);
}
