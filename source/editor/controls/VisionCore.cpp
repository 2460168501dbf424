/*
 * Drives and draws a seven-mode dial. A slider with range 0..6 in steps of 1 holds the mode, but
 * the component itself takes the mouse, turns the pointer's angle into an index with the
 * sevenPositionRing functions and writes it to the slider. Each paint reads tone and effect
 * parameters from the processor into PaletteInputs and mixes three palette colours from them. It
 * then draws a halo, body, swirl of arcs, core and rims that move with animationPhase, topped by
 * the position markers and a pointer for the selected mode. The timer callback advances the phase
 * and repaints only the animated area.
 */
#include "editor/controls/VisionCore.h"

#include "editor/DrawWithin.h"
#include "editor/PageRoutines.h"

#include "editor/controls/SevenPositionRing.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace ring = sevenPositionRing;

namespace
{
// In MarkerStyle order: selected shadow 18 at 0.52, glow 24 at 0.24, selected dot 10, plain shadow
// 10 at 0.52, plain dot 6 at 0.32.
const ring::MarkerStyle dialMarkers { 18.0f, 0.52f, 24.0f, 0.24f, 10.0f, 10.0f, 0.52f, 6.0f, 0.32f };

float clamp01 (float value) noexcept { return juce::jlimit (0.0f, 1.0f, value); }

struct WeightedColour
{
    juce::Colour colour;
    float weight;
};

// The mean of the colours by their weights, each weight held at 0 or more; a
// set with no weight left gives the dial's plain amber.
juce::Colour weightedMean (std::initializer_list<WeightedColour> entries)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, total = 0.0f;
    for (const auto& entry : entries)
    {
        // A negative weight counts as zero, so it cannot pull the mean away from the other
        // colours.
        const auto w = juce::jmax (0.0f, entry.weight);
        red += w * static_cast<float> (entry.colour.getRed());
        green += w * static_cast<float> (entry.colour.getGreen());
        blue += w * static_cast<float> (entry.colour.getBlue());
        total += w;
    }

    if (total <= 0.0001f)
        return { 218, 148, 79 };

    // Each channel is its weighted sum over the total weight, rounded and held to 0..255; red 200
    // at weight 1 with red 100 at weight 3 gives (200 + 300) / 4 = 125.
    const auto component = [total] (float sum) { return static_cast<juce::uint8> (juce::jlimit (0, 255, juce::roundToInt (sum / total))); };
    return { component (red), component (green), component (blue) };
}

// A palette colour drifting from P1 toward P2 and then toward P3.
juce::Colour blend (const VisionCore::Palette& palette, float towardSecond, float towardThird)
{
    // The two interpolations run in sequence, so towardThird = 1 gives P3 whatever towardSecond
    // is.
    return palette.p1.interpolatedWith (palette.p2, clamp01 (towardSecond)).interpolatedWith (palette.p3, clamp01 (towardThird));
}

juce::Colour mix (const VisionCore::Palette& palette, float u, float v, float b)
{
    // As sin (u) sweeps -1..1, towardSecond covers the full 0..1; sin (v) moves towardThird up to
    // 0.25 either side of b, and blend clamps the result.
    return blend (palette, 0.5f + 0.5f * std::sin (u), b + 0.25f * std::sin (v));
}

void strokeArc (juce::Graphics& g, juce::Point<float> c, float radius, float fromDegrees, float toDegrees, juce::Colour colour, float width)
{
    juce::Path arc;
    // JUCE's addCentredArc measures its angles clockwise from 12 o'clock, not from 3 o'clock as
    // the ring functions do, so the swirl angles follow that convention.
    arc.addCentredArc (c.x, c.y, radius, radius, 0.0f, juce::degreesToRadians (fromDegrees), juce::degreesToRadians (toDegrees), true);
    g.setColour (colour);
    drawWithin (g, arc.getBounds(), width, [&] { g.strokePath (arc, { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded }); });
}

juce::Point<float> orbit (juce::Point<float> c, float rx, float ry, float angle)
{
    // Angle in radians; rx and ry differ so the point traces an ellipse around c.
    return { c.x + rx * std::cos (angle), c.y + ry * std::sin (angle) };
}
} // namespace

VisionCore::VisionCore (OndrelisQuorinXAudioProcessor& processor) : processorRef (processor)
{
    captionLabel.setText ("QUORIN CORE", juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centred);
    captionLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.76f));
    captionLabel.setFont (juce::Font (15.0f));
    // The labels let clicks through, so the dial's own mouse handlers get them.
    captionLabel.setInterceptsMouseClicks (false, false);

    modeLabel.setJustificationType (juce::Justification::centred);
    modeLabel.setFont (juce::Font (19.0f));
    modeLabel.setInterceptsMouseClicks (false, false);
    // Over the animated core, the name is repainted on every frame: from an image.
    modeLabel.setBufferedToImage (true);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (2.1642084f, 7.2605700f, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // One step for each of the seven modes, 0..6.
    slider.setRange (0.0, 6.0, 1.0);
    // Set silently, like every resting value of the editor's controls: a queued change message
    // would reach the attachment after it has bound and select "Hybrid" in the parameter.
    slider.setValue (3.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    // The slider ignores the mouse; mouseDown and mouseDrag pick positions by angle and write them
    // through pointAt.
    slider.setInterceptsMouseClicks (false, false);
    // Reset to nullptr in the destructor, so the slider no longer refers to sliderLook when the
    // members are destroyed.
    slider.setLookAndFeel (&sliderLook);
    // Runs for every value change, from the mouse or from the attachment, keeping the name and the
    // dial in step.
    slider.onValueChange = [this] {
        updateModeLabel();
        repaint();
    };

    addAndMakeVisible (slider);
    addAndMakeVisible (captionLabel);
    addAndMakeVisible (modeLabel);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // Shows the name of the resting value 3 before any attachment binds.
    updateModeLabel();
    ticker.follow();
}

VisionCore::~VisionCore()
{
    // Stops the ticker first, before the slider's look and feel is reset and the members are
    // destroyed.
    ticker.stop();
    slider.setLookAndFeel (nullptr);
}

int VisionCore::getModeIndex() const
{
    // Rounds the slider value and holds it to 0..6, so a value between steps still names one mode.
    return juce::jlimit (0, ring::lastIndex, juce::roundToInt (static_cast<float> (slider.getValue())));
}

juce::String VisionCore::getModeName (int index)
{
    static const char* const names[] { "Wood", "Glass", "Metal", "Hybrid", "Hollow", "Dark Body", "Crystal" };
    // The index is clamped, so an out-of-range index names the nearer end; getModeColour does the
    // same.
    return names[static_cast<size_t> (juce::jlimit (0, ring::lastIndex, index))];
}

juce::Colour VisionCore::getModeColour (int index)
{
    static const juce::Colour colours[] { { 176, 120, 72 }, { 188, 232, 224 }, { 198, 150, 96 }, { 228, 170, 96 },
                                          { 150, 104, 64 }, { 116, 78, 54 },   { 220, 232, 212 } };
    return colours[static_cast<size_t> (juce::jlimit (0, ring::lastIndex, index))];
}

void VisionCore::updateModeLabel()
{
    const auto index = getModeIndex();
    modeLabel.setText (getModeName (index), juce::dontSendNotification);
    modeLabel.setColour (juce::Label::textColourId, getModeColour (index).withAlpha (0.94f));
}

juce::Point<float> VisionCore::getDialCentre() const { return getLocalBounds().toFloat().getCentre(); }

float VisionCore::getDialRadius() const
{
    // Half the shorter side less a 24 px margin; for 300 by 260 that is 118.
    return (static_cast<float> (juce::jmin (getWidth(), getHeight())) - 24.0f) * 0.5f;
}

void VisionCore::pointAt (juce::Point<float> position)
{
    // Within 12 px of the centre there is no angle, and the click or drag leaves the mode
    // unchanged.
    const auto degrees = ring::pointerDegrees (getDialCentre(), position);
    if (! degrees.has_value())
        return;

    // In the gap, the current index decides the end with hysteresis; elsewhere the position is 6
    // times arcFraction, rounded. At 270 degrees, arcFraction = (270 - 124) / 292 = 0.5, which
    // selects 3. At 100 degrees, inside the gap, toEnd = 44 and toStart = 24; from index 6 the
    // pointer jumps to 0 because 24 + 8 < 44.
    const auto index = ring::isInGap (*degrees)
                           ? ring::gapSelection (*degrees, juce::roundToInt (static_cast<float> (slider.getValue())))
                           : juce::jlimit (0, ring::lastIndex, juce::roundToInt (6.0f * ring::arcFraction (*degrees)));
    // A synchronous notification, so onValueChange updates the name and repaints before this
    // returns.
    slider.setValue (static_cast<double> (index), juce::sendNotificationSync);
}

void VisionCore::mouseDown (const juce::MouseEvent& event) { pointAt (event.position); }

void VisionCore::mouseDrag (const juce::MouseEvent& event) { pointAt (event.position); }

bool VisionCore::hitTest (int x, int y)
{
    const auto d = juce::Point<float> (static_cast<float> (x), static_cast<float> (y)) - getDialCentre();
    // Only points within the dial radius plus 8 px count as hits; clicks in the corners go to
    // whatever lies behind.
    return std::hypot (d.x, d.y) <= getDialRadius() + 8.0f;
}

void VisionCore::resized()
{
    // The slider covers the whole component, though it takes no clicks.
    slider.setBounds (getLocalBounds());
    captionLabel.setBounds (0, -8, getWidth(), 24);
    // The mode name is a 36 px band centred vertically over the core.
    modeLabel.setBounds (0, getHeight() / 2 - 18, getWidth(), 36);
}

void VisionCore::timerCallback()
{
    // While isShownOnScreen reports the dial hidden, the phase does not advance and nothing is
    // repainted.
    if (! isShownOnScreen (*this))
        return;

    animationPhase += phaseStep;
    // Past phaseWrap the phase restarts at 0.
    if (animationPhase > phaseWrap)
        animationPhase = 0.0f;
    // Limits the repaint to the dial and its halo rather than the whole component.
    repaint (getAnimatedArea());
}

juce::Rectangle<int> VisionCore::getAnimatedArea() const
{
    // K and the 16 px expansion match the halo that paint fills, clipped to the component's
    // bounds.
    const auto K = juce::jmax (0.0f, static_cast<float> (juce::jmin (getWidth(), getHeight())) - 24.0f);
    const auto halo = juce::Rectangle<float> (K, K).withCentre (getDialCentre()).expanded (16.0f);
    return halo.getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

VisionCore::PaletteInputs VisionCore::readPaletteInputs() const
{
    auto& tree = processorRef.parameterState;
    const auto read = [&tree] (const char* id, float fallback) {
        const auto* value = tree.getRawParameterValue (id);
        // A parameter absent from the tree reads as the given fallback.
        return value != nullptr ? value->load() : fallback;
    };
    // A switched-off effect adds nothing to the palette; a missing switch
    // gates nothing.
    const auto switched = [&tree, &read] (const char* switchId, const char* amountId, float fallback) {
        const auto* switchValue = tree.getRawParameterValue (switchId);
        // A switch below 0.5 zeroes the effect's amount; with no switch parameter, the amount is
        // read as usual.
        return switchValue != nullptr && switchValue->load() < 0.5f ? 0.0f : read (amountId, fallback);
    };

    PaletteInputs inputs {};
    inputs.aether = read ("aether", 0.35f);
    inputs.drift = read ("drift", 0.25f);
    inputs.tone = read ("tone", 0.5f);
    inputs.motion = read ("motion", 0.5f);
    inputs.depth = read ("depth", 0.5f);
    inputs.width = read ("width", 0.5f);
    inputs.space = read ("space", 0.5f);
    inputs.air = read ("air", 0.5f);
    inputs.warmth = read ("warmth", 0.5f);
    inputs.glowAmount = read ("glowAmount", 0.28f);
    inputs.sparkleAmount = read ("sparkleAmount", 0.22f);
    inputs.chorusAmount = switched ("chorus", "chorusAmount", 0.64f);
    inputs.ensembleAmount = switched ("ensemble", "ensembleAmount", 0.0f);
    inputs.dimensionAmount = switched ("dimension", "dimensionAmount", 0.0f);
    inputs.reverbAmount = switched ("reverb", "reverbAmount", 0.68f);
    return inputs;
}

VisionCore::Palette VisionCore::mixPalette (const PaletteInputs& in)
{
    Palette palette;
    // Each weight has a constant part, so for inputs in 0..1 the total never reaches the amber
    // fallback; for example, warmth 0.5 gives its colour a weight of 1.8.
    palette.p1 = weightedMean ({ { { 233, 192, 124 }, 1.8f * in.warmth + 0.9f },
                                 { { 221, 150, 81 }, 1.55f * in.space + 0.72f },
                                 { { 236, 195, 124 }, 1.4f * in.sparkleAmount + 0.45f },
                                 { { 226, 154, 82 }, 0.9f * in.drift + 0.3f },
                                 { { 222, 151, 81 }, 0.85f * in.reverbAmount + 0.2f } });
    palette.p2 = weightedMean ({ { { 226, 154, 82 }, 1.75f * in.motion + 0.85f },
                                 { { 236, 160, 86 }, 1.55f * in.depth + 0.8f },
                                 { { 223, 152, 81 }, 1.4f * in.width + 0.72f },
                                 { { 236, 160, 86 }, 1.25f * in.air + 0.5f },
                                 { { 234, 175, 115 }, 1.55f * in.glowAmount + 0.42f },
                                 { { 231, 157, 84 }, 1.05f * in.aether + 0.3f },
                                 { { 236, 160, 86 }, 0.9f * in.dimensionAmount + 0.16f } });
    // P3 also mixes in P1 and P2 at a fixed weight of 0.6, so those two must be computed first.
    palette.p3 = weightedMean ({ { { 231, 157, 84 }, 1.4f * in.tone + 0.9f },
                                 { { 233, 159, 85 }, 1.05f * in.chorusAmount + 0.35f },
                                 { { 232, 192, 123 }, 0.95f * in.ensembleAmount + 0.22f },
                                 { { 234, 175, 115 }, 1.15f * in.glowAmount + 0.28f },
                                 { palette.p1, 0.6f },
                                 { palette.p2, 0.6f } });
    return palette;
}

void VisionCore::paint (juce::Graphics& g)
{
    const auto phi = animationPhase;
    // The palette is rebuilt from the live parameter values on every paint, so parameter changes
    // show at the next animation frame.
    const auto palette = mixPalette (readPaletteInputs());
    const auto c = getDialCentre();
    // K is the shorter side less 24, never negative, so R equals getDialRadius.
    const auto K = juce::jmax (0.0f, static_cast<float> (juce::jmin (getWidth(), getHeight())) - 24.0f);
    const auto R = K * 0.5f;
    const auto D = juce::Rectangle<float> (K, K).withCentre (c);

    // Halo and body.
    g.setColour (mix (palette, 0.63f * phi, 0.47f * phi, 0.22f).withAlpha (0.18f));
    // The halo reaches 16 px past the dial, the same margin getAnimatedArea repaints.
    g.fillEllipse (D.expanded (16.0f));

    // The ends of the radial gradient circle the centre at different speeds, so the dark and
    // coloured parts of the body drift over time.
    const auto bodyFrom = orbit (c, 0.46f * R, 0.42f * R, 0.34f * phi + 1.15f);
    const auto bodyTo = orbit (c, 0.52f * R, 0.48f * R, 0.28f * phi + 4.05f);
    juce::ColourGradient body (mix (palette, 0.52f * phi + 0.6f, 0.41f * phi + 1.8f, 0.34f).darker (0.8f).withAlpha (0.94f), bodyFrom,
                               juce::Colour (20, 14, 11).withAlpha (0.985f), bodyTo, true);
    body.addColour (0.27, mix (palette, 0.71f * phi + 2.2f, 0.57f * phi + 0.9f, 0.28f).withAlpha (0.34f));
    body.addColour (0.58, mix (palette, 0.49f * phi + 4.1f, 0.66f * phi + 1.7f, 0.38f).darker (0.82f).withAlpha (0.86f));
    bodyEllipse.fill (g, body, D);
    g.setColour (juce::Colours::black.withAlpha (0.36f));
    g.drawEllipse (D, 3.2f);

    // Swirl of 26 arcs.
    for (int j = 0; j < 26; ++j)
    {
        // u runs from 0 to 1 across the 26 arcs.
        const auto u = static_cast<float> (j) / 25.0f;
        // The radius grows from 0.3 R to 0.8 R with u, wobbling by up to 0.025 R.
        const auto radius = R * (0.3f + 0.5f * u + 0.025f * std::sin (1.4f * phi + 11.0f * u));
        const auto start = 332.0f * u - 144.0f + 18.0f * std::sin (7.0f * u + phi);
        // Each arc spans 70 degrees plus or minus 48, so between 22 and 118 degrees.
        const auto end = start + 70.0f + 48.0f * std::sin (0.7f * phi + 8.7f * u);
        const auto colour = blend (palette, 0.5f + 0.5f * std::sin (10.0f * u + 0.82f * phi),
                                   0.22f + 0.14f * std::sin (0.31f * phi + 9.0f * u) + 0.25f * std::sin (0.57f * phi + 6.6f * u));
        // Inner arcs are stronger and thicker: alpha falls from 0.35 to 0.11 and width from 2.6 to
        // 1.5 as u goes to 1.
        strokeArc (g, c, radius, start, end, colour.withAlpha (0.11f + 0.24f * (1.0f - u)), 2.6f - 1.1f * u);
    }

    // Two sweeping arcs.
    strokeArc (g, c, 0.43f * R, 16.0f * std::sin (0.8f * phi) - 142.0f, 28.0f + 20.0f * std::cos (0.6f * phi),
               mix (palette, 1.14f * phi + 0.2f, 0.63f * phi + 1.6f, 0.16f).withAlpha (0.54f), 5.8f);
    strokeArc (g, c, 0.33f * R, 22.0f + 20.0f * std::cos (0.9f * phi), 196.0f + 14.0f * std::sin (0.7f * phi),
               blend (palette, 0.5f + 0.5f * std::sin (0.93f * phi + 2.7f), 0.18f + 0.25f * std::sin (0.74f * phi + 0.5f)).withAlpha (0.56f),
               5.2f);

    // Core and heart.
    const auto core = D.reduced (0.36f * R);
    const auto coreFrom = orbit (c, 0.21f * R, 0.19f * R, 0.58f * phi + 2.1f);
    const auto coreTo = orbit (c, 0.23f * R, 0.21f * R, 0.51f * phi + 5.0f);
    juce::ColourGradient coreFill (mix (palette, 0.77f * phi + 1.0f, 0.48f * phi + 2.2f, 0.24f).brighter (0.12f).withAlpha (0.48f), coreFrom,
                                   mix (palette, 0.68f * phi + 3.9f, 0.58f * phi + 4.8f, 0.2f).brighter (0.06f).withAlpha (0.46f), coreTo,
                                   true);
    coreFill.addColour (0.35, mix (palette, 0.59f * phi + 5.4f, 0.43f * phi + 1.4f, 0.3f).withAlpha (0.26f));
    coreFill.addColour (0.52, blend (palette, 0.5f + 0.5f * std::sin (0.86f * phi + 2.9f), 0.42f + 0.25f * std::sin (0.69f * phi + 3.5f))
                                  .darker (1.04f)
                                  .withAlpha (0.84f));
    coreEllipse.fill (g, coreFill, core);

    const auto heart = core.reduced (0.34f * core.getWidth());
    g.setColour (blend (palette, 0.5f + 0.5f * std::sin (1.02f * phi + 0.9f), 0.26f + 0.25f * std::sin (0.88f * phi + 2.6f)).withAlpha (0.20f));
    drawWithin (g, heart, 0.0f, [&] { g.fillEllipse (heart); });

    // Rims.
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (D.reduced (16.0f), 1.0f);
    g.setColour (mix (palette, 0.94f * phi + 4.4f, 0.67f * phi + 0.8f, 0.24f).withAlpha (0.44f));
    g.drawEllipse (D.reduced (2.0f), 2.0f);

    // Markers and pointer come last, so they sit over the animated layers.
    const auto selected = getModeIndex();
    ring::drawPositionMarkers (g, c, R, selected, dialMarkers, getModeName, getModeColour);
    // The pointer runs from 0.18 R to 0.54 R, stopping short of the marker dots at 0.66 R.
    ring::drawPointer (g, c, ring::positionDegrees (selected), 0.18f * R, 0.54f * R, getModeColour (selected).withAlpha (0.94f), 2.6f, 4.2f);
}

void VisionCore::visibilityChanged()
{
    // follow is called again on every visibility change, as in the constructor.
    ticker.follow();
}
} // namespace ondrelis::editor
