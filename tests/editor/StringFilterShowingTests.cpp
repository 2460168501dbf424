// The String and Filter pages on screen (an X display; Xvfb in the test run):
// their timer ticks feed the knob rings, switch a silent layer's ring off, and
// repaint what animates, and only while the page shows. The ticks are called
// directly, so nothing here depends on how fast the timers run.

#include <gtest/gtest.h>

#include "editor/PageTestHelpers.h"
#include "editor/StringFilterPageAccess.h"
#include "processor/PluginProcessor.h"
#include "support/ModulationFixtures.h"
#include "support/ShowingEditorWindow.h"

#include <vector>

namespace
{
using namespace ondrelis::editor;
using quorin::test::EnvPageAccess;
using quorin::test::FilterPageAccess;
using quorin::test::pumpMessages;
using quorin::test::setPlainParameter;
using quorin::test::ShowingEditorWindow;

// Lets the window manager finish taking the window on before the test moves
// on: a window unmapped or destroyed while its map request is still pending
// can leave the manager waiting for a click with the server grabbed.
constexpr int settleMilliseconds = 150;

constexpr int macroToneSource = 19;

// Route `route` from the Tone macro to the parameter, at full amount.
void routeToneTo (OndrelisQuorinXAudioProcessor& processor, int route, const char* parameterId)
{
    const int target = quorin::test::targetIndexOf (parameterId);
    ASSERT_NE (target, 0) << parameterId;

    const auto prefix = "matrix" + juce::String (route);
    setPlainParameter (processor, prefix + "Source", static_cast<float> (macroToneSource));
    setPlainParameter (processor, prefix + "Target", static_cast<float> (target));
    setPlainParameter (processor, prefix + "Amount", 1.0f);
}

// Records what a component asks to have redrawn while it is on screen.
struct RepaintLog final : juce::CachedComponentImage
{
    int whole = 0;
    std::vector<juce::Rectangle<int>> areas;

    void paint (juce::Graphics&) override {}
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

TEST (StringFilterShowing, StringPageRingsFollowRoutesAndASilentLayerShowsNone)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    for (int route = 1; route <= 12; ++route)
        setPlainParameter (processor, "matrix" + juce::String (route) + "Source", 0.0f);
    routeToneTo (processor, 1, "engine1Mix");
    routeToneTo (processor, 2, "attack");
    setPlainParameter (processor, "tone", 0.9f);
    setPlainParameter (processor, "engine1Mix", 0.0f);
    processor.publishMatrixSourceTelemetry();
    ASSERT_NE (processor.getModulationLedAmountForParameter ("engine1Mix"), 0.0f);

    EnvPage page (processor);
    page.setSize (1180, 720);
    ShowingEditorWindow window (page);
    ASSERT_TRUE (page.isShowing());
    pumpMessages (settleMilliseconds);
    page.timerCallback();

    const auto& layer1 = *EnvPageAccess::layerMixes (page)[0];
    EXPECT_EQ (layer1.getModulationAmount(), 0.0f); // off rule: mix 0
    EXPECT_NE (EnvPageAccess::attackKnob (page).getModulationAmount(), 0.0f);

    setPlainParameter (processor, "engine1Mix", 0.5f);
    page.timerCallback();
    EXPECT_NEAR (layer1.getModulationAmount(), processor.getModulationLedAmountForParameter ("engine1Mix"), 0.0005f);

    // Hidden, the page does no work: the rings keep their last amounts.
    const float shownAmount = layer1.getModulationAmount();
    page.setVisible (false);
    setPlainParameter (processor, "engine1Mix", 0.0f);
    page.timerCallback();
    EXPECT_EQ (layer1.getModulationAmount(), shownAmount);
}

TEST (StringFilterShowing, StringPageTicksRedrawOnlyItsDisplays)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    EnvPage page (processor);
    page.setSize (1180, 720);
    double now = 1000.0;
    page.getDisplayClock().setCounter ([&now] { return now; });
    ShowingEditorWindow window (page);
    ASSERT_TRUE (page.isShowing());
    pumpMessages (settleMilliseconds);
    page.timerCallback(); // the layer rows and the graph as the page found them

    auto* log = new RepaintLog();
    page.setCachedComponentImage (log); // which itself asks for one whole repaint
    log->whole = 0;
    const auto modules = EnvPageAccess::modules (page);
    const auto core = EnvPage::displayArea (modules[0]);
    const auto resonance = EnvPage::displayArea (modules[1]);

    // The clock moves: the two displays, nothing else (no voice moves the graph's dots).
    for (int tick = 0; tick < 3; ++tick)
    {
        now += 50.0;
        page.timerCallback();
    }
    EXPECT_EQ (log->whole, 0);
    ASSERT_EQ (log->areas.size(), 6u);
    for (size_t i = 0; i < log->areas.size(); ++i)
        EXPECT_EQ (log->areas[i], i % 2 == 0 ? core : resonance);

    // The clock stands still: nothing.
    log->areas.clear();
    page.timerCallback();
    EXPECT_TRUE (log->areas.empty());

    page.setVisible (false);
    now += 50.0;
    page.timerCallback();
    EXPECT_TRUE (log->areas.empty());
    EXPECT_EQ (log->whole, 0);
}

TEST (StringFilterShowing, FilterPageTicksRedrawOnlyItsDisplaysAndRings)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    FilterPage page (processor);
    page.setSize (1180, 720);
    ShowingEditorWindow window (page);
    ASSERT_TRUE (page.isShowing());
    pumpMessages (settleMilliseconds);

    auto* log = new RepaintLog();
    page.setCachedComponentImage (log); // which itself asks for one whole repaint
    log->whole = 0;
    for (int tick = 0; tick < 3; ++tick)
        page.timerCallback();

    const auto areas = FilterPageAccess::areas (page);
    const auto response = areas[3].expanded (4);
    const auto chain = areas[4].expanded (4);
    const auto graph = FilterPageAccess::envelopeGraph (page).getBounds();

    EXPECT_EQ (log->whole, 0);
    int responseRepaints = 0;
    int chainRepaints = 0;
    for (const auto& area : log->areas)
    {
        responseRepaints += area == response ? 1 : 0;
        chainRepaints += area == chain ? 1 : 0;
        const bool knob = [&] {
            for (auto* child : page.getChildren())
                if (dynamic_cast<PageKnob*> (child) != nullptr && child->getBounds().contains (area))
                    return true;
            return false;
        }();
        EXPECT_TRUE (area == response || area == chain || graph.contains (area) || knob) << area.toString();
    }
    EXPECT_EQ (responseRepaints, 3);
    EXPECT_EQ (chainRepaints, 3);
}
} // namespace
