/*
 * Builds the modulation page: three LFO panels, each with a shape box, knobs and a live preview,
 * plus a random-generator panel of three four-knob columns. knobParameterIds and getKnobs share
 * one order, and the LfoKnob offsets place an LFO's knobs at lfo * 6. resized fills the stored
 * module, display, curve and column rectangles, and drawStaticPicture paints the fixed parts into
 * a cached image. timerCallback compares each preview's settings and live phase with what it last
 * asked to show and repaints only what changed. paint then draws each preview's cached still
 * curve, moving dot and caption; the dot's phase comes from a replaceable clock and the Rate knob.
 */
#include "editor/pages/LfoPage.h"

#include "editor/PageRoutines.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace
{
// 18 LFO entries in groups of six, then 12 random entries in groups of four (Rate, Depth, Smooth,
// Bias) starting at index 18.
const std::array<const char*, LfoPage::numKnobs> knobParameterIds {
    "lfo1Rate", "lfo1Depth", "lfo1Phase", "lfo1Smooth", "lfo1Bend", "lfo1Bias",
    "lfo2Rate", "lfo2Depth", "lfo2Phase", "lfo2Smooth", "lfo2Bend", "lfo2Bias",
    "lfo3Rate", "lfo3Depth", "lfo3Phase", "lfo3Smooth", "lfo3Bend", "lfo3Bias",
    "rnd1Rate", "rnd1Depth", "rnd1Smooth", "rnd1Bias",
    "rnd2Rate", "rnd2Depth", "rnd2Smooth", "rnd2Bias",
    "rnd3Rate", "rnd3Depth", "rnd3Smooth", "rnd3Bias",
};

// Each LFO's knobs are six in a row of the table: Rate, Depth, Phase, Smooth, Bend, Bias.
enum LfoKnob { rate, depth, phase, smooth, bend, bias, knobsPerLfo };

// Indexed by LFO 0..2 and used for both the panels and the previews.
const juce::Colour lfoAccents[LfoPage::numLfos] = { { 230, 157, 84 }, { 223, 152, 81 }, { 230, 173, 113 } };
const juce::Colour randomAccent { 230, 191, 122 };
const char* const lfoTitles[LfoPage::numLfos] = { "LFO 1", "LFO 2", "LFO 3" };

// count knobs up to maxWidth wide, 8 apart, centred across the row and as high as the row.
void placeKnobRow (juce::Rectangle<int> row, PageKnob* const* knobs, int count, int maxWidth)
{
    // count must be at least 1, since the width divides by it. Example: a row 300 wide with 2
    // knobs and maxWidth 108 has (300 - 8) / 2 = 146 free per knob, capped to 108. The total is
    // 224, so the first knob starts 38 px in.
    const int width = juce::jmin (maxWidth, juce::jmax (0, row.getWidth() - 8 * (count - 1)) / count);
    const int total = count * width + 8 * (count - 1);
    int x = row.getX() + (row.getWidth() - total) / 2;
    for (int k = 0; k < count; ++k)
    {
        knobs[k]->setBounds (x, row.getY(), width, row.getHeight());
        x += width + 8;
    }
}

// Two knob rows 'gap' apart, the first taking half of what is left after the gap.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> splitRows (juce::Rectangle<int> area, int gap)
{
    // Example: height 100 with a gap of 5 gives an upper row of 47 and a lower row of 48.
    auto upper = area.removeFromTop (juce::jmax (0, area.getHeight() - gap) / 2);
    area.removeFromTop (gap);
    return { upper, area };
}

// The shape box: its top 15 below the top of a band of bandHeight centred in the column's first
// stripHeight (the "Shape" caption sits above it), centred across.
juce::Rectangle<int> shapeBoxBounds (juce::Rectangle<int> strip, int bandHeight, int boxWidth)
{
    // Example: a 58-px strip with band 46 puts the band 6 px down. The box then starts 21 px below
    // the strip's top and is 26 px high.
    const auto band = strip.withSizeKeepingCentre (strip.getWidth(), juce::jmin (bandHeight, strip.getHeight()));
    return band.withTrimmedTop (15).withHeight (26).withSizeKeepingCentre (boxWidth, 26);
}

juce::Rectangle<int> contentOf (juce::Rectangle<int> module)
{
    // A 12-px margin all round, then 30 px off the top for the header that drawModule draws.
    auto content = module.reduced (12);
    content.removeFromTop (30);
    return content;
}
} // namespace

LfoPage::LfoPage (OndrelisQuorinXAudioProcessor& p)
    : processor (p),
      clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    setOpaque (false);

    for (auto* box : { &lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox })
    {
        // Items are added before the attachment below binds the box, so the parameter's index has
        // an entry to select.
        configureComboBox (*box, { "Sine", "Triangle", "Saw", "Stepped" });
        // A shape change repaints straight away instead of waiting for the next tick.
        box->onChange = [this] { repaint(); };
    }

    auto knobs = getKnobs();
    for (auto* knob : knobs)
    {
        knob->setCompactLayout (true);
        addAndMakeVisible (*knob);
    }
    for (auto* box : { &lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox })
        addAndMakeVisible (*box);

    auto& state = processor.parameterState;
    // Knob k binds to knobParameterIds[k]; the two orders must match.
    for (size_t k = 0; k < knobs.size(); ++k)
        attachKnob (state, sliderAttachments, knobParameterIds[k], *knobs[k]);
    attachComboBox (state, comboAttachments, "lfo1Shape", lfo1ShapeBox);
    attachComboBox (state, comboAttachments, "lfo2Shape", lfo2ShapeBox);
    attachComboBox (state, comboAttachments, "lfo3Shape", lfo3ShapeBox);

    ticker.follow();
}

LfoPage::~LfoPage()
{
    // The timer stops first so no tick runs while the attachments and controls are being torn
    // down.
    ticker.stop();
    comboAttachments.clear();
    sliderAttachments.clear();
    for (auto* box : { &lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox })
        box->setLookAndFeel (nullptr);
}

std::array<PageKnob*, LfoPage::numKnobs> LfoPage::getKnobs()
{
    return { &lfo1RateKnob, &lfo1DepthKnob, &lfo1PhaseKnob, &lfo1SmoothKnob, &lfo1BendKnob, &lfo1BiasKnob,
             &lfo2RateKnob, &lfo2DepthKnob, &lfo2PhaseKnob, &lfo2SmoothKnob, &lfo2BendKnob, &lfo2BiasKnob,
             &lfo3RateKnob, &lfo3DepthKnob, &lfo3PhaseKnob, &lfo3SmoothKnob, &lfo3BendKnob, &lfo3BiasKnob,
             &rnd1RateKnob, &rnd1DepthKnob, &rnd1SmoothKnob, &rnd1BiasKnob,
             &rnd2RateKnob, &rnd2DepthKnob, &rnd2SmoothKnob, &rnd2BiasKnob,
             &rnd3RateKnob, &rnd3DepthKnob, &rnd3SmoothKnob, &rnd3BiasKnob };
}

const std::array<const char*, LfoPage::numKnobs>& LfoPage::getKnobParameterIds()
{
    return knobParameterIds;
}

juce::ComboBox& LfoPage::getShapeBox (int lfo)
{
    // 0 and 1 pick LFO 1 and LFO 2; any other value gives LFO 3.
    return lfo == 0 ? lfo1ShapeBox : (lfo == 1 ? lfo2ShapeBox : lfo3ShapeBox);
}

juce::Rectangle<int> LfoPage::getModuleBounds (int module) const
{
    const juce::Rectangle<int> bounds[] = { lfo1ModuleBounds, lfo2ModuleBounds, lfo3ModuleBounds, randomModuleBounds };
    // The index is clamped, so out-of-range values return the nearest entry: 0..2 are the LFOs and
    // 3 is the random panel.
    return bounds[juce::jlimit (0, 3, module)];
}

juce::Rectangle<int> LfoPage::getDisplayBounds (int lfo) const
{
    const juce::Rectangle<int> bounds[] = { lfo1DisplayBounds, lfo2DisplayBounds, lfo3DisplayBounds };
    return bounds[juce::jlimit (0, 2, lfo)];
}

juce::Rectangle<int> LfoPage::getCurveBounds (int lfo) const
{
    // Only LFO 1 and LFO 2 have curve-shaping areas; any index other than 0 returns LFO 2's.
    return lfo == 0 ? lfo1CurveBounds : lfo2CurveBounds;
}

juce::Rectangle<int> LfoPage::getRandomColumnBounds (int column) const
{
    const juce::Rectangle<int> bounds[] = { rnd1Bounds, rnd2Bounds, rnd3Bounds };
    return bounds[juce::jlimit (0, 2, column)];
}

LfoPreviewSettings LfoPage::getPreviewSettings (int lfo)
{
    const auto knobs = getKnobs();
    const auto valueOf = [&knobs, lfo] (int knob) {
        // Reads the sliders' own values, so the preview follows the knob settings. lfo must be
        // 0..2, or lfo * 6 + knob reaches the random knobs or past the array.
        return static_cast<float> (knobs[static_cast<size_t> (lfo * knobsPerLfo + knob)]->getSlider().getValue());
    };

    LfoPreviewSettings settings;
    settings.shapeIndex = getShapeBox (lfo).getSelectedItemIndex();
    settings.phase = valueOf (phase);
    settings.smooth = valueOf (smooth);
    settings.bend = valueOf (bend);
    settings.bias = valueOf (bias);
    settings.depth = valueOf (depth);
    return settings;
}

double LfoPage::getLivePhase (int lfo, double seconds)
{
    // The phase comes from the elapsed seconds and this LFO's Rate slider value.
    return lfoLivePhase (seconds, getKnobs()[static_cast<size_t> (lfo * knobsPerLfo + rate)]->getSlider().getValue());
}

double LfoPage::clockSeconds() const
{
    return clock() * 0.001;
}

void LfoPage::setClock (Clock newClock)
{
    clock = std::move (newClock);
}

void LfoPage::resized()
{
    staticPicture.markStale();

    auto area = getLocalBounds().reduced (18);
    // The bottom row copies the top row's height, so both rows match and any odd leftover pixel
    // goes unused.
    auto topRow = area.removeFromTop ((area.getHeight() - 10) / 2);
    area.removeFromTop (10);
    auto bottomRow = area.removeFromTop (topRow.getHeight());

    lfo1ModuleBounds = topRow.removeFromLeft ((topRow.getWidth() - 10) / 2);
    topRow.removeFromLeft (10);
    lfo2ModuleBounds = topRow;
    // LFO 3 gets at most 420 px and leaves at least 270 px, less the 10-px gap, for the random
    // panel. Width 1000 gives min(420, 730) = 420.
    lfo3ModuleBounds = bottomRow.removeFromLeft (juce::jmin (420, bottomRow.getWidth() - 270));
    bottomRow.removeFromLeft (10);
    randomModuleBounds = bottomRow;

    auto knobs = getKnobs();
    const auto layOutUpperLfo = [&knobs] (int lfo, juce::Rectangle<int> module, juce::ComboBox& shapeBox,
                                          juce::Rectangle<int>& display, juce::Rectangle<int>& curve) {
        auto* lfoKnobs = knobs.data() + lfo * knobsPerLfo;
        auto content = contentOf (module);
        // The 280-px left column holds the shape box plus Rate and Depth. After a 12-px gap, the
        // right side holds the preview and the curve knobs.
        auto left = content.removeFromLeft (280);
        content.removeFromLeft (12);
        auto right = content;

        shapeBox.setBounds (shapeBoxBounds (left.removeFromTop (58), 46, 170));
        // Starting at the rate offset with count 2 places Rate and Depth, relying on the LfoKnob
        // order.
        placeKnobRow (left.withHeight (juce::jmin (106, left.getHeight())), lfoKnobs + rate, 2, 108);

        // The preview gets the top 88 px, inset 8 by 4. The stored rectangle is what timerCallback
        // and paint use.
        display = right.removeFromTop (88).reduced (8, 4);
        right.removeFromTop (3);
        curve = right;

        auto shaping = curve;
        shaping.removeFromTop (22); // the "CURVE SHAPING" label and a little air
        shaping.removeFromBottom (2);
        // Phase and Smooth go in the upper row, Bend and Bias in the lower, relying on the LfoKnob
        // order.
        const auto [upper, lower] = splitRows (shaping.reduced (4, 0), 5);
        placeKnobRow (upper, lfoKnobs + phase, 2, 74);
        placeKnobRow (lower, lfoKnobs + bend, 2, 74);
    };
    layOutUpperLfo (0, lfo1ModuleBounds, lfo1ShapeBox, lfo1DisplayBounds, lfo1CurveBounds);
    layOutUpperLfo (1, lfo2ModuleBounds, lfo2ShapeBox, lfo2DisplayBounds, lfo2CurveBounds);

    {
        auto* lfoKnobs = knobs.data() + 2 * knobsPerLfo;
        auto content = contentOf (lfo3ModuleBounds);
        // LFO 3 has no curve area. Its 236-px column holds the shape box and all six knobs in two
        // rows of three; everything right of it is the display.
        auto column = content.removeFromLeft (236);
        lfo3ShapeBox.setBounds (shapeBoxBounds (column.removeFromTop (54), 44, 180));
        const auto [upper, lower] = splitRows (column, 5);
        placeKnobRow (upper, lfoKnobs + rate, 3, 66);
        placeKnobRow (lower, lfoKnobs + smooth, 3, 66);

        content.removeFromLeft (10);
        lfo3DisplayBounds = content.reduced (6, 28);
    }

    {
        auto content = contentOf (randomModuleBounds);
        // Three columns with two 10-px gaps; the last takes the remainder.
        const int columnWidth = (content.getWidth() - 20) / 3;
        rnd1Bounds = content.removeFromLeft (columnWidth);
        content.removeFromLeft (10);
        rnd2Bounds = content.removeFromLeft (columnWidth);
        content.removeFromLeft (10);
        rnd3Bounds = content;

        auto* randomKnobs = knobs.data() + 3 * knobsPerLfo;
        int column = 0;
        for (const auto& bounds : { rnd1Bounds, rnd2Bounds, rnd3Bounds })
        {
            auto* columnKnobs = randomKnobs + 4 * column++;
            // 19 px are trimmed for the RND title, which drawStaticPicture draws in up to 22 px at
            // the column's top.
            const auto [upper, lower] = splitRows (bounds.withTrimmedTop (19).reduced (4, 0), 4);
            placeKnobRow (upper, columnKnobs, 2, 80);     // Rate, Depth
            placeKnobRow (lower, columnKnobs + 2, 2, 80); // Smooth, Bias
        }
    }
}

void LfoPage::timerCallback()
{
    // Hidden pages skip all modulation and preview work.
    if (! isShownOnScreen (*this))
        return;

    auto knobs = getKnobs();
    for (size_t k = 0; k < knobs.size(); ++k)
        showModulation (processor, *knobs[k], knobParameterIds[k]);

    // A preview whose settings changed is redrawn whole; otherwise only its dot's old and new
    // places, and nothing while the dot stands still (a rate of zero).
    const double seconds = clockSeconds();
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        auto& shown = shownPreviews[static_cast<size_t> (lfo)];
        const auto settings = getPreviewSettings (lfo);
        const auto livePhase = getLivePhase (lfo, seconds);
        const auto area = getDisplayBounds (lfo);

        // A negative livePhase means nothing has been shown yet, so the whole area repaints. The
        // 4-px expansion matches the still image's bounds in paint.
        if (! (settings == shown.settings) || shown.livePhase < 0.0)
            repaint (area.expanded (4));
        else if (livePhase != shown.livePhase)
        {
            // Both dot areas repaint, so the old dot is erased and the new one drawn.
            repaint (lfoPreviewDotArea (area, settings, shown.livePhase));
            repaint (lfoPreviewDotArea (area, settings, livePhase));
        }

        // Stored after the comparison, so paint and the next tick use exactly what this tick
        // requested.
        shown.settings = settings;
        shown.livePhase = livePhase;
    }
}

void LfoPage::paint (juce::Graphics& g)
{
    staticPicture.draw (g, getLocalBounds(), [this] (juce::Graphics& layer) { drawStaticPicture (layer); });

    // The dots run on the editor's clock at each LFO's Rate knob; the engine's own phases are
    // not shown, so the preview moves even while no note plays. A paint shows the phase of the
    // last tick, so that a dot is drawn where the tick asked for its repaint.
    const double seconds = clockSeconds();
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        auto& shown = shownPreviews[static_cast<size_t> (lfo)];
        const auto settings = getPreviewSettings (lfo);
        // Uses the phase the last tick stored, falling back to the clock before any tick has run.
        const auto livePhase = shown.livePhase >= 0.0 ? shown.livePhase : getLivePhase (lfo, seconds);
        const auto area = getDisplayBounds (lfo);

        // The still curve is re-rendered only when the settings differ from those it was last
        // drawn with; dot-only repaints reuse the cached image.
        if (! (settings == shown.stillSettings))
        {
            shown.still.markStale();
            shown.stillSettings = settings;
        }
        shown.still.draw (g, area.expanded (4), [&] (juce::Graphics& layer) {
            drawLfoPreviewStill (layer, area, settings, lfoAccents[lfo]);
        });
        // The dot and caption are drawn over the still image on every paint.
        drawLfoPreviewDot (g, area, settings, livePhase, lfoAccents[lfo]);
        drawLfoPreviewCaption (g, area, settings, lfoTitles[lfo]);
    }
}

void LfoPage::drawStaticPicture (juce::Graphics& g) const
{
    paintPageBackdrop (g, *this);

    drawModule (g, lfo1ModuleBounds, "LFO 1", "PRIMARY MATRIX MODULATION SOURCE", lfoAccents[0]);
    drawModule (g, lfo2ModuleBounds, "LFO 2", "SECONDARY MATRIX MODULATION SOURCE", lfoAccents[1]);
    drawModule (g, lfo3ModuleBounds, "LFO 3 / INTERNAL MOTION", "ONDRELIS ENGINE MOVEMENT", lfoAccents[2]);
    drawModule (g, randomModuleBounds, "RANDOM GENERATORS", "THREE SLOW ORGANIC MODULATION SOURCES", randomAccent);

    for (auto* box : { &lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox })
        drawComboLabel (g, *box, "Shape");

    drawTargetLabel (g, lfo1CurveBounds);
    drawTargetLabel (g, lfo2CurveBounds);

    const char* const randomTitles[] = { "RND 1", "RND 2", "RND 3" };
    const juce::Rectangle<int> columns[] = { rnd1Bounds, rnd2Bounds, rnd3Bounds };
    g.setFont (juce::Font (11.2f));
    for (int c = 0; c < 3; ++c)
    {
        const auto& column = columns[c];
        // Titles are skipped for empty columns, such as before the first layout.
        if (column.getWidth() <= 0 || column.getHeight() <= 0)
            continue;
        g.setColour (randomAccent.brighter (0.12f).withAlpha (0.84f));
        g.drawFittedText (randomTitles[c], column.withHeight (juce::jmin (column.getHeight(), 22)),
                          juce::Justification::centred, 1);
    }

    g.setColour (randomAccent.withAlpha (0.12f));
    // Two dividers for three columns, each 5 px right of a column in the middle of the 10-px gap,
    // shortened 12 px at each end.
    for (int c = 0; c < 2; ++c)
    {
        const auto& column = columns[c];
        const auto x = static_cast<float> (column.getRight() + 5);
        g.drawLine (x, static_cast<float> (column.getY() + 12), x, static_cast<float> (column.getBottom() - 12), 1.0f);
    }
}

void LfoPage::drawTargetLabel (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;
    g.setFont (juce::Font (10.8f));
    g.setColour (juce::Colours::white.withAlpha (0.76f));
    // The label fits in up to 18 px at the top of the curve area, inside the 22 px that resized
    // keeps clear above the knobs.
    g.drawFittedText ("CURVE SHAPING", area.withHeight (juce::jmin (area.getHeight(), 18)), juce::Justification::centred, 1);
}

void LfoPage::visibilityChanged()
{
    // Keeps the ticker in step with visibility, so the timer runs only while the page can be seen.
    ticker.follow();
}
} // namespace ondrelis::editor
