/*
 * Builds the page of string controls, amplitude envelope and engine layers as four modules in a
 * two-by-two grid: two string displays above knob rows, an envelope graph above five knobs, and a
 * mode box and mix knob for each of three layers. While the page is on screen, each tick updates
 * the modulation rings, then repaintChangedParts compares the string inputs, graph inputs and
 * layer on/off bits with those kept from the last tick and repaints only what changed. The layer
 * states are also drawn into the cached still layer, so paint marks it stale whenever they differ
 * from stillLayerStates.
 */
#include "editor/pages/EnvPage.h"

#include "editor/controls/SteppedKnob.h"
#include "editor/displays/StringDisplay.h"
#include "processor/PluginProcessor.h"

#include <array>

namespace ondrelis::editor
{
namespace
{
// Title accents of the four modules; the three layer colours below also tint each layer's mix knob
// and its row in paintLayerRows.
const juce::Colour coreAccent (235, 194, 124);
const juce::Colour resonanceAccent (230, 173, 113);
const juce::Colour ampAccent (230, 157, 84);
const juce::Colour layersAccent (227, 178, 95);

const juce::Colour layer1Accent (232, 158, 85);
const juce::Colour layer2Accent (221, 150, 81);
const juce::Colour layer3Accent (227, 178, 95);

// Places count knobs of width kw side by side with gaps of `gap`, the group
// centred on centreX.
void placeKnobRow (std::initializer_list<PageKnob*> knobs, int centreX, int kw, int gap, int y, int h)
{
    // The group is count * kw wide plus count - 1 gaps, and x starts half of that left of centreX:
    // five knobs of 70 with gaps of 10 span 390 and start at centreX - 195.
    const int count = static_cast<int> (knobs.size());
    int x = centreX - (count * kw + (count - 1) * gap) / 2;
    for (auto* knob : knobs)
    {
        knob->setBounds (x, y, kw, h);
        x += kw + gap;
    }
}
} // namespace

EnvPage::EnvPage (OndrelisQuorinXAudioProcessor& processorToUse)
    : processor (processorToUse),
      modeKnob ("Mode", coreAccent, PageKnob::StringMode),
      ampGraph (processorToUse, "AMP ADSR", ampAccent, EnvelopeGraph::Source::Amp, "attack", "decay", "sustain", "release"),
      attackKnob ("Attack", juce::Colour (230, 157, 84), PageKnob::Time),
      decayKnob ("Decay", juce::Colour (223, 152, 81), PageKnob::Time),
      sustainKnob ("Sustain", juce::Colour (225, 169, 112), PageKnob::Percent),
      releaseKnob ("Release", juce::Colour (219, 149, 80), PageKnob::Time),
      velocityKnob ("Velocity", juce::Colour (233, 192, 124), PageKnob::Percent),
      layer1MixKnob ("Layer 1 Mix", layer1Accent, PageKnob::Percent),
      layer2MixKnob ("Layer 2 Mix", layer2Accent, PageKnob::Percent),
      layer3MixKnob ("Layer 3 Mix", layer3Accent, PageKnob::Percent),
      dampingKnob ("Damping", juce::Colour (223, 152, 81), PageKnob::Percent),
      stiffKnob ("Stiff", juce::Colour (230, 173, 113), PageKnob::Percent),
      sympathyKnob ("Sympathy", juce::Colour (235, 194, 124), PageKnob::Percent),
      bodySendKnob ("Body Send", juce::Colour (227, 178, 95), PageKnob::Percent),
      dualKnob ("Dual", juce::Colour (230, 173, 113), PageKnob::Percent),
      harmonicKnob ("Harmonic", juce::Colour (233, 192, 124), PageKnob::Percent),
      bowKnob ("Bow", juce::Colour (224, 168, 111), PageKnob::Percent),
      overtoneKnob ("Overtone", juce::Colour (236, 195, 124), PageKnob::Percent)
{
    setOpaque (true);
    // Each of the two string display layers can draw the still picture beneath itself through
    // drawStillLayer.
    for (auto& layers : displayLayers)
        layers.setBeneath (stillLayer, [this] (juce::Graphics& g) { drawStillLayer (g); });

    // The page's own words for the layer modes, which need not match the
    // parameters' choice names.
    configureComboBox (layer1ModeBox, { "String", "Modal Table", "Modal", "Body Table", "Hybrid" });
    configureComboBox (layer2ModeBox, { "String", "Modal", "Body Modal", "Modal Table", "Low Modal" });
    configureComboBox (layer3ModeBox, { "Utility", "Body Table", "Bright Utility", "Utility Modal", "Hybrid" });

    // The amp graph is a child that paints itself; the page only places it and asks it to repaint.
    addAndMakeVisible (ampGraph);
    for (auto* knob : { &modeKnob, &attackKnob, &decayKnob, &sustainKnob, &releaseKnob, &velocityKnob, &layer1MixKnob,
                        &layer2MixKnob, &layer3MixKnob, &dampingKnob, &stiffKnob, &sympathyKnob, &bodySendKnob, &dualKnob,
                        &harmonicKnob, &bowKnob, &overtoneKnob })
        addAndMakeVisible (*knob);
    for (auto* box : { &layer1ModeBox, &layer2ModeBox, &layer3ModeBox })
        addAndMakeVisible (*box);

    // The layer mix knobs keep the normal layout: they fill tall columns.
    for (auto* knob : { &modeKnob, &attackKnob, &decayKnob, &sustainKnob, &releaseKnob, &velocityKnob, &dampingKnob,
                        &stiffKnob, &sympathyKnob, &bodySendKnob, &dualKnob, &harmonicKnob, &bowKnob, &overtoneKnob })
        knob->setCompactLayout (true);

    auto& state = processor.parameterState;
    attachKnob (state, sliderAttachments, "drift", modeKnob);
    // Seven string modes; binding set the parameter's fine range first.
    setSevenPositionRange (modeKnob.getSlider());
    attachKnob (state, sliderAttachments, "attack", attackKnob);
    attachKnob (state, sliderAttachments, "decay", decayKnob);
    attachKnob (state, sliderAttachments, "sustain", sustainKnob);
    attachKnob (state, sliderAttachments, "release", releaseKnob);
    attachKnob (state, sliderAttachments, "velocityToAmp", velocityKnob);
    attachKnob (state, sliderAttachments, "engine1Mix", layer1MixKnob);
    attachKnob (state, sliderAttachments, "engine2Mix", layer2MixKnob);
    attachKnob (state, sliderAttachments, "engine3Mix", layer3MixKnob);
    attachComboBox (state, comboAttachments, "engine1Mode", layer1ModeBox);
    attachComboBox (state, comboAttachments, "engine2Mode", layer2ModeBox);
    attachComboBox (state, comboAttachments, "engine3Mode", layer3ModeBox);
    attachKnob (state, sliderAttachments, "quorinStringDamping", dampingKnob);
    attachKnob (state, sliderAttachments, "quorinStringStiffness", stiffKnob);
    attachKnob (state, sliderAttachments, "quorinStringSympathetic", sympathyKnob);
    attachKnob (state, sliderAttachments, "quorinStringBodySend", bodySendKnob);
    attachKnob (state, sliderAttachments, "quorinStringDual", dualKnob);
    attachKnob (state, sliderAttachments, "quorinStringHarmonic", harmonicKnob);
    attachKnob (state, sliderAttachments, "quorinStringBow", bowKnob);
    attachKnob (state, sliderAttachments, "quorinStringOvertone", overtoneKnob);

    ticker.follow();
}

EnvPage::~EnvPage()
{
    // The ticker stops first so no timerCallback runs while the attachments are released; the
    // combo attachments go before the slider ones.
    ticker.stop();
    comboAttachments.clear();
    sliderAttachments.clear();
    // Each box's look and feel is set back to none before the boxes themselves are destroyed.
    for (auto* box : { &layer1ModeBox, &layer2ModeBox, &layer3ModeBox })
        box->setLookAndFeel (nullptr);
}

void EnvPage::resized()
{
    // Four modules in two rows and two columns, 12 apart, 18 in from the edges.
    const auto c = getLocalBounds().reduced (18);
    // topHeight and leftWidth take half of what the 12 gap leaves, clamped to 0 on a tiny page;
    // the bottom and right parts take the rest, so an odd remainder goes to them. At 900 by 600, c
    // is 864 by 564: each module is 426 wide and 276 high, with the bottom row at y 306 and the
    // right column at x 456.
    const int topHeight = juce::jmax (0, juce::jmin (c.getHeight(), (c.getHeight() - 12) / 2));
    const int bottomY = c.getY() + topHeight + 12;
    const int bottomHeight = juce::jmax (0, c.getBottom() - bottomY);
    const int leftWidth = juce::jmax (0, juce::jmin (c.getWidth(), (c.getWidth() - 12) / 2));
    const int rightX = c.getX() + leftWidth + 12;
    const int rightWidth = juce::jmax (0, c.getRight() - rightX);

    stringCoreArea = { c.getX(), c.getY(), leftWidth, topHeight };
    stringResonanceArea = { rightX, c.getY(), rightWidth, topHeight };
    ampArea = { c.getX(), bottomY, leftWidth, bottomHeight };
    layersArea = { rightX, bottomY, rightWidth, bottomHeight };

    // The top modules' knob rows sit at the bottom, under the displays.
    {
        const auto& m = stringCoreArea;
        // Inside margins of 18 at the sides and 10 at top and bottom, a title band of 30, a
        // display of 104 and a gap of 8 come off first, and the row takes up to 108 at the bottom.
        // For a 426 by 276 module: iw = 390, ih = 256, rh = 108, kw = min (88, 350 / 5) = 70, and
        // the row starts 158 below the module's top.
        const int iw = juce::jmax (0, m.getWidth() - 36);
        const int ih = juce::jmax (0, m.getHeight() - 20);
        const int rh = juce::jmin (108, juce::jmax (0, ih - 30 - 104 - 8));
        const int kw = juce::jmax (0, juce::jmin (88, (iw - 40) / 5));
        placeKnobRow ({ &modeKnob, &dampingKnob, &stiffKnob, &dualKnob, &harmonicKnob }, m.getX() + 18 + iw / 2, kw, 10,
                      m.getY() + 10 + ih - rh, rh);
    }
    {
        const auto& m = stringResonanceArea;
        const int iw = juce::jmax (0, m.getWidth() - 36);
        const int ih = juce::jmax (0, m.getHeight() - 20);
        const int rh = juce::jmin (108, juce::jmax (0, ih - 30 - 104 - 8));
        // Four knobs with three gaps, so the width is (iw - 30) / 4 capped at 104: 90 in the same
        // 426-wide module.
        const int kw = juce::jmax (0, juce::jmin (104, (iw - 30) / 4));
        placeKnobRow ({ &sympathyKnob, &bodySendKnob, &bowKnob, &overtoneKnob }, m.getX() + 18 + iw / 2, kw, 10,
                      m.getY() + 10 + ih - rh, rh);
    }
    {
        const auto a = ampArea.reduced (14, 10);
        const int pt = juce::jmin (30, a.getHeight());
        const int q = a.getHeight() - pt;
        // The graph takes at most 118 and leaves 124 for the knobs; once q falls below 216 it is
        // held to 92, so gs runs smoothly from 92 upward. For q = 226: gs = 102, the graph is 98
        // high and 32 below the inner top, and the knobs get 116 after an 8 gap.
        const int gs = juce::jmin (118, q, q < 216 ? 92 : q - 124);
        ampGraph.setBounds (a.getX(), a.getY() + pt + 2, a.getWidth(), juce::jmax (0, gs - 4));
        // rest is never negative: gs is at most q, and the gap is at most what gs leaves.
        const int rest = q - gs - juce::jmin (q - gs, 8);
        const int kh = juce::jmin (120, juce::jmax (0, rest));
        const int kw = juce::jmax (0, juce::jmin (96, (a.getWidth() - 40) / 5));
        placeKnobRow ({ &attackKnob, &decayKnob, &sustainKnob, &releaseKnob, &velocityKnob }, a.getX() + a.getWidth() / 2,
                      kw, 10, a.getY() + a.getHeight() - kh, kh);
    }
    {
        const auto a = layersArea.reduced (14, 10);
        const int pt = juce::jmin (30, a.getHeight());
        const int r = a.getHeight() - pt;
        // Bands from the top: title 30, a 22 band where paintLayerRows writes each layer's name
        // and state, the mode boxes at 32, a gap of 8, then the mix knobs take the rest. Each band
        // is cut to what the earlier ones leave. A 256-high inner area gives the knobs 164.
        const int cs = juce::jmin (22, r);
        const int cr = juce::jmin (32, r - cs);
        const int gap = juce::jmin (8, r - cs - cr);
        const int kh = juce::jmax (0, r - cs - cr - gap);
        // Three columns share the width less two gaps of 10; the boxes are inset 4 on each side
        // and the knobs 2.
        const int cw = juce::jmax (0, (a.getWidth() - 20) / 3);
        const std::array<juce::ComboBox*, 3> boxes { &layer1ModeBox, &layer2ModeBox, &layer3ModeBox };
        const std::array<PageKnob*, 3> mixes { &layer1MixKnob, &layer2MixKnob, &layer3MixKnob };
        for (int j = 0; j < 3; ++j)
        {
            const int x = a.getX() + j * (cw + 10);
            boxes[static_cast<size_t> (j)]->setBounds (x + 4, a.getY() + pt + cs + 1, juce::jmax (0, cw - 8),
                                                       juce::jmax (0, cr - 2));
            mixes[static_cast<size_t> (j)]->setBounds (x + 2, a.getY() + pt + cs + cr + gap, juce::jmax (0, cw - 4), kh);
        }
    }

    for (auto* control : getChildren())
        if (control != &ampGraph)
            control->setVisible (true);
    ampGraph.setVisible (true);
}

void EnvPage::timerCallback()
{
    // While the page is off screen, a tick neither polls nor repaints.
    if (! isShownOnScreen (*this))
        return;

    showModulation (processor, attackKnob, "attack");
    showModulation (processor, decayKnob, "decay");
    showModulation (processor, sustainKnob, "sustain");
    showModulation (processor, releaseKnob, "release");
    showModulation (processor, velocityKnob, "velocityToAmp");

    // A layer that is off shows no modulation, whatever is routed to it.
    const std::array<std::pair<PageKnob*, const char*>, 3> layers { { { &layer1MixKnob, "engine1Mix" },
                                                                      { &layer2MixKnob, "engine2Mix" },
                                                                      { &layer3MixKnob, "engine3Mix" } } };
    for (const auto& [knob, id] : layers)
    {
        // The test reads the knob's own slider value, so a layer turned off at its knob loses its
        // ring at the next tick.
        if (isLayerMixOn (static_cast<float> (knob->getSlider().getValue())))
            showModulation (processor, *knob, id);
        else
            knob->setModulationAmount (0.0f);
    }

    showModulation (processor, dampingKnob, "quorinStringDamping");
    showModulation (processor, stiffKnob, "quorinStringStiffness");
    showModulation (processor, sympathyKnob, "quorinStringSympathetic");
    showModulation (processor, bodySendKnob, "quorinStringBodySend");
    showModulation (processor, dualKnob, "quorinStringDual");
    showModulation (processor, harmonicKnob, "quorinStringHarmonic");
    showModulation (processor, bowKnob, "quorinStringBow");
    showModulation (processor, overtoneKnob, "quorinStringOvertone");

    if (isShownOnScreen (*this))
        repaintChangedParts();
}

juce::Rectangle<int> EnvPage::displayArea (juce::Rectangle<int> module)
{
    // The same rectangles as on the Exciter page, measured from the string display panel instead.
    return stringDisplayPanelBounds (module).expanded (3.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> EnvPage::movingArea (juce::Rectangle<int> module)
{
    return movingDisplayArea (stringDisplayPanelBounds (module));
}

int EnvPage::readLayerStates() const
{
    // One bit per layer, layer 1 lowest: layers 1 and 3 on give 0b101 = 5. A parameter that cannot
    // be found counts as off, and a raw value is clamped to 0..1 before the test.
    int states = 0;
    int bit = 1;
    for (const auto* id : { "engine1Mix", "engine2Mix", "engine3Mix" })
    {
        const auto* raw = processor.parameterState.getRawParameterValue (id);
        if (raw != nullptr && isLayerMixOn (juce::jlimit (0.0f, 1.0f, raw->load())))
            states |= bit;
        bit <<= 1;
    }
    return states;
}

EnvPage::GraphInputs EnvPage::readGraphInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot) const
{
    // envelope holds attack, decay, sustain and release in that order, with 0 for a missing
    // parameter; voicesSounding becomes true if any voice in the snapshot is active.
    GraphInputs inputs;
    size_t i = 0;
    for (const auto* id : { "attack", "decay", "sustain", "release" })
    {
        const auto* raw = processor.parameterState.getRawParameterValue (id);
        inputs.envelope[i++] = raw != nullptr ? raw->load() : 0.0f;
    }
    for (const auto& voice : snapshot.voices)
        inputs.voicesSounding = inputs.voicesSounding || voice.active;
    return inputs;
}

StringDisplayInputs EnvPage::readDisplayInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot) const
{
    // The clock is read at 1.0 here, where the Exciter page uses 1.2.
    return gatherStringDisplayInputs (snapshot, processor.parameterState, displayClock.getTime (1.0));
}

void EnvPage::repaintChangedParts()
{
    // One snapshot serves both the string displays and the graph test, so both judge the same
    // moment.
    const auto snapshot = processor.getEnvelopeTelemetrySnapshot();

    const auto inputs = readDisplayInputs (snapshot);
    if (! (inputs == tickInputs))
    {
        // With only the clock moved, the panels and captions stay: the plots alone are drawn again.
        const bool onlyMoved = onlyTheClockMoved (tickInputs, inputs, &StringDisplayInputs::time,
                                                  [] (const auto& a, const auto& b) { return a == b; });
        // Stored before repainting so the next tick compares against these inputs; only the two
        // string modules repaint here.
        tickInputs = inputs;
        for (const auto& module : { stringCoreArea, stringResonanceArea })
            repaint (onlyMoved ? movingArea (module) : displayArea (module));
    }

    // Dots move while voices sound; one more redraw takes the last ones away.
    const auto graph = readGraphInputs (snapshot);
    // tickGraph still reads as sounding on the first tick after the last voice stops, which gives
    // that clearing redraw; a changed envelope also repaints the graph, sounding or not.
    if (graph.voicesSounding || tickGraph.voicesSounding || graph.envelope != tickGraph.envelope)
        ampGraph.repaint();
    tickGraph = graph;

    const int layerStates = readLayerStates();
    // A change in the on/off bits repaints the whole layers module. paint then finds the bits
    // differ from stillLayerStates and rebuilds the still layer that holds the ACTIVE and OFF
    // labels.
    if (layerStates != tickLayerStates)
    {
        tickLayerStates = layerStates;
        repaint (layersArea);
    }
}

void EnvPage::paintLayerRows (juce::Graphics& g) const
{
    const auto& m = layersArea;
    if (m.getWidth() < 1 || m.getHeight() < 1)
        return;

    // Inside an 8 margin at top and bottom, the row sits under the 28 title band and is at most 18
    // high. For a 426 by 276 module: ih = 260, rowY = top + 36, cw = (402 - 20) / 3 = 127, with a
    // status of 48 and a label of 79.
    const int ih = juce::jmax (0, m.getHeight() - 16);
    const int rowY = m.getY() + 8 + juce::jmin (ih, 28);
    const int rowHeight = juce::jmin (18, ih - juce::jmin (ih, 28));
    const int cw = (juce::jmax (0, m.getWidth() - 24) - 20) / 3;
    const int statusWidth = juce::jmin (juce::jmax (cw, 0), 48);
    const int labelWidth = juce::jmax (cw, 0) - statusWidth;

    const std::array<std::pair<juce::Colour, const char*>, 3> layers { { { layer1Accent, "engine1Mix" },
                                                                         { layer2Accent, "engine2Mix" },
                                                                         { layer3Accent, "engine3Mix" } } };
    g.setFont (juce::Font (10.6f));
    for (int n = 1; n <= 3; ++n)
    {
        const auto& [accent, id] = layers[static_cast<size_t> (n - 1)];
        const int x0 = m.getX() + 12 + (n - 1) * (cw + 10);

        g.setColour (accent.withAlpha (0.78f));
        g.drawText ("LAYER " + juce::String (n), x0, rowY, labelWidth, rowHeight, juce::Justification::centredLeft);

        const auto* raw = processor.parameterState.getRawParameterValue (id);
        // A missing parameter reads as mix 0.
        const float mix = raw != nullptr ? juce::jlimit (0.0f, 1.0f, raw->load()) : 0.0f;
        if (isLayerMixOn (mix))
        {
            g.setColour (accent.withAlpha (0.82f));
            g.drawText ("ACTIVE", x0 + labelWidth, rowY, statusWidth, rowHeight, juce::Justification::centredRight);
        }
        else
        {
            g.setColour (juce::Colours::white.withAlpha (0.36f));
            g.drawText ("OFF", x0 + labelWidth, rowY, statusWidth, rowHeight, juce::Justification::centredRight);
        }

        // A divider falls 5 past the end of each of the first two columns, in the middle of the 10
        // gap. It runs from just under the row to 4 above the inner bottom.
        if (n < 3)
        {
            g.setColour (juce::Colours::white.withAlpha (0.055f));
            g.drawVerticalLine (x0 + labelWidth + statusWidth + 5, static_cast<float> (rowY + 4),
                                static_cast<float> (m.getY() + 8 + ih - 4));
        }
    }
}

void EnvPage::paintStill (juce::Graphics& g) const
{
    paintWindowBackgroundUnder (g, *this);
    paintPageBackdrop (g, *this);
    drawModule (g, stringCoreArea, "STRING CORE", "Mode, damping, stiffness and motion", coreAccent);
    drawModule (g, stringResonanceArea, "STRING RESONANCE", "Dual string, harmonics, bow and body send", resonanceAccent);
    drawModule (g, ampArea, "AMP ADSR", "Pluck / strike amplitude envelope", ampAccent);
    drawModule (g, layersArea, "ENGINE LAYERS", "Three sustained layers | Mix 0% = hard off", layersAccent);
    // The layer rows are part of the still picture, which is why paint rebuilds it when the layer
    // states change.
    paintLayerRows (g);
}

void EnvPage::drawStillLayer (juce::Graphics& g)
{
    stillLayer.draw (g, getLocalBounds(), [this] (juce::Graphics& still) { paintStill (still); });
}

void EnvPage::paint (juce::Graphics& g)
{
    // stillLayerStates is kept apart from tickLayerStates: it records the states the cached
    // picture was last marked stale for, so a paint started by anything else still catches a
    // change.
    if (const int states = readLayerStates(); states != stillLayerStates)
    {
        stillLayerStates = states;
        stillLayer.markStale();
    }
    // The still layer fills the page outside the two string displays; the amp graph and the other
    // children paint themselves.
    drawAroundDisplays (g, { displayArea (stringCoreArea), displayArea (stringResonanceArea) },
                        [this] (juce::Graphics& page) { drawStillLayer (page); });

    // The inputs are read now, not taken from tickInputs, and both displays draw from the same
    // set: layer 0 belongs to STRING CORE and layer 1 to STRING RESONANCE.
    const auto inputs = readDisplayInputs (processor.getEnvelopeTelemetrySnapshot());
    drawStringCoreDisplay (g, displayLayers[0], stringCoreArea, inputs);
    drawStringResonanceDisplay (g, displayLayers[1], stringResonanceArea, inputs);
}

void EnvPage::visibilityChanged()
{
    // The ticker follows the new visibility, as it did when the page was built.
    ticker.follow();
}
} // namespace ondrelis::editor
