/*
 * Tests the editor's Main page: where controls sit, how performance modes restrict effect
 * controls, which parameter each control drives, the modulation rings, the output dial and the
 * effect lamps. The MainPage fixture creates a user-data folder, then a processor, then an editor
 * bound to that processor. Members are destroyed in reverse order, so the editor goes before the
 * processor it refers to. Updates that the page makes on its timer are driven by calling
 * editor->timerCallback() directly, so the results do not depend on real time.
 */
#include <gtest/gtest.h>

#include "editor/MainPageDrawing.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "support/JucePrinters.h"
#include "support/MainPageTestAccess.h"
#include "support/UserDataFolder.h"

#include <memory>

namespace
{
using Access = quorin::test::MainPageTestAccess;
using Editor = OndrelisQuorinXAudioProcessorEditor;

// A fresh processor and its editor at design size, in a user folder of their
// own.
class MainPage : public ::testing::Test
{
protected:
    // Declared first, so the folder exists before the processor and editor are built and is
    // removed only after both are gone.
    quorin::test::ScopedUserDataFolder userData;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    std::unique_ptr<Editor> editor = std::make_unique<Editor> (*processor);

    // Reads the plain, unnormalised parameter value through its atomic.
    float raw (const char* id) const { return processor->parameterState.getRawParameterValue (id)->load(); }

    // Captures the editor with its children at scale 1, so pixel positions equal design-size
    // window coordinates.
    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    void setRoute (int route, const juce::String& source, const juce::String& targetId, float amount)
    {
        // Route numbers form parameter IDs such as "matrix1Source", "matrix1Target" and
        // "matrix1Amount".
        const auto prefix = "matrix" + juce::String (route);
        const auto sources = OndrelisQuorinXAudioProcessor::getMatrixSourceNames();
        const auto targets = OndrelisQuorinXAudioProcessor::getMatrixTargetNames();
        // The target index is found by parameter ID rather than display name. If the ID is not
        // found, the ASSERT below returns from this helper only, and the calling test goes on with
        // the failure recorded.
        int target = 0;
        while (target < targets.size() && OndrelisQuorinXAudioProcessor::getMatrixTargetParameterID (target) != targetId)
            ++target;
        ASSERT_LT (target, targets.size()) << targetId;
        // The source parameter holds a list index, so the name is turned into its position in the
        // source list.
        processor->setFloatParameter (prefix + "Source", static_cast<float> (sources.indexOf (source)));
        processor->setFloatParameter (prefix + "Target", static_cast<float> (target));
        processor->setFloatParameter (prefix + "Amount", amount);
    }
};

// A component keeps its alpha in 8 bits.
constexpr float alphaTolerance = 1.0f / 255.0f;

// Counts the change gestures the processor reports for one parameter.
struct GestureCounter final : juce::AudioProcessorListener
{
    explicit GestureCounter (int index) : parameterIndex (index) {}
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Only gestures for the watched parameter index are counted; the comparison adds 1 or 0.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun += index == parameterIndex; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended += index == parameterIndex; }
    int parameterIndex, begun = 0, ended = 0;
};

TEST_F (MainPage, EveryControlSitsAtItsPageRectangle)
{
    auto& e = *editor;
    auto& knobs = Access::macroKnobs (e);
    // The rectangles are relative to the page area. Only some knobs and segments are listed, each
    // standing for its row.
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] {
        { &Access::exciterOrb (e), { 18, 55, 450, 390 } },
        { &Access::stringOrb (e), { 712, 55, 450, 390 } },
        { &Access::visionCore (e), { 450, 30, 280, 320 } },
        { &knobs[0], { 256, 430, 80, 100 } },
        { &knobs[3], { 550, 402, 80, 100 } },
        { &knobs[6], { 844, 430, 80, 100 } },
        { &knobs[7], { 407, 508, 72, 82 } },
        { &knobs[11], { 799, 514, 72, 82 } },
        { &knobs[12], { 309, 514, 72, 82 } },
        { &Access::titleLabel (e), { 244, 572, 692, 44 } },
        { &Access::subtitleLabel (e), { 244, 616, 692, 18 } },
        // The preset bar row and the output dial hang from the subtitle's
        // bottom edge, 634.
        { &Access::outputSlider (e), { 784, 642, 52, 52 } },
        { &Access::previousPresetButton (e), { 185, 653, 30, 30 } },
        { &Access::nextPresetButton (e), { 225, 653, 30, 30 } },
        { &Access::categoryBox (e), { 268, 663, 108, 20 } },
        { &Access::presetBox (e), { 386, 663, 200, 20 } },
        { &Access::favouriteButton (e), { 595, 653, 26, 30 } },
        { &Access::savePresetButton (e), { 629, 653, 48, 30 } },
        { &Access::loadPresetButton (e), { 685, 653, 48, 30 } },
        { &Access::performanceButtons (e)[0], { 742, 32, 54, 27 } },
        { &Access::performanceButtons (e)[3], { 980, 32, 92, 27 } },
        { &Access::inspireButton (e), { 42, 568, 184, 25 } },
        { &Access::evolveButton (e), { 42, 601, 184, 25 } },
        { &Access::effectToggles (e)[0], { 954, 568, 184, 25 } },
        { &Access::effectToggles (e)[3], { 954, 667, 184, 25 } },
    };

    for (const auto& [control, rectangle] : placed)
    {
        EXPECT_EQ (control->getBounds(), rectangle) << control->getName() << " " << control->getBounds().toString();
        // In window pixels at design size, the page area starts 52 down.
        EXPECT_EQ (control->getBoundsInParent(), rectangle.translated (0, 52));
    }
}

TEST_F (MainPage, ANewEditorShowsTheModeBeforeItsFirstTick)
{
    // The mode is set before this second editor is built, so only its constructor can have shown
    // it.
    processor->setFloatParameter ("performanceMode", 3.0f);
    Editor fresh (*processor);
    EXPECT_TRUE (Access::performanceButtons (fresh)[3].getToggleState());
    EXPECT_FALSE (Access::performanceButtons (fresh)[1].getToggleState());
    EXPECT_FALSE (Access::effectToggles (fresh)[0].isEnabled());
}

TEST_F (MainPage, EachModeLightsItsSegmentAndRestrictsTheEffectControlsAtTheNextTick)
{
    struct Case
    {
        int mode;
        float restrictedAlpha;
        float reverbAlpha;
    };
    // CHORUS, ENSEMBLE, DIMENSION, GLASS and GLOW knobs; REVERB's knob.
    const size_t restrictedKnobs[] { 7, 8, 9, 11, 12 };

    // Modes 0 and 1 leave everything at full alpha. Modes 2 and 3 disable and dim the listed
    // effects to 0.3. Reverb stays enabled in every mode and is dimmed to 0.68 only in mode 3.
    for (const auto& c : { Case { 0, 1.0f, 1.0f }, Case { 1, 1.0f, 1.0f }, Case { 2, 0.3f, 1.0f }, Case { 3, 0.3f, 0.68f } })
    {
        processor->setFloatParameter ("performanceMode", static_cast<float> (c.mode));
        editor->timerCallback();

        const bool restricted = c.mode >= 2;
        auto& segments = Access::performanceButtons (*editor);
        for (int n = 0; n < 4; ++n)
        {
            EXPECT_EQ (segments[(size_t) n].getToggleState(), n == c.mode) << "mode " << c.mode << " segment " << n;
            // The selected segment is fully opaque and the other three sit at 0.72.
            EXPECT_NEAR (segments[(size_t) n].getAlpha(), n == c.mode ? 1.0f : 0.72f, alphaTolerance) << "mode " << c.mode << " segment " << n;
        }

        auto& toggles = Access::effectToggles (*editor);
        for (size_t n = 0; n < 3; ++n)
        {
            EXPECT_EQ (toggles[n].isEnabled(), ! restricted) << "mode " << c.mode << " toggle " << n;
            EXPECT_NEAR (toggles[n].getAlpha(), c.restrictedAlpha, alphaTolerance) << "mode " << c.mode << " toggle " << n;
        }
        for (const auto k : restrictedKnobs)
        {
            auto& knob = Access::macroKnobs (*editor)[k];
            EXPECT_EQ (knob.isEnabled(), ! restricted) << "mode " << c.mode << " " << knob.getCaption();
            EXPECT_NEAR (knob.getAlpha(), c.restrictedAlpha, alphaTolerance) << "mode " << c.mode << " " << knob.getCaption();
        }

        // Toggle 3 and knob 10 are the reverb's switch and amount.
        for (juce::Component* reverb : { static_cast<juce::Component*> (&toggles[3]), static_cast<juce::Component*> (&Access::macroKnobs (*editor)[10]) })
        {
            EXPECT_TRUE (reverb->isEnabled()) << "mode " << c.mode;
            EXPECT_NEAR (reverb->getAlpha(), c.reverbAlpha, alphaTolerance) << "mode " << c.mode;
        }

        // The macros and selectors are never restricted.
        EXPECT_TRUE (Access::macroKnobs (*editor)[0].isEnabled());
        // The orb is checked for exactly 1, with no tolerance.
        EXPECT_EQ (Access::exciterOrb (*editor).getAlpha(), 1.0f);
    }
}

TEST_F (MainPage, ASegmentClickWritesTheModeInOneGestureAndTheLegacySwitch)
{
    GestureCounter gestures (processor->parameterState.getParameter ("performanceMode")->getParameterIndex());
    processor->addListener (&gestures);
    auto& segments = Access::performanceButtons (*editor);

    // Clicking segment 2 also sets cpuSaver to 1, and segment 1 sets it back to 0. The begin and
    // end counts show that the mode write comes in one gesture.
    segments[2].onClick();
    EXPECT_EQ (raw ("performanceMode"), 2.0f);
    EXPECT_EQ (raw ("cpuSaver"), 1.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_TRUE (segments[2].getToggleState());
    // The restriction applies straight after the click, without waiting for a timer tick.
    EXPECT_FALSE (Access::effectToggles (*editor)[0].isEnabled());

    segments[1].onClick();
    EXPECT_EQ (raw ("performanceMode"), 1.0f);
    EXPECT_EQ (raw ("cpuSaver"), 0.0f);
    EXPECT_EQ (gestures.begun, 2);
    EXPECT_TRUE (segments[1].getToggleState());
    EXPECT_TRUE (Access::effectToggles (*editor)[0].isEnabled());

    processor->removeListener (&gestures);
}

TEST_F (MainPage, EachControlMovesItsOwnParameter)
{
    struct Case
    {
        juce::Slider& slider;
        const char* parameterId;
        double value;
    };
    auto& knobs = Access::macroKnobs (*editor);
    const char* knobParameters[] { "tone",         "motion",         "depth",           "width",        "space",         "air",       "warmth",
                                   "chorusAmount", "ensembleAmount", "dimensionAmount", "reverbAmount", "sparkleAmount", "glowAmount" };
    const char* knobCaptions[] { "TONE", "BODY", "DAMP", "WIDTH", "SPACE", "AIR", "WARMTH", "CHORUS", "ENSEMBLE", "DIMENSION", "REVERB", "GLASS", "GLOW" };

    // Orb values are position / 6. The body-type dial takes a mode index, here 5.
    std::vector<Case> cases { { Access::exciterOrb (*editor).getSlider(), "aether", 4.0 / 6.0 },
                              { Access::stringOrb (*editor).getSlider(), "drift", 1.0 / 6.0 },
                              { Access::visionCore (*editor).getSlider(), "morphMode", 5.0 },
                              { Access::outputSlider (*editor), "output", 0.25 } };
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        EXPECT_EQ (knobs[k].getCaption(), knobCaptions[k]);
        // Each knob gets a different value, from 0.125 for knob 0 up to 0.725 for knob 12, so a
        // swapped binding would show up.
        cases.push_back ({ knobs[k].getSlider(), knobParameters[k], 0.125 + 0.05 * static_cast<double> (k) });
    }

    for (auto& c : cases)
    {
        // The attachment gives each slider its parameter's step.
        c.slider.setValue (c.value, juce::sendNotificationSync);
        // The 0.0005 tolerance allows for the value being snapped to the parameter's step.
        EXPECT_NEAR (raw (c.parameterId), c.value, 0.0005) << c.parameterId;
    }

    auto& toggles = Access::effectToggles (*editor);
    const char* toggleParameters[] { "chorus", "ensemble", "dimension", "reverb" };
    for (size_t n = 0; n < toggles.size(); ++n)
    {
        const auto before = raw (toggleParameters[n]);
        // Each toggle is set to the opposite of its parameter's current value, so the parameter
        // must change whatever the default is.
        toggles[n].setToggleState (before < 0.5f, juce::sendNotificationSync);
        EXPECT_NE (raw (toggleParameters[n]), before) << toggleParameters[n];
    }
}

TEST_F (MainPage, TheTimerFeedsTheRingsTheLiveModulationOfTheirParameters)
{
    processor->setFloatParameter ("tone", 1.0f);
    // With tone at 1, Macro Tone drives motion, depth and sparkleAmount. These map to knobs 1, 2
    // and 11; the tone knob itself is not a target.
    setRoute (1, "Macro Tone", "motion", 0.5f);
    setRoute (2, "Macro Tone", "depth", -0.7f);
    setRoute (3, "Macro Tone", "sparkleAmount", 0.4f);
    // Publishing the telemetry makes the processor's LED amounts available, which the timer then
    // copies onto the rings.
    processor->publishMatrixSourceTelemetry();

    const auto expected = [this] (const char* id) { return processor->getModulationLedAmountForParameter (id); };
    ASSERT_NE (expected ("motion"), 0.0f);

    editor->timerCallback();
    auto& knobs = Access::macroKnobs (*editor);
    EXPECT_FLOAT_EQ (knobs[1].getModulationAmount(), expected ("motion"));
    EXPECT_FLOAT_EQ (knobs[2].getModulationAmount(), expected ("depth"));
    // A negative route depth must show as a negative ring amount.
    EXPECT_LT (knobs[2].getModulationAmount(), 0.0f);
    EXPECT_FLOAT_EQ (knobs[11].getModulationAmount(), expected ("sparkleAmount"));
    EXPECT_EQ (knobs[0].getModulationAmount(), 0.0f);

    // Away from the Main page the rings rest.
    editor->setActivePage (Editor::Page::Exciter);
    // The route is changed after leaving the page, so a further tick that still updated the rings
    // would reproduce the new expected value.
    setRoute (1, "Macro Tone", "motion", 0.1f);
    editor->timerCallback();
    EXPECT_NE (knobs[1].getModulationAmount(), expected ("motion"));
}

TEST_F (MainPage, TheOutputDialShowsTheLevelAsPointerAndBar)
{
    // A fresh editor holds the default level, which the attachment snaps to
    // just under 0 dB.
    EXPECT_EQ (ondrelis::editor::formatOutputLevel (Access::outputSlider (*editor).getValue()), "0.0 dB");

    // Window pixels at design size: the dial's centre is (810, 668 + 52).
    const juce::Point<float> centre { 810.0f, 720.0f };
    // This radius is the one used to place the pointer samples.
    const auto r = 21.84f;
    for (const auto v : { 0.0, 0.5, 0.7272727, 1.0 })
    {
        processor->parameterState.getParameter ("output")->setValueNotifyingHost (static_cast<float> (v));
        const auto image = snapshot();

        // The pointer sweeps 276 degrees from 132. For example, v = 0.5 gives 270 degrees, which
        // with y pointing down is straight up.
        const auto angle = juce::degreesToRadians (132.0f + 276.0f * static_cast<float> (v));
        const auto onPointer = centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * (0.6f * r);
        const auto opposite = centre - juce::Point<float> (std::cos (angle), std::sin (angle)) * (0.6f * r);
        // The sample 0.6 * r, about 13.1 units, along the pointer must be bright; the point
        // mirrored through the centre must be dark.
        EXPECT_GT (image.getPixelAt (juce::roundToInt (onPointer.x), juce::roundToInt (onPointer.y)).getBrightness(), 0.6f) << v;
        EXPECT_LT (image.getPixelAt (juce::roundToInt (opposite.x), juce::roundToInt (opposite.y)).getBrightness(), 0.4f) << v;

        // The level bar starts at (851, 712) and is 78 v long.
        const auto barEnd = 851.0f + 78.0f * static_cast<float> (v);
        // Three pixels before the bar end must be lit red and three pixels after it must not. Each
        // side is skipped where it falls outside the bar at v = 0 or v = 1.
        if (v > 0.0)
            EXPECT_GT (image.getPixelAt (juce::roundToInt (barEnd) - 3, 716).getRed(), 180) << v;
        if (v < 1.0)
            EXPECT_LT (image.getPixelAt (juce::roundToInt (barEnd) + 3, 716).getRed(), 80) << v;
    }
}

TEST_F (MainPage, TheEffectLampsShowTheirSwitches)
{
    processor->setBoolParameter ("chorus", true);
    processor->setBoolParameter ("ensemble", false);
    const auto image = snapshot();
    const auto chorus = image.getPixelAt (1121, 632);
    // The chorus lamp, switched on, must be within 15 per channel of this colour.
    EXPECT_NEAR (chorus.getRed(), 226, 15);
    EXPECT_NEAR (chorus.getGreen(), 154, 15);
    EXPECT_NEAR (chorus.getBlue(), 82, 15);

    const auto ensemble = image.getPixelAt (1121, 665);
    // The ensemble lamp is off, so its green and blue must both exceed its red.
    EXPECT_GT (ensemble.getGreen(), ensemble.getRed());
    EXPECT_GT (ensemble.getBlue(), ensemble.getRed());
}
} // namespace
