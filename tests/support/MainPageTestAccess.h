/*
 * Hands tests references to the Main page's private orbs, core view, macro knobs, labels, output
 * slider, button groups, preset browser controls and file chooser. Each accessor returns the
 * editor member itself, so a test can click, read or move the real control.
 */
#pragma once

#include "editor/PluginEditor.h"

#include <memory>

namespace quorin::test
{
// The Main page's controls, which are the editor's private children, for
// tests that click them, read them and check their places.
struct MainPageTestAccess
{
    using Editor = OndrelisQuorinXAudioProcessorEditor;

    static Editor::MacroOrb& exciterOrb (Editor& e) { return e.exciterOrb; }
    static Editor::MacroOrb& stringOrb (Editor& e) { return e.stringOrb; }
    static Editor::VisionCore& visionCore (Editor& e) { return e.visionCore; }
    // All 13 small macro knobs, in the array's order.
    static std::array<Editor::SmallMacroKnob, 13>& macroKnobs (Editor& e) { return e.macroKnobs; }
    static juce::Label& titleLabel (Editor& e) { return e.titleLabel; }
    static juce::Label& subtitleLabel (Editor& e) { return e.subtitleLabel; }
    static juce::Slider& outputSlider (Editor& e) { return e.outputSlider; }
    static std::array<juce::TextButton, 4>& performanceButtons (Editor& e) { return e.performanceButtons; }
    static std::array<juce::TextButton, 4>& effectToggles (Editor& e) { return e.effectToggles; }

    // The preset browser controls follow: the category and preset lists and the buttons beside
    // them.
    static juce::ComboBox& categoryBox (Editor& e) { return e.categoryBox; }
    static juce::ComboBox& presetBox (Editor& e) { return e.presetBox; }
    static juce::TextButton& previousPresetButton (Editor& e) { return e.previousPresetButton; }
    static juce::TextButton& nextPresetButton (Editor& e) { return e.nextPresetButton; }
    static juce::TextButton& favouriteButton (Editor& e) { return e.favouriteButton; }
    static juce::TextButton& savePresetButton (Editor& e) { return e.savePresetButton; }
    static juce::TextButton& loadPresetButton (Editor& e) { return e.loadPresetButton; }
    static juce::TextButton& inspireButton (Editor& e) { return e.inspireButton; }
    static juce::TextButton& evolveButton (Editor& e) { return e.evolveButton; }

    // A reference to the editor's shared pointer, so a test can see whether a chooser is held and
    // can replace or reset it.
    static std::shared_ptr<juce::FileChooser>& fileChooser (Editor& e) { return e.fileChooser; }
};
} // namespace quorin::test
