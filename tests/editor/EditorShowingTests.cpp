// The editor in a real window (an X display; Xvfb in the test run): its
// timers and those of its pages run while it shows, and deleting it in the
// middle of that leaves nothing behind that could still fire.

#include "support/EditorTestAccess.h"
#include "support/ShowingEditorWindow.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Page = Editor::Page;
using ondrelis::editor::RefreshTicker;

namespace
{
// Whether the component has a ticker and it runs.
bool ticking (const juce::Component& c)
{
    const auto* ticker = RefreshTicker::of (c);
    return ticker != nullptr && ticker->isRunning();
}

// What a host does to close the plug-in's window: tell the processor, then
// delete the editor.
void closeEditor (OndrelisQuorinXAudioProcessor& processor, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}
} // namespace

TEST (EditorShowing, DeletingTheEditorWhileAPageTicksLeavesNoTimerBehind)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;

    for (auto page : { Page::Exciter, Page::String, Page::Motion, Page::Presets })
    {
        SCOPED_TRACE ("page " + juce::String (static_cast<int> (page)));
        std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
        auto* editor = dynamic_cast<Editor*> (created.get());
        ASSERT_NE (editor, nullptr);

        ShowingEditorWindow window (*editor);
        ASSERT_TRUE (editor->isShowing());

        EditorTestAccess::tab (*editor, page).triggerClick();
        auto& shown = EditorTestAccess::page (*editor, page);
        ASSERT_TRUE (pumpUntil ([&] { return shown.isShowing(); })) << "the tab's click did not show its page";
        ASSERT_TRUE (ticking (shown));
        ASSERT_TRUE (ticking (*editor));
        for (auto other : { Page::Exciter, Page::Body, Page::String, Page::Filter, Page::Motion, Page::Fx, Page::Matrix,
                            Page::Presets })
        {
            if (other != page) // hidden pages' timers stand still
            {
                ASSERT_NE (RefreshTicker::of (EditorTestAccess::page (*editor, other)), nullptr);
                EXPECT_FALSE (ticking (EditorTestAccess::page (*editor, other)));
            }
        }

        // Gone while its timers run and a repaint may be pending; the loop
        // then runs on for several ticks of every rate.
        closeEditor (processor, created);
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        pumpMessages (300);
    }
}

TEST (EditorShowing, OpensAndClosesTwentyTimesOnOneProcessor)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        {
            ShowingEditorWindow window (*editor);
            pumpMessages (20);
        }
        closeEditor (processor, editor);
    }

    pumpMessages (50);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
