/*
 * Paints the resonator pictures and computes their geometry. forEachMeshWaveLine and
 * forEachResonantFieldParticle turn the clamped inputs into lines and particles and hand each to a
 * visitor. drawResonantMeshWave and drawResonantFieldParticles then stroke or fill them with the
 * framework, so any other drawer given the same visitor sees the same geometry. The panel returns
 * its plot area through resonantFieldPlotArea, so callers that skip drawing get the same
 * rectangle. The caption is split into texts and level parts, which compute the same bottom strip.
 */
#include "editor/displays/ResonantField.h"

#include <array>
#include <cmath>

namespace ondrelis::editor
{
namespace
{
float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

// sin (2 pi (a t + b)) at t = 0, 1 / steps, 2 / steps, ...: each value turns the last by the same angle.
class CycleSteps
{
public:
    // The per-step turn is 2 pi a / steps and the start angle is 2 pi b, both in double precision,
    // so rotating 113 times keeps the drift from the true sine small while calling sin and cos
    // only here.
    CycleSteps (float a, float b, double steps) noexcept
        : turnSin (std::sin (juce::MathConstants<double>::twoPi * static_cast<double> (a) / steps)),
          turnCos (std::cos (juce::MathConstants<double>::twoPi * static_cast<double> (a) / steps)),
          sine (std::sin (juce::MathConstants<double>::twoPi * static_cast<double> (b))),
          cosine (std::cos (juce::MathConstants<double>::twoPi * static_cast<double> (b)))
    {
    }

    float value() const noexcept { return static_cast<float> (sine); }

    void advance() noexcept
    {
        // sin (angle + turn) by angle addition; the new sine is held in s because the cosine
        // update still needs the old sine.
        const double s = sine * turnCos + cosine * turnSin;
        cosine = cosine * turnCos - sine * turnSin;
        sine = s;
    }

private:
    double turnSin, turnCos, sine, cosine;
};

// A quiet display still moves slowly: the activity never falls below 0.08.
float movingPhase (float phase, float e, float d) { return phase * juce::jlimit (0.08f, 1.0f, 0.5f * d + e); }

// A fixed pseudo-random value in 0..1 for each input: the particles' only source of scatter.
float hash (float v)
{
    // Only the fractional part of the scaled sine is kept, so the result lies in [0, 1).
    const float z = std::sin (v * 12.9898f + 78.233f) * 43758.547f;
    return z - std::floor (z);
}

void strokeSmooth (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    g.setColour (colour);
    // Curved joins and rounded ends, both for the glow and the core of each wave line.
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}
} // namespace

juce::Rectangle<float> drawResonantFieldPanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                               float energy)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return {};

    const float e = clamp01 (energy);

    g.setColour (juce::Colours::black.withAlpha (0.42f));
    // The shadow is offset two units down and drawn first, so the body covers all but its lower
    // edge.
    g.fillRoundedRectangle (bounds.translated (0.0f, 2.0f), 12.0f);

    // A diagonal gradient from the top left to the bottom right corner, with extra stops at 0.2,
    // 0.55 and 0.88 of the way; the inner stops brighten with the energy.
    juce::ColourGradient body (juce::Colour (2, 3, 7), x, y, tint.darker (1.15f).withAlpha (0.64f), x + w, y + h, false);
    body.addColour (0.2, juce::Colour (7, 7, 12));
    body.addColour (0.55, tint.darker (0.9f).withAlpha (0.14f + 0.09f * e));
    body.addColour (0.88, juce::Colour (32, 13, 8).withAlpha (0.24f + 0.08f * e));
    g.setGradientFill (body);
    g.fillRoundedRectangle (bounds, 12.0f);

    const auto centre = bounds.getCentre();
    // A radial vignette, transparent at the centre and reaching 0.64 black at the distance from
    // the centre to the top left corner, which darkens the corners most.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, centre.x, centre.y,
                                             juce::Colours::black.withAlpha (0.64f), x, y, true));
    g.fillRoundedRectangle (bounds, 12.0f);

    g.setColour (tint.withAlpha (0.15f + 0.08f * e));
    // Inset half a unit so the 1.1 wide border lies on the panel's edge; jmax keeps panels under
    // one unit from getting a negative size.
    g.drawRoundedRectangle ({ x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) }, 12.0f, 1.1f);

    // The faint grid spans the panel inset 11 units at the sides and 9 at the top and bottom: four
    // vertical lines at fifths and three horizontal lines at quarters. With w = 222, gw is 200 and
    // the verticals fall at x + 51, 91, 131 and 171.
    const float gw = juce::jmax (w - 22.0f, 0.0f);
    const float gh = juce::jmax (h - 18.0f, 0.0f);
    g.setColour (juce::Colours::white.withAlpha (0.021f));
    for (int j = 1; j <= 4; ++j)
        g.drawVerticalLine (juce::roundToInt (x + 11.0f + static_cast<float> (j) * gw / 5.0f), y + 9.0f, y + 9.0f + gh);
    g.setColour (juce::Colours::white.withAlpha (0.017f));
    for (int j = 1; j <= 3; ++j)
        g.drawHorizontalLine (juce::roundToInt (y + 9.0f + static_cast<float> (j) * gh / 4.0f), x + 11.0f, x + 11.0f + gw);

    return resonantFieldPlotArea (bounds);
}

juce::Rectangle<float> resonantFieldPlotArea (juce::Rectangle<float> bounds) noexcept
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return {};
    // The plot is inset 10 units left and right and 8 top and bottom, never to a negative size.
    return { x + 10.0f, y + 8.0f, juce::jmax (w - 20.0f, 0.0f), juce::jmax (h - 16.0f, 0.0f) };
}

void forEachMeshWaveLine (const MeshWave& wave, const std::function<void (const MeshWaveLine&)>& visit)
{
    const float x = wave.plot.getX(), y = wave.plot.getY(), w = wave.plot.getWidth(), h = wave.plot.getHeight();
    const float e = clamp01 (wave.energy), d = clamp01 (wave.density), gl = clamp01 (wave.glow);

    const float p = movingPhase (wave.phase, e, d);
    // The amplitude is a fraction of the plot height: 0.026 h when energy and glow are 0, up to
    // 0.231 h when both are 1.
    const float amplitude = h * (0.026f + 0.125f * e + (0.025f + 0.055f * e) * gl);
    const float yc = y + wave.baseline * h;
    // r is the phase shift in cycles: the moving phase times a factor that grows with density.
    const float r = p * (0.011f + 0.084f * d);
    const int lineCount = wave.lineCount;

    MeshWaveLine line;
    constexpr double segments = MeshWaveLine::segments;
    for (int n = 0; n < lineCount; ++n)
    {
        // l runs from 0 on the first line to 1 on the last; a lone line gets 0, so it matches the
        // first line of a bundle.
        const float l = lineCount > 1 ? static_cast<float> (n) / static_cast<float> (lineCount - 1) : 0.0f;

        // The line's three waves and its spikes' wave, at t = i / segments.
        std::array<CycleSteps, 4> waves { CycleSteps (1.0f + 2.5f * d, r + wave.phaseOffset + 0.102f * l, segments),
                                          CycleSteps (2.4f + 1.7f * l + 1.6f * d, -0.72f * r + 0.33f * wave.phaseOffset, segments),
                                          CycleSteps (5.0f + 3.2f * l, 1.22f * r, segments),
                                          CycleSteps (4.0f + 5.0f * d, 1.7f * (wave.phaseOffset + 0.102f * l), segments) };

        // 113 points at t = 0 to 1; each CycleSteps is advanced once per point, so its value
        // always matches its sine at that t.
        for (int i = 0; i <= MeshWaveLine::segments; ++i)
        {
            const float t = static_cast<float> (i) / static_cast<float> (MeshWaveLine::segments);
            // The three waves, weighted 1, 0.48 and 0.19, keep the sum within ±1.67.
            const float sum = waves[0].value() + 0.48f * waves[1].value() + 0.19f * waves[2].value();
            float spike = 0.0f;
            if (wave.spikes)
            {
                // Only the crests of the spike wave count, raised to the seventh power so the
                // peaks stay narrow: 0.9 gives 0.478, but 0.5 only 0.0078.
                const float peak = juce::jmax (waves[3].value(), 0.0f);
                const float squared = peak * peak;
                spike = squared * squared * squared * peak; // the seventh power
            }
            line.points[static_cast<size_t> (i)] = { x + t * w,
                                                     yc + amplitude * (0.7f + 0.44f * l) * sum
                                                         - 1.55f * amplitude * (e + 0.35f) * spike }; // peaks point up
            for (auto& cycleStep : waves)
                cycleStep.advance();
        }

        // Each line's colour lies 0.2 of the way to toColour on the first line and 0.85 on the
        // last.
        const auto c = wave.fromColour.interpolatedWith (wave.toColour, 0.2f + 0.65f * l);
        // The glow fades by up to a fifth toward the last line.
        line.glowColour = c.withAlpha ((0.032f + 0.026f * e + 0.03f * gl) * (1.0f - 0.2f * l));
        line.glowWidth = 6.0f + 4.0f * e;
        line.coreColour = c.withAlpha (0.11f + 0.2f * e + 0.21f * gl);
        line.coreWidth = 0.8f + 1.1f * e;
        // The same line object is refilled for every line, so what visit is handed changes after
        // it returns.
        visit (line);
    }
}

void drawResonantMeshWave (juce::Graphics& g, const MeshWave& wave)
{
    forEachMeshWaveLine (wave, [&g] (const MeshWaveLine& line)
    {
        // Straight segments through all 113 points; the round joins of the stroke hide the
        // corners.
        juce::Path path;
        path.startNewSubPath (line.points.front());
        for (size_t i = 1; i < line.points.size(); ++i)
            path.lineTo (line.points[i]);

        // The glow is stroked before the core, so the thin core lies on top.
        strokeSmooth (g, path, line.glowColour, line.glowWidth);
        strokeSmooth (g, path, line.coreColour, line.coreWidth);
    });
}

void forEachResonantFieldParticle (juce::Rectangle<float> plot, float phase, float energy, float density, float seed,
                                   juce::Colour colour, int count, float glow, float lift,
                                   const std::function<void (const FieldParticle&)>& visit)
{
    const float x = plot.getX(), y = plot.getY(), w = plot.getWidth(), h = plot.getHeight();
    const float e = clamp01 (energy), d = clamp01 (density), gl = clamp01 (glow);

    const float p = movingPhase (phase, e, d);
    // Brightness is capped at 1, which bounds every particle's radius.
    const float brightness = juce::jmin (1.0f, 0.12f + 0.62f * e + 0.72f * gl);
    const float r = p * (0.006f + 0.06f * d);
    const float alpha = 0.024f + 0.095f * e + 0.19f * gl;
    const auto coreColour = colour.interpolatedWith (juce::Colours::white, 0.28f);

    for (int i = 0; i < count; ++i)
    {
        // The energy also moves the pattern, so a louder display rearranges its particles.
        const float base = 8.711f * static_cast<float> (i) + 11.03f * seed + 5.29f * e;
        const float h1 = hash (base + 0.41f);
        const float h2 = hash (base + 2.37f);
        const float h3 = hash (base + 4.1f);

        // u is a horizontal fraction: a hashed start, drifting with the phase shift r at a
        // per-particle speed, plus a small sine wobble.
        float u = h1 + (h3 + 0.65f) * r + 0.014f * (seed + 0.45f) * std::sin (base + 0.13f * p);
        // fmod keeps the sign of u, so a negative remainder is lifted by one; this wraps particles
        // leaving one side back in at the other.
        u = std::fmod (u, 1.0f);
        if (u < 0.0f)
            u += 1.0f;

        // With lift 0, the band runs from 0 to 0.74 of the height; with lift 1, from 0.12 to 0.98.
        // Both are held inside 0.05..0.95 after the wobble.
        const float v = juce::jlimit (0.05f, 0.95f,
                                      0.12f * lift + h2 * (0.74f + 0.12f * lift)
                                          + (0.032f + 0.024f * e) * std::sin (0.25f * base + (0.08f + 0.18f * d) * p));

        // Five radius steps cycle with the index, on top of a part set by brightness: from 0.5 to
        // about 2.13 units.
        const float radius = 0.5f + 0.07f * static_cast<float> (i % 5) + 1.35f * brightness;
        // The glow's alpha is 18 % of the core's.
        visit ({ { x + u * w, y + v * h }, radius, colour.withAlpha (0.18f * alpha), coreColour.withAlpha (alpha) });
    }
}

void drawResonantFieldParticles (juce::Graphics& g, juce::Rectangle<float> plot, float phase, float energy,
                                 float density, float seed, juce::Colour colour, int count, float glow, float lift)
{
    forEachResonantFieldParticle (plot, phase, energy, density, seed, colour, count, glow, lift,
                                  [&g] (const FieldParticle& particle)
    {
        // The wide glow disc first, then the core over it.
        g.setColour (particle.glowColour);
        fillCircle (g, particle.centre, FieldParticle::glowScale * particle.radius);
        g.setColour (particle.coreColour);
        fillCircle (g, particle.centre, particle.radius);
    });
}

void drawResonantFieldCaption (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                               const juce::String& rightText, const juce::String& leftText, float level)
{
    // Texts and the empty track first, so the coloured part of the track is drawn over the track.
    drawResonantFieldCaptionTexts (g, bounds, tint, rightText, leftText);
    drawResonantFieldCaptionLevel (g, bounds, tint, level);
}

void drawResonantFieldCaptionTexts (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                    const juce::String& rightText, const juce::String& leftText)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // The strip is the bottom 13 units, or the whole height when the bounds are shorter than that.
    const float stripHeight = juce::jmin (h, 13.0f);
    const float stripTop = y + h - stripHeight;
    // The left text gets 48 % of the width and the right text the rest; each is fitted to one
    // line.
    const float leftWidth = 0.48f * w;

    g.setFont (juce::Font (8.5f));
    g.setColour (tint.brighter (0.18f).withAlpha (0.52f));
    g.drawFittedText (leftText.toUpperCase(),
                      { juce::roundToInt (x), juce::roundToInt (stripTop), juce::roundToInt (leftWidth), juce::roundToInt (stripHeight) },
                      juce::Justification::centredLeft, 1);
    g.setColour (juce::Colours::white.withAlpha (0.42f));
    g.drawFittedText (rightText.toUpperCase(),
                      { juce::roundToInt (x + leftWidth), juce::roundToInt (stripTop), juce::roundToInt (w - leftWidth),
                        juce::roundToInt (stripHeight) },
                      juce::Justification::centredRight, 1);

    g.setColour (juce::Colours::white.withAlpha (0.045f));
    // The empty track: a 1.5 high bar just above the strip, across the full width.
    g.fillRoundedRectangle ({ x, stripTop - 1.0f, juce::jmax (w, 0.0f), 1.5f }, 0.75f);
}

void drawResonantFieldCaptionLevel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint, float level)
{
    // Levels at or below 0.001, negatives included, draw no coloured part.
    if (level <= 0.001f)
        return;

    const float x = bounds.getX(), w = bounds.getWidth();
    const float stripTop = bounds.getBottom() - juce::jmin (bounds.getHeight(), 13.0f);
    // Levels above 1 fill the whole width.
    const float l = juce::jmin (level, 1.0f);
    g.setColour (tint.withAlpha (0.24f + 0.3f * l));
    g.fillRoundedRectangle ({ x, stripTop - 1.0f, juce::jmax (w * l, 0.0f), 1.5f }, 0.75f);
}

} // namespace ondrelis::editor
