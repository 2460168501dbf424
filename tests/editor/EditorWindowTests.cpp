// The editor window without a display: its scaling, its tab bar and page
// placement, page switching and what a new editor shows.

#include "support/EditorTestAccess.h"
#include "support/ShowingEditorWindow.h"

#include "editor/LookAndFeels.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;
using Page = Editor::Page;

namespace
{
// One processor serves the whole suite: it is made in SetUpTestSuite and deleted in
// TearDownTestSuite, while SetUp builds a fresh editor on it for each test. The fixture owns the
// editor, so each editor is destroyed with its test, before the suite teardown deletes the
// processor it refers to.
class EditorWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { processor = new OndrelisQuorinXAudioProcessor(); }
    static void TearDownTestSuite()
    {
        delete processor;
        processor = nullptr;
    }

    void SetUp() override { editor = std::make_unique<Editor> (*processor); }

    // Lets the clicks that triggerClick posts reach their buttons.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        // The click reaches its button only when the posted message is handled; without this pump,
        // the toggle state and active page would still be read from before the click.
        pumpMessages (0);
    }

    static inline OndrelisQuorinXAudioProcessor* processor = nullptr;
    std::unique_ptr<Editor> editor;
};

// Main is listed first, so its index is 0; the loops over p below start at 1 and skip it, because
// Main's contents are checked through mainPageControls instead of a page component.
constexpr Page allPages[] = { Page::Main, Page::Exciter, Page::Body, Page::String, Page::Filter,
                              Page::Motion, Page::Fx, Page::Matrix, Page::Presets };

// Keeps only the Main-page controls that are visible now; the tests expect 38 on Main and 0 on any
// other page.
std::vector<juce::Component*> visibleMainPageControls (Editor& editor)
{
    std::vector<juce::Component*> visible;
    for (auto* control : EditorTestAccess::mainPageControls (editor))
        if (control->isVisible())
            visible.push_back (control);
    return visible;
}
} // namespace

TEST_F (EditorWindow, OpensAtTheDesignSizeWithItsLimitsAndAspect)
{
    EXPECT_EQ (editor->getWidth(), 1180);
    EXPECT_EQ (editor->getHeight(), 772);
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are 0.75 and 2 times the 1180 x 772 design size: 1180 * 0.75 = 885, 772 * 0.75 =
    // 579, and 1180 * 2 = 2360, 772 * 2 = 1544.
    EXPECT_EQ (constrainer->getMinimumWidth(), 885);
    EXPECT_EQ (constrainer->getMinimumHeight(), 579);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2360);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1544);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1180.0 / 772.0);
}

// Worked cases: at 1600 x 772 the height allows scale 1 and the width would allow about 1.36, so
// the smaller value is used and the 420 spare pixels split into 210 on each side. At 1180 x 1000,
// 228 spare rows give y = 114. The page area sits 52 design pixels under the canvas top, scaled
// with it: 114 + 52 = 166, 0.75 * 52 = 39, 2 * 52 = 104.
TEST_F (EditorWindow, CanvasTransformsFitTheCanvasUniformlyAndCentred)
{
    struct Case
    {
        int width, height;
        float scale, x, y, pageY;
    };

    const Case cases[] = {
        { 1180, 772, 1.0f, 0.0f, 0.0f, 52.0f },
        { 885, 579, 0.75f, 0.0f, 0.0f, 39.0f },
        { 2360, 1544, 2.0f, 0.0f, 0.0f, 104.0f },
        { 1600, 772, 1.0f, 210.0f, 0.0f, 52.0f },
        { 1180, 1000, 1.0f, 0.0f, 114.0f, 166.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);

        const auto canvas = editor->getGuiTransform();
        EXPECT_FLOAT_EQ (canvas.mat00, c.scale);
        EXPECT_FLOAT_EQ (canvas.mat11, c.scale);
        EXPECT_FLOAT_EQ (canvas.mat01, 0.0f);
        EXPECT_FLOAT_EQ (canvas.mat10, 0.0f);
        EXPECT_FLOAT_EQ (canvas.mat02, c.x);
        EXPECT_FLOAT_EQ (canvas.mat12, c.y);

        const auto pageArea = editor->getMainGuiTransform();
        EXPECT_FLOAT_EQ (pageArea.mat00, c.scale);
        EXPECT_FLOAT_EQ (pageArea.mat02, c.x);
        EXPECT_FLOAT_EQ (pageArea.mat12, c.pageY);
    }

    editor->setSize (1180, 772);
    // Back at the design size, the canvas transform must collapse to the identity.
    EXPECT_TRUE (editor->getGuiTransform().isIdentity());
}

TEST_F (EditorWindow, TabsAndPagesKeepDesignBoundsAndFollowTheWindowThroughTheirTransforms)
{
    // A wide window: the canvas keeps scale 1 and moves 210 pixels right.
    editor->setSize (1600, 772);

    for (int j = 0; j < Editor::numPages; ++j)
    {
        SCOPED_TRACE ("tab " + juce::String (j));
        auto& tab = EditorTestAccess::tab (*editor, static_cast<Page> (j));
        // Tabs are 120 wide on a 126 pitch, starting at 26, so neighbours leave a 6-pixel gap.
        // Inside the parent, the 210-pixel canvas offset adds on: 26 + 210 = 236.
        EXPECT_EQ (tab.getBounds(), juce::Rectangle<int> (26 + 126 * j, 15, 120, 30));
        EXPECT_EQ (tab.getBoundsInParent(), juce::Rectangle<int> (236 + 126 * j, 15, 120, 30));
    }

    for (int p = 1; p < Editor::numPages; ++p)
    {
        auto& page = EditorTestAccess::page (*editor, static_cast<Page> (p));
        // Pages keep the design rectangle, 1180 wide and 720 high (772 less the 52-pixel tab
        // strip), and only their transform moves them, here to 210 right and 52 down.
        EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));
        EXPECT_EQ (page.getBoundsInParent(), juce::Rectangle<int> (210, 52, 1180, 720));
    }

    // The Main-page controls share the page transform; at the smallest size
    // the ABOUT button (1074, 9, 76, 25) lands at 0.75 scale, 39 pixels down.
    editor->setSize (885, 579);
    EXPECT_EQ (EditorTestAccess::aboutButton (*editor).getBounds(), juce::Rectangle<int> (1074, 9, 76, 25));
    const auto& about = EditorTestAccess::aboutButton (*editor);
    // Worked numbers: 1074 * 0.75 = 805.5, 9 * 0.75 + 39 = 45.75, 76 * 0.75 = 57, 25 * 0.75 =
    // 18.75; at this size the scale fits exactly, so there is no horizontal offset.
    EXPECT_EQ (about.getBounds().toFloat().transformedBy (about.getTransform()),
               juce::Rectangle<float> (805.5f, 45.75f, 57.0f, 18.75f));
    for (auto* control : EditorTestAccess::mainPageControls (*editor))
        EXPECT_EQ (control->getTransform(), editor->getMainGuiTransform());
}

TEST_F (EditorWindow, NewEditorShowsTheMainPageWithItsTabLitAndEverythingElseHidden)
{
    EXPECT_EQ (editor->getActivePage(), Page::Main);

    for (auto page : allPages)
        EXPECT_EQ (EditorTestAccess::tab (*editor, page).getToggleState(), page == Page::Main);

    for (int p = 1; p < Editor::numPages; ++p)
        EXPECT_FALSE (EditorTestAccess::page (*editor, static_cast<Page> (p)).isVisible());

    ASSERT_NE (EditorTestAccess::aboutOverlay (*editor), nullptr);
    EXPECT_FALSE (EditorTestAccess::aboutOverlay (*editor)->isVisible());
    EXPECT_EQ (visibleMainPageControls (*editor).size(), 38u);

    // The About panel lies above every other child (the host's corner resizer
    // aside, which the framework keeps on top).
    auto* overlay = EditorTestAccess::aboutOverlay (*editor);
    // A higher child index paints on top, so the overlay's index must exceed that of every
    // ordinary child.
    for (auto* child : editor->getChildren())
    {
        if (child != overlay && ! child->isAlwaysOnTop())
        {
            EXPECT_LT (editor->getIndexOfChildComponent (child), editor->getIndexOfChildComponent (overlay));
        }
    }
}

// The editor persists across the inner iterations, so clicking `from` first makes each switch
// start from a known page rather than from whatever the previous pair left.
TEST_F (EditorWindow, EachTabShowsItsPageAloneAndLightsOnlyItself)
{
    // Every pair (from, to), so each switch starts from every other page.
    for (auto from : allPages)
    {
        for (auto to : allPages)
        {
            SCOPED_TRACE ("from " + juce::String (static_cast<int> (from)) + " to " + juce::String (static_cast<int> (to)));
            click (EditorTestAccess::tab (*editor, from));
            click (EditorTestAccess::tab (*editor, to));

            EXPECT_EQ (editor->getActivePage(), to);

            for (auto page : allPages)
                EXPECT_EQ (EditorTestAccess::tab (*editor, page).getToggleState(), page == to);

            for (int p = 1; p < Editor::numPages; ++p)
                EXPECT_EQ (EditorTestAccess::page (*editor, static_cast<Page> (p)).isVisible(), p == static_cast<int> (to));

            EXPECT_EQ (visibleMainPageControls (*editor).size(), to == Page::Main ? 38u : 0u);
        }
    }
}

// A second click on the lit tab must not toggle it off; the active page and its visibility must
// stay put.
TEST_F (EditorWindow, ClickingTheLitTabKeepsItLit)
{
    auto& motionTab = EditorTestAccess::tab (*editor, Page::Motion);
    click (motionTab);
    click (motionTab);
    EXPECT_TRUE (motionTab.getToggleState());
    EXPECT_EQ (editor->getActivePage(), Page::Motion);
    EXPECT_TRUE (EditorTestAccess::page (*editor, Page::Motion).isVisible());
}

TEST_F (EditorWindow, LeavingMainHidesTheAboutPanelAndReturningLeavesItAsItWas)
{
    auto* overlay = EditorTestAccess::aboutOverlay (*editor);
    ASSERT_NE (overlay, nullptr);

    click (EditorTestAccess::aboutButton (*editor));
    EXPECT_TRUE (overlay->isVisible());

    // Switching to Main while on Main changes nothing.
    editor->setActivePage (Page::Main);
    EXPECT_TRUE (overlay->isVisible());

    // Leaving Main hides the overlay, and returning to Main does not show it again, even though it
    // was open before.
    editor->setActivePage (Page::Fx);
    EXPECT_FALSE (overlay->isVisible());

    editor->setActivePage (Page::Main);
    EXPECT_FALSE (overlay->isVisible());
}

TEST_F (EditorWindow, TheSharedButtonColoursAndLookReachAllTwentyFiveTextButtons)
{
    const auto buttons = EditorTestAccess::styledTextButtons (*editor);
    ASSERT_EQ (buttons.size(), 25u);
    // The set removes duplicate pointers, so a size of 25 proves that every button listed is
    // distinct.
    EXPECT_EQ (std::set<juce::TextButton*> (buttons.begin(), buttons.end()).size(), 25u);

    for (auto* button : buttons)
    {
        SCOPED_TRACE (button->getButtonText());
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colours::black.withAlpha (0.2f));
        // The favourite star's text colour shows whether the current preset is
        // a favourite, set as soon as the preset bar is first filled.
        if (button->getButtonText() != juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86")))
            EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colours::white.withAlpha (0.78f));
        EXPECT_EQ (&button->getLookAndFeel(), &ondrelis::editor::ondrelisButtonLookAndFeel());
    }
}

TEST_F (EditorWindow, PaintsItsBackgroundIntoTheMarginsOfAWideWindow)
{
    editor->setSize (1600, 772);
    // The image is the full window size and starts cleared, so any opaque pixel in it comes from
    // the editor's own painting.
    juce::Image image (juce::Image::ARGB, 1600, 772, true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    // A margin pixel holds the dark window background; the tab bar plate,
    // moved with the canvas, lies 210 pixels in.
    const auto margin = image.getPixelAt (100, 400);
    // A tolerance of 2 per channel covers rounding in painting; x = 100 lies inside the 210-pixel
    // left margin, so it is outside the canvas.
    EXPECT_NEAR (margin.getRed(), 19, 2);
    EXPECT_NEAR (margin.getGreen(), 14, 2);
    EXPECT_NEAR (margin.getBlue(), 11, 2);
    EXPECT_EQ (margin.getAlpha(), 255);
}
