/*
 * Tests PageKnob's value texts, layout, dial painting, modulation amount and parameter binding,
 * mostly by painting the knob into an image and sampling single pixels on its dial track. The
 * helpers give every knob the same pure accent colour, paint only the knob's own paint output, and
 * work out a track pixel from the geometry of an 80 x 100 non-compact layout, so the pixel tests
 * hold only while the fixture keeps that size. The last test also builds a processor and a second
 * thread, and pumps the message loop while that thread builds and binds the knob.
 */
#include "editor/controls/PageKnob.h"
#include "processor/PluginProcessor.h"

#include "support/EditorPixels.h"
#include "support/ShowingEditorWindow.h"
#include "support/JucePrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using ondrelis::editor::PageKnob;

namespace
{
// Pure green, so isAccent can tell the value arc and detent dots apart from the copper and pale
// gold modulation arcs by their red and green levels alone.
const juce::Colour accent { 0, 255, 0 };

// A fresh knob on each call, so no slider state left by an earlier case can change the text.
juce::String formatted (PageKnob::ValueStyle style, double value)
{
    return PageKnob ("Knob", accent, style).formatValue (value);
}

juce::Image paintKnob (PageKnob& knob)
{
    return quorin::test::drawnImage (knob.getWidth(), knob.getHeight(), [&] (juce::Graphics& g) { knob.paint (g); });
}

// The pixel on the dial's track at a proportion of its travel, for a knob laid out 80 x 100:
// slider (2, 18, 76, 65), dial 68 wide, centre (40, 50.5), track radius 0.37 x 68.
juce::Colour trackPixel (const juce::Image& image, float proportion, float extraRadius = 0.0f)
{
    // The travel starts at 132 degrees and sweeps 276; with y growing downward, proportion 0.5
    // gives 270 degrees, straight up: cos 0, sin -1, radius 25.16, so the pixel is (40, round
    // 25.34) = (40, 25).
    const float radians = juce::degreesToRadians (132.0f + 276.0f * proportion);
    // A positive extraRadius samples outside the track ring, where the detent test looks for its
    // dots at 7 pixels out.
    const float radius = 0.37f * 68.0f + extraRadius;
    return image.getPixelAt (juce::roundToInt (40.0f + radius * std::cos (radians)),
                             juce::roundToInt (50.5f + radius * std::sin (radians)));
}

// Thresholds rather than exact equality, so edge smoothing on the sampled pixel does not change
// the answer.
bool isAccent (juce::Colour pixel) { return pixel.getGreen() > 150 && pixel.getRed() < 60; }

struct KnobFixture
{
    // Percent at 80 x 100 is the layout that trackPixel's fixed centre and radius assume.
    explicit KnobFixture (PageKnob::ValueStyle style = PageKnob::Percent) : knob ("Tone", accent, style)
    {
        knob.setSize (80, 100);
    }
    PageKnob knob;
};
} // namespace

TEST (PageKnob, ValueTexts)
{
    // The style is an int, so a number with no name here (15) can be fed in; that case expects the
    // Decimal text.
    struct Case { int style; double value; const char* text; };
    // The boundary rows show when unit and decimals are picked: 999.6 Hz prints as 1000 Hz, 9999
    // as 10.00 kHz but 10000 as 10.0 kHz, 0.9996 s as 1000 ms; 0.04 cents keeps its plus sign
    // though it prints as 0.0.
    const Case cases[] = {
        { PageKnob::Percent, 0.5, "50%" },           { PageKnob::Percent, 0.125, "12%" },
        { PageKnob::Percent, 0.375, "38%" },
        { PageKnob::Semitones, 7, "+7 st" },         { PageKnob::Semitones, 0.4, "0 st" },
        { PageKnob::Semitones, -12, "-12 st" },
        { PageKnob::Cents, 12.34, "+12.3 ct" },      { PageKnob::Cents, 0, "0.0 ct" },
        { PageKnob::Cents, 0.04, "+0.0 ct" },        { PageKnob::Cents, -5, "-5.0 ct" },
        { PageKnob::Frequency, 440, "440 Hz" },      { PageKnob::Frequency, 999.6, "1000 Hz" },
        { PageKnob::Frequency, 2200, "2.20 kHz" },   { PageKnob::Frequency, 9999, "10.00 kHz" },
        { PageKnob::Frequency, 10000, "10.0 kHz" },  { PageKnob::Frequency, 12000, "12.0 kHz" },
        { PageKnob::Time, 0.25, "250 ms" },          { PageKnob::Time, 0.9996, "1000 ms" },
        { PageKnob::Time, 1, "1.00 s" },             { PageKnob::Time, 1.8, "1.80 s" },
        { PageKnob::Integer, 3, "3" },               { PageKnob::Rate, 0.5, "0.500 Hz" },
        { PageKnob::ReverbType, 2, "HALL" },         { PageKnob::ReverbType, 9, "CLOUD" },
        { PageKnob::ReverbType, -1, "ROOM" },        { PageKnob::DelayType, 2, "PING PONG" },
        { PageKnob::ExciterType, 0.5, "WOOD" },      { PageKnob::ExciterType, 1, "HAMMER" },
        { PageKnob::ExciterType, -3, "FINGER" },
        { PageKnob::ExciterVariant, 0, "VAR 1" },    { PageKnob::ExciterVariant, 1, "VAR 7" },
        { PageKnob::BodyVariant, 0.5, "BODY 4" },    { PageKnob::StringMode, 1.0 / 6.0, "DUAL" },
        { PageKnob::SignedPercent, 0.25, "+25%" },   { PageKnob::SignedPercent, -0.5, "-50%" },
        { PageKnob::SignedPercent, 0, "0%" },
        { PageKnob::Decimal, 0.16, "0.16" },         { PageKnob::Decimal, 1, "1.00" },
        { 15, 0.16, "0.16" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatted (static_cast<PageKnob::ValueStyle> (c.style), c.value), juce::String (c.text))
            << "style " << c.style << " value " << c.value;
}

TEST (PageKnob, ValueLabelFollowsTheSlider)
{
    KnobFixture f { PageKnob::Frequency };
    // A step of 1 keeps 2200 exact, so the expected text does not depend on snapping.
    f.knob.getSlider().setRange (20.0, 20000.0, 1.0);
    // A synchronous notification, so the value label has followed the slider before the check
    // below.
    f.knob.getSlider().setValue (2200.0, juce::sendNotificationSync);

    // Child index 2 is taken to be the value label; the test breaks if the knob's child order
    // changes.
    auto* valueLabel = dynamic_cast<juce::Label*> (f.knob.getChildComponent (2));
    ASSERT_NE (valueLabel, nullptr);
    EXPECT_EQ (valueLabel->getText(), juce::String ("2.20 kHz"));
}

TEST (PageKnob, Layout)
{
    struct Case { const char* caption; bool compact; int width, height; juce::Rectangle<int> slider; };
    // Only the exact captions Coarse and Fine move the dial down by 5 and shorten it by 5. At
    // height 20 no dial height is left, and in the compact layout the dial shrinks to a point at
    // (30, 16).
    const Case cases[] = {
        { "Tone", false, 80, 100, { 2, 18, 76, 65 } },
        { "Coarse", false, 80, 100, { 2, 23, 76, 60 } },   // 5 lower, 5 shorter
        { "Fine", false, 80, 100, { 2, 23, 76, 60 } },
        { "coarse", false, 80, 100, { 2, 18, 76, 65 } },   // the gap is for the exact captions only
        { "Tone", true, 80, 100, { 7, 17, 67, 67 } },
        { "Tone", false, 60, 20, { 2, 18, 56, 0 } },       // no dial area left
        { "Tone", true, 60, 20, { 30, 16, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        PageKnob knob (c.caption, accent, PageKnob::Percent);
        knob.setSize (c.width, c.height);
        knob.setCompactLayout (c.compact);
        EXPECT_EQ (knob.getSlider().getBounds(), c.slider) << c.caption << (c.compact ? " compact " : " ") << c.height;
        // The image is discarded; the call only has to get through painting a zero-size dial.
        paintKnob (knob); // degenerate dials paint without fault
    }
}

TEST (PageKnob, ValueArcUsesTheSlidersProportion)
{
    KnobFixture f;
    f.knob.getSlider().setValue (0.5, juce::dontSendNotification);
    auto image = paintKnob (f.knob);
    // The value arc runs from the start of the travel to the value's proportion, so at 0.5 the
    // quarter point is lit and the three-quarter point is not.
    EXPECT_TRUE (isAccent (trackPixel (image, 0.25f)));
    EXPECT_FALSE (isAccent (trackPixel (image, 0.75f)));

    // A skewed range (as an attached frequency parameter has) moves the arc: 1000 Hz of 20..20000 at
    // skew 0.3 sits at about 0.41 of the travel, not at 0.05.
    f.knob.getSlider().setNormalisableRange ({ 20.0, 20000.0, 0.0, 0.3 });
    f.knob.getSlider().setValue (1000.0, juce::dontSendNotification);
    image = paintKnob (f.knob);
    // 0.35 and 0.47 sit about 0.06 either side of the skewed proportion (about 0.405), leaving
    // room for anti-aliasing at the arc's end.
    EXPECT_TRUE (isAccent (trackPixel (image, 0.35f)));
    EXPECT_FALSE (isAccent (trackPixel (image, 0.47f)));

    // At the bottom of the range there is no value arc at all.
    f.knob.getSlider().setValue (20.0, juce::dontSendNotification);
    // 20 is the minimum, proportion 0, so even a pixel at 0.02 of the travel stays unlit.
    EXPECT_FALSE (isAccent (trackPixel (paintKnob (f.knob), 0.02f)));
}

TEST (PageKnob, ModulationArc)
{
    using quorin::test::samePixels;
    KnobFixture f;
    auto& slider = f.knob.getSlider();

    // Each call sets the value without a notification, then the amount, and paints a new image, so
    // the comparisons below see only these two inputs.
    const auto withAmount = [&] (double value, float amount) {
        slider.setValue (value, juce::dontSendNotification);
        f.knob.setModulationAmount (amount);
        return paintKnob (f.knob);
    };

    // Positive: a copper arc from the value onwards. Negative: a pale gold arc back over the value arc.
    const auto up = trackPixel (withAmount (0.5, 0.3f), 0.7f);
    // Red above green above blue is the copper check; the negative case below only needs a strong
    // red.
    EXPECT_GT (up.getRed(), 100);
    EXPECT_GT (up.getRed(), up.getGreen());
    EXPECT_GT (up.getGreen(), up.getBlue());
    EXPECT_GT (trackPixel (withAmount (0.5, -0.3f), 0.3f).getRed(), 150);
    // Also drawn when the value is at the bottom.
    EXPECT_GT (trackPixel (withAmount (0.0, 0.3f), 0.2f).getRed(), 100);

    // Too small, or pointing past the end of the travel: nothing is drawn.
    EXPECT_TRUE (samePixels (withAmount (0.5, 0.003f), withAmount (0.5, 0.0f)));
    EXPECT_TRUE (samePixels (withAmount (1.0, 0.5f), withAmount (1.0, 0.0f)));
}

TEST (PageKnob, ModulationAmountIsClampedAndRepaintsOnlyOnRealChange)
{
    KnobFixture f;
    auto& repaints = quorin::test::countRepaints (f.knob);

    // Small enough to snap to zero, which equals the starting amount, so no repaint is asked for.
    f.knob.setModulationAmount (0.0004f);
    EXPECT_EQ (f.knob.getModulationAmount(), 0.0f);
    EXPECT_EQ (repaints.count, 0);

    // Clamped to 1, a real change, so it counts exactly one repaint; the next call clamps to -1
    // and counts a second.
    f.knob.setModulationAmount (5.0f);
    EXPECT_EQ (f.knob.getModulationAmount(), 1.0f);
    EXPECT_EQ (repaints.count, 1);

    f.knob.setModulationAmount (-5.0f);
    EXPECT_EQ (f.knob.getModulationAmount(), -1.0f);
    EXPECT_EQ (repaints.count, 2);
}

TEST (PageKnob, DetentDotsMarkTheClampedChoice)
{
    KnobFixture f { PageKnob::ReverbType };
    auto& slider = f.knob.getSlider();
    // Eleven choices, from -1 to 9 in steps of 1, so the first and last detents sit at proportions
    // 0 and 1.
    slider.setRange (-1.0, 9.0, 1.0);

    slider.setValue (-1.0, juce::dontSendNotification);
    auto image = paintKnob (f.knob);
    // At the bottom choice only the first dot is lit; at the top choice only the last one.
    EXPECT_TRUE (isAccent (trackPixel (image, 0.0f, 7.0f)));
    EXPECT_FALSE (isAccent (trackPixel (image, 1.0f, 7.0f)));

    slider.setValue (9.0, juce::dontSendNotification);
    image = paintKnob (f.knob);
    EXPECT_FALSE (isAccent (trackPixel (image, 0.0f, 7.0f)));
    EXPECT_TRUE (isAccent (trackPixel (image, 1.0f, 7.0f)));

    // Other styles have no detents.
    KnobFixture plain;
    plain.knob.getSlider().setValue (0.0, juce::dontSendNotification);
    // A Percent knob at value 0 has no lit dot at the start, since it has no detents.
    EXPECT_FALSE (isAccent (trackPixel (paintKnob (plain.knob), 0.0f, 7.0f)));
}

// A host may build the editor on a thread that is not the plug-in's message thread; the attachment
// then takes the parameter's value through a queued update. Nothing the knob queues while it is
// built may write its resting value over the parameter once the queue runs.
TEST (PageKnob, BindingOffTheMessageThreadKeepsTheParameter)
{
    OndrelisQuorinXAudioProcessor processor;
    auto& state = processor.parameterState;
    auto* parameter = state.getParameter ("quorinExciterEnergy");
    ASSERT_NE (parameter, nullptr);
    // Moves the parameter to 0.2, so a value written back from a freshly built knob would show up
    // as a change.
    parameter->setValueNotifyingHost (0.2f);
    const float before = parameter->getValue();

    std::unique_ptr<PageKnob> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    std::atomic<bool> built { false };
    // The builder holds a MessageManagerLock while it touches components off the message thread;
    // that lock is only granted while this thread keeps pumping messages, which is why the loop
    // below pumps until the builder is done.
    std::thread builder ([&] {
        const juce::MessageManagerLock lock;
        knob = std::make_unique<PageKnob> ("Energy", accent, PageKnob::Percent);
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "quorinExciterEnergy",
                                                                                             knob->getSlider());
        built = true;
    });
    while (! built)
        quorin::test::pumpMessages (10);
    builder.join();
    // Lets any updates queued during the build run before the parameter is checked.
    quorin::test::pumpMessages (100);

    EXPECT_FLOAT_EQ (parameter->getValue(), before);
    // The slider's proportion matches the parameter's normalised value, so the knob took the
    // parameter's value rather than the other way round.
    EXPECT_NEAR (knob->getSlider().valueToProportionOfLength (knob->getSlider().getValue()), before, 1.0e-6);

    // The attachment refers to the knob's slider, so it is released first.
    attachment.reset();
    knob.reset();
}
