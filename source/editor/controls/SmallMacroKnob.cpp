/*
 * Draws the Main page's macro knob around an invisible rotary slider that takes the drags and
 * holds the 0..1 value. resized places the slider as a square, and paint derives the dial centre
 * and radius from the slider's bounds, so the dial follows the layout. Every arc is a polyline
 * from arcPolyline stroked with round caps. The value ring is split into ringSegments pieces so
 * its colour can ramp, and the modulation arc runs from the value to the value plus the stored
 * modulation, clamped to 0..1.
 */
#include "editor/controls/SmallMacroKnob.h"

#include "editor/controls/ModulationAmount.h"

namespace ondrelis::editor
{
namespace
{
// Curved joins and rounded caps keep the short polyline segments free of visible corners or gaps
// where they meet.
juce::PathStrokeType roundStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// An arc as a polyline of numPoints points at radius r, between two angles in
// degrees clockwise from 3 o'clock.
juce::Path arcPolyline (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees, int numPoints)
{
    juce::Path path;
    for (int i = 0; i < numPoints; ++i)
    {
        // numPoints must be at least 2, since the step divides by numPoints - 1; for 0 to 90
        // degrees with 5 points the angles are 0, 22.5, 45, 67.5 and 90.
        const auto degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float> (i) / static_cast<float> (numPoints - 1);
        const auto radians = juce::degreesToRadians (degrees);
        const juce::Point<float> point { centre.x + radius * std::cos (radians), centre.y + radius * std::sin (radians) };
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

void strokeIn (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    g.setColour (colour);
    g.strokePath (path, roundStroke (width));
}
} // namespace

SmallMacroKnob::SmallMacroKnob (const juce::String& captionToUse, juce::Colour colourToUse)
    : caption (captionToUse), colour (colourToUse)
{
    captionLabel.setText (caption, juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centred);
    captionLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.78f));
    captionLabel.setFont (juce::Font (11.2f));

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Steps of 0.001 across 0..1 give the ring a thousand distinct values.
    slider.setRange (0.0, 1.0, 0.001);
    // The resting value until the attachment binds, set silently: a queued change message would
    // land after the attachment's own first update and write 0.5 over the knob's parameter.
    slider.setValue (0.5, juce::dontSendNotification);
    // With its thumb, fill and outline transparent, the slider draws nothing visible; paint below
    // draws the whole dial.
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    // paint reads the slider value, so any value change, including one from the attachment, must
    // trigger a repaint.
    slider.onValueChange = [this] { repaint(); };

    // The slider is added after the label, so it sits on top and gets the mouse where the two
    // overlap.
    addAndMakeVisible (captionLabel);
    addAndMakeVisible (slider);
}

SmallMacroKnob::~SmallMacroKnob() = default;

void SmallMacroKnob::setModulationAmount (float amount)
{
    // Repaints only when takeModulationAmount reports that the stored amount changed.
    if (takeModulationAmount (modulationAmount, amount))
        repaint();
}

void SmallMacroKnob::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    captionLabel.setBounds (0, 6, w, 16);

    // The square side is the smaller of height minus 28 and width minus 8, never negative; for 80
    // by 120 that is min (92, 72) = 72.
    const auto side = juce::jmax (0, juce::jmin (h - 28, w - 8));
    // Centred, then moved 10 px down to clear the caption; for that 80 by 120 knob the slider
    // lands at (4, 34).
    slider.setBounds (w / 2 - side / 2, h / 2 - side / 2 + 10, side, side);
}

void SmallMacroKnob::paint (juce::Graphics& g)
{
    const auto bounds = slider.getBounds().toFloat();
    // d is the slider side less a 4 px inset on each side, and c is the centre of that inset
    // square; for side 72, d = 64, r = 28.8 and the outer disc is 71.68 across.
    const auto d = juce::jmax (0.0f, bounds.getWidth() - 8.0f);
    const juce::Point<float> c { bounds.getX() + 4.0f + d / 2.0f,
                                 bounds.getY() + 4.0f + juce::jmax (0.0f, bounds.getHeight() - 8.0f) / 2.0f };
    const auto r = 0.45f * d;
    const auto outerDiameter = 1.12f * d;
    const auto outer = juce::Rectangle<float> (outerDiameter, outerDiameter).withCentre (c);
    const auto v = static_cast<float> (slider.getValue());

    // Drop shadow: the outer disc shifted 3 px down.
    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.fillEllipse (outer.translated (0.0f, 3.0f));

    juce::ColourGradient outerFill (juce::Colours::white.withAlpha (0.12f), outer.getX(), outer.getY(),
                                    juce::Colours::black.withAlpha (0.66f), outer.getRight(), outer.getBottom(), false);
    outerFill.addColour (0.42, juce::Colour (27, 19, 14).withAlpha (0.78f));
    g.setGradientFill (outerFill);
    g.fillEllipse (outer);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawEllipse (outer.reduced (2.0f), 1.1f);

    // Track, the full circle.
    const auto track = arcPolyline (c, r, 90.0f, 450.0f, 121);
    strokeIn (g, track, juce::Colours::black.withAlpha (0.54f), 8.0f);
    strokeIn (g, track, juce::Colours::white.withAlpha (0.065f), 4.8f);

    // Value ring, its colour ramping from a warm start through the brightened
    // accent to a warm end.
    if (v > 0.0f)
    {
        const auto cStart = colour.interpolatedWith (juce::Colour (234, 182, 97), 0.34f);
        const auto cMid = colour.brighter (0.22f);
        const auto cEnd = colour.interpolatedWith (juce::Colour (236, 160, 86), 0.40f);

        // Runs while a segment's start lies below v, so it draws ceil (96 v) segments, and jmin
        // cuts the last one off at v; for v = 0.25 that is 24 segments of 3.75 degrees each.
        for (int i = 0; static_cast<float> (i) / static_cast<float> (ringSegments) < v; ++i)
        {
            const auto f = static_cast<float> (i) / static_cast<float> (ringSegments);
            const auto fEnd = juce::jmin (v, static_cast<float> (i + 1) / static_cast<float> (ringSegments));
            // Each segment takes the colour of its start f: cStart toward cMid over the first half
            // of the ring, cMid toward cEnd over the second.
            const auto segmentColour = f < 0.5f ? cStart.interpolatedWith (cMid, 2.0f * f)
                                                : cMid.interpolatedWith (cEnd, 2.0f * (f - 0.5f));
            const auto segment = arcPolyline (c, r, valueDegrees (f), valueDegrees (fEnd), 5);
            // A wide faint stroke under a narrow strong one gives each segment a soft glow.
            strokeIn (g, segment, segmentColour.withAlpha (0.18f), 9.2f);
            strokeIn (g, segment, segmentColour.withAlpha (0.93f), 4.6f);
        }
    }

    // Modulation arc from the value to where the modulation takes it.
    const auto m = juce::jlimit (-1.0f, 1.0f, modulationAmount);
    // Amounts of 0.0035 or less draw no arc.
    if (std::abs (m) > 0.0035f)
    {
        // The target is clamped to the ring's ends; for v = 0.9 and m = 0.3 it becomes 1.0, an arc
        // from 414 to 450 degrees.
        const auto target = juce::jlimit (0.0f, 1.0f, v + m);
        // Skips an arc that the clamp has shrunk to almost nothing, such as any positive
        // modulation at v = 1.
        if (std::abs (target - v) > 0.002f)
        {
            const auto arc = arcPolyline (c, r, valueDegrees (v), valueDegrees (target), 43);
            // Positive modulation is drawn in the darker colour, negative in the lighter.
            const auto arcColour = m >= 0.0f ? juce::Colour (156, 90, 37) : juce::Colour (242, 200, 127);
            strokeIn (g, arc, arcColour.withAlpha (0.20f), 9.2f);
            strokeIn (g, arc, arcColour.withAlpha (0.86f), 4.6f);
            strokeIn (g, arc, juce::Colours::white.withAlpha (0.20f), 1.1f);
        }
    }

    // An accent-coloured ring 8 px inside the outer disc's edge.
    g.setColour (colour.withAlpha (0.26f));
    g.drawEllipse (outer.reduced (8.0f), 1.1f);

    // Cap.
    const auto capRadius = 0.3f * d;
    const auto cap = juce::Rectangle<float> (2.0f * capRadius, 2.0f * capRadius).withCentre (c);
    juce::ColourGradient capFill (juce::Colours::white.withAlpha (0.24f), c.x, cap.getY(),
                                  juce::Colour (19, 13, 10).withAlpha (0.98f), c.x, cap.getBottom(), false);
    capFill.addColour (0.52, juce::Colour (27, 19, 15).withAlpha (0.95f));
    g.setGradientFill (capFill);
    g.fillEllipse (cap);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (cap, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (cap.reduced (4.0f), 1.0f);

    // Pointer.
    const auto radians = juce::degreesToRadians (valueDegrees (v));
    const juce::Point<float> direction { std::cos (radians), std::sin (radians) };
    const auto from = c + direction * (0.18f * capRadius);
    const auto to = c + direction * (0.78f * capRadius);
    // The shadow copy is moved 1 px down and drawn first, under the white line.
    const juce::Point<float> down { 0.0f, 1.0f };
    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.drawLine ({ from + down, to + down }, 2.9f);
    g.setColour (juce::Colours::white.withAlpha (0.90f));
    g.drawLine ({ from, to }, 2.0f);
}
} // namespace ondrelis::editor
