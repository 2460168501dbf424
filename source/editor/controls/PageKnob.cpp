/*
 * Draws a rotary knob over a transparent juce::Slider, which keeps the value and handles the drag,
 * with a caption label above and a value label below. The slider's change callback rewrites the
 * value text through formatValue, which turns the raw slider value into text by the knob's
 * ValueStyle, and then repaints. paint works only from the slider's bounds and proportion. It
 * draws a 276-degree track, the value arc, a six-dot ring for the two choice styles, an arc for
 * the live modulation given to setModulationAmount, and a cap with a pointer. setCompactLayout
 * switches resized between a slider filling the space and a centred square.
 */
#include "editor/controls/PageKnob.h"

#include "editor/ResonatorTypeWords.h"
#include "editor/controls/ModulationAmount.h"

#include <cmath>

namespace ondrelis::editor
{
namespace
{
constexpr float startDegrees = 132.0f;
// The sweep runs from 132 to 408 degrees, 138 either side of 270 (12 o'clock with y down), leaving
// an 84-degree gap centred on 6 o'clock.
constexpr float spanDegrees = 276.0f;

// Proportion 0 maps to 132 degrees, 0.5 to 270 (straight up) and 1 to 408.
float angleOf (float proportion) { return startDegrees + spanDegrees * proportion; }

// A point at the given angle (degrees clockwise from 3 o'clock, y down) and radius around a centre.
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float degrees)
{
    const float radians = juce::degreesToRadians (degrees);
    return { centre.x + radius * std::cos (radians), centre.y + radius * std::sin (radians) };
}

// A polyline of steps + 1 points along a circle from one angle to another.
juce::Path arc (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees, int steps)
{
    // steps must be positive because it divides the span; the callers use 80, 64 and 42 segments.
    juce::Path path;
    for (int i = 0; i <= steps; ++i)
    {
        const auto point = onCircle (centre, radius,
                                     fromDegrees + (toDegrees - fromDegrees) * static_cast<float> (i) / static_cast<float> (steps));
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

void stroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    g.setColour (colour);
    // Curved joints and rounded ends make the short straight segments from arc() read as one
    // smooth stroke.
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Rectangle<float> circleBounds (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
}
} // namespace

PageKnob::PageKnob (const juce::String& captionText, juce::Colour accent, ValueStyle style)
    : caption (captionText), colour (accent), valueStyle (style)
{
    captionLabel.setText (caption, juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centred);
    captionLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.96f));
    captionLabel.setFont (juce::Font (11.8f));
    captionLabel.setInterceptsMouseClicks (false, false);

    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.72f));
    valueLabel.setFont (juce::Font (10.6f));
    valueLabel.setInterceptsMouseClicks (false, false);

    // 132 to 408 degrees clockwise from 3 o'clock, in the slider's radians from 12 o'clock.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (2.3038347f, 7.1209435f, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    // The resting value is set silently: a queued change message would reach the knob's parameter
    // attachment after it has bound, and write this stand-in value over the parameter in any host
    // that builds the editor off the plug-in's message thread.
    slider.setValue (0.5, juce::dontSendNotification);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);

    // Host automation and attachment updates arrive here too, so the text always follows the value.
    slider.onValueChange = [this] {
        updateValueLabel();
        repaint();
    };

    addAndMakeVisible (slider);
    addAndMakeVisible (captionLabel);
    addAndMakeVisible (valueLabel);
    // Fills the value text for the resting 0.5 at once, since the silent setValue above ran no
    // callback.
    updateValueLabel();
}

PageKnob::~PageKnob() = default;

void PageKnob::setCompactLayout (bool compact)
{
    compactLayout = compact;
    resized();
    repaint();
}

void PageKnob::setModulationAmount (float amount)
{
    if (takeModulationAmount (modulationAmount, amount))
        repaint();
}

juce::String PageKnob::formatValue (double v) const
{
    static const char* const reverbTypeNames[] = { "ROOM", "CHAMBER", "HALL", "PLATE", "CATHEDRAL", "CLOUD" };
    static const char* const delayTypeNames[] = { "STEREO", "TAPE", "PING PONG", "DIFFUSE", "DUB", "CLOUD" };

    // The choice styles read the value in two ways: sixChoice takes it as an index 0..5, while
    // sevenPosition takes a 0..1 value in sixths (0.5 gives 3).
    const auto sixChoice = [v] { return juce::jlimit (0, 5, juce::roundToInt (v)); };
    const auto sevenPosition = [v] { return juce::jlimit (0, 6, juce::roundToInt (6.0 * v)); };
    // Only positive numbers gain a sign, since juce::String writes the minus itself: 5 gives +5, 0
    // gives 0, -3 gives -3.
    const auto signedInteger = [] (int n) { return (n > 0 ? "+" : "") + juce::String (n); };

    switch (valueStyle)
    {
        // 0.456 gives 46%.
        case Percent:        return juce::String (juce::roundToInt (100.0 * v)) + "%";
        case Semitones:      return signedInteger (juce::roundToInt (v)) + " st";
        case Cents:          return (v > 0.0 ? "+" : "") + juce::String (v, 1) + " ct";
        case Frequency:
            // 440 gives 440 Hz; 1234 gives 1.23 kHz, with two decimals below 10 kHz; 12345 gives
            // 12.3 kHz, with one.
            if (v < 1000.0)
                return juce::String (juce::roundToInt (v)) + " Hz";
            return juce::String (v / 1000.0, v < 10000.0 ? 2 : 1) + " kHz";
        case Time:
            // Under a second the time shows in whole milliseconds (0.25 gives 250 ms); from one
            // second up it shows in seconds with two decimals.
            if (v < 1.0)
                return juce::String (juce::roundToInt (1000.0 * v)) + " ms";
            return juce::String (v, 2) + " s";
        case Integer:        return juce::String (juce::roundToInt (v));
        case Rate:           return juce::String (v, 3) + " Hz";
        case ReverbType:     return reverbTypeNames[sixChoice()];
        case DelayType:      return delayTypeNames[sixChoice()];
        case ExciterType:    return exciterTypeWords[static_cast<size_t> (sevenPosition())];
        // Positions count from 1 in the text: 0 gives VAR 1 and a value of 1 gives VAR 7.
        case ExciterVariant: return "VAR " + juce::String (sevenPosition() + 1);
        case BodyVariant:    return "BODY " + juce::String (sevenPosition() + 1);
        case StringMode:     return stringModeWords[static_cast<size_t> (sevenPosition())];
        case SignedPercent:  return signedInteger (juce::roundToInt (100.0 * v)) + "%";
        case Decimal:
        default:             return juce::String (v, 2);
    }
}

void PageKnob::updateValueLabel()
{
    valueLabel.setText (formatValue (slider.getValue()), juce::dontSendNotification);
}

void PageKnob::resized()
{
    auto area = getLocalBounds();
    captionLabel.setBounds (area.removeFromTop (16));

    // The tuning knobs keep their dials clear of the longer captions above them.
    if (caption == "Coarse" || caption == "Fine")
        area.removeFromTop (5);

    // The bottom 15 pixels hold the value text; the slider gets what is left.
    valueLabel.setBounds (area.removeFromBottom (15));

    if (! compactLayout)
    {
        slider.setBounds (area.reduced (2));
        return;
    }

    const int w = getWidth();
    const int h = area.getHeight();
    // Compact takes the largest square fitting 4 pixels narrower than the knob and 2 shorter than
    // the area, floored at 0. A 60-wide knob with 50 left gets min(56, 48) = 48, centred on the
    // whole width and within the remaining height.
    const int side = juce::jmax (0, juce::jmin (w - 4, h - 2));
    slider.setBounds (w / 2 - side / 2, area.getY() + h / 2 - side / 2, side, side);
}

void PageKnob::paint (juce::Graphics& g)
{
    const auto bounds = slider.getBounds().toFloat();
    // d comes from the slider's width only; a non-square slider still has its centre inset by 4
    // and placed midway down its height.
    const float d = juce::jmax (0.0f, bounds.getWidth() - 8.0f);
    const juce::Point<float> c { bounds.getX() + 4.0f + d / 2.0f,
                                 bounds.getY() + 4.0f + juce::jmax (0.0f, bounds.getHeight() - 8.0f) / 2.0f };
    // The slider's own proportion, so that the skew of an attached parameter applies.
    const float p = juce::jlimit (0.0f, 1.0f, static_cast<float> (slider.valueToProportionOfLength (slider.getValue())));
    const bool enabled = isEnabled();
    // Track radius 0.37d sits between the cap (0.25d) and the disc edge (0.46d).
    const float trackRadius = 0.37f * d;

    const auto disc = circleBounds (c, 0.46f * d);
    g.setColour (juce::Colours::black.withAlpha (0.38f));
    // The same ellipse 2 pixels lower, in translucent black, is the disc's drop shadow.
    g.fillEllipse (disc.translated (0.0f, 2.0f));

    juce::ColourGradient discFill (juce::Colours::white.withAlpha (0.10f), disc.getTopLeft(),
                                   juce::Colours::black.withAlpha (0.70f), disc.getBottomRight(), false);
    discFill.addColour (0.42, juce::Colour (25, 19, 14).withAlpha (0.90f));
    g.setGradientFill (discFill);
    g.fillEllipse (disc);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (disc.reduced (1.5f), 1.0f);

    const auto track = arc (c, trackRadius, startDegrees, startDegrees + spanDegrees, 80);
    stroke (g, track, juce::Colours::black.withAlpha (0.58f), 6.8f);
    stroke (g, track, juce::Colours::white.withAlpha (0.06f), 3.4f);

    // Six dots sit 7 pixels outside the track at fifths of the sweep, from 132 degrees for k = 0
    // to 408 for k = 5. The selected dot uses the same rounded index as formatValue.
    if (valueStyle == ReverbType || valueStyle == DelayType)
    {
        const int selected = juce::jlimit (0, 5, juce::roundToInt (slider.getValue()));
        for (int k = 0; k < 6; ++k)
        {
            const auto centre = onCircle (c, trackRadius + 7.0f, startDegrees + spanDegrees * static_cast<float> (k) / 5.0f);
            if (k == selected)
            {
                const auto dot = circleBounds (centre, 2.4f);
                g.setColour (colour.withAlpha (enabled ? 0.96f : 0.34f));
                g.fillEllipse (dot);
                g.setColour (colour.withAlpha (enabled ? 0.22f : 0.08f));
                g.drawEllipse (dot.expanded (2.2f), 1.0f);
            }
            else
            {
                g.setColour (juce::Colours::white.withAlpha (enabled ? 0.18f : 0.08f));
                g.fillEllipse (circleBounds (centre, 1.6f));
            }
        }
    }

    // At proportion 0 there is no value arc, since it would collapse to a point.
    if (p > 0.0f)
    {
        const auto valueArc = arc (c, trackRadius, startDegrees, angleOf (p), 64);
        stroke (g, valueArc, colour.withAlpha (0.18f), 7.8f);
        stroke (g, valueArc, colour.withAlpha (enabled ? 0.90f : 0.30f), 3.6f);
    }

    const float m = juce::jlimit (-1.0f, 1.0f, modulationAmount);
    if (std::abs (m) > 0.0035f)
    {
        // Modulation is added in proportion units and clamped, so an amount of 1 from p = 0 spans
        // the whole sweep; p = 0.98 with m = 0.3 stops at 1, a sliver of 0.02.
        const float t = juce::jlimit (0.0f, 1.0f, p + m);
        // No arc when clamping leaves almost nothing, e.g. p already at 1 with positive
        // modulation.
        if (std::abs (t - p) > 0.002f)
        {
            const auto modArc = arc (c, trackRadius, angleOf (p), angleOf (t), 42);
            // Positive modulation draws in dark orange and negative in pale gold; the three
            // strokes are a glow, a body and a thin highlight.
            const auto modColour = m >= 0.0f ? juce::Colour (156, 90, 37) : juce::Colour (242, 200, 127);
            // A disabled knob still draws its modulation, at under a third of the alpha.
            const float e = enabled ? 0.92f : 0.28f;
            stroke (g, modArc, modColour.withAlpha (0.18f * e), 8.8f);
            stroke (g, modArc, modColour.withAlpha (0.72f * e), 4.0f);
            stroke (g, modArc, juce::Colours::white.withAlpha (0.22f * e), 1.2f);
        }
    }

    const float capRadius = 0.25f * d;
    // A vertical gradient lights the cap at the top and darkens it toward the bottom.
    juce::ColourGradient capFill (juce::Colours::white.withAlpha (0.22f), c.x, c.y - capRadius,
                                  juce::Colour (18, 13, 10).withAlpha (0.98f), c.x, c.y + capRadius, false);
    capFill.addColour (0.52, juce::Colour (26, 19, 14).withAlpha (0.96f));
    g.setGradientFill (capFill);
    g.fillEllipse (circleBounds (c, capRadius));
    g.setColour (juce::Colours::black.withAlpha (0.48f));
    g.drawEllipse (circleBounds (c, capRadius), 1.6f);

    juce::Path pointer;
    // The pointer runs from 18% to 78% of the cap radius at the value's angle, where the value arc
    // ends.
    pointer.startNewSubPath (onCircle (c, 0.18f * capRadius, angleOf (p)));
    pointer.lineTo (onCircle (c, 0.78f * capRadius, angleOf (p)));
    stroke (g, pointer, juce::Colours::white.withAlpha (enabled ? 0.88f : 0.28f), 1.8f);
}

} // namespace ondrelis::editor
