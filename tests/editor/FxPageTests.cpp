/*
 * Checks the effects page: the six module frames, toggles and knob rows at the design size; how
 * performance modes disable and dim controls; and that controls stay bound to their parameters.
 * The fixture creates the processor before the page and sizes the page in SetUp. A mode is applied
 * in two steps: the parameter is written through the host path, then
 * updatePerformanceModeRestrictions is called explicitly, or the timer callback is triggered.
 * Knobs are found through the static id list, whose order matches getKnobs().
 */
#include <gtest/gtest.h>

#include "editor/pages/FxPage.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace
{
// A component keeps its alpha in 256 steps.
constexpr float alphaStep = 0.5f / 255.0f;

using ondrelis::editor::FxPage;
using ondrelis::editor::PageKnob;

class FxPageTest : public ::testing::Test
{
protected:
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    std::unique_ptr<FxPage> page;

    void SetUp() override
    {
        page = std::make_unique<FxPage> (*processor);
        page->setSize (1180, 720);
    }

    void setPerformanceMode (int mode)
    {
        auto* parameter = processor->parameterState.getParameter ("performanceMode");
        // Converts the plain mode number to the parameter's 0..1 value before notifying, so the
        // page reads it as the host would send it.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (mode)));
    }

    PageKnob& knob (const juce::String& parameterId)
    {
        // Relies on getKnobs() using the same index order as the id list. An unknown id throws,
        // which fails the test.
        const auto& ids = FxPage::getKnobParameterIds();
        for (size_t k = 0; k < ids.size(); ++k)
            if (parameterId == ids[k])
                return *page->getKnobs()[k];
        throw std::invalid_argument (parameterId.toStdString());
    }
};

TEST_F (FxPageTest, ModulesTogglesAndKnobRowsAtTheDesignSize)
{
    // Three columns with an 18 margin and a 10 gap: 18 + 374 + 10 = 402. The last column is 376
    // wide so it ends at 1162.
    const juce::Rectangle<int> modules[] = { { 18, 18, 374, 337 },  { 402, 18, 374, 337 },  { 786, 18, 376, 337 },
                                             { 18, 365, 374, 337 }, { 402, 365, 374, 337 }, { 786, 365, 376, 337 } };
    for (size_t m = 0; m < 6; ++m)
        EXPECT_EQ (page->getModuleBounds()[m], modules[m]) << m;

    const auto toggles = page->getToggles();
    // Toggle 0 ends at x 380, which is 12 inside its module's right edge at 392.
    EXPECT_EQ (toggles[0]->getBounds(), juce::Rectangle<int> (268, 52, 112, 26));
    EXPECT_EQ (toggles[5]->getBounds(), juce::Rectangle<int> (1018, 399, 132, 26));
    EXPECT_EQ (toggles[0]->getButtonText(), "CHORUS");
    EXPECT_EQ (toggles[5]->getButtonText(), "GLASS/GLOW");

    // Upper rows start 4 under the toggle and are 117 high; lower rows 4 further down, 118 high.
    EXPECT_EQ (knob ("chorusAmount").getBounds(), juce::Rectangle<int> (30, 82, 173, 117));
    EXPECT_EQ (knob ("chorusRate").getBounds(), juce::Rectangle<int> (207, 82, 173, 117));
    EXPECT_EQ (knob ("chorusMix").getBounds(), juce::Rectangle<int> (207, 203, 173, 118));
    EXPECT_EQ (knob ("ensembleDepth").getBounds(), juce::Rectangle<int> (650, 82, 114, 117));
    EXPECT_EQ (knob ("dimensionMix").getBounds(), juce::Rectangle<int> (1034, 203, 116, 118));
    EXPECT_EQ (knob ("sparkleAmount").getBounds(), juce::Rectangle<int> (798, 429, 85, 117));
    EXPECT_EQ (knob ("glowMix").getBounds(), juce::Rectangle<int> (1065, 550, 85, 118));
    EXPECT_EQ (knob ("reverbType").getBounds(), juce::Rectangle<int> (414, 429, 114, 117));

    // The header is the module inset by 14 on x and 8 from the top: 374 - 28 = 346 wide.
    EXPECT_EQ (FxPage::headerBoundsOf (modules[0]), juce::Rectangle<int> (32, 26, 346, 20));
}

TEST_F (FxPageTest, PerformanceModesDisableAndDimTheEffectsTheEngineDrops)
{
    const juce::StringArray reverbKnobs { "reverbAmount", "reverbSize", "reverbDamp", "reverbMix" };
    struct State { bool enabled; float alpha; };
    struct Case { int mode; State others; State reverb; State reverbType; };
    // Mode 3 disables all controls except the reverb knobs and dims them to 0.3. The reverb knobs
    // stay enabled at 0.68, while reverbType is disabled. Mode 2 disables the others but leaves
    // reverb untouched, and modes 0 and 1 restore everything. Modes 3 and 0 are visited twice, so
    // the restrictions must be undone and reapplied cleanly.
    const Case cases[] = {
        { 3, { false, 0.3f }, { true, 0.68f }, { false, 0.3f } },
        { 0, { true, 1.0f }, { true, 1.0f }, { true, 1.0f } },
        { 2, { false, 0.3f }, { true, 1.0f }, { true, 1.0f } },
        { 1, { true, 1.0f }, { true, 1.0f }, { true, 1.0f } },
        { 3, { false, 0.3f }, { true, 0.68f }, { false, 0.3f } },
        { 0, { true, 1.0f }, { true, 1.0f }, { true, 1.0f } },
    };

    const auto expectState = [] (const juce::Component& control, State expected, const juce::String& what) {
        EXPECT_EQ (control.isEnabled(), expected.enabled) << what;
        EXPECT_NEAR (control.getAlpha(), expected.alpha, alphaStep) << what;
    };

    for (const auto& c : cases)
    {
        setPerformanceMode (c.mode);
        page->updatePerformanceModeRestrictions();
        const juce::String mode = "mode " + juce::String (c.mode) + ": ";

        const auto& ids = FxPage::getKnobParameterIds();
        for (size_t k = 0; k < ids.size(); ++k)
        {
            const juce::String id (ids[k]);
            const auto expected = id == "reverbType" ? c.reverbType : reverbKnobs.contains (id) ? c.reverb : c.others;
            expectState (*page->getKnobs()[k], expected, mode + id);
        }
        const auto toggles = page->getToggles();
        for (size_t t = 0; t < toggles.size(); ++t)
            expectState (*toggles[t], t == 4 ? c.reverb : c.others, mode + toggles[t]->getButtonText());
    }
}

TEST_F (FxPageTest, AHiddenPageKeepsTheStateOfTheLastCallWhileTheModeMoves)
{
    setPerformanceMode (2);
    page->updatePerformanceModeRestrictions();
    // The page was never added to a window, so it is not showing.
    ASSERT_FALSE (page->isShowing());

    setPerformanceMode (0);
    // A timer tick on a hidden page must not reapply the mode. The mode-2 state stays: chorus
    // disabled and its toggle dimmed to 0.3.
    page->timerCallback();
    EXPECT_FALSE (knob ("chorusAmount").isEnabled());
    EXPECT_NEAR (page->getToggles()[0]->getAlpha(), 0.3f, alphaStep);
}

TEST_F (FxPageTest, ControlsFollowTheirParameters)
{
    // Disabled controls stay bound: a value changed by the host still reaches them.
    setPerformanceMode (3);
    page->updatePerformanceModeRestrictions();
    auto* mix = processor->parameterState.getParameter ("delayMix");
    // In mode 3 the delay mix knob is disabled, yet a host write must still move its slider.
    mix->setValueNotifyingHost (mix->convertTo0to1 (0.35f));
    EXPECT_NEAR (knob ("delayMix").getSlider().getValue(), 0.35, 1.0e-4);

    auto* delay = processor->parameterState.getParameter ("delayEnabled");
    delay->setValueNotifyingHost (1.0f);
    // Toggle 3 follows delayEnabled, and toggle 1 follows ensemble in both directions.
    EXPECT_TRUE (page->getToggles()[3]->getToggleState());
    auto* ensemble = processor->parameterState.getParameter ("ensemble");
    ensemble->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (page->getToggles()[1]->getToggleState());
    ensemble->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (page->getToggles()[1]->getToggleState());
}

} // namespace
