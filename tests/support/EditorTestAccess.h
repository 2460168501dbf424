/*
 * Gives tests references to the editor's private tab buttons, about button and overlay, pages and
 * control groups. Each accessor forwards straight to an editor member or private getter.
 */
#pragma once

#include "editor/PluginEditor.h"

namespace quorin::test
{
// The editor's private controls, for tests that click them and check their
// places and visibility.
struct EditorTestAccess
{
    using Editor = OndrelisQuorinXAudioProcessorEditor;

    // The page enum value is used directly as the index into the tab buttons.
    static juce::TextButton& tab (Editor& e, Editor::Page page) { return e.tabButtons[static_cast<size_t> (page)]; }
    static juce::TextButton& aboutButton (Editor& e) { return e.aboutButton; }
    // Null when the editor holds no overlay.
    static Editor::AboutOverlay* aboutOverlay (Editor& e) { return e.aboutOverlay.get(); }
    static juce::Component& page (Editor& e, Editor::Page page) { return e.getPageComponent (page); }
    static std::array<juce::Component*, Editor::numMainPageControls> mainPageControls (Editor& e)
    {
        return e.getMainPageControls();
    }
    static std::vector<juce::TextButton*> styledTextButtons (Editor& e) { return e.getStyledTextButtons(); }
    static std::array<juce::TextButton, 4>& effectToggles (Editor& e) { return e.effectToggles; }
};
} // namespace quorin::test
