/*
 * Builds and runs the Filter page: it lays out three module panels, binds every knob, box and the
 * bypass button to its parameter through attachments, and caches the panels, titles and captions
 * in one layer that a resize marks stale. Each timer tick, when the page shows, updates the knobs'
 * modulation rings and the envelope graph, then repaints the response plot and the chain display
 * only if their inputs changed. A left drag inside the plot holds one change gesture each on
 * cutoff and resonance, follows only the input source that opened it, and closes both gestures on
 * release or on destruction.
 */
#include "editor/pages/FilterPage.h"

#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>

namespace ondrelis::editor
{
namespace
{
const juce::Colour coreAccent (235, 194, 124);
const juce::Colour architectureAccent (226, 154, 82);
const juce::Colour envelopeAccent (223, 152, 81);

// Knobs of width min(104, room) side by side, 10 apart, centred on the row.
void placeKnobRow (std::initializer_list<PageKnob*> knobs, juce::Rectangle<int> row)
{
    const int count = static_cast<int> (knobs.size());
    const int gaps = 10 * (count - 1);
    const int kw = juce::jmax (0, juce::jmin (104, (row.getWidth() - gaps) / count));
    int x = row.getX() + row.getWidth() / 2 - (count * kw + gaps) / 2;
    for (auto* knob : knobs)
    {
        knob->setBounds (x, row.getY(), kw, row.getHeight());
        x += kw + 10;
    }
}

// Grows a rectangle by `by` on every side for repaint margins, e.g. {10, 10, 100, 50} by 4 gives
// {6, 6, 108, 58}; a size never goes below zero.
juce::Rectangle<int> grownForRepaint (juce::Rectangle<int> r, int by)
{
    return { r.getX() - by, r.getY() - by, juce::jmax (0, r.getWidth() + 2 * by), juce::jmax (0, r.getHeight() + 2 * by) };
}
} // namespace

FilterPage::FilterPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse),
      cutoffKnob ("Cutoff", juce::Colour (235, 194, 124), PageKnob::Frequency),
      resonanceKnob ("Resonance", juce::Colour (230, 173, 113), PageKnob::Decimal),
      driveKnob ("Drive", juce::Colour (226, 154, 82), PageKnob::Decimal),
      keyTrackKnob ("Key Track", juce::Colour (224, 168, 111), PageKnob::Percent),
      envAmountKnob ("Env Amount", juce::Colour (233, 192, 124), PageKnob::Percent),
      envelopeGraph (processorToUse, "FILTER ADSR", envelopeAccent, EnvelopeGraph::Source::Filter, "env2Attack",
                     "env2Decay", "env2Sustain", "env2Release"),
      attackKnob ("Attack", juce::Colour (220, 150, 80), PageKnob::Time),
      decayKnob ("Decay", juce::Colour (235, 183, 98), PageKnob::Time),
      sustainKnob ("Sustain", juce::Colour (233, 192, 124), PageKnob::Percent),
      releaseKnob ("Release", juce::Colour (230, 180, 96), PageKnob::Time),
      velocityKnob ("Velocity", juce::Colour (219, 149, 80), PageKnob::Percent),
      brightnessKnob ("Brightness", juce::Colour (235, 194, 124), PageKnob::Percent),
      brightRateKnob ("Bright Rate", juce::Colour (227, 178, 95), PageKnob::Percent)
{
    // The page does not claim to cover all of its pixels.
    setOpaque (false);

    configureComboBox (modelBox, { "SVF", "Ladder" });
    configureComboBox (modeBox, { "LP", "BP", "HP" });
    configureComboBox (slopeBox, { "12 dB", "24 dB" });
    configureComboBox (stage1Box, { "Off", "SVF", "Ladder", "Ripple" });
    configureComboBox (stage2Box, { "Off", "LP12", "BP", "HP" });
    configureComboBox (stage3Box, { "Off", "Clip", "Ladder Tone", "Allpass" });
    configureToggleButton (bypassButton, "BYPASS");

    for (auto* knob : { &cutoffKnob, &resonanceKnob, &driveKnob, &keyTrackKnob, &envAmountKnob, &attackKnob, &decayKnob,
                        &sustainKnob, &releaseKnob, &velocityKnob, &brightnessKnob, &brightRateKnob })
    {
        knob->setCompactLayout (true);
        addAndMakeVisible (*knob);
    }
    addAndMakeVisible (envelopeGraph);

    // A new model, mode, slope or stage redraws the plot and the chain at
    // once rather than on the next tick.
    for (auto* box : { &modelBox, &modeBox, &slopeBox, &stage1Box, &stage2Box, &stage3Box })
    {
        box->onChange = [this] { refreshDisplays(); };
        addAndMakeVisible (*box);
    }
    addAndMakeVisible (bypassButton);

    // The ids here must match those in timerCallback's ring list, or a knob's ring shows another
    // parameter's modulation.
    auto& state = processor.parameterState;
    attachKnob (state, sliderAttachments, "cutoff", cutoffKnob);
    attachKnob (state, sliderAttachments, "resonance", resonanceKnob);
    attachKnob (state, sliderAttachments, "filterDrive", driveKnob);
    attachKnob (state, sliderAttachments, "filterKeyTrack", keyTrackKnob);
    attachKnob (state, sliderAttachments, "filterEnvAmount", envAmountKnob);
    attachKnob (state, sliderAttachments, "env2Attack", attackKnob);
    attachKnob (state, sliderAttachments, "env2Decay", decayKnob);
    attachKnob (state, sliderAttachments, "env2Sustain", sustainKnob);
    attachKnob (state, sliderAttachments, "env2Release", releaseKnob);
    attachKnob (state, sliderAttachments, "velocityToFilter", velocityKnob);
    attachKnob (state, sliderAttachments, "env2Amount", brightnessKnob);
    attachKnob (state, sliderAttachments, "env2Rate", brightRateKnob);
    attachComboBox (state, comboAttachments, "filterModel", modelBox);
    attachComboBox (state, comboAttachments, "filterMode", modeBox);
    attachComboBox (state, comboAttachments, "filterSlope", slopeBox);
    attachComboBox (state, comboAttachments, "filter1Mode", stage1Box);
    attachComboBox (state, comboAttachments, "filter2Mode", stage2Box);
    attachComboBox (state, comboAttachments, "filter3Mode", stage3Box);
    attachButton (state, buttonAttachments, "filterBypass", bypassButton);

    // Starts or stops the ticker to match the page's current visibility; visibilityChanged does
    // the same later.
    ticker.follow();
}

FilterPage::~FilterPage()
{
    // The ticker stops first, so no tick runs while the page is being torn down, and any open plot
    // drag closes its two gestures before the parameters are released.
    ticker.stop();
    endFilterResponseDrag();
    buttonAttachments.clear();
    comboAttachments.clear();
    sliderAttachments.clear();
    bypassButton.setLookAndFeel (nullptr);
    for (auto* box : { &modelBox, &modeBox, &slopeBox, &stage1Box, &stage2Box, &stage3Box })
        box->setLookAndFeel (nullptr);
}

void FilterPage::resized()
{
    // The cached panels depend on the module rectangles computed below, so they must be redrawn at
    // the next paint.
    staticPicture.markStale();

    auto area = getLocalBounds().reduced (18);
    // The upper band takes 54% of the height left after the 12-pixel gap, e.g. 564 high gives
    // round(552 * 0.54) = 298 on top and 254 for the envelope module.
    auto top = area.removeFromTop (juce::roundToInt (static_cast<float> (area.getHeight() - 12) * 0.54f));
    area.removeFromTop (12);
    envelopeModuleBounds = area;

    // The core module gets 66% of the width left after the 12-pixel gap, e.g. 764 wide gives
    // round(752 * 0.66) = 496 and 256 for the architecture module.
    coreModuleBounds = top.removeFromLeft (juce::roundToInt (static_cast<float> (top.getWidth() - 12) * 0.66f));
    top.removeFromLeft (12);
    architectureModuleBounds = top;

    {
        auto inner = coreModuleBounds.reduced (14);
        inner.removeFromTop (32);
        responseGraphBounds = inner.removeFromTop (150);
        inner.removeFromTop (8);
        placeKnobRow ({ &cutoffKnob, &resonanceKnob, &driveKnob, &keyTrackKnob, &envAmountKnob },
                      inner.removeFromBottom (106).reduced (4, 0));
    }
    {
        auto inner = architectureModuleBounds.reduced (14);
        // Three equal columns separated by two 10-pixel gaps; each box sits 18 below its block so
        // drawComboLabel can place its caption in the 15 pixels ending 2 above it.
        const int cw = (inner.getWidth() - 20) / 3;
        inner.removeFromTop (38);
        const auto block = inner.removeFromTop (60);
        const std::array<juce::ComboBox*, 3> topBoxes { &modelBox, &modeBox, &slopeBox };
        for (int k = 0; k < 3; ++k)
            topBoxes[static_cast<size_t> (k)]->setBounds (inner.getX() + k * (cw + 10), block.getY() + 18, cw, 28);
        inner.removeFromTop (4);
        bypassButton.setBounds (inner.removeFromTop (30).withSizeKeepingCentre (132, 28));
        inner.removeFromTop (6);
        filterChainBounds = inner.removeFromTop (82);
        inner.removeFromTop (6);
        const std::array<juce::ComboBox*, 3> stageBoxes { &stage1Box, &stage2Box, &stage3Box };
        for (int k = 0; k < 3; ++k)
            stageBoxes[static_cast<size_t> (k)]->setBounds (inner.getX() + k * (cw + 10), inner.getY() + 18, cw, 28);
    }
    {
        auto inner = envelopeModuleBounds.reduced (14);
        inner.removeFromTop (34);
        envelopeGraph.setBounds (inner.removeFromTop (112).reduced (4, 2));
        inner.removeFromTop (8);
        placeKnobRow ({ &attackKnob, &decayKnob, &sustainKnob, &releaseKnob, &velocityKnob, &brightnessKnob,
                        &brightRateKnob },
                      inner.removeFromBottom (104).reduced (2, 0));
    }
}

void FilterPage::timerCallback()
{
    // A hidden page skips the whole tick, so none of its rings, graph or displays are updated or
    // repainted.
    if (! isShownOnScreen (*this))
        return;

    const std::array<std::pair<PageKnob*, const char*>, 12> rings { {
        { &cutoffKnob, "cutoff" },
        { &resonanceKnob, "resonance" },
        { &driveKnob, "filterDrive" },
        { &keyTrackKnob, "filterKeyTrack" },
        { &envAmountKnob, "filterEnvAmount" },
        { &attackKnob, "env2Attack" },
        { &decayKnob, "env2Decay" },
        { &sustainKnob, "env2Sustain" },
        { &releaseKnob, "env2Release" },
        { &velocityKnob, "velocityToFilter" },
        { &brightnessKnob, "env2Amount" },
        { &brightRateKnob, "env2Rate" },
    } };
    for (const auto& [knob, id] : rings)
        showModulation (processor, *knob, id);

    // The rings go first, then the graph and the two displays, each of which repaints only what
    // changed.
    envelopeGraph.refresh();
    refreshDisplays();
}

void FilterPage::refreshDisplays()
{
    // Parameter changes from the host, presets or other pages reach the two displays within a
    // tick; a tick that changed neither repaints nothing.
    const auto response = readFilterResponseSettings (processor.parameterState);
    // shownResponse starts empty, so the first call always repaints the plot once.
    if (response != shownResponse)
    {
        shownResponse = response;
        repaint (grownForRepaint (responseGraphBounds, 4));
    }

    // The chain's key holds both the parameters' values and the boxes' texts, so a change in
    // either repaints the chain.
    auto chain = describeFilterChain();
    if (chain != shownFilterChain)
    {
        shownFilterChain = std::move (chain);
        repaint (grownForRepaint (filterChainBounds, 4));
    }
}

void FilterPage::paint (juce::Graphics& g)
{
    // The cached layer is drawn through drawStaticPicture; the plot and the chain are painted over
    // it on every paint, so they never enter the cache.
    staticPicture.draw (g, getLocalBounds(), [this] (juce::Graphics& layer) { drawStaticPicture (layer); });
    drawFilterResponse (g, responseGraphBounds);
    drawFilterChain (g, filterChainBounds);
}

void FilterPage::drawStaticPicture (juce::Graphics& g) const
{
    paintPageBackdrop (g, *this);
    drawModule (g, coreModuleBounds, "FILTER CORE", "Cutoff, resonance, drive and modulation response", coreAccent);
    drawModule (g, architectureModuleBounds, "FILTER ARCHITECTURE", "Model, response and three-stage signal chain",
                architectureAccent);
    drawModule (g, envelopeModuleBounds, "FILTER ENVELOPE", "ADSR, velocity and brightness movement", envelopeAccent);
    drawComboLabel (g, modelBox, "MODEL");
    drawComboLabel (g, modeBox, "MODE");
    drawComboLabel (g, slopeBox, "SLOPE");
    drawComboLabel (g, stage1Box, "STAGE 1");
    drawComboLabel (g, stage2Box, "STAGE 2");
    drawComboLabel (g, stage3Box, "STAGE 3");
}

juce::String FilterPage::describeFilterChain() const
{
    juce::String text;
    // A missing parameter adds nothing to the key rather than a default value.
    for (const auto* id : { "filter1Mode", "filter2Mode", "filter3Mode" })
        if (const auto* raw = processor.parameterState.getRawParameterValue (id))
            text << juce::roundToInt (raw->load()) << ";";
    for (const auto* box : { &stage1Box, &stage2Box, &stage3Box })
        text << box->getText() << ";";
    return text;
}

void FilterPage::drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const
{
    // Quieter than the shared caption: the chain and the plot carry this page.
    g.setFont (juce::Font (10.8f));
    g.setColour (juce::Colours::white.withAlpha (0.58f));
    g.drawFittedText (text, box.getX(), box.getY() - 17, box.getWidth(), 15, juce::Justification::centred, 1);
}

void FilterPage::drawFilterChain (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const float x0 = static_cast<float> (area.getX() + 6);
    const float y0 = static_cast<float> (area.getY() + 4);
    const float iw = static_cast<float> (juce::jmax (0, area.getWidth() - 12));
    const float ih = static_cast<float> (juce::jmax (0, area.getHeight() - 8));

    const auto stageValue = [this] (const char* id, int fallback) {
        const auto* raw = processor.parameterState.getRawParameterValue (id);
        return juce::jlimit (0, 3, raw != nullptr ? juce::roundToInt (raw->load()) : fallback);
    };
    // A stage whose value rounds to 0 is off; a missing parameter falls back to a non-zero value,
    // so its stage draws as on.
    const std::array<bool, 3> active { stageValue ("filter1Mode", 3) != 0, stageValue ("filter2Mode", 1) != 0,
                                       stageValue ("filter3Mode", 2) != 0 };
    const std::array<const juce::ComboBox*, 3> boxes { &stage1Box, &stage2Box, &stage3Box };
    const std::array<juce::Colour, 3> colours { juce::Colour (235, 194, 124), juce::Colour (230, 173, 113),
                                                juce::Colour (223, 152, 81) };

    // Three boxes and two 22-pixel gaps fill the inner width, e.g. iw = 200 gives bw = 52 and
    // boxes at x0, x0 + 74 and x0 + 148.
    const float bw = (iw - 44.0f) / 3.0f;
    for (size_t n = 0; n < 3; ++n)
    {
        const bool on = active[n];
        const auto colour = colours[n];
        const float bx = x0 + static_cast<float> (n) * (bw + 22.0f);
        const juce::Rectangle<float> box (bx, y0, bw, ih);

        g.setColour (juce::Colours::black.withAlpha (0.34f));
        // A dark copy 2 pixels lower acts as the box's shadow; an off stage keeps its outline and
        // text but at much lower alpha.
        g.fillRoundedRectangle (box.translated (0.0f, 2.0f), 9.0f);
        g.setColour (colour.withAlpha (on ? 0.13f : 0.035f));
        g.fillRoundedRectangle (box, 9.0f);
        g.setColour (colour.withAlpha (on ? 0.55f : 0.16f));
        g.drawRoundedRectangle (bx + 0.5f, y0 + 0.5f, juce::jmax (0.0f, bw - 1.0f), juce::jmax (0.0f, ih - 1.0f), 9.0f,
                                on ? 1.4f : 1.0f);

        const int textX = juce::roundToInt (bx) + 8;
        const int textW = juce::jmax (0, juce::roundToInt (bw) - 16);
        g.setFont (juce::Font (11.0f));
        g.setColour (colour.withAlpha (on ? 0.92f : 0.38f));
        g.drawFittedText ("STAGE " + juce::String (static_cast<int> (n) + 1), textX, juce::roundToInt (y0) + 6, textW,
                          juce::jmax (0, juce::roundToInt (ih) - 12), juce::Justification::centredTop, 1);

        auto text = boxes[n]->getText();
        // A box with no item selected shows "Off" rather than an empty label.
        if (text.isEmpty())
            text = "Off";
        g.setFont (juce::Font (13.0f));
        g.setColour (juce::Colours::white.withAlpha (on ? 0.82f : 0.34f));
        g.drawFittedText (text, textX, juce::roundToInt (y0) + 8, textW, juce::jmax (0, juce::roundToInt (ih) - 16),
                          juce::Justification::centred, 1);

        if (n < 2)
        {
            // A link is lit only when the signal passes through both of its stages.
            const bool linked = on && active[n + 1];
            g.setColour (architectureAccent.withAlpha (linked ? 0.54f : 0.16f));
            const float midY = y0 + ih / 2.0f;
            // The arrow runs from 4 to 18 pixels past the box's right edge, inside the 22-pixel
            // gap before the next box.
            g.drawArrow ({ bx + bw + 4.0f, midY, bx + bw + 18.0f, midY }, 1.3f, 5.0f, 5.0f);
        }
    }
}

juce::Rectangle<float> FilterPage::getFilterResponseGraphBounds() const
{
    // Without a laid-out area there is no plot, so hit tests against the empty rectangle always
    // fail.
    if (responseGraphBounds.getWidth() <= 0 || responseGraphBounds.getHeight() <= 0)
        return {};
    return filterResponseGeometry (responseGraphBounds).plot;
}

void FilterPage::drawFilterResponse (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Dragging wins over hovering, so the handle keeps its dragging look even when the pointer
    // leaves the plot mid-drag.
    const auto state = responseDragging  ? FilterHandleState::dragging
                       : responseHovered ? FilterHandleState::hovered
                                         : FilterHandleState::idle;
    drawFilterResponsePlot (g, area, readFilterResponseSettings (processor.parameterState), state);
}

void FilterPage::repaintFilterResponse()
{
    repaint (grownForRepaint (responseGraphBounds, 6));
}

void FilterPage::updateFilterResponseCursor (juce::Point<float> position)
{
    // During a drag the hover state and crosshair stay as they are until mouseUp settles them.
    if (responseDragging)
        return;

    const bool inside = getFilterResponseGraphBounds().contains (position);
    // Only a change of inside-or-outside sets the cursor and repaints, so a move within the plot
    // costs nothing.
    if (inside && ! responseHovered)
    {
        responseHovered = true;
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        repaintFilterResponse();
    }
    else if (! inside && responseHovered)
    {
        responseHovered = false;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaintFilterResponse();
    }
}

void FilterPage::updateFilterResponseFromMouse (juce::Point<float> position)
{
    const auto plot = getFilterResponseGraphBounds();
    // Outside a drag this does nothing, which is why mouseDrag can call it without checking.
    if (! responseDragging || plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;

    // Both axes are clamped, so a pointer dragged past the plot pins the values at their ends; y
    // is flipped so the top of the plot is 1.
    const float nx = juce::jlimit (0.0f, 1.0f, (position.x - plot.getX()) / plot.getWidth());
    const float ny = juce::jlimit (0.0f, 1.0f, 1.0f - (position.y - plot.getY()) / plot.getHeight());

    if (dragCutoffParameter != nullptr)
    {
        // Cutoff is logarithmic across the width: nx = 0 gives 20 Hz, 0.5 gives about 632 Hz, 1
        // gives 20000 Hz, then the parameter's own mapping converts it and the result is clamped.
        const float hertz = 20.0f * std::pow (1000.0f, nx);
        dragCutoffParameter->setValueNotifyingHost (
            juce::jlimit (0.0f, 1.0f, dragCutoffParameter->convertTo0to1 (hertz)));
    }
    if (dragResonanceParameter != nullptr)
    {
        // Resonance is linear in its own value between the range's two ends, so ny = 0.5 sets the
        // midpoint of that range.
        const float lo = dragResonanceParameter->convertFrom0to1 (0.0f);
        const float hi = dragResonanceParameter->convertFrom0to1 (1.0f);
        dragResonanceParameter->setValueNotifyingHost (
            juce::jlimit (0.0f, 1.0f, dragResonanceParameter->convertTo0to1 (lo + (hi - lo) * ny)));
    }
    repaintFilterResponse();
}

void FilterPage::endFilterResponseDrag()
{
    // Only parameters that opened a gesture end one; with no drag open both pointers are null and
    // this only resets the fields.
    if (dragCutoffParameter != nullptr)
        dragCutoffParameter->endChangeGesture();
    if (dragResonanceParameter != nullptr)
        dragResonanceParameter->endChangeGesture();
    responseDragging = false;
    dragCutoffParameter = nullptr;
    dragResonanceParameter = nullptr;
    responseDragSource = -1;
}

void FilterPage::mouseMove (const juce::MouseEvent& event)
{
    updateFilterResponseCursor (event.position);
}

void FilterPage::mouseExit (const juce::MouseEvent&)
{
    // A pointer leaving the page mid-drag keeps the drag's hover state and cursor.
    if (responseDragging)
        return;

    responseHovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaintFilterResponse();
}

void FilterPage::mouseDown (const juce::MouseEvent& event)
{
    // One drag at a time: a second touch must not open a second pair of
    // gestures on parameters that are already held.
    if (responseDragging)
        return;

    // Only a left press inside the plot rectangle starts a drag; any other press falls through to
    // nothing here.
    if (! event.mods.isLeftButtonDown() || ! getFilterResponseGraphBounds().contains (event.position))
        return;

    dragCutoffParameter = processor.parameterState.getParameter ("cutoff");
    dragResonanceParameter = processor.parameterState.getParameter ("resonance");
    // With neither parameter found no gesture opens and no drag starts.
    if (dragCutoffParameter == nullptr && dragResonanceParameter == nullptr)
        return;

    responseHovered = true;
    responseDragging = true;
    responseDragSource = event.source.getIndex();
    // Gestures open before the first value is set, so the jump to the pressed point already lands
    // inside them.
    if (dragCutoffParameter != nullptr)
        dragCutoffParameter->beginChangeGesture();
    if (dragResonanceParameter != nullptr)
        dragResonanceParameter->beginChangeGesture();

    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    updateFilterResponseFromMouse (event.position);
}

void FilterPage::mouseDrag (const juce::MouseEvent& event)
{
    // Drags from any other input source are ignored while this one holds the gestures.
    if (responseDragging && event.source.getIndex() != responseDragSource)
        return;

    updateFilterResponseFromMouse (event.position);
}

void FilterPage::mouseUp (const juce::MouseEvent& event)
{
    if (! responseDragging)
    {
        updateFilterResponseCursor (event.position);
        return;
    }
    // A release by another source leaves the open drag running.
    if (event.source.getIndex() != responseDragSource)
        return;

    // The release position is applied once more before the gestures close, so the final value
    // matches where the pointer let go.
    updateFilterResponseFromMouse (event.position);
    endFilterResponseDrag();
    // Hover is recomputed from the release point, since a drag may end outside the plot.
    responseHovered = getFilterResponseGraphBounds().contains (event.position);
    setMouseCursor (responseHovered ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
    repaintFilterResponse();
}

void FilterPage::visibilityChanged()
{
    // The ticker follows the page's visibility, so ticks run only while it can be shown.
    ticker.follow();
}
} // namespace ondrelis::editor
