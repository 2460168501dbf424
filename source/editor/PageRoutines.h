#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>
#include <memory>
#include <vector>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
class PageKnob;

// Routines that the editor's pages share, and the small steps every page repeats.
//
// The page pattern, in a page constructor:
//     configureComboBox (modeBox, { "Low", "Band", "High" });
//     configureToggleButton (bypassButton, "Bypass");
//     addAndMakeVisible (...);
//     attachKnob (processor.parameterState, sliderAttachments, "cutoff", cutoffKnob);
//     attachComboBox (processor.parameterState, comboAttachments, "filterMode", modeBox);
//     attachButton (processor.parameterState, buttonAttachments, "filterBypass", bypassButton);
//     ticker.follow(); // also in visibilityChanged: a hidden page does not tick
// in timerCallback, after `if (! isShownOnScreen (*this)) return;`:
//     showModulation (processor, cutoffKnob, "cutoff");
// at the start of paint:
//     paintPageBackdrop (g, *this);
// in the destructor: ticker.stop(), clear the attachment vectors, then setLookAndFeel (nullptr) on every
// combo box and styled button before the members go.

using SliderAttachments = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>>;
using ComboAttachments = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>>;
using ButtonAttachments = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>>;

// Fills the box with the texts as items 1, 2, 3, ... (replacing any it had), colours it for the
// dark pages, centres its text and gives its popup the shared combo look. Selects nothing: the
// attachment made afterwards selects the item of the parameter's value, by position in the list.
void configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items);

// Makes a text button an on/off toggle drawn with the shared button look's lamp.
void configureToggleButton (juce::TextButton& button, const juce::String& text);

// A caption centred in the 15 units above a combo box, in the page's coordinates.
void drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text);

// A rounded module panel with a title on the left and a subtitle on the right of its top 24 units,
// and a rule under them. An empty area draws nothing; an area 24 wide or less has no title row.
void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                 const juce::String& subtitle, juce::Colour accent);

// The faint darkening every page paints first over the editor's background.
void paintPageBackdrop (juce::Graphics& g, const juce::Component& page);

// The editor's background behind everything, over a window of the given size in its own coordinates.
void paintWindowBackground (juce::Graphics& g, juce::Rectangle<float> window);

// The editor's background as it lies under the page (in the page's coordinates, through its
// transform), for a page that keeps the window's background in its own opaque picture. A page
// without a parent gets the background of a window its own size.
void paintWindowBackgroundUnder (juce::Graphics& g, const juce::Component& page);

// Bind a control to a parameter for the page's lifetime: the attachment is made at once (taking the
// control's range and value from the parameter) and appended to the page's vector, which owns it.
// An identifier the value tree does not hold binds nothing.
void attachKnob (juce::AudioProcessorValueTreeState& state, SliderAttachments& into,
                 const juce::String& parameterID, PageKnob& knob);
void attachComboBox (juce::AudioProcessorValueTreeState& state, ComboAttachments& into,
                     const juce::String& parameterID, juce::ComboBox& box);
void attachButton (juce::AudioProcessorValueTreeState& state, ButtonAttachments& into,
                   const juce::String& parameterID, juce::Button& button);

// Enables or disables a control and sets its opacity (the performance modes' restrictions), and
// repaints it only when either changed: the editor's ticks apply the restrictions on every tick.
void setRestriction (juce::Component& control, bool enabled, float alpha);

// Feeds a knob the live modulation of its parameter (held to -1..1); the knob repaints only when
// the amount moved noticeably.
void showModulation (const OndrelisQuorinXAudioProcessor& processor, PageKnob& knob, const juce::String& parameterID);

} // namespace ondrelis::editor
