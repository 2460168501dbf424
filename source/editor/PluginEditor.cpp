/*
 * Scales a fixed design canvas into whatever window size the host gives: one uniform transform
 * centres the canvas and places the tab bar, and a second one, shifted down by the tab bar's
 * height, places every page and the Main page's controls. The constructor builds, styles, stacks
 * and binds the pages and controls and starts the ticker only at the end; the destructor stops the
 * ticker first and drops attachments and look-and-feel pointers before members go. setActivePage
 * shows one page at a time; the Main page is a set of the editor's own controls rather than a
 * component. paint copies a cached background picture and draws the live output dial over it.
 */
#include "editor/PluginEditor.h"

#include "editor/LookAndFeels.h"
#include "editor/MainPageDrawing.h"
#include "editor/MainPageTables.h"
#include "editor/PageRoutines.h"
#include "editor/QueuedWindowInput.h"
#include "editor/WindowVisibility.h"
#include "processor/PluginProcessor.h"

namespace
{
using Editor = OndrelisQuorinXAudioProcessorEditor;

// Tab j calls setActivePage with Page (j), so this order must match the Page enumeration, Main
// first.
constexpr const char* tabCaptions[Editor::numPages] = { "Main", "Exciter", "Body", "String", "Filter",
                                                        "Motion", "Fx", "Matrix", "Presets" };

// Tab j sits at (26 + 126 j, 15) on the canvas, 120 x 30; the last ends at 1154.
constexpr int firstTabX = 26;
constexpr int tabPitch = 126;
constexpr int tabY = 15;
constexpr int tabWidth = 120;
constexpr int tabHeight = 30;

// Only the caption and colour come from the table here; its parameter identifier and bounds are
// read elsewhere.
Editor::SmallMacroKnob makeMacroKnob (size_t index)
{
    const auto& spec = ondrelis::editor::macroKnobSpecs[index];
    return Editor::SmallMacroKnob (spec.caption, juce::Colour (spec.colour));
}

void paintTabBarPlate (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    // The shadow is the plate's size drawn 2 units lower (y 10 against 8), so it shows only along
    // the bottom edge.
    g.fillRoundedRectangle (24.0f, 10.0f, 1132.0f, 44.0f, 12.0f);

    const juce::Rectangle<float> plate (24.0f, 8.0f, 1132.0f, 44.0f);
    // The gradient spans the plate exactly, from (24, 8) to its opposite corner (1156, 52).
    juce::ColourGradient body (juce::Colour (23, 18, 14).withAlpha (0.82f), 24.0f, 8.0f,
                               juce::Colour (18, 13, 10).withAlpha (0.94f), 1156.0f, 52.0f, false);
    body.addColour (0.5, juce::Colour (21, 16, 12).withAlpha (0.92f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (plate, 12.0f);

    g.setColour (juce::Colour (226, 154, 82).withAlpha (0.12f));
    g.drawRoundedRectangle (plate, 12.0f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // The inner highlight sits 3 units inside the plate on every side: 27 = 24 + 3 and 1126 = 1132
    // - 6, with a smaller radius to follow the corners.
    g.drawRoundedRectangle (27.0f, 11.0f, 1126.0f, 38.0f, 9.0f, 1.0f);
}
} // namespace

OndrelisQuorinXAudioProcessorEditor::OndrelisQuorinXAudioProcessorEditor (OndrelisQuorinXAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      exciterOrb ("EXCITER", juce::Colour (175, 101, 41)),
      stringOrb ("STRING", juce::Colour (19, 86, 86)),
      visionCore (p),
      enginePage (p),
      morphPage (p),
      envPage (p),
      filterPage (p),
      lfoPage (p),
      fxPage (p),
      matrixPage (p),
      presetsPage (*this, p),
      macroKnobs { { makeMacroKnob (0), makeMacroKnob (1), makeMacroKnob (2), makeMacroKnob (3), makeMacroKnob (4),
                     makeMacroKnob (5), makeMacroKnob (6), makeMacroKnob (7), makeMacroKnob (8), makeMacroKnob (9),
                     makeMacroKnob (10), makeMacroKnob (11), makeMacroKnob (12) } }
{
    // This lays everything out once already, before any child is added and
    // before the About panel exists.
    setSize (designWidth, designHeight);

    // The background covers the whole window, margins included: whatever holds the editor need not
    // paint beneath it.
    setOpaque (true);

    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    // With the ratio fixed from the design size, every resize keeps the canvas's proportions, so
    // the margins around the scaled canvas stay small.
    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setFixedAspectRatio (static_cast<double> (designWidth) / static_cast<double> (designHeight));

    setUpMainPageLabels();

    for (size_t j = 0; j < tabButtons.size(); ++j)
    {
        auto& tab = tabButtons[j];
        tab.setButtonText (tabCaptions[j]);
        tab.setComponentID ("tab-button");
        // A click does not flip the tab itself; setActivePage sets every tab's state, so only the
        // active page's tab is lit.
        tab.setClickingTogglesState (false);
        tab.onClick = [this, j] { setActivePage (static_cast<Page> (j)); };
    }

    setUpMainPageControls();

    // Each button here gets the shared look, and the destructor walks the same list to clear it.
    for (auto* button : getStyledTextButtons())
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.2f));
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.78f));
        button->setLookAndFeel (&ondrelis::editor::ondrelisButtonLookAndFeel());
    }

    aboutButton.onClick = [this] { openAboutPanel(); };

    // Bottom to top: the tabs, the pages, then the Main-page controls over them.
    for (auto& tab : tabButtons)
        addAndMakeVisible (tab);

    // The loop starts at 1 because the Main page has no component of its own: getPageComponent
    // asserts for it.
    for (int page = 1; page < numPages; ++page)
        addAndMakeVisible (getPageComponent (static_cast<Page> (page)));

    for (auto* control : getMainPageControls())
        addAndMakeVisible (control);

    aboutOverlay = std::make_unique<AboutOverlay> (*this);
    // Added hidden and after every other child, so when shown it lies over the pages and controls.
    addChildComponent (aboutOverlay.get());

    // This sets the visibility of the tabs, pages and Main controls before anything is bound to a
    // parameter.
    setActivePage (Page::Main);

    attachMainPageControls();

    // These bring the preset controls and the performance-mode restrictions up to date before the
    // first tick.
    refreshPresetControls();
    updatePerformanceRestrictedGui();
    fxPage.updatePerformanceModeRestrictions();

    // Last: a tick touches the pages, the controls and the processor.
    ticker.start();
}

OndrelisQuorinXAudioProcessorEditor::~OndrelisQuorinXAudioProcessorEditor()
{
    // Stopping the ticker first keeps a tick from reaching members while they are being torn down.
    ticker.stop();
    fileChooser.reset();
    aboutOverlay.reset();

    // No attachment may outlive the control it binds.
    outputAttachment.reset();
    visionCoreAttachment.reset();
    stringOrbAttachment.reset();
    exciterOrbAttachment.reset();
    macroKnobAttachments.clear();
    effectToggleAttachments.clear();

    for (auto* button : getStyledTextButtons())
        button->setLookAndFeel (nullptr);

    categoryBox.setLookAndFeel (nullptr);
    presetBox.setLookAndFeel (nullptr);
}

juce::AffineTransform OndrelisQuorinXAudioProcessorEditor::getGuiTransform() const
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The smaller of the two scale factors keeps the whole canvas visible; the offsets centre it.
    // A window twice the design width and exactly the design height gives s = 1 and a margin of
    // half the design width on each side.
    const float s = std::min (h / static_cast<float> (designHeight), w / static_cast<float> (designWidth));

    return { s, 0.0f, w / 2.0f - static_cast<float> (designWidth) * s / 2.0f,
             0.0f, s, h / 2.0f - static_cast<float> (designHeight) * s / 2.0f };
}

juce::AffineTransform OndrelisQuorinXAudioProcessorEditor::getMainGuiTransform() const
{
    const auto t = getGuiTransform();
    // Since the transform has no rotation or shear, adding tabBarHeight times the scale to the
    // vertical offset is the same as first moving the page down by the tab bar's height in design
    // units.
    return { t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 + static_cast<float> (tabBarHeight) * t.mat11 };
}

void OndrelisQuorinXAudioProcessorEditor::resized()
{
    // A new size changes the scale, so the cached background must be drawn again at the next
    // paint.
    backgroundPicture.markStale();

    const auto canvas = getGuiTransform();
    const auto pageArea = getMainGuiTransform();

    for (size_t j = 0; j < tabButtons.size(); ++j)
    {
        // Bounds are in design units; the canvas transform then scales and centres them in the
        // window.
        tabButtons[j].setBounds (firstTabX + tabPitch * static_cast<int> (j), tabY, tabWidth, tabHeight);
        tabButtons[j].setTransform (canvas);
    }

    layOutMainPageControls();

    for (int page = 1; page < numPages; ++page)
    {
        auto& component = getPageComponent (static_cast<Page> (page));
        // Every page gets the same design-unit bounds at the origin; the page transform moves it
        // below the tab bar and scales it.
        component.setBounds (0, 0, designWidth, pageAreaHeight);
        component.setTransform (pageArea);
    }

    for (auto* control : getMainPageControls())
        control->setTransform (pageArea);

    // The About panel works in window pixels and scales itself.
    if (aboutOverlay != nullptr)
        aboutOverlay->setBounds (getLocalBounds());
}

void OndrelisQuorinXAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Everything under the controls but the output dial stays put between page changes and
    // resizes: it is kept in an image, and a tick's repaint copies it rather than drawing it.
    const bool mainPageShown = activePage == Page::Main;
    // The cached picture holds the Main page's panel only while Main is shown, so switching
    // between Main and any other page invalidates it.
    if (mainPageShown != backgroundShowsMainPage)
    {
        backgroundPicture.markStale();
        backgroundShowsMainPage = mainPageShown;
    }
    {
        // A page that keeps the window's background in its own picture covers it: only a unit of
        // its edge, where the page's picture may fall between pixels, is painted beneath.
        const juce::Graphics::ScopedSaveState saved (g);
        if (! mainPageShown)
            if (const auto& page = getPageComponent (activePage); page.isOpaque() && page.isVisible())
                g.excludeClipRegion (page.getBoundsInParent().reduced (1));
        backgroundPicture.draw (g, getLocalBounds(), [this] (juce::Graphics& layer) { paintBackground (layer); });
    }

    if (mainPageShown)
    {
        const juce::Graphics::ScopedSaveState pageState (g);
        g.addTransform (getMainGuiTransform());
        // The dial is drawn live from the slider's value in page coordinates, so value changes
        // never invalidate the cached picture.
        ondrelis::editor::drawOutputDial (g, outputSlider.getBounds(), outputSlider.getValue());
    }
}

void OndrelisQuorinXAudioProcessorEditor::paintOverChildren (juce::Graphics&)
{
    // Whatever part of the window paints passes here. A window the host had hidden paints when it
    // is shown again (the window system asks for it): the ticks then ask at once whether it is seen
    // rather than at their next regular question.
    if (auto* peer = getPeer())
        ondrelis::editor::windowIsBeingPainted (*peer);
}

// Fills the cached picture's layer in three coordinate systems: window pixels for the background,
// the canvas for the tab bar plate, and page units for the Main page.
void OndrelisQuorinXAudioProcessorEditor::paintBackground (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    // Window pixels, margins included.
    ondrelis::editor::paintWindowBackground (g, bounds);

    {
        const juce::Graphics::ScopedSaveState canvasState (g);
        g.addTransform (getGuiTransform());
        paintTabBarPlate (g);
    }

    if (activePage == Page::Main)
    {
        const juce::Graphics::ScopedSaveState pageState (g);
        g.addTransform (getMainGuiTransform());
        paintMainPage (g);
    }
}

void OndrelisQuorinXAudioProcessorEditor::timerCallback()
{
    // The restrictions are applied on every tick so a mode changed elsewhere, such as by the host,
    // reaches the controls.
    updatePerformanceSegmentButtons();
    updatePerformanceRestrictedGui();

    if (activePage == Page::Main)
        updateMainPageModulationRings();

    // Last: this may run clicks, which may change the page or close dialogs.
    ondrelis::editor::dispatchQueuedWindowInput();
}

void OndrelisQuorinXAudioProcessorEditor::setActivePage (Page page)
{
    activePage = page;

    for (size_t j = 0; j < tabButtons.size(); ++j)
        tabButtons[j].setToggleState (static_cast<int> (j) == static_cast<int> (page), juce::dontSendNotification);

    // Hiding the Main controls also hides every other control listed in getMainPageControls,
    // including the About button.
    setMainPageVisible (page == Page::Main);

    for (int other = 1; other < numPages; ++other)
        getPageComponent (static_cast<Page> (other)).setVisible (static_cast<Page> (other) == page);

    if (page == Page::Presets)
    {
        // Other instances may have changed the favourites: both browsers follow.
        if (processorRef.reloadPresetFavouritesIfChanged())
            refreshPresetControls();

        presetsPage.refreshCategories();
        presetsPage.rebuildPresetList (true);
        presetsPage.repaint();
    }

    if (page == Page::Main)
    {
        // Switching to Main returns here and leaves the About panel as it was; every other page
        // hides it below.
        repaint();
        return;
    }

    if (aboutOverlay != nullptr)
        aboutOverlay->setVisible (false);

    aboutButton.toFront (true);
    repaint();
}

void OndrelisQuorinXAudioProcessorEditor::setMainPageVisible (bool shouldShow)
{
    for (auto* control : getMainPageControls())
        control->setVisible (shouldShow);
}

void OndrelisQuorinXAudioProcessorEditor::openAboutPanel()
{
    if (aboutOverlay == nullptr)
        return;

    // Sized to the editor's full bounds at each opening, then raised above every sibling.
    aboutOverlay->setBounds (getLocalBounds());
    aboutOverlay->setVisible (true);
    aboutOverlay->toFront (true);
}

void OndrelisQuorinXAudioProcessorEditor::closeAboutPanel()
{
    if (aboutOverlay != nullptr)
        aboutOverlay->setVisible (false);

    aboutButton.toFront (true);
}

// The count is fixed by numMainPageControls; a Main control missing here is never added, shown,
// hidden or transformed with the page.
std::array<juce::Component*, Editor::numMainPageControls> OndrelisQuorinXAudioProcessorEditor::getMainPageControls() noexcept
{
    auto& k = macroKnobs;
    return { &exciterOrb, &stringOrb, &visionCore,
             &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], &k[6], &k[7], &k[8], &k[9], &k[10], &k[11], &k[12],
             &titleLabel, &subtitleLabel, &outputSlider, &aboutButton,
             &previousPresetButton, &nextPresetButton, &favouriteButton, &savePresetButton, &loadPresetButton,
             &categoryBox, &presetBox, &inspireButton, &evolveButton, &performanceLabel,
             &performanceButtons[0], &performanceButtons[1], &performanceButtons[2], &performanceButtons[3],
             &effectToggles[0], &effectToggles[1], &effectToggles[2], &effectToggles[3] };
}

// Tabs, Inspire and Evolve, the performance segments, the effect toggles, then the About and
// preset buttons; the constructor and destructor both use this list.
std::vector<juce::TextButton*> OndrelisQuorinXAudioProcessorEditor::getStyledTextButtons()
{
    std::vector<juce::TextButton*> buttons;

    for (auto& tab : tabButtons)
        buttons.push_back (&tab);

    buttons.push_back (&inspireButton);
    buttons.push_back (&evolveButton);

    for (auto& button : performanceButtons)
        buttons.push_back (&button);

    for (auto& toggle : effectToggles)
        buttons.push_back (&toggle);

    for (auto* button : { &aboutButton, &previousPresetButton, &nextPresetButton, &favouriteButton,
                          &savePresetButton, &loadPresetButton })
        buttons.push_back (button);

    return buttons;
}

juce::Component& OndrelisQuorinXAudioProcessorEditor::getPageComponent (Page page) noexcept
{
    switch (page)
    {
        case Page::Exciter: return enginePage;
        case Page::Body:    return morphPage;
        case Page::String:  return envPage;
        case Page::Filter:  return filterPage;
        case Page::Motion:  return lfoPage;
        case Page::Fx:      return fxPage;
        case Page::Matrix:  return matrixPage;
        case Page::Presets: return presetsPage;
        case Page::Main:    break;
    }

    // In a build without assertions, asking for Main gets the engine page.
    jassertfalse; // the Main page has no component of its own
    return enginePage;
}
