// The About panel: its size rules at the editor's scales, and how it opens,
// closes and keeps clicks from what lies beneath.

#include "support/EditorTestAccess.h"
#include "support/ShowingEditorWindow.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;
using Editor = OndrelisQuorinXAudioProcessorEditor;

namespace
{
// One processor serves the whole suite, while each test builds a fresh editor. The editor is
// released per test, before the processor is deleted in TearDownTestSuite.
class AboutPanel : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { processor = new OndrelisQuorinXAudioProcessor(); }
    static void TearDownTestSuite()
    {
        delete processor;
        processor = nullptr;
    }

    void SetUp() override
    {
        editor = std::make_unique<Editor> (*processor);
        editor->setVisible (true); // hit tests only find visible components
        // The overlay belongs to the editor, so the pointer is valid only for the current test.
        overlay = EditorTestAccess::aboutOverlay (*editor);
        ASSERT_NE (overlay, nullptr);
    }

    void open()
    {
        // The click is delivered through the message loop, so the queue is pumped before checking
        // visibility.
        EditorTestAccess::aboutButton (*editor).triggerClick();
        pumpMessages (0);
        ASSERT_TRUE (overlay->isVisible());
    }

    // A press and release of the left button at a point of the overlay, as
    // the framework delivers it.
    void releaseAt (juce::Point<int> position)
    {
        const auto where = position.toFloat();
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), where,
                                      juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                      juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                      juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                      overlay, overlay, now, where, now, 1, false);
        // Only mouseUp is called, with the overlay as both event and origin component. Since the
        // overlay fills the editor, the position is in editor coordinates too.
        overlay->mouseUp (event);
    }

    static inline OndrelisQuorinXAudioProcessor* processor = nullptr;
    std::unique_ptr<Editor> editor;
    Editor::AboutOverlay* overlay = nullptr;
};
} // namespace

// At 1180 × 772 the scale is 1, and the 500 × 410 panel is centred: (1180 − 500) / 2 = 340 and
// (772 − 410) / 2 = 181.
TEST_F (AboutPanel, PanelAndCloseButtonFollowTheCanvasScaleWithinFixedSizes)
{
    open();

    struct Case
    {
        int width, height;
        juce::Rectangle<int> panel;
        int closeWidth, closeHeight;
    };

    const Case cases[] = {
        { 1180, 772, { 340, 181, 500, 410 }, 86, 25 },
        { 885, 579, { 230, 115, 425, 349 }, 73, 21 },
        { 2360, 1544, { 843, 495, 675, 554 }, 116, 34 },
        // s = 1.1: 27.5 rounds up, and the strip is 51 high.
        { 1298, 850, { 374, 200, 550, 451 }, 95, 28 },
        // Just inside the fixed sizes at both ends: the formula meets them.
        { 1003, 657, { 289, 154, 425, 349 }, 73, 21 },
        { 1593, 1043, { 459, 244, 675, 554 }, 116, 34 },
    };

    // Each case checks that the overlay covers the whole editor, the panel bounds, the close size,
    // and that the close button is centred inside the panel.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);
        EXPECT_EQ (overlay->getBounds(), editor->getLocalBounds());
        EXPECT_EQ (overlay->getPanelBounds(), c.panel);

        const auto close = overlay->getCloseButton().getBounds();
        EXPECT_EQ (close.getWidth(), c.closeWidth);
        EXPECT_EQ (close.getHeight(), c.closeHeight);
        EXPECT_NEAR (close.getCentreX(), c.panel.getCentreX(), 1); // halvings truncate
        EXPECT_TRUE (c.panel.contains (close));
    }

    editor->setSize (1180, 772);
    // At scale 1 the close button's centre is 547 + 43 = 590, which equals the panel centre 340 +
    // 250.
    EXPECT_EQ (overlay->getCloseButton().getBounds(), juce::Rectangle<int> (547, 555, 86, 25));
}

TEST_F (AboutPanel, AWindowBelowThePanelPlusMarginShrinksThePanelButNotTheCloseButton)
{
    // Only a host that ignores the size limits can do this.
    editor->setSize (300, 200);
    // A 24 px margin on each side leaves 300 − 48 = 252 by 200 − 48 = 152.
    EXPECT_EQ (overlay->getPanelBounds(), juce::Rectangle<int> (24, 24, 252, 152));
    EXPECT_EQ (overlay->getCloseButton().getBounds(), juce::Rectangle<int> (113, 146, 73, 21));

    editor->setSize (40, 30);
    // The panel collapses to an empty rectangle at the centre, while the close button keeps its
    // minimum width of 73.
    EXPECT_EQ (overlay->getPanelBounds(), juce::Rectangle<int> (20, 15, 0, 0));
    EXPECT_EQ (overlay->getCloseButton().getBounds().getWidth(), 73);

    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    // Painting must run through at this size; no pixels are checked.
    overlay->paintEntireComponent (g, true);
}

TEST_F (AboutPanel, AClickOnThePanelDoesNothingAndOneOnTheBackdropCloses)
{
    open();
    const auto panel = overlay->getPanelBounds();

    // The last point is the bottom-right pixel still inside the panel. Rectangle excludes the
    // right and bottom edges, so getBottomRight() itself lies on the backdrop.
    for (auto inside : { panel.getTopLeft(), panel.getCentre(), panel.getBottomRight() - juce::Point<int> (1, 1) })
    {
        releaseAt (inside);
        EXPECT_TRUE (overlay->isVisible());
    }

    releaseAt (panel.getBottomRight());
    EXPECT_FALSE (overlay->isVisible());

    open();
    releaseAt ({ 5, 5 });
    EXPECT_FALSE (overlay->isVisible());
}

TEST_F (AboutPanel, WhileShownItTakesTheClicksMeantForTheMainPageControls)
{
    // The INSPIRE button sits on the backdrop, left of the panel.
    const juce::Point<int> overInspire (130, 52 + 580);
    // Before the panel opens, the hit test finds a child control rather than the editor itself.
    auto* beneath = editor->getComponentAt (overInspire);
    ASSERT_NE (beneath, nullptr);
    EXPECT_NE (beneath, editor.get());

    open();
    // Once the panel is open, the full-size overlay takes that point, and only its close button
    // answers inside its own bounds.
    EXPECT_EQ (editor->getComponentAt (overInspire), overlay);
    EXPECT_EQ (editor->getComponentAt (overlay->getCloseButton().getBounds().getCentre()), &overlay->getCloseButton());
}

TEST_F (AboutPanel, CloseHidesThePanelAndBringsTheAboutButtonToTheFront)
{
    open();
    overlay->getCloseButton().triggerClick();
    pumpMessages (0);

    EXPECT_FALSE (overlay->isVisible());
    auto& about = EditorTestAccess::aboutButton (*editor);
    // A higher child index is nearer the front, so the About button must sit above the overlay.
    EXPECT_GT (editor->getIndexOfChildComponent (&about), editor->getIndexOfChildComponent (overlay));
}

TEST_F (AboutPanel, AnOpenPanelFollowsTheEditorsNewSize)
{
    open();
    editor->setSize (2360, 1544);
    EXPECT_TRUE (overlay->isVisible());
    // The open panel re-lays out at the new size, reaching the maximum fixed panel and close
    // sizes.
    EXPECT_EQ (overlay->getPanelBounds(), juce::Rectangle<int> (843, 495, 675, 554));
    EXPECT_EQ (overlay->getCloseButton().getWidth(), 116);
}

TEST_F (AboutPanel, PaintsTheBackdropDimmedAndThePanelOverIt)
{
    open();
    juce::Image image (juce::Image::ARGB, 1180, 772, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        overlay->paintEntireComponent (g, true);
    }

    // White under black at 0.68 gives 255 * 0.32.
    const auto backdrop = image.getPixelAt (20, 20);
    // 255 × 0.32 = 81.6, so 82 is expected, with a tolerance of 2 for rounding.
    EXPECT_NEAR (backdrop.getRed(), 82, 2);

    // Inside the panel, between the text rows: the dark body.
    const auto body = image.getPixelAt (360, 500);
    EXPECT_LT (body.getRed(), 40);
    // Blue below red shows the body's own colour, not only the dimmed white.
    EXPECT_LT (body.getBlue(), body.getRed());
}
