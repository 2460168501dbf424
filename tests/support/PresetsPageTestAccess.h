#pragma once

#include "editor/PluginEditor.h"
#include "editor/pages/PresetsPage.h"
#include "support/EditorTestAccess.h"

#include <vector>

namespace quorin::test
{
// The Presets page's private controls and rows, for tests that drive its filters and buttons the way
// a user does and read back what the page shows.
struct PresetsPageTestAccess
{
    using Page = ondrelis::editor::PresetsPage;
    using Row = Page::PresetRow;

    static Page& of (OndrelisQuorinXAudioProcessorEditor& editor)
    {
        return dynamic_cast<Page&> (EditorTestAccess::page (editor, OndrelisQuorinXAudioProcessorEditor::Page::Presets));
    }

    static juce::ComboBox& sourceBox (Page& p) { return p.sourceBox; }
    static juce::ComboBox& categoryBox (Page& p) { return p.categoryFilterBox; }
    static juce::TextEditor& searchBox (Page& p) { return p.searchBox; }
    static juce::ListBox& list (Page& p) { return p.presetList; }
    static std::vector<Row>& rows (Page& p) { return p.rows; }

    static juce::TextButton& loadSelected (Page& p) { return p.loadSelectedButton; }
    static juce::TextButton& favourite (Page& p) { return p.toggleFavouriteButton; }
    static juce::TextButton& saveUser (Page& p) { return p.saveUserPresetButton; }
    static juce::TextButton& loadFromFile (Page& p) { return p.loadFromFileButton; }
    static juce::TextButton& inspire (Page& p) { return p.pageInspireButton; }
    static juce::TextButton& evolve (Page& p) { return p.pageEvolveButton; }
    static juce::TextButton& factoryIdea (Page& p) { return p.factoryIdeaButton; }
    static juce::TextButton& panic (Page& p) { return p.panicButton; }
    static juce::TextButton& init (Page& p) { return p.initButton; }

    static juce::Rectangle<int> browserArea (const Page& p) { return p.browserArea; }
    static juce::Rectangle<int> actionsArea (const Page& p) { return p.actionsArea; }
    static juce::Rectangle<int> summaryArea (const Page& p) { return p.summaryArea; }
    static juce::Rectangle<int> snapshotArea (const Page& p) { return p.snapshotArea; }

    static const juce::TooltipWindow* tooltipWindow (const Page& p) { return p.tooltipWindow ? &*p.tooltipWindow : nullptr; }

    // The Main page's preset list, whose text the page's generators set: the second of the editor's
    // own combo boxes (the category list comes first).
    static juce::ComboBox* mainPresetBox (OndrelisQuorinXAudioProcessorEditor& editor)
    {
        int comboBoxes = 0;
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::ComboBox*> (child); box != nullptr && ++comboBoxes == 2)
                return box;
        return nullptr;
    }
};
} // namespace quorin::test
