// The "Filter" page headless: layout at the design size, the response plot's
// curve, texts and drag (by synthetic mouse events on the real parameters,
// gestures heard by a parameter listener), and probe pixels of the plot and
// the chain display.

#include <gtest/gtest.h>

#include "editor/EditorTestSupport.h"
#include "editor/PageTestHelpers.h"
#include "editor/StringFilterPageAccess.h"
#include "editor/pages/FilterPage.h"
#include "editor/pages/FilterResponsePlot.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace ondrelis::editor;
using quorin::test::expectRow;
using quorin::test::FilterPageAccess;
using quorin::test::mouseEventAt;
using quorin::test::ParameterEventLog;
using Entry = ParameterEventLog::Entry;

// The plotting rectangle at the design size.
const juce::Rectangle<float> plotArea (58.0f, 85.0f, 667.0f, 108.0f);

// Gives each test a fresh processor and a page at the design size. The page is held by pointer so
// a test can destroy it in mid-gesture. The mouse helpers call the page's handlers directly with
// synthetic events. A press defaults to the left button, and a release carries no modifiers.
struct FilterPageFixture : ::testing::Test
{
    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<FilterPage> page = std::make_unique<FilterPage> (processor);

    FilterPageFixture() { page->setBounds (0, 0, 1180, 720); }

    // Dereferences the lookup without a check, so an unknown id is not reported cleanly.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameterState.getParameter (id); }
    float raw (const char* id) { return processor.parameterState.getRawParameterValue (id)->load(); }
    void set (const char* id, float plainValue) { quorin::test::setPlainParameter (processor, id, plainValue); }

    void press (juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        page->mouseDown (mouseEventAt (*page, at, mods));
    }
    void drag (juce::Point<float> to) { page->mouseDrag (mouseEventAt (*page, to)); }
    void release (juce::Point<float> at) { page->mouseUp (mouseEventAt (*page, at, {})); }

    // Renders at scale 1, so image pixel coordinates equal page coordinates.
    juce::Image snapshot() { return page->createComponentSnapshot (page->getLocalBounds(), false, 1.0f); }
};

// Sums the three channels into a value from 0 to 3; alpha is ignored.
float brightness (juce::Colour c)
{
    return c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue();
}

TEST_F (FilterPageFixture, LayoutAtTheDesignSize)
{
    const auto areas = FilterPageAccess::areas (*page);
    // Entries 0 to 2 are the three page sections. Entry 3 is the area given to
    // filterResponseGeometry. Entry 4 is the chain display probed in later tests.
    EXPECT_EQ (areas[0], juce::Rectangle<int> (18, 18, 747, 363));
    EXPECT_EQ (areas[1], juce::Rectangle<int> (777, 18, 385, 363));
    EXPECT_EQ (areas[2], juce::Rectangle<int> (18, 393, 1144, 309));
    EXPECT_EQ (areas[3], juce::Rectangle<int> (32, 64, 719, 150));
    EXPECT_EQ (areas[4], juce::Rectangle<int> (791, 170, 357, 82));
    EXPECT_EQ (page->getFilterResponseGraphBounds(), plotArea);
    // The panel is area 3 inset by 4 on x and 3 on y, and the plot sits inside the panel.
    EXPECT_EQ (filterResponseGeometry (areas[3]).panel, juce::Rectangle<float> (36.0f, 67.0f, 711.0f, 144.0f));

    expectRow (FilterPageAccess::coreKnobs (*page), { 111, 225, 339, 453, 567 }, 261, 104, 106);
    expectRow (FilterPageAccess::topBoxes (*page), { 791, 913, 1035 }, 88, 112, 28);
    expectRow (FilterPageAccess::stageBoxes (*page), { 791, 913, 1035 }, 276, 112, 28);
    EXPECT_EQ (FilterPageAccess::bypassButton (*page).getBounds(), juce::Rectangle<int> (903, 135, 132, 28));
    EXPECT_EQ (FilterPageAccess::envelopeGraph (*page).getBounds(), juce::Rectangle<int> (36, 443, 1108, 108));
    expectRow (FilterPageAccess::envelopeKnobs (*page), { 196, 310, 424, 538, 652, 766, 880 }, 584, 104, 104);

    // An empty page has an empty plot.
    page->setBounds (0, 0, 30, 30);
    // A 30 x 30 page still lays out without error, but the plot rectangle collapses to empty.
    EXPECT_TRUE (page->getFilterResponseGraphBounds().isEmpty());
}

TEST_F (FilterPageFixture, BrightnessKnobsFollowTheBrightnessEnvelope)
{
    // The two brightness knobs follow env2Amount and env2Rate. A later change to filterEnvAmount
    // must not move them.
    set ("env2Amount", 0.9f);
    set ("env2Rate", 0.1f);
    set ("filterEnvAmount", 0.5f);
    EXPECT_NEAR (FilterPageAccess::brightnessKnob (*page).getSlider().getValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (FilterPageAccess::brightRateKnob (*page).getSlider().getValue(), 0.1, 1.0e-6);
}

TEST (FilterResponseCurve, ShapesBySettings)
{
    FilterResponseSettings s;
    s.cutoff = 1000.0f;

    // The bypass line: 0.537059 of the plot height, whatever the mode.
    s.bypassed = true;
    // 0.537059 of the 108-high plot puts the line at 193 - 58 = 135, the row the bypass pixel test
    // expects.
    EXPECT_NEAR (filterResponseHeight (filterResponseValue (s, 50.0f)), 0.537059f, 1.0e-6f);
    s.bypassed = false;

    // Samples 20 Hz upward by factors of 1.3. At every sample, band pass must give the same value
    // whether steep or not.
    for (float f = 20.0f; f < 20000.0f; f *= 1.3f)
    {
        s.mode = FilterResponseMode::bandPass;
        s.steep = false;
        const float gentle = filterResponseValue (s, f);
        s.steep = true;
        EXPECT_EQ (filterResponseValue (s, f), gentle) << f;
    }

    const auto value = [&s] (FilterResponseMode mode, bool steep, float f) {
        s.mode = mode;
        s.steep = steep;
        return filterResponseValue (s, f);
    };
    // A steep slope cuts deeper past the cutoff: above it for low pass and below it for high pass.
    // Far below a low-pass cutoff the value is still about 1.
    EXPECT_LT (value (FilterResponseMode::lowPass, true, 2500.0f), value (FilterResponseMode::lowPass, false, 2500.0f));
    EXPECT_LT (value (FilterResponseMode::highPass, true, 400.0f), value (FilterResponseMode::highPass, false, 400.0f));
    EXPECT_NEAR (value (FilterResponseMode::lowPass, true, 20.0f), 1.0f, 0.001f);

    // Heights are clamped to 0.08 and 0.92 of the plot, however far the value falls outside 0..1.
    EXPECT_FLOAT_EQ (filterResponseHeight (-1.0f), 0.08f);
    EXPECT_FLOAT_EQ (filterResponseHeight (2.0f), 0.92f);
}

TEST (FilterResponseTexts, CutoffReadoutAndSummary)
{
    const std::pair<float, const char*> cutoffs[] = {
        { 20.0f, "20 Hz" }, { 999.6f, "1000 Hz" }, { 2200.0f, "2.20 kHz" }, { 12000.0f, "12.0 kHz" },
    };
    // 999.6 shows as "1000 Hz" rather than "1.00 kHz", so the unit is chosen from the unrounded
    // value. kHz texts use two decimals below 10 kHz and one above.
    for (const auto& [hertz, text] : cutoffs)
        EXPECT_EQ (filterCutoffText (hertz), text) << hertz;

    FilterResponseSettings s;
    // Default settings read SVF, low pass, 24 dB. A bypass replaces the whole summary.
    EXPECT_EQ (filterResponseSummary (s), "SVF  /  LOW PASS  /  24 dB");
    s.ladder = true;
    s.mode = FilterResponseMode::bandPass;
    s.steep = false;
    EXPECT_EQ (filterResponseSummary (s), "LADDER  /  BAND PASS  /  12 dB");
    s.bypassed = true;
    EXPECT_EQ (filterResponseSummary (s), "FILTER BYPASSED");
}

TEST_F (FilterPageFixture, SettingsComeFromTheParameters)
{
    // Plain values map to settings: mode 2 to high pass, model 1 to ladder, and slope 0 to not
    // steep.
    set ("filterMode", 2.0f);
    set ("filterModel", 1.0f);
    set ("filterSlope", 0.0f);
    set ("filterBypass", 1.0f);
    set ("cutoff", 3200.0f);
    const auto s = readFilterResponseSettings (processor.parameterState);
    EXPECT_EQ (s.mode, FilterResponseMode::highPass);
    EXPECT_TRUE (s.ladder);
    EXPECT_FALSE (s.steep);
    EXPECT_TRUE (s.bypassed);
    EXPECT_FLOAT_EQ (s.cutoff, 3200.0f);
}

TEST_F (FilterPageFixture, DraggingMapsThePlotEdgesToTheRangeEnds)
{
    ParameterEventLog log ({ &parameter ("cutoff"), &parameter ("resonance") });

    // The left edge gives the cutoff range's bottom. The vertical centre gives resonance halfway
    // between 0.01 and 2.0, which is 1.005, so resonance is linear in y.
    press ({ plotArea.getX(), plotArea.getCentreY() });
    EXPECT_FLOAT_EQ (raw ("cutoff"), 20.0f);
    EXPECT_NEAR (raw ("resonance"), 1.005f, 0.0011f);

    drag ({ plotArea.getRight(), plotArea.getY() });
    // The top-right corner reaches both range tops.
    EXPECT_FLOAT_EQ (raw ("cutoff"), 20000.0f);
    EXPECT_FLOAT_EQ (raw ("resonance"), 2.0f);

    drag ({ plotArea.getRight() + 80.0f, plotArea.getBottom() + 80.0f }); // outside: held to the edges
    EXPECT_FLOAT_EQ (raw ("cutoff"), 20000.0f);
    EXPECT_FLOAT_EQ (raw ("resonance"), 0.01f);

    release ({ plotArea.getX() + plotArea.getWidth() * 0.5f, plotArea.getBottom() });
    // The cutoff axis spans a factor of 1000, so the middle is 20 × √1000 ≈ 632 Hz.
    EXPECT_NEAR (raw ("cutoff"), 20.0f * std::sqrt (1000.0f), 1.0f); // the middle of the axis is the geometric mean
    EXPECT_FLOAT_EQ (raw ("resonance"), 0.01f);

    // Cutoff's gesture must open first, then resonance's, both on the press. Each opens and closes
    // exactly once over the whole drag.
    ASSERT_GE (log.entries.size(), 4u);
    EXPECT_EQ (log.entries[0].parameterId, "cutoff");
    EXPECT_EQ (log.entries[0].kind, Entry::begin);
    EXPECT_EQ (log.entries[1].parameterId, "resonance");
    EXPECT_EQ (log.entries[1].kind, Entry::begin);
    for (const char* id : { "cutoff", "resonance" })
    {
        EXPECT_EQ (log.count (id, Entry::begin), 1) << id;
        EXPECT_EQ (log.count (id, Entry::end), 1) << id;
    }
    // The release position is written before the gestures end.
    EXPECT_EQ (log.entries[log.entries.size() - 3].kind, Entry::value);
    EXPECT_EQ (log.entries.back().kind, Entry::end);
}

TEST_F (FilterPageFixture, PressesOutsideThePlotOrWithAnotherButtonDoNothing)
{
    ParameterEventLog log ({ &parameter ("cutoff"), &parameter ("resonance") });
    const juce::Point<float> inside = plotArea.getCentre();

    // The plot accepts x from its left edge up to, but not including, its right edge, and y below
    // its bottom edge. Each rejected press must also make the following drag and release do
    // nothing.
    for (const auto& at : { juce::Point<float> (plotArea.getX() - 0.5f, inside.y),
                            juce::Point<float> (inside.x, plotArea.getBottom()), // bottom edge excluded
                            juce::Point<float> (plotArea.getRight(), inside.y) })
    {
        press (at);
        drag (inside);
        release (inside);
    }
    // A right-button press inside the plot is ignored too.
    press (inside, juce::ModifierKeys::rightButtonModifier);
    drag (inside.translated (30.0f, 0.0f));
    release (inside.translated (30.0f, 0.0f));

    EXPECT_TRUE (log.entries.empty());
}

TEST_F (FilterPageFixture, ASecondPressDuringADragOpensNoSecondGesture)
{
    ParameterEventLog log ({ &parameter ("cutoff"), &parameter ("resonance") });
    press (plotArea.getCentre());
    // A second press during an open drag must not begin the gestures again; one release closes
    // each once.
    press (plotArea.getCentre().translated (100.0f, 0.0f));
    release (plotArea.getCentre());

    for (const char* id : { "cutoff", "resonance" })
    {
        EXPECT_EQ (log.count (id, Entry::begin), 1) << id;
        EXPECT_EQ (log.count (id, Entry::end), 1) << id;
    }
}

TEST_F (FilterPageFixture, DestroyingThePageMidDragEndsBothGestures)
{
    // env2Attack is watched because the envelope graph opens its own gesture when pressed at its
    // peak handle.
    ParameterEventLog log ({ &parameter ("cutoff"), &parameter ("resonance"), &parameter ("env2Attack") });
    press (plotArea.getCentre());
    drag (plotArea.getCentre().translated (20.0f, 0.0f));

    // The envelope graph holds one too.
    auto& graph = FilterPageAccess::envelopeGraph (*page);
    graph.mouseDown (mouseEventAt (graph, graph.createGeometry().peak));

    // Destroying the page while both the plot drag and the envelope press are open must close all
    // three gestures.
    page.reset();
    for (const char* id : { "cutoff", "resonance", "env2Attack" })
    {
        EXPECT_EQ (log.count (id, Entry::begin), 1) << id;
        EXPECT_EQ (log.count (id, Entry::end), 1) << id;
    }
}

TEST_F (FilterPageFixture, BypassedPlotIsAFlatLineWithAWhiteHandle)
{
    set ("cutoff", 3200.0f);
    set ("resonance", 0.16f);
    // The handle's x is the log position of 3200 Hz: log(3200 / 20) / log(1000) of the width. Its
    // y is 0.08 of the plot height above the bottom.
    const juce::Point<int> handle (juce::roundToInt (plotArea.getX() + std::log (160.0f) / std::log (1000.0f) * plotArea.getWidth()),
                                   juce::roundToInt (plotArea.getBottom() - 0.08f * plotArea.getHeight()));
    const auto tinted = snapshot().getPixelAt (handle.x, handle.y);
    // Before bypass, the handle pixel is warmly tinted, with red exceeding blue by more than 60.
    EXPECT_GT (tinted.getRed() - tinted.getBlue(), 60) << tinted.toString();

    set ("filterBypass", 1.0f);
    const auto image = snapshot();
    const auto white = image.getPixelAt (handle.x, handle.y);
    // After bypass the same pixel is near neutral, with red and blue within 25 of each other.
    EXPECT_LT (std::abs (white.getRed() - white.getBlue()), 25) << white.toString();

    // The brightest row of a column away from the handle is the flat line.
    for (const int x : { 100, 300, 700 })
    {
        int brightestRow = 0;
        float brightest = -1.0f;
        // Scans rows 100 to 192 and requires the brightest to be 135 ± 1, the height of the bypass
        // line.
        for (int y = 100; y < 193; ++y) // below the axis labels and the summary
            if (const float b = brightness (image.getPixelAt (x, y)); b > brightest)
            {
                brightest = b;
                brightestRow = y;
            }
        EXPECT_NEAR (brightestRow, 135, 1) << x;
    }
}

TEST_F (FilterPageFixture, ReadoutShowsOnlyWhileHovered)
{
    const auto readoutChanged = [] (const juce::Image& a, const juce::Image& b) {
        // The readout strip spans the plot's width (58 to 724) in rows 197 to 210, just under the
        // plot.
        for (int y = 197; y < 211; ++y)
            for (int x = 58; x < 725; ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };

    const auto idle = snapshot();
    page->mouseMove (mouseEventAt (*page, plotArea.getCentre()));
    const auto hovered = snapshot();
    EXPECT_TRUE (readoutChanged (idle, hovered));

    // Moving off the plot must restore the idle strip exactly.
    page->mouseMove (mouseEventAt (*page, { 10.0f, 10.0f }));
    EXPECT_FALSE (readoutChanged (idle, snapshot()));

    page->mouseMove (mouseEventAt (*page, plotArea.getCentre()));
    // Leaving the page while the pointer is still over the plot must also clear the readout.
    page->mouseExit (mouseEventAt (*page, { -5.0f, -5.0f }));
    EXPECT_FALSE (readoutChanged (idle, snapshot()));
}

// Chain display probes: the first arrow's shaft, the second arrow's shaft and
// the first box's left outline, at the design size.
struct ChainProbe
{
    float firstArrow, secondArrow, firstBox;
};

// Returns the brightest pixel in rows 208 to 213 at three fixed columns, so a dimmed element shows
// as a lower maximum.
ChainProbe probeChain (const juce::Image& image)
{
    const auto columnMax = [&image] (int x) {
        float best = 0.0f;
        for (int y = 208; y <= 213; ++y)
            best = juce::jmax (best, brightness (image.getPixelAt (x, y)));
        return best;
    };
    return { columnMax (906), columnMax (1028), columnMax (797) };
}

TEST_F (FilterPageFixture, ChainDimsStagesThatAreOffAndLinksWithAnOffEnd)
{
    set ("filter1Mode", 1.0f);
    set ("filter2Mode", 1.0f);
    set ("filter3Mode", 1.0f);
    const auto allOn = probeChain (snapshot());

    set ("filter2Mode", 0.0f);
    const auto middleOff = probeChain (snapshot());
    // Turning off the middle stage dims both arrows touching it but leaves the first box
    // unchanged.
    EXPECT_LT (middleOff.firstArrow, allOn.firstArrow);
    EXPECT_LT (middleOff.secondArrow, allOn.secondArrow);
    EXPECT_EQ (middleOff.firstBox, allOn.firstBox);

    set ("filter1Mode", 0.0f);
    set ("filter3Mode", 0.0f);
    const auto allOff = probeChain (snapshot());
    // With every stage off, the arrows keep their already-dimmed level and the first box dims.
    EXPECT_EQ (allOff.firstArrow, middleOff.firstArrow);
    EXPECT_EQ (allOff.secondArrow, middleOff.secondArrow);
    EXPECT_LT (allOff.firstBox, allOn.firstBox);
}

TEST_F (FilterPageFixture, AnEmptyStageTextShowsOff)
{
    const auto chain = juce::Rectangle<int> (791, 170, 357, 82);
    const auto chainPixels = [&] { return snapshot().getClippedImage (chain).createCopy(); };
    const auto same = [] (const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    set ("filter1Mode", 3.0f);
    auto& box = FilterPageAccess::stageBox (*page, 1); // stage 1 stays "Ripple" in the parameters
    const auto ripple = chainPixels();
    // dontSendNotification changes only the box text, which the later check on filter1Mode
    // confirms.
    box.setText ("", juce::dontSendNotification);
    const auto empty = chainPixels();
    box.setText ("Off", juce::dontSendNotification);
    const auto off = chainPixels();

    EXPECT_FLOAT_EQ (raw ("filter1Mode"), 3.0f);
    // An empty box must draw exactly like one reading "Off", and differently from the Ripple box.
    EXPECT_TRUE (same (empty, off));
    EXPECT_FALSE (same (empty, ripple));
}

// Hears what the page asked to have redrawn.
struct Repaints final : juce::CachedComponentImage
{
    int whole = 0;
    std::vector<juce::Rectangle<int>> areas;
    void paint (juce::Graphics&) override {}
    // In JUCE, returning false from the invalidate calls stops the repaint from going any further.
    // Each call is only counted or recorded here.
    bool invalidateAll() override
    {
        ++whole;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}
};

TEST_F (FilterPageFixture, ABoxChangeRepaintsTheChainAtOnce)
{
    // JUCE drops repaint requests from an invisible component, so the page must be visible for the
    // cached image to hear anything.
    page->setVisible (true);
    auto* repaints = new Repaints();
    page->setCachedComponentImage (repaints); // owned by the page from here
    repaints->whole = 0;                      // installing it asked for one

    // Combo-box ids are 1-based, so id 3 writes mode value 2.
    FilterPageAccess::stageBox (*page, 2).setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (raw ("filter2Mode"), 2.0f);
    const auto chain = FilterPageAccess::areas (*page)[4];
    // The selection must repaint a region covering the whole chain area at once. The page as a
    // whole must not be invalidated.
    EXPECT_TRUE (std::any_of (repaints->areas.begin(), repaints->areas.end(),
                              [&] (const auto& area) { return area.contains (chain); }))
        << "the chain shows the new stage before the next tick";
    EXPECT_EQ (repaints->whole, 0) << "the rest of the page is unchanged";
}
} // namespace
