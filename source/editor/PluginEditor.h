#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/AboutOverlay.h"
#include "editor/LayerImage.h"
#include "editor/RefreshTicker.h"
#include "editor/controls/MacroOrb.h"
#include "editor/controls/SmallMacroKnob.h"
#include "editor/controls/VisionCore.h"
#include "editor/pages/EnginePage.h"
#include "editor/pages/EnvPage.h"
#include "editor/pages/FilterPage.h"
#include "editor/pages/FxPage.h"
#include "editor/pages/LfoPage.h"
#include "editor/pages/MatrixPage.h"
#include "editor/pages/MorphPage.h"
#include "editor/pages/PresetsPage.h"

class OndrelisQuorinXAudioProcessor;

namespace ondrelis
{
struct PresetData;
}

namespace quorin::test
{
struct EditorTestAccess;
struct MainPageTestAccess;
}

// The instrument's editor window. Everything is laid out once on a fixed
// 1180 x 772 design canvas; resizing only changes the transform that maps the
// canvas into the window, uniformly scaled and centred. The top 52 units hold
// the tab bar, the 1180 x 720 units below it show the Main page's controls or
// one of the eight pages, and the About panel lies over everything.
//
// Members are built in declaration order and torn down in reverse, so the
// order below is part of the design: controls before the attachments that
// bind them, the pages before the Main-page controls that lie over them.
class OndrelisQuorinXAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                  public juce::Timer
{
public:
    using MacroOrb = ondrelis::editor::MacroOrb;
    using SmallMacroKnob = ondrelis::editor::SmallMacroKnob;
    using VisionCore = ondrelis::editor::VisionCore;
    using EnginePage = ondrelis::editor::EnginePage;
    using MorphPage = ondrelis::editor::MorphPage;
    using EnvPage = ondrelis::editor::EnvPage;
    using FilterPage = ondrelis::editor::FilterPage;
    using LfoPage = ondrelis::editor::LfoPage;
    using FxPage = ondrelis::editor::FxPage;
    using MatrixPage = ondrelis::editor::MatrixPage;
    using PresetsPage = ondrelis::editor::PresetsPage;
    using AboutOverlay = ondrelis::editor::AboutOverlay;

    // The tabs, left to right; a value indexes its tab button.
    enum class Page
    {
        Main = 0,
        Exciter,
        Body,
        String,
        Filter,
        Motion,
        Fx,
        Matrix,
        Presets
    };

    static constexpr int numPages = 9;
    static constexpr int designWidth = 1180;
    static constexpr int designHeight = 772;
    static constexpr int tabBarHeight = 52;
    static constexpr int pageAreaHeight = designHeight - tabBarHeight;
    static constexpr int minimumWidth = 885;
    static constexpr int minimumHeight = 579;
    static constexpr int maximumWidth = 2360;
    static constexpr int maximumHeight = 1544;
    static constexpr int timerRateHz = 20;
    static constexpr int numMainPageControls = 38;

    explicit OndrelisQuorinXAudioProcessorEditor (OndrelisQuorinXAudioProcessor& p);
    ~OndrelisQuorinXAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // Shows one page: lights its tab, shows its component (or the Main-page
    // controls) and hides the rest.
    void setActivePage (Page page);
    Page getActivePage() const noexcept { return activePage; }

    // Shows or hides the 38 Main-page controls together.
    void setMainPageVisible (bool shouldShow);

    // Design canvas to window pixels, and the same moved down by the tab bar
    // for the page area. Recomputed from the current size at every call.
    juce::AffineTransform getGuiTransform() const;
    juce::AffineTransform getMainGuiTransform() const;

    void openAboutPanel();
    void closeAboutPanel();

    // Main page (editor/MainPageState.cpp): the performance-mode segment and
    // the effect controls that the CPU-saving modes restrict, both read from
    // the parameters.
    void updatePerformanceSegmentButtons();
    void updatePerformanceRestrictedGui();

    // Main-page preset bar (editor/PresetBar.cpp). Every preset action ends in
    // refreshPresetControls, which rebuilds both lists from the processor and
    // shows the current preset without loading it.
    void refreshPresetControls();
    void updatePresetFavouriteButton();
    void stepVisiblePreset (int delta);
    void loadSelectedPreset();

    // Preset file dialogs (editor/PresetFileChoosers.cpp). Both return at
    // once; the chosen file (the empty file for a cancel) reaches the
    // matching handler below, unless the editor is gone by then.
    void loadPresetFromDisk();
    void saveCurrentPreset();
    void loadChosenPresetFile (const juce::File& chosen);
    void saveToChosenPresetFile (const juce::File& chosen);
    // The file the save dialog proposes: the current preset's name made into
    // a legal file name, in the preset folder.
    juce::File getProposedPresetFile() const;

    // The ABOUT button; the About panel brings it back to the front on closing.
    juce::TextButton& getAboutButton() noexcept { return aboutButton; }

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Main page (editor/MainPage.cpp): texts and looks of its labels;
    // captions, identifiers and behaviour of its other controls; their design
    // rectangles; their attachments; its painting under the page transform;
    // the modulation rings of the timer tick.
    void setUpMainPageLabels();
    void setUpMainPageControls();
    void attachMainPageControls();
    void layOutMainPageControls();
    void paintMainPage (juce::Graphics& g);                  // editor/MainPagePainting.cpp
    // The background, the tab bar's plate and, on the Main page, its painting: the kept image.
    void paintBackground (juce::Graphics& g);
    void updateMainPageModulationRings();                    // editor/MainPageState.cpp
    void selectPerformanceMode (int mode);                   // a segment's click
    void setUpPresetBar();                                   // editor/PresetBar.cpp
    juce::String getVisiblePresetCategory() const;
    void applyGeneratedSound (const ondrelis::PresetData& sound, const juce::String& shownText);
    void launchPresetFileDialog (std::shared_ptr<juce::FileChooser> chooser, int dialogFlags,
                                 void (OndrelisQuorinXAudioProcessorEditor::*handleChosenFile) (const juce::File&));

    // The 38 Main-page controls in the order setMainPageVisible lists them.
    std::array<juce::Component*, numMainPageControls> getMainPageControls() noexcept;
    // The 25 text buttons that carry the shared button colours and look.
    std::vector<juce::TextButton*> getStyledTextButtons();
    juce::Component& getPageComponent (Page page) noexcept;

    OndrelisQuorinXAudioProcessor& processorRef;

    MacroOrb exciterOrb;
    MacroOrb stringOrb;
    VisionCore visionCore;

    EnginePage enginePage;
    MorphPage morphPage;
    EnvPage envPage;
    FilterPage filterPage;
    LfoPage lfoPage;
    FxPage fxPage;
    MatrixPage matrixPage;
    PresetsPage presetsPage;

    std::array<SmallMacroKnob, 13> macroKnobs;

    juce::Label titleLabel;
    juce::Label subtitleLabel;

    Page activePage = Page::Main;
    std::array<juce::TextButton, numPages> tabButtons;

    juce::Slider outputSlider;
    juce::TextButton aboutButton;

    juce::TextButton previousPresetButton;
    juce::TextButton nextPresetButton;
    juce::TextButton favouriteButton;
    juce::TextButton savePresetButton;
    juce::TextButton loadPresetButton;
    juce::ComboBox categoryBox;
    juce::ComboBox presetBox;
    juce::TextButton inspireButton;
    juce::TextButton evolveButton;

    juce::Label performanceLabel;
    std::array<juce::TextButton, 4> performanceButtons;
    std::array<juce::TextButton, 4> effectToggles;

    std::unique_ptr<SliderAttachment> exciterOrbAttachment;
    std::unique_ptr<SliderAttachment> stringOrbAttachment;
    std::unique_ptr<SliderAttachment> visionCoreAttachment;
    std::unique_ptr<SliderAttachment> outputAttachment;
    std::vector<std::unique_ptr<SliderAttachment>> macroKnobAttachments;
    std::vector<std::unique_ptr<ButtonAttachment>> effectToggleAttachments;

    ondrelis::editor::LayerImage backgroundPicture { true };
    bool backgroundShowsMainPage = false;

    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::shared_ptr<juce::FileChooser> fileChooser;

    // Runs timerCallback: on the window's refreshes once it has one. Last, so that it goes first.
    ondrelis::editor::RefreshTicker ticker { *this, *this, timerRateHz };

    friend struct quorin::test::EditorTestAccess;
    // The page drives the preset bar: it shows a generated sound's text in presetBox.
    friend class ondrelis::editor::PresetsPage;
    friend struct quorin::test::MainPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndrelisQuorinXAudioProcessorEditor)
};
