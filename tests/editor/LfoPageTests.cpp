/*
 * Checks the LFO page against a fresh processor. One test pins every knob, shape box, module,
 * display, curve and random column to fixed rectangles at the design size. The other sets
 * parameters through the processor and reads preview settings, captions and the live phase back
 * from the page. The page is asked again after each change with no refresh call in between, so the
 * expectations show it reading the processor's current values whenever it is asked.
 */
#include <gtest/gtest.h>

#include "editor/PageTestHelpers.h"
#include "editor/pages/LfoPage.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace
{
using ondrelis::editor::LfoPage;
using ondrelis::editor::lfoPreviewCaption;

// Each test gets a new processor and a page laid out at the design size.
class LfoPageTest : public ::testing::Test
{
protected:
    // Declared before the page, so it is built first and destroyed after the page that was made
    // from it.
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    std::unique_ptr<LfoPage> page;

    void SetUp() override
    {
        page = std::make_unique<LfoPage> (*processor);
        // Every rectangle in the layout test holds only at this size.
        page->setSize (1180, 720);
    }

    // Sets a parameter by its plain value, not its normalised 0 to 1 value.
    void setPlain (const char* id, float value) { quorin::test::setPlainParameter (*processor, id, value); }
};

TEST_F (LfoPageTest, KnobsBoxesAndPanelsAtTheDesignSize)
{
    // These are listed in the order of getKnobParameterIds, which names the failing knob in each
    // message.
    const juce::Rectangle<int> knobs[LfoPage::numKnobs] = {
        { 58, 118, 108, 106 }, { 174, 118, 108, 106 }, { 369, 173, 74, 81 },  { 451, 173, 74, 81 },
        { 369, 259, 74, 82 },  { 451, 259, 74, 82 },   { 635, 118, 108, 106 }, { 751, 118, 108, 106 },
        { 946, 173, 74, 81 },  { 1028, 173, 74, 81 },  { 946, 259, 74, 82 },  { 1028, 259, 74, 82 },
        { 41, 461, 66, 112 },  { 115, 461, 66, 112 },  { 189, 461, 66, 112 }, { 41, 578, 66, 112 },
        { 115, 578, 66, 112 }, { 189, 578, 66, 112 },  { 487, 426, 80, 130 }, { 575, 426, 80, 130 },
        { 487, 560, 80, 130 }, { 575, 560, 80, 130 },  { 720, 426, 80, 130 }, { 808, 426, 80, 130 },
        { 720, 560, 80, 130 }, { 808, 560, 80, 130 },  { 954, 426, 80, 130 }, { 1042, 426, 80, 130 },
        { 954, 560, 80, 130 }, { 1042, 560, 80, 130 },
    };
    for (size_t k = 0; k < LfoPage::numKnobs; ++k)
        EXPECT_EQ (page->getKnobs()[k]->getBounds(), knobs[k]) << LfoPage::getKnobParameterIds()[k];

    // Two top modules of 567 side by side, 18 + 567 + 10 = 595, and a 420 and a 714 below, 18 +
    // 420 + 10 = 448, each with a gap of 10.
    const juce::Rectangle<int> modules[] = { { 18, 18, 567, 337 }, { 595, 18, 567, 337 }, { 18, 365, 420, 337 },
                                             { 448, 365, 714, 337 } };
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ (page->getModuleBounds (m), modules[m]) << m;

    EXPECT_EQ (page->getShapeBox (0).getBounds(), juce::Rectangle<int> (85, 81, 170, 26));
    EXPECT_EQ (page->getShapeBox (1).getBounds(), juce::Rectangle<int> (662, 81, 170, 26));
    EXPECT_EQ (page->getShapeBox (2).getBounds(), juce::Rectangle<int> (58, 427, 180, 26));

    EXPECT_EQ (page->getDisplayBounds (0), juce::Rectangle<int> (330, 64, 235, 80));
    EXPECT_EQ (page->getDisplayBounds (1), juce::Rectangle<int> (907, 64, 235, 80));
    EXPECT_EQ (page->getDisplayBounds (2), juce::Rectangle<int> (282, 435, 138, 227));
    EXPECT_EQ (page->getCurveBounds (0), juce::Rectangle<int> (322, 151, 251, 192));
    EXPECT_EQ (page->getCurveBounds (1), juce::Rectangle<int> (899, 151, 251, 192));

    // The three columns span 690 as 223 + 10 + 223 + 10 + 224, and the last column takes the extra
    // unit.
    EXPECT_EQ (page->getRandomColumnBounds (0), juce::Rectangle<int> (460, 407, 223, 283));
    EXPECT_EQ (page->getRandomColumnBounds (1), juce::Rectangle<int> (693, 407, 223, 283));
    EXPECT_EQ (page->getRandomColumnBounds (2), juce::Rectangle<int> (926, 407, 224, 283));
}

TEST_F (LfoPageTest, PreviewsReadTheKnobsAndShapeBoxes)
{
    // The processor starts on its first sound; the captions below are those of the parameters' defaults.
    for (auto* parameter : processor->getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    // The first LFO's default depth of 0.1 shows as AMP 10%, and the others follow the same
    // rounding.
    const char* const expected[] = { "LFO 1 / SINE / AMP 10%", "LFO 2 / SINE / AMP 3%", "LFO 3 / SINE / AMP 8%" };
    const char* const titles[] = { "LFO 1", "LFO 2", "LFO 3" };
    for (int lfo = 0; lfo < LfoPage::numLfos; ++lfo)
    {
        const auto settings = page->getPreviewSettings (lfo);
        EXPECT_EQ (lfoPreviewCaption (titles[lfo], settings.shapeIndex, settings.depth), expected[lfo]);
    }

    setPlain ("lfo2Shape", 3.0f);
    setPlain ("lfo2Bend", 0.9f);
    setPlain ("lfo2Phase", 0.3f);
    const auto lfo2 = page->getPreviewSettings (1);
    EXPECT_EQ (lfo2.shapeIndex, 3);
    EXPECT_NEAR (lfo2.bend, 0.9f, 1.0e-3f);
    EXPECT_NEAR (lfo2.phase, 0.3f, 1.0e-3f);
    // Smooth was not set, so it keeps its default of 0.08.
    EXPECT_NEAR (lfo2.smooth, 0.08f, 1.0e-3f);

    // The dot runs at the Rate knob: 0.16 Hz for LFO 3 by default, 4 Hz once the host moves it.
    EXPECT_NEAR (page->getLivePhase (2, 2.5), 0.4, 1.0e-6);
    // At the default 0.16 Hz, 2.5 s gives 0.16 × 2.5 = 0.4 of a cycle; at 4 Hz, 0.1 s gives 4 ×
    // 0.1 = 0.4 as well.
    setPlain ("lfo3Rate", 4.0f);
    EXPECT_NEAR (page->getLivePhase (2, 0.1), 0.4, 1.0e-3);
}

} // namespace
