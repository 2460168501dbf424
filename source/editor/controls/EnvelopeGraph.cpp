/*
 * Draws an ADSR envelope editor. createGeometry turns the four parameter values into boundary
 * positions along the plot, using logarithmic time weights and a fixed sustain weight, and builds
 * the Bézier points shared by the curve, the hit testing and the live voice dots. The mouse
 * handlers pick the nearest handle or curve, snapshot that geometry on press, and on each drag
 * solve for the one parameter value that puts the dragged boundary under the pointer, inside a
 * host change gesture. refresh compares the parameters and the hover state with what was last
 * shown, then repaints the whole component or only the regions around moved dots. paint draws the
 * frame, grid, curve and handles through a kept picture, and draws the dots and title on top.
 */
#include "editor/controls/EnvelopeGraph.h"

#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>
#include <limits>
#include <tuple>

namespace ondrelis::editor
{
namespace
{
// This value multiplies seconds inside timeWeight's log. zeroTimeWeight is the weight a
// zero-length stage still gets, so its segment never collapses. sustainWeight is the fixed weight
// the sustain stretch always takes.
constexpr float weightSlope = 1.8f;
constexpr float zeroTimeWeight = 0.18f;
constexpr float sustainWeight = 1.15f;
// Floor for the stage times createGeometry reads, so the times that liveDotPosition divides by are
// never zero.
constexpr float shortestTime = 0.001f;
constexpr float plotInsetX = 18.0f;
constexpr float plotInsetY = 15.0f;
constexpr float titleHeight = 18.0f;
// Pointer distances in pixels: a handle within 15 wins over any curve, and a curve is picked only
// within 12.
constexpr float handleGrabRadius = 15.0f;
constexpr float curveGrabDistance = 12.0f;
// Number of straight chords each cubic is split into when distance to it is measured.
constexpr int segmentsPerCubic = 36;

float clamp01 (float v) noexcept
{
    return juce::jlimit (0.0f, 1.0f, v);
}

// The lower bound wins when the bounds cross, so a dragged boundary never
// passes the segment start it is measured from.
float limit (float low, float high, float v) noexcept
{
    // Example: limit (10, 5, 7) returns 10.
    return v < low ? low : juce::jmin (high, v);
}

// The point is projected onto the line through a and b, with u clamped to 0..1 so that points
// beyond an end measure to that end. A segment shorter than 0.01 is treated as the point a.
float distanceToSegment (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b) noexcept
{
    const auto ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    if (lengthSquared <= 0.0001f)
        return p.getDistanceFrom (a);

    const auto ap = p - a;
    const float u = clamp01 ((ap.x * ab.x + ap.y * ab.y) / lengthSquared);
    return p.getDistanceFrom (a + ab * u);
}

// Approximates distance to the curve by the nearest of 36 chords between sampled points, from p0
// to exactly p3 at k = 36.
float distanceToCubic (juce::Point<float> p, juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2,
                       juce::Point<float> p3) noexcept
{
    float nearest = std::numeric_limits<float>::max();
    auto previous = p0;
    for (int k = 1; k <= segmentsPerCubic; ++k)
    {
        const auto next = EnvelopeGraph::cubicPoint (p0, p1, p2, p3, static_cast<float> (k) / segmentsPerCubic);
        nearest = juce::jmin (nearest, distanceToSegment (p, previous, next));
        previous = next;
    }
    return nearest;
}

juce::Rectangle<float> circle (juce::Point<float> centre, float diameter) noexcept
{
    return { centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter };
}

// Sizes and alphas for a handle's glow, filled body, white ring and letter. The two constants
// below fill these fields in this order.
struct HandleLook
{
    float glowDiameter, glowAlpha;
    float bodyDiameter, bodyAlpha;
    float ringThickness, ringAlpha;
    float letterHeight, letterAlpha;
};

constexpr HandleLook normalHandle { 16.0f, 0.14f, 7.0f, 0.92f, 1.0f, 0.70f, 9.8f, 0.52f };
constexpr HandleLook activeHandle { 22.0f, 0.24f, 9.0f, 1.0f, 1.3f, 0.92f, 10.4f, 0.82f };
} // namespace

EnvelopeGraph::EnvelopeGraph (OndrelisQuorinXAudioProcessor& owner, const juce::String& titleText,
                              juce::Colour accent, Source levelSource, const char* attackId, const char* decayId,
                              const char* sustainId, const char* releaseId)
    : processor (owner),
      title (titleText),
      colour (accent),
      source (levelSource),
      attackParameterId (attackId),
      decayParameterId (decayId),
      sustainParameterId (sustainId),
      releaseParameterId (releaseId)
{
    // The press snapshot holds the fallback times until the first press replaces it.
    dragStartGeometry.attackTime = fallbackAttack;
    dragStartGeometry.decayTime = fallbackDecay;
    dragStartGeometry.sustainLevel = fallbackSustain;
    dragStartGeometry.releaseTime = fallbackRelease;

    setOpaque (false);
    // The component takes clicks itself but passes none to children.
    setInterceptsMouseClicks (true, false);
}

EnvelopeGraph::~EnvelopeGraph()
{
    // A host must never be left with an open automation gesture.
    if (dragParameter != nullptr)
        dragParameter->endChangeGesture();
}

// Computes log(1 + 1.8 s) + 0.18, so 0 s gives 0.18 and 1 s gives about 1.21. A negative time
// counts as 0.
float EnvelopeGraph::timeWeight (float seconds) noexcept
{
    return std::log (1.0f + weightSlope * juce::jmax (seconds, 0.0f)) + zeroTimeWeight;
}

float EnvelopeGraph::secondsFromTimeWeight (float weight) noexcept
{
    if (weight > zeroTimeWeight)
        return juce::jmax (0.0f, (std::exp (weight - zeroTimeWeight) - 1.0f) / weightSlope);
    return 0.0f;
}

// Cubic Bézier by Bernstein weights, which are 0.125, 0.375, 0.375 and 0.125 at t = 0.5. A t
// outside 0..1 returns the nearer endpoint, so a stage age that overruns its stage stops at the
// stage's end.
juce::Point<float> EnvelopeGraph::cubicPoint (juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2,
                                              juce::Point<float> p3, float t) noexcept
{
    if (t < 0.0f)
        return p0;
    if (t > 1.0f)
        return p3;

    const float s = 1.0f - t;
    const float b0 = s * s * s;
    const float b1 = 3.0f * s * s * t;
    const float b2 = 3.0f * s * t * t;
    const float b3 = t * t * t;
    return { b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y };
}

// Reads the current value through the raw value pointer; a null lookup gives the fallback.
float EnvelopeGraph::getParameterValue (const char* parameterId, float fallback) const
{
    if (const auto* raw = processor.parameterState.getRawParameterValue (parameterId))
        return raw->load();
    return fallback;
}

// None gives null, and mouseDown treats a null result as nothing to drag.
juce::RangedAudioParameter* EnvelopeGraph::getParameterForTarget (DragTarget target) const
{
    switch (target)
    {
        case DragTarget::Attack: return processor.parameterState.getParameter (attackParameterId);
        case DragTarget::Decay: return processor.parameterState.getParameter (decayParameterId);
        case DragTarget::Sustain: return processor.parameterState.getParameter (sustainParameterId);
        case DragTarget::Release: return processor.parameterState.getParameter (releaseParameterId);
        case DragTarget::None: break;
    }
    return nullptr;
}

// Geometry is rebuilt on each call. With an empty component it returns after setting only the
// fallback times and the bounds, so paint and findDragTarget check the bounds before using the
// rest.
EnvelopeGraph::GraphGeometry EnvelopeGraph::createGeometry() const
{
    GraphGeometry g;
    g.attackTime = fallbackAttack;
    g.decayTime = fallbackDecay;
    g.sustainLevel = fallbackSustain;
    g.releaseTime = fallbackRelease;

    g.bounds = getLocalBounds().toFloat().reduced (0.5f);
    if (g.bounds.getWidth() <= 0.0f || g.bounds.getHeight() <= 0.0f)
        return g;

    // Example: a 200 by 120 component gives 199 by 119 bounds and h0 = 89. The plot is 163 wide,
    // the 18-high label strip starts at y 91.5, and the plot height becomes 89 - 18 - 3 = 68.
    const float h0 = g.bounds.getHeight() - 2.0f * plotInsetY;
    g.plot = { g.bounds.getX() + plotInsetX, g.bounds.getY() + plotInsetY,
               juce::jmax (0.0f, g.bounds.getWidth() - 2.0f * plotInsetX), h0 };
    if (h0 > 0.0f)
    {
        const float labelHeight = juce::jmin (titleHeight, h0);
        g.labelArea = { g.plot.getX(), g.plot.getY() + h0 - labelHeight + 5.0f, g.plot.getWidth(), labelHeight };
        g.plot.setHeight (juce::jmax (0.0f, h0 - labelHeight - 3.0f));
    }
    else
    {
        g.plot.setHeight (0.0f);
        g.labelArea = { g.plot.getX(), g.plot.getY() + 5.0f, g.plot.getWidth(), 0.0f };
    }

    // Times are floored at 1 ms and sustain is clamped to 0..1 for the drawing only; the
    // parameters are not changed.
    g.attackTime = juce::jmax (shortestTime, getParameterValue (attackParameterId, fallbackAttack));
    g.decayTime = juce::jmax (shortestTime, getParameterValue (decayParameterId, fallbackDecay));
    g.sustainLevel = clamp01 (getParameterValue (sustainParameterId, fallbackSustain));
    g.releaseTime = juce::jmax (shortestTime, getParameterValue (releaseParameterId, fallbackRelease));

    const float wA = timeWeight (g.attackTime);
    const float wD = timeWeight (g.decayTime);
    const float wR = timeWeight (g.releaseTime);
    // Each boundary sits at its running share of the total weight. Example: with attack, decay and
    // release all at 1 s, each weighs about 1.21 and the total is about 4.78, so attackX lies
    // about 25 % of the way along the plot.
    const float total = wA + wD + sustainWeight + wR;
    const float width = g.plot.getWidth();

    g.startX = g.plot.getX();
    g.attackX = g.startX + wA * width / total;
    g.decayX = g.attackX + wD * width / total;
    g.releaseX = g.decayX + sustainWeight * width / total;
    g.endX = g.plot.getX() + width;
    g.top = g.plot.getY();
    g.bottom = g.plot.getY() + g.plot.getHeight();
    // A sustain level of 1 puts sustainY on the plot's top; a level of 0 puts it on the bottom.
    g.sustainY = g.bottom + (g.top - g.bottom) * g.sustainLevel;

    // Control points sit at fixed fractions of each stage's width with flat tangents at the stage
    // ends. This gives the attack an eased rise and the decay and release a smooth fall.
    const float aw = g.attackX - g.startX;
    const float dw = g.decayX - g.attackX;
    const float rw = g.endX - g.releaseX;

    g.start = { g.startX, g.bottom };
    g.attackControl1 = { g.startX + 0.34f * aw, g.bottom };
    g.attackControl2 = { g.startX + 0.72f * aw, g.top };
    g.peak = { g.attackX, g.top };
    g.decayControl1 = { g.attackX + 0.28f * dw, g.top };
    g.decayControl2 = { g.attackX + 0.72f * dw, g.sustainY };
    g.decayEnd = { g.decayX, g.sustainY };
    g.sustainEnd = { g.releaseX, g.sustainY };
    g.releaseControl1 = { g.releaseX + 0.28f * rw, g.sustainY };
    g.releaseControl2 = { g.releaseX + 0.76f * rw, g.bottom };
    g.releaseEnd = { g.endX, g.bottom };
    return g;
}

// Handles are tested before curves. Only a strictly nearer one replaces the current pick, so on an
// exact tie the earlier target in attack, decay, sustain, release order is kept. The sustain
// stretch is measured as a straight segment and the other stages as cubics.
EnvelopeGraph::DragTarget EnvelopeGraph::findDragTarget (juce::Point<float> p, const GraphGeometry& g) const
{
    if (g.bounds.getWidth() <= 0.0f || g.bounds.getHeight() <= 0.0f)
        return DragTarget::None;

    const std::array<std::pair<DragTarget, juce::Point<float>>, 4> handles { {
        { DragTarget::Attack, g.peak },
        { DragTarget::Decay, g.decayEnd },
        { DragTarget::Sustain, g.sustainEnd },
        { DragTarget::Release, g.releaseEnd },
    } };

    auto nearestHandle = DragTarget::None;
    float nearestHandleDistance = std::numeric_limits<float>::max();
    for (const auto& [target, point] : handles)
    {
        const float distance = p.getDistanceFrom (point);
        if (distance < nearestHandleDistance)
        {
            nearestHandleDistance = distance;
            nearestHandle = target;
        }
    }
    if (nearestHandleDistance <= handleGrabRadius)
        return nearestHandle;

    const std::array<std::pair<DragTarget, float>, 4> curves { {
        { DragTarget::Attack, distanceToCubic (p, g.start, g.attackControl1, g.attackControl2, g.peak) },
        { DragTarget::Decay, distanceToCubic (p, g.peak, g.decayControl1, g.decayControl2, g.decayEnd) },
        { DragTarget::Sustain, distanceToSegment (p, g.decayEnd, g.sustainEnd) },
        { DragTarget::Release, distanceToCubic (p, g.sustainEnd, g.releaseControl1, g.releaseControl2, g.releaseEnd) },
    } };

    auto nearestCurve = DragTarget::None;
    float nearestCurveDistance = std::numeric_limits<float>::max();
    for (const auto& [target, distance] : curves)
    {
        if (distance < nearestCurveDistance)
        {
            nearestCurveDistance = distance;
            nearestCurve = target;
        }
    }
    return nearestCurveDistance <= curveGrabDistance ? nearestCurve : DragTarget::None;
}

void EnvelopeGraph::updateCursorForTarget (DragTarget target)
{
    switch (target)
    {
        case DragTarget::Sustain: setMouseCursor (juce::MouseCursor::UpDownResizeCursor); break;
        case DragTarget::Attack:
        case DragTarget::Decay:
        case DragTarget::Release: setMouseCursor (juce::MouseCursor::LeftRightResizeCursor); break;
        case DragTarget::None: setMouseCursor (juce::MouseCursor::NormalCursor); break;
    }
}

// Works from the press snapshot, so the pointer offset and the other stages' weights stay fixed
// references while the live geometry changes under the drag.
void EnvelopeGraph::updateDraggedParameter (juce::Point<float> p)
{
    const auto& g0 = dragStartGeometry;
    const float w0 = g0.plot.getWidth();
    if (dragParameter == nullptr || dragTarget == DragTarget::None || w0 <= 0.0f || g0.plot.getHeight() <= 0.0f)
        return;

    // The parameter's ends in real units, put in order by jmin and jmax so that a range mapped
    // downwards also works.
    const float lo = dragParameter->convertFrom0to1 (0.0f);
    const float hi = dragParameter->convertFrom0to1 (1.0f);
    const float rangeLow = juce::jmin (lo, hi);
    const float rangeHigh = juce::jmax (lo, hi);
    float value = 0.0f;

    if (dragTarget == DragTarget::Sustain)
    {
        // The level follows the absolute mouse height, not the press offset.
        const float level = clamp01 (1.0f - (p.y - g0.plot.getY()) / g0.plot.getHeight());
        value = limit (rangeLow, rangeHigh, level);
    }
    else
    {
        // Each boundary stays at least this many pixels from its neighbours, 7 unless the plot is
        // wider than about 389, so dragging never shrinks a stage's width to zero.
        const float margin = juce::jmax (7.0f, 0.018f * w0);
        const float dx = p.x - dragStartPosition.x;
        const float wA0 = timeWeight (g0.attackTime);
        const float wD0 = timeWeight (g0.decayTime);
        const float wR0 = timeWeight (g0.releaseTime);

        float x = 0.0f;
        if (dragTarget == DragTarget::Attack)
            x = limit (g0.startX + margin, g0.decayX - margin, g0.attackX + dx);
        else if (dragTarget == DragTarget::Decay)
            x = limit (g0.attackX + margin, g0.releaseX - margin, g0.decayX + dx);
        else
            x = limit (g0.decayX + margin, g0.endX - margin, g0.releaseX + dx);

        // The boundary's fraction of the plot width, kept off 0 and 1 so the divisions by share
        // and 1 - share below stay finite.
        const float share = juce::jlimit (0.001f, 0.999f, (x - g0.startX) / w0);

        // Keep the other two time weights at their press values and solve for
        // the one weight that puts this boundary at the given share.
        float weight = 0.0f;
        // Example: dragging attack to share 0.5 with decay and release at 1 s gives a weight of
        // 1.21 + 1.15 + 1.21 = 3.57, which is about 15.9 s before the range limits.
        if (dragTarget == DragTarget::Attack)
            weight = (wD0 + sustainWeight + wR0) * share / (1.0f - share);
        else if (dragTarget == DragTarget::Decay)
            weight = (sustainWeight + wR0) * share / (1.0f - share) - wA0;
        else
            weight = (wA0 + wD0 + sustainWeight) * (1.0f - share) / share;

        // The weight is held between the weights of the range ends, and the seconds are then
        // clamped to the real range as well.
        const float wLo = timeWeight (lo);
        const float wHi = timeWeight (hi);
        weight = juce::jlimit (juce::jmin (wLo, wHi), juce::jmax (wLo, wHi), weight);
        value = limit (rangeLow, rangeHigh, secondsFromTimeWeight (weight));
    }

    // The value is converted back to 0..1 and clamped before the host is notified; the repaint
    // shows the new curve at once.
    dragParameter->setValueNotifyingHost (clamp01 (dragParameter->convertTo0to1 (value)));
    repaint();
}

// True only while a drag is open and the event comes from a different input source, such as a
// second finger; such events must neither move nor end the drag.
bool EnvelopeGraph::isFromOtherSource (const juce::MouseEvent& event) const noexcept
{
    return dragParameter != nullptr && event.source.getIndex() != dragSourceIndex;
}

// During a drag the hover state stays on the dragged target. Otherwise a repaint happens only when
// the target under the pointer changes.
void EnvelopeGraph::mouseMove (const juce::MouseEvent& event)
{
    if (dragTarget != DragTarget::None)
        return;

    const auto target = findDragTarget (event.position, createGeometry());
    if (target != hoverTarget)
    {
        hoverTarget = target;
        updateCursorForTarget (target);
        repaint();
    }
}

// Leaving mid-drag keeps the resize cursor and the highlight, because the drag goes on outside the
// component.
void EnvelopeGraph::mouseExit (const juce::MouseEvent&)
{
    if (dragTarget != DragTarget::None)
        return;

    hoverTarget = DragTarget::None;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void EnvelopeGraph::mouseDown (const juce::MouseEvent& event)
{
    // One drag at a time: a further press while a gesture is open would
    // otherwise overwrite the open parameter and never end its gesture.
    if (dragParameter != nullptr)
        return;

    // The geometry used to pick the target becomes the press snapshot, so the drag starts from
    // exactly what was clicked.
    const auto g = createGeometry();
    const auto target = findDragTarget (event.position, g);
    hoverTarget = dragTarget = target;

    auto* parameter = getParameterForTarget (target);
    // A press on empty space, or on a target without a parameter, opens no gesture.
    if (target == DragTarget::None || parameter == nullptr)
    {
        dragParameter = nullptr;
        dragTarget = DragTarget::None;
        updateCursorForTarget (target);
        return;
    }

    dragParameter = parameter;
    dragStartGeometry = g;
    dragStartPosition = event.position;
    // The source index lets later drag and up events from other pointers be ignored.
    dragSourceIndex = event.source.getIndex();
    // This call is paired with endChangeGesture in mouseUp or in the destructor.
    dragParameter->beginChangeGesture();
    updateCursorForTarget (dragTarget);
    repaint();
}

void EnvelopeGraph::mouseDrag (const juce::MouseEvent& event)
{
    if (isFromOtherSource (event))
        return;

    updateDraggedParameter (event.position);
}

// The release position is applied once more before the gesture ends, so the last value matches
// where the pointer let go. Hover is then recomputed at that point, because the curve may have
// moved.
void EnvelopeGraph::mouseUp (const juce::MouseEvent& event)
{
    if (isFromOtherSource (event))
        return;

    if (dragParameter != nullptr)
    {
        updateDraggedParameter (event.position);
        dragParameter->endChangeGesture();
    }

    dragTarget = DragTarget::None;
    dragParameter = nullptr;
    dragSourceIndex = -1;
    hoverTarget = findDragTarget (event.position, createGeometry());
    updateCursorForTarget (hoverTarget);
    repaint();
}

// Released voices ride the release curve by time since release. Other voices move by age through
// attack and then decay, and after that sit on the sustain stretch.
juce::Point<float> EnvelopeGraph::liveDotPosition (const GraphGeometry& g, const ondrelis::VoiceTelemetry& voice,
                                                   int slot) noexcept
{
    if (voice.released)
        return cubicPoint (g.sustainEnd, g.releaseControl1, g.releaseControl2, g.releaseEnd,
                           voice.releaseAge / g.releaseTime);

    const float age = voice.age;
    if (age < g.attackTime)
        return cubicPoint (g.start, g.attackControl1, g.attackControl2, g.peak, age / g.attackTime);
    if (age < g.attackTime + g.decayTime)
        return cubicPoint (g.peak, g.decayControl1, g.decayControl2, g.decayEnd, (age - g.attackTime) / g.decayTime);

    // Held voices spread over 12 % .. 88 % of the sustain segment by note and
    // slot, so a chord does not pile up on one point.
    const int note = juce::jmax (0, voice.note);
    // Example: note 60 in slot 2 gives (60 + 14) % 19 = 17, so 0.12 + 0.76 × 17/18 places the dot
    // about 0.84 of the way along.
    const float spread = 0.12f + 0.76f * static_cast<float> ((note + 7 * slot) % 19) / 18.0f;
    return { g.decayX + spread * (g.releaseX - g.decayX), g.sustainY };
}

// Holds the four parameter values plus the hover and drag targets as floats; array equality
// compares all six.
std::array<float, 6> EnvelopeGraph::readCurveInputs() const
{
    return { getParameterValue (attackParameterId, fallbackAttack), getParameterValue (decayParameterId, fallbackDecay),
             getParameterValue (sustainParameterId, fallbackSustain), getParameterValue (releaseParameterId, fallbackRelease),
             static_cast<float> (hoverTarget), static_cast<float> (dragTarget) };
}

// Adds one dot per active voice in the telemetry snapshot, at the level this graph's source
// selects.
std::vector<EnvelopeGraph::LiveDot> EnvelopeGraph::findLiveDots (const GraphGeometry& g) const
{
    std::vector<LiveDot> dots;
    const auto snapshot = processor.getEnvelopeTelemetrySnapshot();
    for (size_t k = 0; k < snapshot.voices.size(); ++k)
    {
        const auto& voice = snapshot.voices[k];
        if (! voice.active)
            continue;

        const float rawLevel = source == Source::Amp      ? voice.ampEnv
                               : source == Source::Filter ? voice.filterEnv
                                                          : voice.resonanceEnv;
        const float level = clamp01 (rawLevel);
        const int note = juce::jmax (0, voice.note);
        const int slot = static_cast<int> (k);

        // Stepping the hue by about 0.618 per slot spreads neighbouring slots around the colour
        // wheel, and floor wraps the result into 0..1. Example: slot 1 with note 60 gives 1.118,
        // which wraps to 0.118.
        float hue = 0.618034f * static_cast<float> (slot) + 0.08f + 0.007f * static_cast<float> (note);
        hue -= std::floor (hue);
        // Intensity is 0.42 at level 0 and rises to 1, reaching it at about level 0.81.
        dots.push_back ({ liveDotPosition (g, voice, slot), hue, juce::jmin (1.0f, 0.42f + 0.72f * level) });
    }
    return dots;
}

// Three nested fills 20, 11 and 6 across plus a thin white ring, with every alpha scaled by
// intensity.
void EnvelopeGraph::paintLiveDot (juce::Graphics& gr, const LiveDot& dot)
{
    const auto dotColour = juce::Colour::fromHSV (dot.hue, 0.48f, 1.0f, 1.0f);
    const auto point = dot.point;
    const float intensity = dot.intensity;

    gr.setColour (dotColour.withAlpha (0.12f * intensity));
    gr.fillEllipse (circle (point, 20.0f));
    gr.setColour (dotColour.withAlpha (0.3f * intensity));
    gr.fillEllipse (circle (point, 11.0f));
    gr.setColour (dotColour.withAlpha (0.98f * intensity));
    gr.fillEllipse (circle (point, 6.0f));
    gr.setColour (juce::Colours::white.withAlpha (0.76f * intensity));
    gr.drawEllipse (point.x - 2.6f, point.y - 2.6f, 5.2f, 5.2f, 0.9f);
}

// When the curve inputs change, the whole component is repainted and the dot list is only
// recorded. Otherwise only the dot regions are repainted, and nothing at all when the dots are
// unchanged.
void EnvelopeGraph::refresh()
{
    const auto inputs = readCurveInputs();
    if (inputs != shownCurveInputs)
    {
        shownCurveInputs = inputs;
        shownDots = findLiveDots (createGeometry());
        repaint();
        return;
    }

    auto dots = findLiveDots (createGeometry());
    if (dots == shownDots)
        return;

    // A dot's glow is 20 across; its old place and its new one are redrawn.
    for (const auto* list : { &shownDots, &dots })
        for (const auto& dot : *list)
            repaint (circle (dot.point, 22.0f).getSmallestIntegerContainer());
    shownDots = std::move (dots);
}

// Draws everything that depends only on geometry, parameters and the hover or drag state, which is
// what paint keeps in its kept picture.
void EnvelopeGraph::paintStaticPicture (juce::Graphics& gr, const GraphGeometry& g) const
{
    const auto& plot = g.plot;

    // Frame.
    gr.setColour (juce::Colours::black.withAlpha (0.38f));
    // A dark copy of the frame, shifted 2 pixels down under the body, gives a drop shadow.
    gr.fillRoundedRectangle (g.bounds.translated (0.0f, 2.0f), 11.0f);
    juce::ColourGradient body (colour.withAlpha (0.09f), g.bounds.getTopLeft(),
                               juce::Colour (18, 13, 10).withAlpha (0.97f), g.bounds.getBottomRight(), false);
    body.addColour (0.48, juce::Colour (21, 16, 12).withAlpha (0.95f));
    gr.setGradientFill (body);
    gr.fillRoundedRectangle (g.bounds, 11.0f);
    gr.setColour (colour.withAlpha (0.24f));
    gr.drawRoundedRectangle (g.bounds.reduced (0.5f), 11.0f, 1.1f);
    gr.setColour (juce::Colours::white.withAlpha (0.05f));
    gr.drawRoundedRectangle (g.bounds.reduced (2.0f), 9.0f, 1.0f);

    // Grid.
    gr.setColour (juce::Colours::white.withAlpha (0.035f));
    for (int j = 1; j <= 3; ++j)
    {
        // Three horizontal lines at quarters of the plot height and seven vertical lines at
        // eighths of its width, each rounded to a whole-pixel position.
        const float y = static_cast<float> (juce::roundToInt (plot.getY() + static_cast<float> (j) * plot.getHeight() * 0.25f));
        gr.drawLine (plot.getX(), y, plot.getRight(), y, 1.0f);
    }
    for (int k = 1; k <= 7; ++k)
    {
        const float x = static_cast<float> (juce::roundToInt (plot.getX() + static_cast<float> (k) * plot.getWidth() * 0.125f));
        gr.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);
    }

    // Baseline and segment marks.
    gr.setColour (juce::Colours::white.withAlpha (0.10f));
    gr.drawLine (plot.getX(), g.bottom, plot.getRight(), g.bottom, 1.0f);
    gr.setColour (colour.withAlpha (0.10f));
    for (const float x : { g.attackX, g.decayX, g.releaseX })
        gr.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);

    // Curve, its fill and its glow.
    juce::Path curve;
    curve.startNewSubPath (g.start);
    curve.cubicTo (g.attackControl1, g.attackControl2, g.peak);
    curve.cubicTo (g.decayControl1, g.decayControl2, g.decayEnd);
    curve.lineTo (g.sustainEnd);
    curve.cubicTo (g.releaseControl1, g.releaseControl2, g.releaseEnd);

    // The fill is the curve closed back along the baseline, shaded from 0.18 alpha at the plot top
    // to almost clear at its bottom.
    auto fill = curve;
    fill.lineTo (g.endX, g.bottom);
    fill.lineTo (g.startX, g.bottom);
    fill.closeSubPath();
    gr.setGradientFill (juce::ColourGradient (colour.withAlpha (0.18f), plot.getCentreX(), plot.getY(),
                                              colour.withAlpha (0.01f), plot.getCentreX(), plot.getBottom(), false));
    gr.fillPath (fill);

    // A wide, faint stroke under a thin, bright one gives the curve its glow.
    gr.setColour (colour.withAlpha (0.16f));
    gr.strokePath (curve, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    gr.setColour (colour.withAlpha (0.92f));
    gr.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Handles.
    const std::array<std::tuple<DragTarget, juce::Point<float>, const char*>, 4> handles { {
        { DragTarget::Attack, g.peak, "A" },
        { DragTarget::Decay, g.decayEnd, "D" },
        { DragTarget::Sustain, g.sustainEnd, "S" },
        { DragTarget::Release, g.releaseEnd, "R" },
    } };
    for (const auto& [target, point, letter] : handles)
    {
        // A handle is drawn larger and brighter while it is hovered or dragged.
        const bool active = hoverTarget == target || dragTarget == target;
        const auto& look = active ? activeHandle : normalHandle;

        gr.setColour (colour.withAlpha (look.glowAlpha));
        gr.fillEllipse (circle (point, look.glowDiameter));
        const auto bodyArea = circle (point, look.bodyDiameter);
        gr.setColour (colour.withAlpha (look.bodyAlpha));
        gr.fillEllipse (bodyArea);
        gr.setColour (juce::Colours::white.withAlpha (look.ringAlpha));
        gr.drawEllipse (bodyArea.getX() + 0.5f, bodyArea.getY() + 0.5f, bodyArea.getWidth() - 1.0f,
                        bodyArea.getHeight() - 1.0f, look.ringThickness);

        gr.setColour (juce::Colours::white.withAlpha (look.letterAlpha));
        gr.setFont (juce::Font (look.letterHeight));
        // The letter sits in a 24 by 13 box centred under the handle's x, just below the plot.
        gr.drawFittedText (letter, juce::roundToInt (point.x - 12.0f), juce::roundToInt (plot.getBottom() + 2.0f), 24, 13,
                           juce::Justification::centred, 1);
    }
}

void EnvelopeGraph::paint (juce::Graphics& gr)
{
    const auto g = createGeometry();
    if (g.bounds.getWidth() <= 0.0f || g.bounds.getHeight() <= 0.0f)
        return;

    // Frame, grid, curve and handles, from the kept image unless their inputs changed.
    const auto inputs = readCurveInputs();
    // This is kept apart from shownCurveInputs, which refresh owns, so any repaint still notices a
    // change the kept picture has not yet seen.
    if (inputs != staticPictureInputs)
    {
        staticPicture.markStale();
        staticPictureInputs = inputs;
    }
    staticPicture.draw (gr, getLocalBounds(), [this, &g] (juce::Graphics& layer) { paintStaticPicture (layer, g); });

    // The dots and the title are drawn over the kept picture on every paint.
    for (const auto& dot : findLiveDots (g))
        paintLiveDot (gr, dot);

    gr.setColour (juce::Colours::white.withAlpha (0.42f));
    gr.setFont (juce::Font (10.2f));
    gr.drawFittedText (title, g.labelArea.toNearestInt(), juce::Justification::centred, 1);
}
} // namespace ondrelis::editor
