/*
 * Draws and drives a seven-position rotary selector whose value lives in a hidden juce::Slider
 * stepped in sixths, so a parameter can be bound to the slider. The slider takes no clicks:
 * presses and drags reach this component. The ring helpers turn them into an angle, and the
 * hysteresis below turns the angle into a position. The wheel steps one position at a time. Every
 * change goes through selectPosition, which writes the slider, and the slider's change callback
 * repaints. Names and per-position colours exist only for the captions "EXCITER" and "STRING"; any
 * other caption gets no names and its constructor colour.
 */
#include "editor/controls/MacroOrb.h"

#include "editor/controls/ModulationAmount.h"
#include "editor/controls/SevenPositionRing.h"

namespace ondrelis::editor
{
namespace ring = sevenPositionRing;

namespace
{
// Beyond these fractions of a step past the current position the pointer
// takes the neighbour; this far away it jumps straight to where it points.
constexpr float stepThreshold = 0.76f;
// With current position 2, a pointer at 6t = 2.7 (offset 0.7) keeps 2, at 2.9 steps to 3, and at
// 3.6 (offset 1.6) jumps to round(3.6) = 4. Near the midpoint 2.5 the pointer cannot flicker:
// going up needs 2.76, and coming back from 3 needs 2.24.
constexpr float jumpThreshold = 1.35f;

// The match is exact and case-sensitive, so "Exciter" would get no names and the constructor's
// colour.
bool isExciter (const juce::String& caption) { return caption == "EXCITER"; }
bool isString (const juce::String& caption) { return caption == "STRING"; }

const ring::MarkerStyle orbMarkers { 17.0f, 0.56f, 23.0f, 0.20f, 9.0f, 9.6f, 0.46f, 5.6f, 0.30f };
} // namespace

MacroOrb::MacroOrb (const juce::String& captionToUse, juce::Colour colourToUse)
    : caption (captionToUse), colour (colourToUse)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Seven values, 0, 1/6, ..., 1, one per position; getPositionIndex maps them back by rounding
    // six times the value.
    slider.setRange (0.0, 1.0, 1.0 / 6.0);
    // Set silently: a queued change message would write position 0 over the bound parameter.
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    // The slider only stores the value; hitTest and updateValueFromMouse on this component decide
    // what a press means.
    slider.setInterceptsMouseClicks (false, false);
    // Runs for changes from automation or a binding as well as from selectPosition, so the drawn
    // position always follows the value.
    slider.onValueChange = [this] { repaint(); };
    addAndMakeVisible (slider);

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // The orb changes only with its value and its ring, while the body-type dial beside it
    // repaints every frame over the orb's edge: that edge is then copied, not drawn again.
    setBufferedToImage (true);
}

MacroOrb::~MacroOrb() = default;

void MacroOrb::setModulationAmount (float amount)
{
    if (takeModulationAmount (modulationAmount, amount))
        repaint();
}

int MacroOrb::getPositionIndex() const
{
    // Rounding rather than truncating keeps a value a hair off a sixth on its position, e.g.
    // 0.4999 gives 2.9994, then 3.
    return juce::jlimit (0, ring::lastIndex, juce::roundToInt (6.0f * static_cast<float> (slider.getValue())));
}

juce::String MacroOrb::getDiscreteModeName() const { return getDiscreteModeNameForIndex (getPositionIndex()); }

juce::String MacroOrb::getDiscreteModeNameForIndex (int index) const
{
    static const char* const exciterNames[] { "Finger", "Pick", "Felt", "Wood", "Metal", "Bow", "Hammer" };
    static const char* const stringNames[] { "Pure", "Dual", "Harmonic", "Bowed", "Damped", "Bass", "Overtone" };

    const auto i = static_cast<size_t> (juce::jlimit (0, ring::lastIndex, index));
    // Only the two known captions have names; any other gets an empty string, which paint then
    // draws as no text.
    if (isExciter (caption))
        return exciterNames[i];
    if (isString (caption))
        return stringNames[i];
    return {};
}

juce::Colour MacroOrb::getDiscreteModeColourForIndex (int index) const
{
    static const juce::Colour exciterColours[] { { 226, 184, 132 }, { 236, 160, 86 }, { 218, 176, 128 }, { 180, 116, 64 },
                                                 { 214, 198, 168 }, { 205, 145, 78 }, { 242, 188, 100 } };
    static const juce::Colour stringColours[] { { 220, 178, 104 }, { 206, 154, 88 }, { 235, 204, 136 }, { 188, 126, 76 },
                                                { 142, 96, 62 },   { 112, 72, 52 },   { 218, 232, 210 } };

    const auto i = static_cast<size_t> (juce::jlimit (0, ring::lastIndex, index));
    if (isExciter (caption))
        return exciterColours[i];
    if (isString (caption))
        return stringColours[i];
    // Any other caption shows its constructor colour at every position.
    return colour;
}

juce::Point<float> MacroOrb::getOrbCentre() const { return slider.getBounds().toFloat().getCentre(); }

float MacroOrb::getDiscRadius() const
{
    // The painting area is the slider square less 8 on each side, the disc 12
    // smaller again.
    const auto area = slider.getBounds().toFloat().reduced (8.0f);
    // A 140-pixel slider leaves a 124 square and a radius of (124 - 12) / 2 = 56; a slider under
    // 28 pixels gives a negative radius, down to -6 when empty.
    return (juce::jmin (area.getWidth(), area.getHeight()) - 12.0f) * 0.5f;
}

void MacroOrb::selectPosition (int index)
{
    // The clamp makes wheel or hysteresis steps past either end stay put; synchronous notification
    // updates listeners and repaints before the mouse handler returns.
    slider.setValue (static_cast<double> (juce::jlimit (0, ring::lastIndex, index)) / 6.0, juce::sendNotificationSync);
}

void MacroOrb::updateValueFromMouse (juce::Point<float> position)
{
    const auto degrees = ring::pointerDegrees (getOrbCentre(), position);
    // When the ring gives no angle for this point, the press or drag changes nothing.
    if (! degrees.has_value())
        return;

    // Angles in the ring's gap are settled from the angle and the current index, so arcFraction is
    // only asked for angles on the arc.
    if (ring::isInGap (*degrees))
    {
        const auto unclampedIndex = juce::roundToInt (6.0f * static_cast<float> (slider.getValue()));
        selectPosition (ring::gapSelection (*degrees, unclampedIndex));
        return;
    }

    const auto t = ring::arcFraction (*degrees);
    const auto current = getPositionIndex();
    // Signed distance in steps from the current position to the pointer; positive is further along
    // the arc.
    const auto offset = 6.0f * t - static_cast<float> (current);

    auto next = current;
    if (std::abs (offset) >= jumpThreshold)
        next = juce::roundToInt (6.0f * t);
    else if (offset >= stepThreshold)
        next = current + 1;
    else if (offset <= -stepThreshold)
        next = current - 1;

    selectPosition (next);
}

void MacroOrb::mouseDown (const juce::MouseEvent& event) { updateValueFromMouse (event.position); }

void MacroOrb::mouseDrag (const juce::MouseEvent& event) { updateValueFromMouse (event.position); }

void MacroOrb::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Whichever axis moved more is used, so sideways swipes also step; only the sign counts, one
    // position per event.
    const auto delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    // Tiny wheel deltas are ignored so they cause no step.
    if (std::abs (delta) < 0.0001f)
        return;

    selectPosition (getPositionIndex() + (delta > 0.0f ? 1 : -1));
}

bool MacroOrb::hitTest (int x, int y)
{
    const auto d = juce::Point<float> (static_cast<float> (x), static_cast<float> (y)) - getOrbCentre();
    // Clicks count out to 1.24 times the disc radius (about 69.4 pixels for a radius of 56),
    // taking in the marker ring; with a negative radius nothing is hit.
    return std::hypot (d.x, d.y) <= 1.24f * getDiscRadius();
}

void MacroOrb::resized()
{
    // Leaves 24 pixels around the slider, then holds the side to 140..318: a 300 x 260 orb gets
    // 212, and a 100-pixel orb still gets 140.
    const auto side = juce::jlimit (140, 318, juce::jmin (getWidth(), getHeight()) - 48);
    slider.setBounds (getWidth() / 2 - side / 2, getHeight() / 2 - side / 2, side, side);
}

void MacroOrb::paint (juce::Graphics& g)
{
    const auto c = getOrbCentre();
    const auto area = slider.getBounds().toFloat().reduced (8.0f);
    // K is the disc diameter, found as getDiscRadius finds it but held at zero, so a tiny orb
    // draws no negative square.
    const auto K = juce::jmax (0.0f, juce::jmin (area.getWidth(), area.getHeight()) - 12.0f);
    const auto R = K * 0.5f;
    const auto D = juce::Rectangle<float> (K, K).withCentre (c);

    const auto selected = getPositionIndex();
    const auto mc = getDiscreteModeColourForIndex (selected);
    const bool exciter = isExciter (caption);
    // The exciter's brown or the string's teal base is pulled toward the position colour, so each
    // position tints the whole disc.
    const auto base = exciter ? juce::Colour (90, 48, 26) : juce::Colour (25, 72, 70);
    const auto c1 = base.interpolatedWith (mc, 0.38f);
    const auto c2 = juce::Colour (44, 28, 18).interpolatedWith (mc, 0.22f);
    const auto c3 = juce::Colour (18, 13, 10).interpolatedWith (mc, 0.14f).darker (0.55f);

    // Halo and body.
    g.setColour (mc.withAlpha (0.16f));
    g.fillEllipse (D.expanded (14.0f));

    // The gradient is centred 18% in and 12% down from D's top left and reaches D's lower-right
    // corner, so the lit spot sits off-centre.
    juce::ColourGradient body (c1.withAlpha (0.94f), D.getX() + 0.18f * K, D.getY() + 0.12f * K, c3.withAlpha (0.99f),
                               D.getRight(), D.getBottom(), true);
    body.addColour (0.32, c2.withAlpha (0.78f));
    body.addColour (0.68, juce::Colour (24, 18, 14).withAlpha (0.96f));
    g.setGradientFill (body);
    g.fillEllipse (D);

    // Swirl of 18 arcs.
    const auto swirlPhase = exciter ? 0.0f : 1.2f;
    const juce::PathStrokeType swirlStroke (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // As u goes from 0 to 1, each arc's start moves 42 degrees round (-150 to -108), its radius
    // grows from 0.24R to 0.82R, and its alpha falls from 0.14 to 0.055. The sine term,
    // phase-shifted for the string orb, bends the end angles so the two orbs swirl differently.
    for (int j = 0; j < 18; ++j)
    {
        const auto u = static_cast<float> (j) / 17.0f;
        const auto from = 42.0f * u - 150.0f;
        const auto to = 42.0f * u - 92.0f + 14.0f * std::sin (8.0f * u + swirlPhase);
        const auto radius = (0.58f * u + 0.24f) * R;

        juce::Path arc;
        arc.addCentredArc (c.x, c.y, radius, radius, 0.0f, juce::degreesToRadians (from), juce::degreesToRadians (to), true);
        g.setColour (mc.interpolatedWith (juce::Colours::white, 0.08f).withAlpha (0.085f * (1.0f - u) + 0.055f));
        g.strokePath (arc, swirlStroke);
    }

    // Core.
    const auto core = D.reduced (0.34f * R);
    // The core is D shrunk by 0.34R on every side, leaving 2R - 0.68R = 1.32R across.
    juce::ColourGradient coreFill (mc.withAlpha (0.38f), core.getX(), core.getY(), juce::Colour (18, 13, 10).withAlpha (0.96f),
                                   core.getRight(), core.getBottom(), true);
    coreFill.addColour (0.48, c2.interpolatedWith (mc, 0.18f).withAlpha (0.36f));
    g.setGradientFill (coreFill);
    g.fillEllipse (core);

    // Rims.
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    g.drawEllipse (D, 3.0f);
    g.setColour (mc.withAlpha (0.38f));
    g.drawEllipse (D.reduced (2.0f), 1.7f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (D.reduced (15.0f), 1.0f);

    // Markers take names and colours per index from this orb, so they follow the same caption
    // rules as the selected position.
    ring::drawPositionMarkers (
        g, c, R, selected, orbMarkers, [this] (int k) { return getDiscreteModeNameForIndex (k); },
        [this] (int k) { return getDiscreteModeColourForIndex (k); });

    ring::drawPointer (g, c, ring::positionDegrees (selected), 0.2f * R, 0.54f * R, mc.withAlpha (0.94f), 2.5f, 4.0f);

    // Caption 13 above the centre, the position's name 25 below it.
    const auto textWidth = juce::jmax (0.0f, K - 32.0f);
    g.setFont (juce::Font (exciter ? 25.0f : 28.0f));
    g.setColour (juce::Colour (229, 172, 113).withAlpha (0.84f));
    g.drawFittedText (caption, juce::Rectangle<float> (D.getX() + 16.0f, D.getY() - 13.0f, textWidth, K).toNearestInt(),
                      juce::Justification::centred, 1);

    g.setFont (juce::Font (14.0f));
    g.setColour (mc.brighter (0.12f).withAlpha (0.94f));
    g.drawFittedText (getDiscreteModeName().toUpperCase(),
                      juce::Rectangle<float> (D.getX() + 16.0f, D.getY() + 25.0f, textWidth, K).toNearestInt(),
                      juce::Justification::centred, 1);
}
} // namespace ondrelis::editor
