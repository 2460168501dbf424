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

#include <utility>
#include <vector>

namespace
{
using namespace ondrelis::editor;
using quorin::test::EnvPageAccess;
using quorin::test::FilterPageAccess;
using quorin::test::setPlainParameter;
using quorin::test::ShowingEditorWindow;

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
    page.timerCallback(); // the layer rows and the graph as the page found them

    auto* log = new RepaintLog();
    page.setCachedComponentImage (log); // which itself asks for one whole repaint
    log->whole = 0;
    const auto modules = EnvPageAccess::modules (page);
    const auto core = EnvPage::movingArea (modules[0]);
    const auto resonance = EnvPage::movingArea (modules[1]);

    // The clock moves: the two displays' plots, nothing else (no voice moves the graph's dots).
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

TEST (StringFilterShowing, FilterPageTicksRedrawOnlyItsDisplaysAndRingsAndOnlyOnAChange)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    FilterPage page (processor);
    page.setSize (1180, 720);
    ShowingEditorWindow window (page);
    ASSERT_TRUE (page.isShowing());

    auto* log = new RepaintLog();
    page.setCachedComponentImage (log); // which itself asks for one whole repaint
    log->whole = 0;

    const auto areas = FilterPageAccess::areas (page);
    const auto response = areas[3].expanded (4);
    const auto chain = areas[4].expanded (4);
    const auto graph = FilterPageAccess::envelopeGraph (page).getBounds();

    // Counts the repaints of the plot and the chain since the last count; any other repaint must
    // be the envelope graph, a knob's ring or a box showing its new choice.
    const auto countRepaints = [&] {
        int responseRepaints = 0;
        int chainRepaints = 0;
        for (const auto& area : log->areas)
        {
            responseRepaints += area == response ? 1 : 0;
            chainRepaints += area == chain ? 1 : 0;
            const bool control = [&] {
                for (auto* child : page.getChildren())
                    if ((dynamic_cast<PageKnob*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr)
                        && child->getBounds().contains (area))
                        return true;
                return false;
            }();
            EXPECT_TRUE (area == response || area == chain || graph.contains (area) || control) << area.toString();
        }
        log->areas.clear();
        return std::pair { responseRepaints, chainRepaints };
    };

    // Once the page has taken in what the displays show, still ticks repaint nothing.
    page.timerCallback();
    log->areas.clear();
    for (int tick = 0; tick < 3; ++tick)
        page.timerCallback();
    EXPECT_EQ (log->whole, 0);
    EXPECT_EQ (countRepaints(), (std::pair { 0, 0 }));

    // A change reaches the display that shows it on the next tick.
    setPlainParameter (processor, "cutoff", 900.0f);
    page.timerCallback();
    EXPECT_EQ (countRepaints(), (std::pair { 1, 0 }));

    const auto* stage = processor.parameterState.getRawParameterValue ("filter2Mode");
    ASSERT_NE (stage, nullptr);
    setPlainParameter (processor, "filter2Mode", juce::roundToInt (stage->load()) == 2 ? 1.0f : 2.0f);
    page.timerCallback();
    const auto [responseRepaints, chainRepaints] = countRepaints();
    EXPECT_EQ (responseRepaints, 0);
    EXPECT_GE (chainRepaints, 1) << "the stage's box repaints itself, the page only its chain";
    page.timerCallback();
    EXPECT_EQ (countRepaints(), (std::pair { 0, 0 }));
    EXPECT_EQ (log->whole, 0);
}
} // namespace
