// The Presets page without a window: its layout, the rows its three filters leave, the presets that
// clicks on rows and buttons load (seen through the processor), and pixels of a rendered page.

#include "editor/pages/PresetSummary.h"
#include "support/EditorPixels.h"
#include "support/PresetsPageTestAccess.h"
#include "support/ProcessorHarness.h"
#include "support/UserDataFolder.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Access = PresetsPageTestAccess;
using PresetsPage = ondrelis::editor::PresetsPage;

namespace
{
constexpr int factoryCount = 280;

// Counts the loads of whole sounds: every load or apply writes each parameter inside one change
// gesture, so one gesture on the cutoff is one sound applied.
struct SoundApplications final : juce::AudioProcessorParameter::Listener
{
    explicit SoundApplications (OndrelisQuorinXAudioProcessor& p) : parameter (*p.parameterState.getParameter ("cutoff"))
    {
        parameter.addListener (this);
    }
    ~SoundApplications() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { count += starting ? 1 : 0; }

    juce::AudioProcessorParameter& parameter;
    int count = 0;
};

juce::MouseEvent leftClickOn (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
             &component, &component, now, position, now, 1, false };
}

// A press and release of the left button in the middle of a button.
void press (juce::Button& button)
{
    juce::Component& target = button;
    const auto event = leftClickOn (target, target.getLocalBounds().getCentre().toFloat());
    target.mouseDown (event);
    target.mouseUp (event);
}

class PresetsPageTest : public ::testing::Test
{
protected:
    ScopedUserDataFolder folder;
    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<Editor> editor { dynamic_cast<Editor*> (processor.createEditorIfNeeded()) };
    PresetsPage& page = Access::of (*editor);

    std::vector<juce::String> rowNames()
    {
        std::vector<juce::String> names;
        for (const auto& row : Access::rows (page))
            names.push_back (row.name);
        return names;
    }

    void chooseSource (const juce::String& text) { Access::sourceBox (page).setText (text, juce::sendNotificationSync); }
    void chooseCategory (const juce::String& text) { Access::categoryBox (page).setText (text, juce::sendNotificationSync); }

    // One edit of the search text, as a keystroke makes it.
    void typeSearch (const juce::String& text)
    {
        auto& box = Access::searchBox (page);
        box.setText (text, false);
        box.onTextChange();
    }

    // A press and release of the left button in the middle of a row, delivered to the component
    // under that point of the page as the mouse would deliver them.
    void clickRow (int row)
    {
        if (! page.isVisible())
            editor->setActivePage (Editor::Page::Presets);
        auto& list = Access::list (page);
        list.scrollToEnsureRowIsOnscreen (row);
        const auto point = page.getLocalPoint (&list, list.getRowPosition (row, true).getCentre());
        auto* target = page.getComponentAt (point);
        ASSERT_NE (target, nullptr);
        ASSERT_TRUE (list.isParentOf (target));
        const auto event = leftClickOn (*target, target->getLocalPoint (&page, point).toFloat());
        target->mouseDown (event);
        target->mouseUp (event);
    }

    // Saved as the editor's save dialog does, which then refreshes the preset bar and this page.
    void savePreset (const juce::String& name, const juce::String& category)
    {
        ASSERT_TRUE (processor.saveCurrentPresetToFile (folder.presetFolder().getChildFile (name + ".adpreset"), name, category));
        editor->refreshPresetControls();
    }

    juce::String firstFactoryCategory() { return processor.getFactoryCategories()[3]; }

    juce::Image renderPage() { return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f); }
};
} // namespace

TEST_F (PresetsPageTest, LaysOutItsPanelsAndControlsOnTheDesignCanvas)
{
    ASSERT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));

    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> expected[] = {
        { Access::browserArea (page), { 22, 20, 640, 470 } },
        { Access::actionsArea (page), { 22, 504, 640, 196 } },
        { Access::summaryArea (page), { 676, 20, 482, 286 } },
        { Access::snapshotArea (page), { 676, 320, 482, 380 } },
        { Access::sourceBox (page).getBounds(), { 40, 94, 132, 34 } },
        { Access::categoryBox (page).getBounds(), { 182, 94, 178, 34 } },
        { Access::searchBox (page).getBounds(), { 370, 94, 274, 34 } },
        { Access::list (page).getBounds(), { 40, 138, 604, 282 } },
        { Access::inspire (page).getBounds(), { 40, 556, 130, 32 } },
        { Access::evolve (page).getBounds(), { 180, 556, 130, 32 } },
        { Access::factoryIdea (page).getBounds(), { 320, 556, 160, 32 } },
        { Access::panic (page).getBounds(), { 490, 556, 72, 32 } },
        { Access::init (page).getBounds(), { 570, 556, 74, 32 } },
        { Access::loadSelected (page).getBounds(), { 40, 600, 142, 32 } },
        { Access::favourite (page).getBounds(), { 192, 600, 126, 32 } },
        { Access::saveUser (page).getBounds(), { 328, 600, 144, 32 } },
        { Access::loadFromFile (page).getBounds(), { 482, 600, 132, 32 } },
    };
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (expected[i].first, expected[i].second) << "item " << i;

    // A page squeezed to nothing keeps every rectangle inside itself, none negative.
    page.setSize (30, 20);
    for (auto* child : page.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    page.setSize (1180, 720);
}

TEST_F (PresetsPageTest, ButtonsCarryTheirCaptionsStylesAndTooltips)
{
    struct Case
    {
        juce::TextButton& button;
        juce::String caption, componentID, tooltip;
    };
    const Case cases[] = {
        { Access::loadSelected (page), "LOAD SELECTED", "primary-action", {} },
        { Access::favourite (page), juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x85  FAVOURITE")), "secondary-action", {} },
        { Access::saveUser (page), "SAVE USER PRESET", "secondary-action", {} },
        { Access::loadFromFile (page), "LOAD FROM FILE", "secondary-action", {} },
        { Access::inspire (page), "INSPIRE", "primary-action", {} },
        { Access::evolve (page), "EVOLVE", "secondary-action", {} },
        { Access::factoryIdea (page), "FACTORY IDEA", "primary-action", {} },
        { Access::panic (page), "PANIC", "secondary-action", "Stop every active voice safely at the next audio block boundary" },
        { Access::init (page), "INIT", "secondary-action", "Load the first factory preset as a clean starting point" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button.getButtonText(), c.caption);
        EXPECT_EQ (c.button.getComponentID(), c.componentID) << c.caption;
        EXPECT_EQ (c.button.getTooltip(), c.tooltip) << c.caption;
        EXPECT_FALSE (c.button.getClickingTogglesState()) << c.caption;
    }

    // The tooltips need a tooltip window to appear in; the page keeps one of its own while it is
    // shown (the window polls the mouse).
    editor->setActivePage (Editor::Page::Presets);
    ASSERT_NE (Access::tooltipWindow (page), nullptr);
    EXPECT_EQ (Access::tooltipWindow (page)->getParentComponent(), &page);
    editor->setActivePage (Editor::Page::Main);
    EXPECT_EQ (Access::tooltipWindow (page), nullptr);
}

TEST_F (PresetsPageTest, AFreshInstallListsEveryFactoryPresetAndSelectsTheCurrentOneWithoutLoading)
{
    EXPECT_EQ (Access::sourceBox (page).getText(), "All");
    EXPECT_EQ (Access::categoryBox (page).getText(), "All Sounds");
    EXPECT_EQ (page.getNumRows(), factoryCount);

    const auto categories = processor.getFactoryCategories();
    ASSERT_EQ (Access::categoryBox (page).getNumItems(), categories.size());
    for (int i = 0; i < categories.size(); ++i)
        EXPECT_EQ (Access::categoryBox (page).getItemText (i), categories[i]);

    const auto& first = Access::rows (page).front();
    EXPECT_EQ (first.presetIndex, 0);
    EXPECT_EQ (first.name, "Resonant Origin");
    EXPECT_TRUE (first.isFactory);
    EXPECT_FALSE (first.isFavourite);

    // The page on its own selects nothing; the editor's first refresh selects the current preset.
    PresetsPage standAlone (*editor, processor);
    EXPECT_EQ (Access::list (standAlone).getSelectedRow(), -1);
    EXPECT_EQ (Access::list (page).getSelectedRow(), 0);

    // Showing the page selects the current preset, here one the host chose meanwhile, and loads nothing.
    processor.loadFactoryPreset (Access::rows (page)[6].presetIndex);
    SoundApplications loads (processor);
    editor->setActivePage (Editor::Page::Presets);
    EXPECT_EQ (Access::list (page).getSelectedRow(), 6);
    EXPECT_EQ (loads.count, 0);
}

TEST_F (PresetsPageTest, SourceAndCategoryFiltersNarrowTheRows)
{
    const auto factoryCategory = firstFactoryCategory();
    savePreset ("Sketch Filed In Factory Category", factoryCategory);
    savePreset ("Sketch Of My Own", "My Sketches");

    struct Case
    {
        const char* source;
        juce::String category;
        std::function<bool (const PresetsPage::PresetRow&)> belongs;
        int expectedCount; // -1: whatever `belongs` picks from the whole bank
    };
    const auto inCategory = [&] (const PresetsPage::PresetRow& r) { return r.category == factoryCategory; };
    const Case cases[] = {
        { "Factory", "User", {}, 0 },
        { "User", "All Sounds", [] (auto& r) { return ! r.isFactory; }, 2 },
        { "User", factoryCategory, [&] (auto& r) { return ! r.isFactory && inCategory (r); }, 1 },
        { "Factory", factoryCategory, [&] (auto& r) { return r.isFactory && inCategory (r); }, -1 },
        { "All", factoryCategory, inCategory, -1 },
        { "All", "My Sketches", [] (auto& r) { return r.category == "My Sketches"; }, 1 },
        { "Favourites", "All Sounds", {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " / " + c.category);
        chooseSource ("All");
        chooseCategory (c.category);
        chooseSource (c.source);

        const auto& rows = Access::rows (page);
        if (c.expectedCount >= 0)
            EXPECT_EQ (static_cast<int> (rows.size()), c.expectedCount);
        else
            EXPECT_GT (rows.size(), 0u);
        for (const auto& row : rows)
            EXPECT_TRUE (c.belongs (row)) << row.name;
        EXPECT_EQ (page.getNumRows(), static_cast<int> (rows.size()));
    }
}

TEST_F (PresetsPageTest, AUserPresetNamedLikeAFactoryPresetIsListedAsTheFactoryOne)
{
    savePreset ("Resonant Origin", "Mine");

    // Where the factory preset passes the category, both names lead to it.
    int rowsNamed = 0;
    for (const auto& row : Access::rows (page))
        if (row.name == "Resonant Origin")
        {
            ++rowsNamed;
            EXPECT_EQ (row.presetIndex, 0);
            EXPECT_TRUE (row.isFactory);
        }
    EXPECT_EQ (rowsNamed, 2);

    // In the user preset's own category only the user preset passes.
    chooseCategory ("Mine");
    ASSERT_EQ (page.getNumRows(), 1);
    EXPECT_FALSE (Access::rows (page)[0].isFactory);
    EXPECT_EQ (Access::rows (page)[0].presetIndex, factoryCount);
}

TEST_F (PresetsPageTest, FavouritesSourceHoldsTheCategoryFilterAtFavourites)
{
    auto& category = Access::categoryBox (page);
    const auto factoryCategory = firstFactoryCategory();

    chooseSource ("Favourites");
    EXPECT_EQ (category.getText(), "Favourites");
    EXPECT_FALSE (category.isEnabled());
    EXPECT_EQ (page.getNumRows(), 0);

    chooseSource ("All");
    EXPECT_TRUE (category.isEnabled());
    EXPECT_EQ (category.getText(), "All Sounds");
    EXPECT_EQ (page.getNumRows(), factoryCount);

    // Any other category stays through a change of source.
    chooseCategory (factoryCategory);
    chooseSource ("Factory");
    EXPECT_EQ (category.getText(), factoryCategory);
    chooseSource ("All");
    EXPECT_EQ (category.getText(), factoryCategory);
    EXPECT_TRUE (category.isEnabled());
}

TEST_F (PresetsPageTest, SearchMatchesNameAndCategoryIgnoringCaseAndBlanks)
{
    std::vector<juce::String> withWood;
    for (const auto& name : processor.getFactoryPresetNames ("All Sounds"))
    {
        const auto preset = processor.getPresetData (processor.findFactoryPresetIndex ("All Sounds", name));
        if ((preset.name + " " + preset.category).toLowerCase().contains ("wood"))
            withWood.push_back (preset.name);
    }
    ASSERT_FALSE (withWood.empty());
    ASSERT_LT (withWood.size(), static_cast<size_t> (factoryCount));

    typeSearch ("  WOOD  ");
    EXPECT_EQ (rowNames(), withWood);

    typeSearch ("   ");
    EXPECT_EQ (page.getNumRows(), factoryCount);

    typeSearch ("no preset is called this");
    EXPECT_EQ (page.getNumRows(), 0);
}

// The count under the list is painted with the page, not the list: a new list must repaint it too.
TEST_F (PresetsPageTest, TheCountUnderTheListIsRepaintedWithTheList)
{
    struct RepaintedAreas final : juce::CachedComponentImage
    {
        std::vector<juce::Rectangle<int>> areas;
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { areas.push_back ({ 0, 0, 1 << 20, 1 << 20 }); return false; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.push_back (area); return false; }
        void releaseResources() override {}
    };

    editor->setActivePage (Editor::Page::Presets);
    auto* repainted = new RepaintedAreas();
    page.setCachedComponentImage (repainted);

    const auto browser = Access::browserArea (page);
    const auto countLine = browser.reduced (18, 12).removeFromBottom (22);
    const auto countRepainted = [&] {
        const bool any = std::any_of (repainted->areas.begin(), repainted->areas.end(),
                                      [&] (const auto& area) { return area.contains (countLine); });
        repainted->areas.clear();
        return any;
    };

    for (const auto* search : { "zzqq", "wood", "" })
    {
        repainted->areas.clear();
        typeSearch (search);
        EXPECT_TRUE (countRepainted()) << search;
    }
    typeSearch ("zzqq");
    EXPECT_EQ (page.getNumRows(), 0);
    typeSearch ("");

    EXPECT_EQ (page.getNumRows(), factoryCount);
    page.setCachedComponentImage (nullptr);
}

// The search filters the rows listed for the source and category, which follow every change of the
// processor's lists, also while a search is typed.
TEST_F (PresetsPageTest, ASearchKeepsFollowingThePresetLists)
{
    typeSearch ("vellichor");
    EXPECT_EQ (page.getNumRows(), 0);

    savePreset ("Vellichor Quill", "User");
    EXPECT_EQ (rowNames(), std::vector<juce::String> { "Vellichor Quill" });
    EXPECT_FALSE (Access::rows (page).front().isFavourite);

    press (Access::favourite (page));
    ASSERT_EQ (page.getNumRows(), 1);
    EXPECT_TRUE (Access::rows (page).front().isFavourite);

    // A preset saved again under its name in another category moves with it.
    savePreset ("Vellichor Quill", "Crystal");
    typeSearch ("vellichor quill crystal");
    EXPECT_EQ (rowNames(), std::vector<juce::String> { "Vellichor Quill" });
    EXPECT_EQ (Access::rows (page).front().category, "Crystal");
}

// Another instance (another plug-in in the same project) marks a preset: this editor's browsers show
// it when the Presets page is shown or the preset bar next refreshes.
TEST_F (PresetsPageTest, BothBrowsersFollowFavouritesMarkedByAnotherInstance)
{
    OndrelisQuorinXAudioProcessor other;
    other.loadFactoryPreset (7);
    ASSERT_TRUE (other.toggleCurrentPresetFavourite());
    const auto name = other.getCurrentPresetName();

    editor->setActivePage (Editor::Page::Presets);

    ASSERT_GT (page.getNumRows(), 0);
    EXPECT_EQ (Access::rows (page).front().name, name);
    EXPECT_TRUE (Access::rows (page).front().isFavourite);
    auto* presetBox = Access::mainPresetBox (*editor);
    ASSERT_NE (presetBox, nullptr);
    EXPECT_EQ (presetBox->getItemText (0), juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x85 ")) + name);

    // And a mark taken away there goes here at the next refresh.
    ASSERT_FALSE (other.toggleCurrentPresetFavourite());
    editor->refreshPresetControls();
    EXPECT_FALSE (Access::rows (page).front().isFavourite);
    EXPECT_EQ (presetBox->getItemText (0), juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86 ")) + processor.getPresetData (0).name);
}

TEST_F (PresetsPageTest, ASearchThatLeavesOutTheCurrentPresetSelectsNoRow)
{
    editor->setActivePage (Editor::Page::Presets);
    ASSERT_EQ (Access::list (page).getSelectedRow(), 0); // "Resonant Origin"

    typeSearch ("wood");
    ASSERT_GT (page.getNumRows(), 0);
    ASSERT_FALSE (juce::String ("Resonant Origin All Sounds").containsIgnoreCase ("wood"));
    EXPECT_EQ (Access::list (page).getSelectedRow(), -1);
    EXPECT_EQ (processor.getCurrentPresetName(), "Resonant Origin");
}

TEST_F (PresetsPageTest, ARowClickLoadsItsPresetOnceAndTheRebuiltListSelectsIt)
{
    SoundApplications loads (processor);
    const auto clicked = Access::rows (page)[5];

    clickRow (5);
    EXPECT_EQ (loads.count, 1);
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), clicked.presetIndex);
    EXPECT_EQ (processor.getCurrentPresetName(), clicked.name);
    EXPECT_TRUE (processor.isCurrentPresetFactory());
    EXPECT_EQ (Access::list (page).getSelectedRow(), 5);

    // The selected row again, and LOAD SELECTED with nothing selected: no load.
    clickRow (5);
    EXPECT_EQ (loads.count, 1);
    Access::list (page).deselectAllRows();
    press (Access::loadSelected (page));
    EXPECT_EQ (loads.count, 1);

    // LOAD SELECTED loads a row that is selected but not current (the host changed the sound meanwhile).
    processor.loadFactoryPreset (0);
    loads.count = 0;
    Access::list (page).selectRow (7);
    ASSERT_EQ (loads.count, 1); // selecting is loading
    processor.loadFactoryPreset (0);
    loads.count = 0;
    press (Access::loadSelected (page));
    EXPECT_EQ (loads.count, 1);
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), Access::rows (page)[7].presetIndex);
}

TEST_F (PresetsPageTest, FavouriteMarksTheCurrentPresetAndMovesItToTheTop)
{
    clickRow (9);
    const auto chosen = processor.getCurrentPresetName();
    const auto selectedName = Access::rows (page)[3].name;
    // The host changes the sound; the list still shows row 9 selected.
    processor.loadFactoryPreset (Access::rows (page)[3].presetIndex);
    ASSERT_EQ (Access::list (page).getSelectedRow(), 9);

    press (Access::favourite (page));
    EXPECT_TRUE (processor.isPresetFavourite (selectedName, true));
    EXPECT_FALSE (processor.isPresetFavourite (chosen, true));

    const auto& top = Access::rows (page).front();
    EXPECT_EQ (top.name, selectedName);
    EXPECT_TRUE (top.isFavourite);
    EXPECT_EQ (Access::list (page).getSelectedRow(), 0);

    // The favourite's row shows the gold star in its last column; a plain row does not.
    const auto starColumn = juce::Rectangle<int> (554, 3, 28, 28);
    auto paintRow = [&] (int row)
    {
        return drawnImage (600, 34, [&] (juce::Graphics& g) { page.paintListBoxItem (row, g, 600, 34, false); });
    };
    const auto goldIn = [&] (const juce::Image& image)
    {
        for (int y = starColumn.getY(); y < starColumn.getBottom(); ++y)
            for (int x = starColumn.getX(); x < starColumn.getRight(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > 120 && c.getRed() > c.getBlue() + 40)
                    return true;
        return false;
    };
    EXPECT_TRUE (goldIn (paintRow (0)));
    EXPECT_FALSE (goldIn (paintRow (1)));

    // Only the favourites are left under the Favourites source.
    chooseSource ("Favourites");
    EXPECT_EQ (rowNames(), std::vector<juce::String> { selectedName });
}

TEST_F (PresetsPageTest, RowColumnsSitWhereTheLayoutPutsThem)
{
    auto& rows = Access::rows (page);
    // Even rows only, so that every card has the same shade; the odd rows in between are bare.
    const PresetsPage::PresetRow bareRow { 0, "", "", true, false };
    rows = {
        bareRow, bareRow,
        { 2, "", "", false, false },
        bareRow,
        { 4, juce::String::repeatedString ("Long Name ", 20), "", true, false },
        bareRow,
        { 6, "", juce::String::repeatedString ("Category ", 20), true, false },
        bareRow,
        { 8, "", "", true, true },
    };
    auto paintRow = [&] (int row)
    {
        return drawnImage (600, 34, [&] (juce::Graphics& g) { page.paintListBoxItem (row, g, 600, 34, false); });
    };
    // The columns a piece of text changes, against the bare factory row.
    const auto bare = paintRow (0);
    auto changedColumns = [&] (const juce::Image& image)
    {
        juce::Range<int> span;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y) != bare.getPixelAt (x, y))
                {
                    span = span.isEmpty() ? juce::Range<int> (x, x + 1) : span.getUnionWith (juce::Range<int> (x, x + 1));
                    break;
                }
        return span;
    };

    struct Case
    {
        int row;
        const char* piece;
        juce::Range<int> column;
    };
    const Case cases[] = { { 2, "badge", { 18, 92 } }, { 4, "name", { 92, 422 } }, { 6, "category", { 428, 554 } }, { 8, "star", { 554, 582 } } };
    for (const auto& c : cases)
    {
        const auto span = changedColumns (paintRow (c.row));
        EXPECT_FALSE (span.isEmpty()) << c.piece;
        EXPECT_TRUE (c.column.contains (span)) << c.piece << " drawn over " << span.getStart() << ".." << span.getEnd();
    }

    // A row that no longer exists paints nothing.
    EXPECT_FALSE (anyPaintIn (paintRow (9), { 0, 0, 600, 34 }));
}

TEST_F (PresetsPageTest, InitMakesTheFirstFactoryPresetCurrent)
{
    clickRow (12);
    ASSERT_NE (processor.getCurrentPresetName(), "Resonant Origin");

    press (Access::init (page));
    EXPECT_EQ (processor.getCurrentPresetName(), "Resonant Origin");
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), 0);
    EXPECT_TRUE (processor.isCurrentPresetFactory());
    EXPECT_EQ (Access::list (page).getSelectedRow(), 0);
}

TEST_F (PresetsPageTest, GeneratedSoundsAreUnlistedAndSelectNoRow)
{
    std::set<juce::String> factoryNames;
    for (const auto& name : processor.getFactoryPresetNames ("All Sounds"))
        factoryNames.insert (name);
    const auto factoryCategory = firstFactoryCategory();

    struct Case
    {
        juce::TextButton& button;
        juce::String category;  // of the CATEGORY filter when pressed
        juce::String boxText;   // the Main page's preset list afterwards
        bool fromFactoryCategory;
    };
    const Case cases[] = {
        { Access::inspire (page), "All Sounds", "Inspired Sound", false },
        { Access::evolve (page), "All Sounds", "Evolved Quorin", false },
        { Access::factoryIdea (page), "All Sounds", "Factory Idea", false },
        { Access::factoryIdea (page), "User", "Factory Idea", false },
        { Access::factoryIdea (page), factoryCategory, "Factory Idea", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button.getButtonText() + " in " + c.category);
        chooseCategory (c.category);
        if (page.getNumRows() > 0)
            clickRow (0);

        press (c.button);
        EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), -1);
        EXPECT_FALSE (processor.isCurrentPresetFactory());
        EXPECT_EQ (Access::list (page).getSelectedRow(), -1);
        ASSERT_NE (Access::mainPresetBox (*editor), nullptr);
        EXPECT_EQ (Access::mainPresetBox (*editor)->getText(), c.boxText);
        EXPECT_TRUE (ondrelis::editor::presetInfoLine (processor.isCurrentPresetFactory(), processor.getCurrentPresetCategory(), 0)
                         .startsWith ("User / Unsaved  |  "));

        const auto name = processor.getCurrentPresetName();
        if (c.boxText == "Factory Idea")
        {
            ASSERT_TRUE (name.startsWith ("Factory Idea - "));
            const auto picked = name.fromFirstOccurrenceOf ("Factory Idea - ", false, false);
            EXPECT_EQ (factoryNames.count (picked), 1u) << picked;
            if (c.fromFactoryCategory)
            {
                EXPECT_EQ (processor.getPresetData (processor.findFactoryPresetIndex ("All Sounds", picked)).category, factoryCategory);
            }
        }
    }
}

TEST_F (PresetsPageTest, FactoryIdeaDrawsOnlyFromTheChosenFactoryCategoryAndFallsBackToInspire)
{
    const auto factoryCategory = firstFactoryCategory();
    std::set<juce::String> inCategory;
    for (const auto& name : processor.getFactoryPresetNames (factoryCategory))
        inCategory.insert (name);
    ASSERT_GT (inCategory.size(), 1u);

    chooseCategory (factoryCategory);
    std::set<juce::String> picked;
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        press (Access::factoryIdea (page));
        const auto name = processor.getCurrentPresetName().fromFirstOccurrenceOf ("Factory Idea - ", false, false);
        EXPECT_EQ (inCategory.count (name), 1u) << name;
        EXPECT_EQ (processor.getCurrentPresetCategory(), factoryCategory);
        picked.insert (name);
    }
    EXPECT_GT (picked.size(), 1u); // every press draws anew

    // A category that holds no factory preset: a fresh INSPIRE sound filed under it.
    savePreset ("Only Mine", "My Sketches");
    chooseCategory ("My Sketches");
    press (Access::factoryIdea (page));
    EXPECT_TRUE (processor.getCurrentPresetName().startsWith ("Factory Idea - "));
    EXPECT_EQ (processor.getCurrentPresetCategory(), "My Sketches");
    EXPECT_EQ (inCategory.count (processor.getCurrentPresetName().fromFirstOccurrenceOf ("Factory Idea - ", false, false)), 0u);
}

TEST (PresetsPagePanic, ChangesNothingVisibleAndSilencesTheVoicesAtTheNextBlock)
{
    ScopedUserDataFolder folder;
    ProcessorHarness harness;
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (harness.processor().createEditorIfNeeded()));
    auto& page = Access::of (*editor);

    auto activeVoices = [&]
    {
        int active = 0;
        for (const auto& voice : harness.processor().getEnvelopeTelemetrySnapshot().voices)
            active += voice.active ? 1 : 0;
        return active;
    };
    harness.render (1024, { { 0, noteOn (60) }, { 0, noteOn (64) } });
    ASSERT_EQ (activeVoices(), 2);

    const auto before = page.createComponentSnapshot (page.getLocalBounds());
    press (Access::panic (page));
    EXPECT_TRUE (samePixels (page.createComponentSnapshot (page.getLocalBounds()), before));
    EXPECT_EQ (activeVoices(), 2); // nothing happens until the audio thread's next block

    harness.render (512);
    EXPECT_EQ (activeVoices(), 0);
}

TEST_F (PresetsPageTest, RenderedPageShowsItsPanelsAndTheCutoffLevel)
{
    const auto setCutoff = [&] (float hz) { processor.setFloatParameter ("cutoff", hz); };

    setCutoff (20000.0f);
    const auto full = renderPage();
    setCutoff (9000.0f);
    const auto half = renderPage();

    // The page's own dark backdrop at a corner outside every panel.
    const auto corner = full.getPixelAt (5, 710);
    EXPECT_NEAR (corner.getRed(), 19, 2);
    EXPECT_NEAR (corner.getGreen(), 15, 2);
    EXPECT_NEAR (corner.getBlue(), 11, 2);

    // CUTOFF is the second bar: its track spans x 784..1096 at y 403..413. Three quarters along, the
    // full bar is lit and the half bar shows the dark track; a quarter along, both are lit.
    const auto brightness = [] (const juce::Image& image, int x) { return image.getPixelAt (x, 408).getBrightness(); };
    EXPECT_GT (brightness (full, 1020), brightness (half, 1020) + 0.3f);
    EXPECT_NEAR (brightness (full, 860), brightness (half, 860), 0.02f);

    // The browser and actions panels are drawn with their accents over the backdrop.
    EXPECT_NE (full.getPixelAt (24, 300), corner);
    EXPECT_NE (full.getPixelAt (30, 690), corner);
}
