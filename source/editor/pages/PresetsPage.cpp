/*
 * A preset browser, its action buttons and two read-only panels describing the running sound.
 * updateListedRows caches the processor's presets for one source, category and list revision;
 * rebuildPresetList narrows that cache with the search text into rows, which the ListBox reads
 * through getNumRows and paintListBoxItem. Choosing a row loads that preset, except while
 * rebuildingList is set. Actions call the processor and then the editor's refresh, which rebuilds
 * this page too. A timer compares a text description of the panels with the last one shown and
 * repaints them only on a change.
 */
#include "editor/pages/PresetsPage.h"

#include "editor/LookAndFeels.h"
#include "editor/PluginEditor.h"
#include "editor/pages/PresetSummary.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace
{
// The factory accent colours factory rows, the browser and the current-preset panel; the user
// accent colours user rows, the actions panel and the snapshot.
const juce::Colour factoryAccent { 226, 154, 82 };
const juce::Colour userAccent { 233, 192, 124 };
const juce::Colour starGold { 247, 193, 103 };

// Each card in paintListBoxItem is 6 px shorter than a row, so a 34 px row holds a 28 px card.
constexpr int rowHeight = 34;

juce::Colour white (float alpha)
{
    return juce::Colours::white.withAlpha (alpha);
}

// Built from UTF-8 bytes through CharPointer_UTF8; the favourite button's caption and the rows'
// favourite mark both use it.
juce::String starText()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x85"));
}

// A text row of the sound panels: caption on the left, value in the rest.
void drawTextRow (juce::Graphics& g, juce::Rectangle<int> row, int labelWidth, const SummaryRow& text, float valueAlpha)
{
    // The caption takes a fixed width off the left and the value gets the rest; drawFittedText
    // keeps each of them to one line.
    const auto label = row.removeFromLeft (labelWidth);
    g.setFont (juce::Font (11.0f));
    g.setColour (white (0.42f));
    g.drawFittedText (text.label, label, juce::Justification::centredLeft, 1);
    g.setFont (juce::Font (12.2f));
    g.setColour (white (valueAlpha));
    g.drawFittedText (text.value, row, juce::Justification::centredLeft, 1);
}

// The line under the list that counts its presets.
juce::Rectangle<int> visibleCountArea (juce::Rectangle<int> browserArea)
{
    // For a 640 x 470 browser at (22, 20) this is the 22 px strip from y 456 to 478, inside the
    // bottom margin that resized leaves below the list.
    return browserArea.reduced (18, 12).removeFromBottom (22);
}

// The inside of a sound panel, below its header and above its bottom margin.
juce::Rectangle<int> panelInner (juce::Rectangle<int> area)
{
    // 18 px is taken from each side, 52 px from the top for the module header, and 52 px are left
    // free at the bottom. A 286 px panel keeps 182 px. jmax keeps a very small panel at zero size
    // instead of a negative one.
    return { area.getX() + 18, area.getY() + 52, juce::jmax (0, area.getWidth() - 36), juce::jmax (0, area.getHeight() - 104) };
}
} // namespace

// Categories are filled before the first rebuild because rebuildPresetList reads the category
// box's text. That first rebuild passes false, so no row is selected while the page is built.
PresetsPage::PresetsPage (OndrelisQuorinXAudioProcessorEditor& editorToUse, OndrelisQuorinXAudioProcessor& processorToUse)
    : editor (editorToUse), processor (processorToUse)
{
    configureComboBox (sourceBox, { "All", "Factory", "User", "Favourites" });
    sourceBox.setSelectedId (1, juce::dontSendNotification);
    sourceBox.onChange = [this] { sourceChanged(); };

    // Only a placeholder item; refreshCategories at the end of the constructor replaces it with
    // the processor's categories.
    configureComboBox (categoryFilterBox, { "All Sounds" });
    // Filter and search changes rebuild with selection, so the current preset stays highlighted
    // whenever it is still listed.
    categoryFilterBox.onChange = [this] { rebuildPresetList (true); };

    configureTextEditor (searchBox, "Search preset name or category...");
    searchBox.onTextChange = [this] { rebuildPresetList (true); };

    presetList.setRowHeight (rowHeight);
    presetList.setMultipleSelectionEnabled (false);
    // A click on the row that is already selected keeps it selected and does not clear it.
    presetList.setClickingTogglesRowSelection (false);
    presetList.setOutlineThickness (0);
    presetList.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    presetList.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);

    configureButton (loadSelectedButton, "LOAD SELECTED", "primary-action");
    configureButton (toggleFavouriteButton, starText() + "  FAVOURITE", "secondary-action");
    configureButton (saveUserPresetButton, "SAVE USER PRESET", "secondary-action");
    configureButton (loadFromFileButton, "LOAD FROM FILE", "secondary-action");
    configureButton (pageInspireButton, "INSPIRE", "primary-action");
    configureButton (pageEvolveButton, "EVOLVE", "secondary-action");
    configureButton (factoryIdeaButton, "FACTORY IDEA", "primary-action");
    configureButton (panicButton, "PANIC", "secondary-action");
    configureButton (initButton, "INIT", "secondary-action");

    panicButton.setTooltip ("Stop every active voice safely at the next audio block boundary");
    initButton.setTooltip ("Load the first factory preset as a clean starting point");

    // Loading goes through loadRow, just as a selection change does, so both use the same range
    // check.
    loadSelectedButton.onClick = [this] { loadSelectedRow(); };
    toggleFavouriteButton.onClick = [this] { toggleCurrentFavourite(); };
    saveUserPresetButton.onClick = [this] { editor.saveCurrentPreset(); };
    loadFromFileButton.onClick = [this] { editor.loadPresetFromDisk(); };
    pageInspireButton.onClick = [this] { createInspiredPreset (false, false); };
    pageEvolveButton.onClick = [this] { createInspiredPreset (true, false); };
    factoryIdeaButton.onClick = [this] { createInspiredPreset (false, true); };
    panicButton.onClick = [this] { processor.panic(); };
    initButton.onClick = [this] { resetToFirstPreset(); };

    // Every child is added and made visible here; the list's frame and captions are painted by the
    // page itself.
    for (auto* child : std::initializer_list<juce::Component*> { &sourceBox, &categoryFilterBox, &searchBox, &presetList,
                                                                 &loadSelectedButton, &toggleFavouriteButton, &saveUserPresetButton,
                                                                 &loadFromFileButton, &pageInspireButton, &pageEvolveButton,
                                                                 &factoryIdeaButton, &panicButton, &initButton })
        addAndMakeVisible (child);

    refreshCategories();
    rebuildPresetList (false);
    ticker.follow();
}

// The ticker is stopped first so no timer callback reaches a page that is being torn down. The
// model is cleared so the list stops calling back into it. The shared look-and-feels are detached
// from each control that received one; the search box never got one, so it is left as it is.
PresetsPage::~PresetsPage()
{
    ticker.stop();
    presetList.setModel (nullptr);

    for (auto* button : { &loadSelectedButton, &toggleFavouriteButton, &saveUserPresetButton, &loadFromFileButton,
                          &pageInspireButton, &pageEvolveButton, &factoryIdeaButton, &panicButton, &initButton })
        button->setLookAndFeel (nullptr);
    sourceBox.setLookAndFeel (nullptr);
    categoryFilterBox.setLookAndFeel (nullptr);
}

//==============================================================================
// Configuration: the page's controls are brighter than the sound-design pages' and left-aligned.

void PresetsPage::configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    // Item IDs start at 1 because a ComboBox treats ID 0 as "nothing selected".
    box.clear (juce::dontSendNotification);
    int itemID = 1;
    for (const auto* text : items)
        box.addItem (juce::String (text), itemID++);

    if (box.getNumItems() == 0)
        return;

    box.setSelectedId (1, juce::dontSendNotification);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, white (0.13f));
    box.setColour (juce::ComboBox::textColourId, white (0.82f));
    box.setColour (juce::ComboBox::arrowColourId, white (0.64f));
    // This look-and-feel is shared, not owned, which is why the destructor detaches it.
    box.setLookAndFeel (&ondrelisComboLookAndFeel());
}

void PresetsPage::configureButton (juce::TextButton& button, const juce::String& text, const juce::String& buttonID)
{
    button.setButtonText (text);
    // The role string passed by the constructor is stored as the button's component ID.
    button.setComponentID (buttonID);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.2f));
    button.setColour (juce::TextButton::textColourOffId, white (0.8f));
    button.setLookAndFeel (&ondrelisButtonLookAndFeel());
}

void PresetsPage::configureTextEditor (juce::TextEditor& textEditor, const juce::String& placeholder)
{
    // Single-line editing: the second argument only matters for multi-line text, and Return never
    // adds a line.
    textEditor.setMultiLine (false, true);
    textEditor.setReturnKeyStartsNewLine (false);
    textEditor.setScrollbarsShown (false);
    textEditor.setJustification (juce::Justification::centredLeft);
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::outlineColourId, white (0.12f));
    textEditor.setColour (juce::TextEditor::focusedOutlineColourId, factoryAccent.withAlpha (0.48f));
    textEditor.setColour (juce::TextEditor::textColourId, white (0.84f));
    textEditor.setColour (juce::TextEditor::highlightColourId, factoryAccent.withAlpha (0.28f));
    textEditor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    textEditor.setFont (juce::Font (13.0f));
    textEditor.setTextToShowWhenEmpty (placeholder, white (0.34f));
}

//==============================================================================
// Filters and the list

void PresetsPage::sourceChanged()
{
    // With Favourites as the source the category box shows "Favourites" and is locked. setText
    // accepts text that is not one of the items, leaving the selected ID at 0.
    if (sourceBox.getText() == "Favourites")
    {
        categoryFilterBox.setText ("Favourites", juce::dontSendNotification);
        categoryFilterBox.setEnabled (false);
    }
    else
    {
        // Leaving Favourites puts the box back to "All Sounds", so the locked text does not act as
        // a category afterwards.
        categoryFilterBox.setEnabled (true);
        if (categoryFilterBox.getText() == "Favourites")
            categoryFilterBox.setText ("All Sounds", juce::dontSendNotification);
    }

    rebuildPresetList (true);
}

void PresetsPage::refreshCategories()
{
    // Whatever the box showed is kept across the rebuild if the processor still lists it;
    // otherwise it falls back to "All Sounds". While the source is Favourites this does not change
    // the list, since rebuildPresetList then uses "Favourites" directly.
    auto remembered = categoryFilterBox.getText();
    if (remembered.isEmpty())
        remembered = "All Sounds";

    const auto categories = processor.getFactoryCategories();
    categoryFilterBox.clear (juce::dontSendNotification);
    for (int i = 0; i < categories.size(); ++i)
        categoryFilterBox.addItem (categories[i], i + 1);

    categoryFilterBox.setText (categories.contains (remembered) ? remembered : juce::String ("All Sounds"),
                               juce::dontSendNotification);
}

void PresetsPage::rebuildPresetList (bool selectCurrent)
{
    // An empty name matches no row, so a rebuild without selection leaves the list unselected.
    const auto current = selectCurrent ? processor.getCurrentPresetName() : juce::String();

    auto source = sourceBox.getText();
    if (source.isEmpty())
        source = "All";
    auto category = categoryFilterBox.getText();
    if (category.isEmpty())
        category = "All Sounds";
    // The processor is asked for the "Favourites" category in place of the box's text whenever the
    // source is Favourites.
    const auto listCategory = source == "Favourites" ? juce::String ("Favourites") : category;

    updateListedRows (source, listCategory);

    // The lower-cased search texts are built only when a search is present and the cache does not
    // match the rows. updateListedRows empties them whenever it rebuilds, so they are never stale.
    // A search for " Glass " becomes "glass" and matches a row "Bright Glass" in "Keys" through
    // "bright glass keys".
    const auto search = searchBox.getText().trim().toLowerCase();
    if (search.isNotEmpty() && listedSearchTexts.size() != listedRows.size())
    {
        listedSearchTexts.clear();
        listedSearchTexts.reserve (listedRows.size());
        for (const auto& row : listedRows)
            listedSearchTexts.push_back ((row.name + " " + row.category).toLowerCase());
    }

    rows.clear();
    // The search texts are indexed only when a search is present; the || stops before them
    // otherwise, so an unbuilt cache is never read.
    for (size_t i = 0; i < listedRows.size(); ++i)
        if (search.isEmpty() || listedSearchTexts[i].contains (search))
            rows.push_back (listedRows[i]);

    // Set around updateContent and the selection calls below. Otherwise the selectedRowsChanged
    // they trigger would call loadRow and load the highlighted preset again.
    rebuildingList = true;
    presetList.updateContent();

    // Rows are compared by name and the first match wins, so when names repeat only the earliest
    // row is highlighted.
    int currentRow = -1;
    if (current.isNotEmpty())
        for (size_t i = 0; i < rows.size() && currentRow < 0; ++i)
            if (rows[i].name == current)
                currentRow = static_cast<int> (i);

    if (currentRow >= 0)
        presetList.selectRow (currentRow);
    else
        presetList.deselectAllRows();

    rebuildingList = false;
    presetList.repaint();
    // Only the list and the count line depend on the rows, so the panels are not repainted.
    repaint (visibleCountArea (browserArea));
}

void PresetsPage::updateListedRows (const juce::String& source, const juce::String& listCategory)
{
    // The cached rows are reused while the source, the category and the processor's list revision
    // are all unchanged; any other revision value forces a rebuild.
    const auto revision = processor.getPresetListsRevision();
    if (listedRowsValid && source == listedSource && listCategory == listedCategory && revision == listedRevision)
        return;

    const int factoryCount = processor.getBuiltInFactoryPresetCount();
    listedRows.clear();
    listedSearchTexts.clear();

    for (const auto& name : processor.getFactoryPresetNames (listCategory))
    {
        const int index = processor.findFactoryPresetIndex (listCategory, name);
        if (index < 0)
            continue;

        // Indices below the built-in count are factory presets and the rest are user ones: with
        // 120 built-in presets, index 130 is a user row. Names the processor cannot find (index
        // below 0) are skipped.
        const bool isFactory = index < factoryCount;
        if ((source == "Factory" && ! isFactory) || (source == "User" && isFactory))
            continue;

        const bool isFavourite = processor.isPresetFavourite (name, isFactory);
        if (source == "Favourites" && ! isFavourite)
            continue;

        const auto preset = processor.getPresetData (index);
        // The row keeps the processor's index with the name and category read from the preset's
        // own data. Loading therefore uses that index, whatever the row's position after
        // filtering.
        listedRows.push_back ({ index, preset.name, preset.category, isFactory, isFavourite });
    }

    listedSource = source;
    listedCategory = listCategory;
    listedRevision = revision;
    listedRowsValid = true;
}

int PresetsPage::getNumRows()
{
    return static_cast<int> (rows.size());
}

void PresetsPage::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // A ListBox also asks this method to paint rows past the end of its data, so those return
    // without drawing.
    if (! juce::isPositiveAndBelow (row, rows.size()))
        return;

    const auto& entry = rows[static_cast<size_t> (row)];
    // The card is inset 8 px on each side and 3 px top and bottom: a 600 px row gets a 584 x 28
    // card.
    const int cardWidth = juce::jmax (0, width - 16);
    const int cardHeight = juce::jmax (0, height - 6);
    const auto accent = entry.isFactory ? factoryAccent : userAccent;
    const juce::Rectangle<float> card { 8.0f, 3.0f, static_cast<float> (cardWidth), static_cast<float> (cardHeight) };

    if (rowIsSelected)
    {
        // The accent in the top-left corner fades to dark in the bottom-right, with a dark stop at
        // 55% across.
        juce::ColourGradient fill (accent.withAlpha (0.24f), 8.0f, 3.0f,
                                   juce::Colours::black.withAlpha (0.10f), static_cast<float> (cardWidth + 8), static_cast<float> (cardHeight + 3),
                                   false);
        fill.addColour (0.55, juce::Colour (24, 20, 15).withAlpha (0.68f));
        g.setGradientFill (fill);
        g.fillRoundedRectangle (card, 8.0f);

        g.setColour (accent.withAlpha (0.48f));
        // Offset by half a pixel and one pixel smaller so the 1.1 px outline sits inside the card.
        g.drawRoundedRectangle ({ 8.5f, 3.5f, static_cast<float> (juce::jmax (0, cardWidth - 1)), static_cast<float> (juce::jmax (0, cardHeight - 1)) },
                                8.0f, 1.1f);
    }
    else
    {
        // Odd rows are a little brighter than even ones, so neighbouring cards can be told apart.
        g.setColour (white (row % 2 == 1 ? 0.05f : 0.03f));
        g.fillRoundedRectangle (card, 8.0f);
    }

    // The badge takes 74 px on the left, the star 28 px on the right, then the category 126 px and
    // a 6 px gap; the name gets what is left. A 584 px card leaves 564 px of content and 330 px
    // for the name.
    juce::Rectangle<int> content { 18, 3, juce::jmax (0, cardWidth - 20), cardHeight };
    const auto badge = content.removeFromLeft (74);
    const auto star = content.removeFromRight (28);
    const auto categoryColumn = content.removeFromRight (126);
    content.removeFromRight (6);
    const auto nameColumn = content;

    g.setFont (juce::Font (10.2f));
    g.setColour (accent.withAlpha (rowIsSelected ? 0.95f : 0.66f));
    g.drawFittedText (entry.isFactory ? "FACTORY" : "USER", badge, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font (13.2f));
    g.setColour (white (rowIsSelected ? 0.94f : 0.78f));
    g.drawFittedText (entry.name, nameColumn, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font (11.4f));
    g.setColour (white (rowIsSelected ? 0.68f : 0.45f));
    g.drawFittedText (entry.category, categoryColumn, juce::Justification::centredRight, 1);

    // The star column is reserved on every row, so names and categories line up whether or not a
    // row is a favourite.
    if (entry.isFavourite)
    {
        g.setFont (juce::Font (16.0f));
        g.setColour (starGold.withAlpha (0.92f));
        g.drawText (starText(), star, juce::Justification::centred, false);
    }
}

void PresetsPage::selectedRowsChanged (int lastRowSelected)
{
    // Any selection made by the user loads that row at once; selections made during a rebuild are
    // ignored.
    if (! rebuildingList)
        loadRow (lastRowSelected);
}

//==============================================================================
// Actions

void PresetsPage::refreshAfterPresetChange()
{
    // The editor's refresh rebuilds this page's categories and list as well.
    editor.refreshPresetControls();
}

void PresetsPage::loadSelectedRow()
{
    // getSelectedRow returns -1 when nothing is selected, and loadRow's range check ignores it.
    loadRow (presetList.getSelectedRow());
}

void PresetsPage::loadRow (int row)
{
    if (! juce::isPositiveAndBelow (row, rows.size()))
        return;

    processor.loadFactoryPreset (rows[static_cast<size_t> (row)].presetIndex);
    refreshAfterPresetChange();
}

void PresetsPage::toggleCurrentFavourite()
{
    processor.toggleCurrentPresetFavourite();
    refreshAfterPresetChange();
}

void PresetsPage::resetToFirstPreset()
{
    processor.resetToDefaultState();
    refreshAfterPresetChange();
}

void PresetsPage::createInspiredPreset (bool evolve, bool factoryIdea)
{
    // The category box's text is the candidate category unless it is empty or one of the fixed
    // entries. Only built-in factory presets whose own category equals that text qualify. One of
    // them is picked at random, since nextInt (n) returns 0..n-1. With no candidate a random
    // preset is made and given the category. The name is then prefixed, so "Warm Bell" becomes
    // "Factory Idea - Warm Bell".
    if (factoryIdea)
    {
        const auto text = categoryFilterBox.getText().trim();
        const bool useCategory = text.isNotEmpty() && text != "All Sounds" && text != "User" && text != "Favourites";
        const auto listCategory = useCategory ? text : juce::String ("All Sounds");
        const int factoryCount = processor.getBuiltInFactoryPresetCount();

        std::vector<int> candidates;
        for (const auto& name : processor.getFactoryPresetNames (listCategory))
        {
            const int index = processor.findFactoryPresetIndex (listCategory, name);
            if (index < 0 || index >= factoryCount)
                continue;
            if (useCategory && processor.getPresetData (index).category != text)
                continue;
            candidates.push_back (index);
        }

        OndrelisQuorinXAudioProcessor::PresetData preset;
        if (! candidates.empty())
        {
            juce::Random random;
            preset = processor.getPresetData (candidates[static_cast<size_t> (random.nextInt (static_cast<int> (candidates.size())))]);
        }
        else
        {
            preset = processor.createRandomOndrelisPreset();
            if (useCategory)
                preset.category = text;
        }

        preset.name = "Factory Idea - " + preset.name;
        processor.applyPresetData (preset);
        // The editor's preset box shows a fixed label, not one of its items, because the new sound
        // is unsaved.
        editor.presetBox.setText ("Factory Idea", juce::dontSendNotification);
    }
    else
    {
        // Evolve works from the current sound; otherwise a new random sound is made.
        const auto preset = evolve ? processor.evolveCurrentOndrelisPreset() : processor.createRandomOndrelisPreset();
        processor.applyPresetData (preset);
        editor.presetBox.setText (evolve ? "Evolved Quorin" : "Inspired Sound", juce::dontSendNotification);
    }

    // Clearing the selection here is not inside rebuildingList, so selectedRowsChanged runs with
    // -1 and loadRow returns without loading anything.
    editor.updatePresetFavouriteButton();
    presetList.deselectAllRows();
    refreshCategories();
    rebuildPresetList (true);
    repaint();
}

//==============================================================================
// Layout and painting

void PresetsPage::resized()
{
    // Insets of 22 px and 20 px, a fixed 640 px left column and a 14 px gap; the right column
    // takes the rest. A 1200 x 800 page gives a 502 px right column, 276 px of actions below the
    // 470 px browser, and 460 px of snapshot below the 286 px summary.
    auto content = juce::Rectangle<int> (22, 20, juce::jmax (0, getWidth() - 44), juce::jmax (0, getHeight() - 40));
    auto left = content.removeFromLeft (640);
    content.removeFromLeft (14);
    auto right = content;

    browserArea = left.removeFromTop (470);
    left.removeFromTop (14);
    actionsArea = left;
    summaryArea = right.removeFromTop (286);
    right.removeFromTop (14);
    snapshotArea = right;

    auto browser = browserArea.reduced (18, 52);
    // The filter row's first 22 px hold the captions that paint draws. The 132 px and 178 px
    // widths must match those captions, so the two methods change together.
    auto filterRow = browser.removeFromTop (56);
    filterRow.removeFromTop (22); // the captions
    sourceBox.setBounds (filterRow.removeFromLeft (132));
    filterRow.removeFromLeft (10);
    categoryFilterBox.setBounds (filterRow.removeFromLeft (178));
    filterRow.removeFromLeft (10);
    searchBox.setBounds (filterRow);
    browser.removeFromTop (10);
    // The list stops 18 px early; the count line is drawn below it, in the browser's bottom
    // margin.
    presetList.setBounds (browser.withTrimmedBottom (18));

    auto actions = actionsArea.reduced (18, 52);
    // The first row's widths and gaps add up to 604 px, exactly the 640 px column less its 18 px
    // insets; the second row uses 574 px.
    auto firstRow = actions.removeFromTop (32);
    pageInspireButton.setBounds (firstRow.removeFromLeft (130));
    firstRow.removeFromLeft (10);
    pageEvolveButton.setBounds (firstRow.removeFromLeft (130));
    firstRow.removeFromLeft (10);
    factoryIdeaButton.setBounds (firstRow.removeFromLeft (160));
    firstRow.removeFromLeft (10);
    panicButton.setBounds (firstRow.removeFromLeft (72));
    firstRow.removeFromLeft (8);
    initButton.setBounds (firstRow.removeFromLeft (74));
    actions.removeFromTop (12);
    auto secondRow = actions.removeFromTop (32);
    loadSelectedButton.setBounds (secondRow.removeFromLeft (142));
    secondRow.removeFromLeft (10);
    toggleFavouriteButton.setBounds (secondRow.removeFromLeft (126));
    secondRow.removeFromLeft (10);
    saveUserPresetButton.setBounds (secondRow.removeFromLeft (144));
    secondRow.removeFromLeft (10);
    loadFromFileButton.setBounds (secondRow.removeFromLeft (132));
}

void PresetsPage::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Colour edge { 19, 15, 11 };
    // The gradient starts and ends on the same edge colour, with a slightly redder stop at 52%
    // along the diagonal.
    juce::ColourGradient background (edge, 0.0f, 0.0f, edge, bounds.getRight(), bounds.getBottom(), false);
    background.addColour (0.52, juce::Colour (20, 15, 12));
    g.setGradientFill (background);
    g.fillRect (bounds);

    drawModule (g, browserArea, "Preset browser", "factory, user, favourites, categories and search", factoryAccent);
    drawModule (g, actionsArea, "Preset actions", "main tab preset system remains the fast browser", userAccent);
    drawCurrentPresetSummary (g, summaryArea);
    drawEngineSnapshot (g, snapshotArea);

    g.setFont (juce::Font (10.5f));
    g.setColour (white (0.42f));
    // Captions are laid out from 50 px down, 2 px higher than the filter row in resized, so they
    // end just above the boxes; their widths match those of the boxes.
    auto captions = browserArea.reduced (18, 50).removeFromTop (24);
    g.drawFittedText ("SOURCE", captions.removeFromLeft (132), juce::Justification::centredLeft, 1);
    captions.removeFromLeft (10);
    g.drawFittedText ("CATEGORY", captions.removeFromLeft (178), juce::Justification::centredLeft, 1);
    captions.removeFromLeft (10);
    g.drawFittedText ("SEARCH", captions, juce::Justification::centredLeft, 1);

    // Painted by the page under the list, 1 px larger on each side, so the transparent list shows
    // a dark rounded frame.
    const auto listFrame = presetList.getBounds().toFloat().expanded (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRoundedRectangle (listFrame, 10.0f);
    g.setColour (white (0.11f));
    g.drawRoundedRectangle (listFrame, 10.0f, 1.0f);

    g.setFont (juce::Font (11.0f));
    g.setColour (white (0.45f));
    // Counts the rows left after the search, not every preset in the chosen source.
    g.drawFittedText (juce::String (static_cast<int> (rows.size())) + " visible presets",
                      visibleCountArea (browserArea), juce::Justification::centredLeft, 1);
}

void PresetsPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                              const juce::String& subtitle, juce::Colour accent) const
{
    const auto r = area.toFloat();
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    // The shadow is the panel shape moved 4 px down, which is why the timer repaints the panels
    // expanded by 4.
    g.setColour (juce::Colours::black.withAlpha (0.30f));
    g.fillRoundedRectangle ({ x, y + 4.0f, w, h }, 15.0f);

    juce::ColourGradient body (accent.withAlpha (0.11f), x, y, juce::Colour (18, 13, 10).withAlpha (0.98f), x + w, y + h, false);
    body.addColour (0.38, juce::Colour (22, 17, 13).withAlpha (0.94f));
    body.addColour (0.78, juce::Colour (19, 14, 11).withAlpha (0.98f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 15.0f);

    g.setColour (accent.withAlpha (0.34f));
    g.drawRoundedRectangle ({ x + 0.7f, y + 0.7f, juce::jmax (0.0f, w - 1.4f), juce::jmax (0.0f, h - 1.4f) }, 15.0f, 1.2f);
    g.setColour (white (0.10f));
    g.drawRoundedRectangle ({ x + 3.0f, y + 3.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 6.0f) }, 12.0f, 1.0f);

    // The header is at most 34 px tall and shrinks with small panels: an 18 px title line and the
    // subtitle below it.
    juce::Rectangle<int> header { area.getX() + 16, area.getY() + 8, juce::jmax (0, area.getWidth() - 32),
                                  juce::jmin (juce::jmax (0, area.getHeight() - 16), 34) };
    g.setFont (juce::Font (14.2f));
    g.setColour (white (0.86f));
    g.drawFittedText (title, header.removeFromTop (18), juce::Justification::centredLeft, 1);
    g.setFont (juce::Font (10.5f));
    g.setColour (accent.withAlpha (0.64f));
    g.drawFittedText (subtitle, header, juce::Justification::centredLeft, 1);
}

void PresetsPage::drawCurrentPresetSummary (juce::Graphics& g, juce::Rectangle<int> area) const
{
    drawModule (g, area, "Current preset", "active sound overview", factoryAccent);
    // The sound is captured again on each paint, so the panel shows the processor's current
    // values, not a stored copy.
    const auto sound = processor.captureCurrentPresetData();

    auto inner = panelInner (area);
    // A 46 px header: the name in the top 25 px and the info line in the 21 px below it.
    auto header = inner.removeFromTop (46);
    g.setFont (juce::Font (22.0f));
    g.setColour (juce::Colour (234, 175, 115));
    g.drawFittedText (processor.getCurrentPresetName(), header.removeFromTop (25), juce::Justification::centredLeft, 1);
    g.setFont (juce::Font (12.0f));
    g.setColour (white (0.56f));
    g.drawFittedText (presetInfoLine (processor.isCurrentPresetFactory(), processor.getCurrentPresetCategory(), sound.morphMode),
                      header, juce::Justification::centredLeft, 1);

    inner.removeFromTop (8);
    // Five 23 px rows after an 8 px gap fill 169 px, within the 182 px inner area of a 286 px
    // panel.
    for (const auto& row : currentPresetRows (sound))
        drawTextRow (g, inner.removeFromTop (23), 98, row, 0.82f);
}

void PresetsPage::drawEngineSnapshot (juce::Graphics& g, juce::Rectangle<int> area) const
{
    drawModule (g, area, "Ondrelis engine snapshot", "exciter, body, string, motion, fx and factory design notes", userAccent);
    const auto sound = processor.captureCurrentPresetData();

    auto inner = panelInner (area);
    for (const auto& bar : engineSnapshotBars (sound))
    {
        auto row = inner.removeFromTop (24);
        const auto label = row.removeFromLeft (90);
        const auto valueColumn = row.removeFromRight (44);
        // The track keeps the middle 10 px of each 24 px row.
        const auto track = row.withTrimmedTop (7).withTrimmedBottom (7);

        g.setFont (juce::Font (11.0f));
        g.setColour (white (0.46f));
        g.drawFittedText (bar.label, label, juce::Justification::centredLeft, 1);

        g.setColour (juce::Colours::black.withAlpha (0.38f));
        g.fillRoundedRectangle (track.toFloat(), 4.0f);

        // The fill is inset 2 px inside the track and scaled by the level: a 368 px track at level
        // 0.5 is filled for 182 px.
        const juce::Rectangle<float> level { static_cast<float> (track.getX() + 2), static_cast<float> (track.getY() + 2),
                                             static_cast<float> (juce::jmax (0, track.getWidth() - 4)) * bar.level,
                                             static_cast<float> (juce::jmax (0, track.getHeight() - 4)) };
        g.setColour (bar.colour.withAlpha (0.74f));
        g.fillRoundedRectangle (level, 3.0f);

        g.setColour (white (0.66f));
        g.drawFittedText (bar.valueText, valueColumn, juce::Justification::centredRight, 1);
    }

    inner.removeFromTop (12);
    for (const auto& row : engineSnapshotRows (sound))
        drawTextRow (g, inner.removeFromTop (23), 84, row, 0.80f);

    inner.removeFromTop (10);
    g.setFont (juce::Font (11.0f));
    g.setColour (white (0.46f));
    // The note gets whatever height remains and may wrap onto up to three lines.
    g.drawFittedText (factoryIdeaNote(), inner, juce::Justification::topLeft, 3);
}

void PresetsPage::timerCallback()
{
    // Nothing is captured or compared while the page is hidden, so a hidden page costs no
    // repaints.
    if (! isShownOnScreen (*this))
        return;

    // The panels follow the sound (a preset, a host's automation, another page's knob) within a
    // tick, and a tick that found them unchanged repaints nothing.
    auto panels = describeSoundPanels();
    if (panels == shownSoundPanels)
        return;

    shownSoundPanels = std::move (panels);
    // Expanded by 4 px so the shadow below each panel is repainted too.
    repaint (summaryArea.expanded (4));
    repaint (snapshotArea.expanded (4));
}

juce::String PresetsPage::describeSoundPanels() const
{
    // Built from the same functions the panels paint with, so any change in what they show changes
    // this text. Bar levels are written out in full as well as their percentages, so levels 0.501
    // and 0.503, which both read "50%" but fill the bar differently, still count as a change.
    const auto sound = processor.captureCurrentPresetData();
    juce::String text;
    text << processor.getCurrentPresetName() << "\n"
         << presetInfoLine (processor.isCurrentPresetFactory(), processor.getCurrentPresetCategory(), sound.morphMode)
         << "\n";
    for (const auto& row : currentPresetRows (sound))
        text << row.label << "=" << row.value << "\n";
    for (const auto& bar : engineSnapshotBars (sound))
        text << bar.label << "=" << juce::String (bar.level) << "=" << bar.valueText << "\n";
    for (const auto& row : engineSnapshotRows (sound))
        text << row.label << "=" << row.value << "\n";
    return text;
}

void PresetsPage::visibilityChanged()
{
    ticker.follow();

    // The tooltip window exists only while the page is visible and is made with the page as its
    // parent. The has_value check keeps a second one from being created.
    if (! isVisible())
        tooltipWindow.reset();
    else if (! tooltipWindow.has_value())
        tooltipWindow.emplace (this);

    // The search box's caret blinks on a timer of its own, which runs whether or not the page shows.
    searchBox.setCaretVisible (isVisible());
}
} // namespace ondrelis::editor
