/*
 * Paints the four Exciter-page displays from one ExciterDisplayValues frame.
 * readExciterDisplayValues fills the frame from the parameter tree and the leading voice.
 * paintExciterDisplays then hands the frame to one drawing function per module, each with its own
 * DisplayLayers. Every drawing function works out a level for its module, builds a caption and
 * passes drawModuleDisplay a lambda that draws mesh waves, particles and the module's own figures
 * into the field rectangle F. The functions here hold no state of their own: the motion comes only
 * from v.t and the voice values.
 */
#include "editor/displays/ExciterDisplay.h"

#include "editor/ResonatorTypeWords.h"
#include "editor/controls/SteppedKnob.h"
#include "editor/displays/DisplayField.h"
#include "editor/displays/LeadingVoice.h"

#include <array>
#include <cmath>
#include <cstring>

namespace ondrelis::editor
{
namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

// One accent per module; each drawing function mixes its own teal or violet with it.
const juce::Colour exciterAccent (226, 154, 82);
const juce::Colour contactAccent (233, 192, 124);
const juce::Colour frictionAccent (224, 168, 111);
const juce::Colour toneAccent (227, 178, 95);

// The fractional part, in [0, 1) also for negative z: fract (-0.25) is 0.75, which keeps the
// sine-based hashes below in range.
float fract (float z) noexcept { return z - std::floor (z); }

// Turns a centre and radius into the bounding box that fillEllipse takes.
void fillDisc (juce::Graphics& g, float cx, float cy, float radius)
{
    g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
}

//==============================================================================
void drawExciter (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const ExciterDisplayValues& v)
{
    const auto& A = exciterAccent;
    const DisplayCaption caption { A, exciterCaption (v.typeIndex, v.variantIndex), "Material excitation field", v.activity };

    // This module passes the raw energy setting to drawModuleDisplay as its level, where the other
    // three modules blend their own.
    drawModuleDisplay (target, layers, module, A, v.energy, caption, [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float>)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour teal (77, 214, 210);

        layers.drawWaves (g, { MeshWave { F, v.t, v.drive, v.velocity, 0.46f, 9, A.brighter (0.1f), teal,
                                          0.04f + 0.14f * v.humanize, v.activity, false },
                               MeshWave { fieldBand (F, 0.12f), v.t, 0.68f * v.drive, v.humanize, 0.58f, 6,
                                          juce::Colour (192, 112, 202), A, 0.38f, v.activity, true } });

        // Sparks: hashed positions drifting sideways at the strike's speed.
        const float speed = v.t * std::clamp (0.5f * v.velocity + v.drive, 0.08f, 1.0f);
        // size sets the spark radius and q the alpha of the spark's core. Both grow with drive and
        // activity, and q reaches at most 0.309.
        const float size = std::min (1.0f, 0.62f * v.drive + 0.12f + 0.72f * v.activity);
        const float q = 0.095f * v.drive + 0.024f + 0.19f * v.activity;
        const auto S = A.interpolatedWith (teal, 0.35f);
        const auto sparkCore = S.interpolatedWith (juce::Colours::white, 0.28f);

        // Each spark's seed s comes from its index and the humanize and drive settings, so the
        // resting spots change with those settings but not over time.
        for (int j = 0; j < 24; ++j)
        {
            const float s = 8.711f * static_cast<float> (j) + 11.03f * v.humanize + 5.29f * v.drive;
            // H turns the seed plus an offset into a pseudo-random value in [0, 1); the three
            // offsets give each spark three unrelated values.
            const auto H = [s] (float k) { return fract (43758.547f * std::sin (12.9898f * (s + k) + 78.233f)); };
            const float h1 = H (0.41f), h2 = H (2.37f), h3 = H (4.1f);
            // x drifts with speed and wraps through fract, so a spark leaving the right edge comes
            // back on the left; sparks with a larger h3 drift faster.
            const float x = fract ((h3 + 0.65f) * (0.006f + 0.06f * v.velocity) * speed + h1
                                   + 0.014f * (v.humanize + 0.45f) * std::sin (s + 0.13f * speed));
            // The base of y runs from 0.0336 to 0.8072 of the height, plus a sway of at most
            // 0.056, and the sum is clamped to 0.05..0.95.
            const float y = std::clamp (0.0336f + 0.7736f * h2
                                            + (0.032f + 0.024f * v.drive) * std::sin ((0.08f + 0.18f * v.velocity) * speed + 0.25f * s),
                                        0.05f, 0.95f);
            const float cx = px + x * pw, cy = py + y * ph;
            // j % 5 adds one of five fixed steps; at size 1 the largest spark has r = 0.5 + 0.28 +
            // 1.35 = 2.13 px.
            const float r = 0.5f + 0.07f * static_cast<float> (j % 5) + 1.35f * size;

            // A faint halo of 3.2 times the radius, at 0.18 of the core's alpha, goes under the
            // brighter core.
            g.setColour (S.withAlpha (0.18f * q));
            fillDisc (g, cx, cy, 3.2f * r);
            g.setColour (sparkCore.withAlpha (q));
            fillDisc (g, cx, cy, r);
        }

        // Orbits with a bead each.
        const float cx = px + 0.5f * pw, cy = py + 0.5f * ph;
        // The base half-axes of the orbits; with the default energy 0.55 and no activity, rx0 is
        // 0.279 of the width.
        const float rx0 = (0.235f + 0.08f * v.energy + 0.03f * v.activity) * pw;
        const float ry0 = (0.145f + 0.06f * v.humanize) * ph;
        const float spin = (0.7f + 1.25f * v.velocity) * v.t;

        for (int i = 0; i < 4; ++i)
        {
            // f runs 0, 1/3, 2/3, 1, so each orbit is larger than the one before it.
            const float f = static_cast<float> (i) / 3.0f;
            // The caps of 0.47 of the width and 0.43 of the height keep the centred ellipses
            // inside F. With rx0 = 0.279 and velocity 0.5, the outermost orbit is 1.48 × 0.279 =
            // 0.413, under the cap.
            const float rx = std::min ((1.0f + 0.34f * f + 0.28f * v.velocity) * rx0, 0.47f * pw);
            const float ry = std::min ((0.92f + 0.3f * f + 0.55f * v.humanize) * ry0, 0.43f * ph);
            g.setColour (A.withAlpha (0.05f + 0.045f * v.drive + 0.03f * v.velocity));
            g.drawEllipse (cx - rx, cy - ry, 2.0f * rx, 2.0f * ry, 1.0f + 0.45f * v.energy);

            // Outer beads run a little faster and start 2.7 f radians along, so at t = 0 the four
            // beads sit at 0, 0.9, 1.8 and 2.7 radians.
            const float a = (0.85f + 0.26f * f) * spin + 2.7f * f;
            const float bx = cx + rx * std::cos (a);
            // The bead leaves its ellipse vertically by a small wobble that humanize scales, at
            // 2.7 times its angle.
            const float by = cy + ry * std::sin (a) + (0.02f + 0.012f * f) * v.humanize * ph * std::sin (2.7f * a);
            // d is the bead's size: it is drawn as a halo of radius 1.6 d under a core of 0.5 d.
            const float d = 2.0f + v.velocity + 0.9f * f + 3.0f * v.energy + 2.2f * v.activity;
            g.setColour (A.withAlpha (0.16f + 0.2f * v.drive));
            fillDisc (g, bx, by, 1.6f * d);
            g.setColour (A.brighter (0.25f).withAlpha (0.48f + 0.24f * v.drive));
            fillDisc (g, bx, by, 0.5f * d);
        }
    });
}

//==============================================================================
void drawContact (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const ExciterDisplayValues& v)
{
    const auto& K = contactAccent;
    // eC blends the transient settings with the voice's activity and is capped at 1. With the
    // defaults and a silent voice it is 0.063 + 0.048 + 0.048 ≈ 0.16.
    const float eC = std::min (1.0f, 0.35f * v.click + 0.22f * v.knock + 0.22f * v.thump + 0.55f * v.activity);
    const DisplayCaption caption { K, "Contact / mass", "Transient impact field", v.activity };

    drawModuleDisplay (target, layers, module, K, eC, caption, [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float> plot)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour warm (244, 203, 128);

        layers.drawWaves (g, { MeshWave { F, v.t, eC, v.hardness, 0.52f, 8, warm, K, 0.09f + 0.18f * v.contact,
                                          v.activity, true },
                               MeshWave { fieldBand (F, 0.18f), v.t, 0.72f * v.mass, v.thump, 0.64f, 5, K,
                                          juce::Colour (76, 205, 211), 0.47f, v.activity, false } });
        layers.drawParticles (g, F, v.t, eC, v.click + 0.45f * v.knock, v.contact, warm, 18, v.activity, 0.3f);

        // The contact point and its rings.
        const float cx = px + (0.24f + 0.1f * v.contact) * pw;
        // The point sits left of centre, from 0.24 to 0.34 of the width as contact grows, and
        // thump pushes it down by up to 0.08 of the height.
        const float cy = py + 0.5f * ph + 0.08f * v.thump * ph;
        // room is the distance to the nearest edge of F less 2 px, at least 4; base and every ring
        // radius are capped at it.
        const float room = std::max (4.0f, std::min ({ cx - px, px + pw - cx, cy - py, py + ph - cy }) - 2.0f);
        const float base = std::min (room, (0.15f + 0.25f * eC + 0.08f * v.mass) * ph);

        // The rings move only with the settings and the voice's activity.
        const auto ringsArea = juce::Rectangle<float> (cx - room - 3.0f, cy - room - 3.0f, 2.0f * room + 6.0f, 2.0f * room + 6.0f)
                                   .getSmallestIntegerContainer()
                                   .getIntersection (plot.toNearestInt());
        // The listed values are every input the ring drawing reads apart from the constant accent.
        // ringsArea is the square around the largest ring, padded by 3 px for the stroke, rounded
        // out to whole pixels and kept within plot.
        layers.drawFigure (g, ringsArea, { cx, cy, room, base, eC, v.activity }, [&] (juce::Graphics& rings)
        {
            for (int k = 0; k < 5; ++k)
            {
                const float kf = static_cast<float> (k);
                // Ring k grows from 0.34 to 1.39 of base and swells by up to 0.3 with activity.
                // Its alpha falls to 0.35 of the first ring's by k = 4, and its width grows from
                // 1.0 to 1.35.
                const float r = std::min (room, (0.34f + 0.2625f * kf) * base * (0.82f + 0.3f * v.activity));
                rings.setColour (K.withAlpha ((1.0f - 0.1625f * kf) * (0.12f + 0.12f * eC)));
                rings.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.0f + 0.0875f * kf);
            }
        });

        // The fan of the strike.
        g.setColour (K.brighter (0.18f).withAlpha (0.1f + 0.2f * eC));
        // Nine rays fan over ±0.72 radians, tilted by up to ±0.12 with hardness, and their lengths
        // ripple with t.
        for (int k = 0; k < 9; ++k)
        {
            const float u = static_cast<float> (k) / 8.0f;
            const float angle = 1.44f * u - 0.72f + 0.24f * (v.hardness - 0.5f);
            const float length = (0.72f + 0.14f * std::sin (3.1f * u + v.t)) * (0.18f + 0.15f * v.click + 0.1f * v.activity) * pw;
            const float ex = clampInto (cx + length * std::cos (angle), px + 3.0f, px + pw - 3.0f);
            // knock bends each ray down by sin (k π / 8): 0 for the two outer rays and most for
            // the middle ray, k = 4. Both end coordinates are held 3 px inside F.
            const float ey = clampInto (cy + length * std::sin (angle) + 0.14f * v.knock * ph * std::sin (static_cast<float> (k) * pi / 8.0f),
                                        py + 3.0f, py + ph - 3.0f);
            g.drawLine (cx, cy, ex, ey, 1.0f + 0.9f * v.hardness);
        }

        // The impact line: flat, a sharp rise at the contact point, then the ring-out.
        const auto yc = [&] (float y) { return clampInto (y, py + 4.0f, py + ph - 4.0f); };
        const float y0 = yc (cy + 0.18f * ph);
        juce::Path impact;
        impact.startNewSubPath (px, y0);
        // The 7 px ramp before the contact point makes the rise steep, and the mitered joins below
        // keep the peak pointed.
        impact.lineTo (cx - 7.0f, y0);
        impact.lineTo (cx, yc (cy - 0.72f * base));
        // The ring-out curves from the peak to the right edge. mass pulls its first control point
        // further right, and thump lifts its end.
        impact.cubicTo ((0.12f + 0.15f * v.mass) * pw + cx, yc (cy - 0.35f * base),
                        px + pw - 0.18f * pw, yc (cy + (0.08f - 0.12f * v.thump) * ph),
                        px + pw, yc (cy + (0.02f - 0.07f * v.thump) * ph));
        g.setColour (juce::Colours::white.withAlpha (0.12f + 0.2f * eC));
        g.strokePath (impact, juce::PathStrokeType (1.8f + 0.8f * v.hardness, juce::PathStrokeType::mitered,
                                                    juce::PathStrokeType::butt));
    });
}

//==============================================================================
void drawFriction (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const ExciterDisplayValues& v)
{
    const auto& R = frictionAccent;
    // eR blends friction, scrape, bow and activity and is capped at 1. The defaults with a silent
    // voice give 0.08 + 0.045 + 0.036 = 0.161.
    const float eR = std::min (1.0f, 0.4f * v.friction + 0.25f * v.scrape + 0.2f * v.bow + 0.35f * v.activity);
    const DisplayCaption caption { R, "Bow / pressure", "Friction bow field", v.activity };

    drawModuleDisplay (target, layers, module, R, eR, caption, [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float>)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour teal (71, 213, 205);

        layers.drawWaves (g, { MeshWave { F, v.t, v.friction + 0.35f * v.bow, v.scrape, 0.42f, 8, teal, R, 0.12f,
                                          v.activity, true },
                               MeshWave { fieldBand (F, 0.14f), v.t, v.bow + 0.25f * v.pressure, v.grain, 0.61f, 6,
                                          R, juce::Colour (183, 112, 205), 0.52f, v.activity, false } });
        layers.drawParticles (g, F, v.t, v.grain + 0.35f * v.scrape, v.friction, v.pressure, teal, 22, v.activity, 0.34f);

        // Grain dots, scattered by a hash that moves only with the grain setting.
        if (v.grain > 0.01f)
        {
            // From 18 dots just past the threshold to 72 at full grain; the default 0.16 gives 18
            // + round (8.64) = 27.
            const int n = 18 + juce::roundToInt (54.0f * v.grain);
            const float d = 0.7f + 1.6f * v.grain + 0.4f * v.activity;
            g.setColour (R.brighter (0.22f).withAlpha (0.035f + 0.12f * v.grain));

            for (int i = 0; i < n; ++i)
            {
                const float a = 12.9898f * static_cast<float> (i) + 78.233f * v.grain;
                // fmod keeps the sign of a negative sine, so abs brings each position back into
                // 0..1 of the field.
                const float x = px + std::abs (std::fmod (43758.547f * std::sin (a), 1.0f)) * pw;
                const float y = py + std::abs (std::fmod (24634.635f * std::sin (9.17f + 1.37f * a), 1.0f)) * ph;
                g.fillEllipse (x - 0.5f * d, y - 0.5f * d, d, d);
            }
        }

        // Bow strings.
        for (int k = 0; k < 5; ++k)
        {
            // Five strings at f = 0, 0.25 … 1, resting from 0.18 to 0.82 of the height, each with
            // its own speed and phase offset.
            const float f = 0.25f * static_cast<float> (k);
            const float p = (0.88f + 0.2f * f) * v.t + 2.4f * f;
            const float baseY = py + (0.18f + 0.64f * f) * ph;
            const float amplitude = (0.025f + 0.07f * v.friction + 0.05f * v.scrape + 0.03f * v.activity) * ph;

            // The lambda maps u across the width to a point; scrape raises the main wave from 1.8
            // to 7.8 cycles across F, and grain adds a faster second wave.
            layers.strokeGraph (g, 48, [&] (float u)
            {
                const float x = px + u * pw;
                // bow tilts each string upward to the right by up to 0.16 of the height. pressure
                // spreads the strings apart about the middle one through (f - 0.5), and y is held
                // 3 px inside F.
                const float y = baseY
                                + amplitude * (std::sin ((1.8f + 6.0f * v.scrape) * twoPi * u + p)
                                               + (0.26f + 0.3f * v.grain) * std::sin ((4.0f + 8.5f * v.grain) * twoPi * u - 0.63f * p))
                                - 0.16f * v.bow * ph * u + 0.13f * v.pressure * ph * (f - 0.5f);
                return juce::Point<float> (x, clampInto (y, py + 3.0f, py + ph - 3.0f));
            }, R.withAlpha (0.1f + 0.14f * eR + 0.035f * f), 1.0f + v.pressure + 0.5f * v.activity,
               DisplayLayers::GraphEnds::square);
        }

        // The bow across the strings.
        const float ya = py + ph - (0.08f + 0.56f * v.pressure) * ph;
        // With no pressure the bow lies at 0.92 of the height; at full pressure it rises to 0.36.
        // bow lifts its right end by up to 0.2 of the height, held 4 px inside F.
        const float yb = clampInto (ya - 0.2f * v.bow * ph, py + 4.0f, py + ph - 4.0f);
        g.setColour (R.brighter (0.25f).withAlpha (0.14f + 0.24f * v.pressure + 0.07f * v.activity));
        g.drawLine (px + 8.0f, ya, px + pw - 8.0f, yb, 1.5f + 1.2f * v.pressure);
    });
}

//==============================================================================
void drawTone (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const ExciterDisplayValues& v)
{
    const auto& T = toneAccent;
    // eT blends body send, bridge and activity; the defaults with a silent voice give 0.144 +
    // 0.077 ≈ 0.22.
    const float eT = std::min (1.0f, 0.48f * v.bodySend + 0.24f * v.bridge + 0.34f * v.activity);
    const DisplayCaption caption { T, "Bridge / body", "Resonant transfer field", v.activity };

    drawModuleDisplay (target, layers, module, T, eT, caption, [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float>)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour teal (73, 207, 204);

        layers.drawWaves (g, { MeshWave { F, v.t, v.bodySend + 0.3f * v.bridge, v.tone, 0.48f, 8, T, teal,
                                          0.08f + 0.2f * v.blur, v.activity, false },
                               MeshWave { fieldBand (F, 0.17f), v.t, v.blur + 0.25f * v.bodySend, 1.0f - v.damping,
                                          0.61f, 5, juce::Colour (201, 111, 157), T, 0.49f, v.activity, false } });
        layers.drawParticles (g, F, v.t, v.bodySend, v.bridge, v.blur, T.interpolatedWith (teal, 0.4f), 18,
                                    v.activity, 0.3f);

        // Transfer curves from the bridge to the body.
        const float xs = px + (0.12f + 0.09f * v.bridge) * pw;
        // The curves run from the bridge end xs, 0.12 to 0.21 of the width in from the left, to
        // the body end xe, 0.12 to 0.23 in from the right.
        const float xe = px + pw - (0.12f + 0.11f * v.bodySend) * pw;
        const float ym = py + 0.5f * ph;
        const juce::PathStrokeType curveStroke (1.0f + 1.35f * v.bodySend + 0.65f * v.bridge + 0.35f * v.activity,
                                                juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

        for (int k = 0; k < 5; ++k)
        {
            const float f = 0.25f * static_cast<float> (k);
            // spread is zero for the middle curve (k = 2) and opposite in sign for the outer
            // curves; blur fans them wider.
            const float spread = (f - 0.5f) * ph * (0.14f + 0.42f * v.blur + 0.08f * v.activity);
            const float wobble = (0.025f + 0.075f * v.blur + 0.03f * v.bodySend) * ph
                                 * std::sin ((0.52f + 0.52f * v.tone + 0.28f * f) * v.t + 3.0f * f);
            juce::Path curve;
            // Each curve starts at a share of its spread set by bridge and ends at one set by
            // damping, so the fan narrows at both ends. The wobble moves the two control points in
            // opposite directions.
            curve.startNewSubPath (xs, ym + (0.25f + 0.3f * v.bridge) * spread);
            curve.cubicTo (xs + (0.17f + 0.18f * v.bridge) * pw, ym + spread - 0.36f * v.blur * ph + wobble,
                           xe - (0.17f + 0.16f * v.damping) * pw,
                           ym - (0.2f + 0.35f * v.bodySend) * spread + 0.18f * v.tone * ph - 0.18f * v.damping * ph - wobble,
                           xe, ym - (0.14f + 0.24f * v.damping) * spread);
            g.setColour (T.withAlpha (0.075f + 0.13f * eT + 0.04f * f));
            g.strokePath (curve, curveStroke);
        }

        // The bridge disc's diameter runs from 10 to 43 px and the body disc's from 16 to 74 px;
        // less damping makes the body disc larger.
        const float d1 = 10.0f + 26.0f * v.bridge + 7.0f * v.activity;
        g.setColour (T.withAlpha (0.16f + 0.18f * v.bridge + 0.08f * v.activity));
        fillDisc (g, xs, ym, 0.5f * d1);

        const float d2 = 16.0f + 42.0f * v.bodySend + 8.0f * (1.0f - v.damping) + 8.0f * v.activity;
        g.setColour (T.withAlpha (0.1f + 0.22f * v.bodySend + 0.1f * v.activity));
        fillDisc (g, xe, ym, 0.5f * d2);

        // squash is the outline's ratio of height to width, held to 0.72..1.28. Damping flattens
        // it and tone stretches it; the defaults give 1.128.
        const float squash = std::clamp (1.12f - 0.4f * v.damping + 0.24f * v.tone, 0.72f, 1.28f);
        g.setColour (juce::Colours::white.withAlpha (0.07f + 0.12f * v.tone + 0.08f * v.toneMix));
        g.drawEllipse (xe - 0.5f * d2, ym - 0.5f * squash * d2, d2, squash * d2, 1.0f + 0.7f * v.bodySend);
    });
}
} // namespace

//==============================================================================
bool sameExciterFrame (const ExciterDisplayValues& a, const ExciterDisplayValues& b) noexcept
{
    // Plain floats and ints without padding: the bytes are the values.
    static_assert (sizeof (ExciterDisplayValues) == 25 * sizeof (float));
    // Any difference, even in t alone, counts as a new frame.
    return std::memcmp (&a, &b, sizeof (ExciterDisplayValues)) == 0;
}

int exciterSelectorIndex (const juce::AudioProcessorValueTreeState& tree, const char* id, int fallback) noexcept
{
    // getRawParameterValue gives null for an id the tree does not hold, and that case takes the
    // fallback.
    if (const auto* raw = tree.getRawParameterValue (id))
        return sevenPositionIndex (raw->load());
    return fallback;
}

juce::String exciterTypeName (int typeIndex)
{
    // Indices out of range clamp to the first or the last type.
    return exciterTypeWords[static_cast<size_t> (std::clamp (typeIndex, 0, 6))];
}

juce::String exciterVariantName (int typeIndex, int variantIndex)
{
    static constexpr std::array<const char*, 49> names {
        "SOFT PAD",   "FLESH",    "NAIL",      "CALLUS",   "MUTE",   "FIRM",    "SLAP",
        "NYLON",      "THIN",     "MEDIUM",    "HEAVY",    "SHARP",  "DULL",    "RIGID",
        "SOFT FELT",  "DENSE",    "CLOTH",     "WOOL",     "PADDED", "DRY",     "MUTED",
        "SOFT WOOD",  "MEDIUM",   "HARD WOOD", "SOLID",    "HOLLOW", "CRACKED", "AGED",
        "DULL METAL", "BRONZE",   "STEEL",     "THIN TIN", "BELL",   "RUSTED",  "STRESSED",
        "SOFT HAIR",  "ROSIN",    "DRY BOW",   "PRESSURE", "NOISY",  "SCRAPE",  "HARSH",
        "PADDED",     "FELT HAM", "WOOD HAM",  "HARD",     "HEAVY",  "CRACKED", "METAL CAP",
    };
    // Seven rows of seven names, one row per type, with both indices clamped to 0..6 first: type
    // 3, variant 2 picks 3 × 7 + 2 = 23, "HARD WOOD".
    return names[static_cast<size_t> (std::clamp (typeIndex, 0, 6) * 7 + std::clamp (variantIndex, 0, 6))];
}

juce::String exciterCaption (int typeIndex, int variantIndex)
{
    return exciterTypeName (typeIndex) + " / " + exciterVariantName (typeIndex, variantIndex);
}

ExciterDisplayValues readExciterDisplayValues (const juce::AudioProcessorValueTreeState& tree,
                                               const EnvelopeTelemetrySnapshot& snapshot, float t)
{
    ExciterDisplayValues v;
    // With no sounding voice, activity and toneMix stay 0.
    const auto lead = findLeadingVoice (snapshot, exciterLeadingVoiceWeights);
    v.activity = lead.activity;
    v.toneMix = lead.toneMix;
    v.t = t;
    // The fallbacks here, and those of the reads below, match the struct's defaults.
    v.typeIndex = exciterSelectorIndex (tree, "aether", 3);
    v.variantIndex = exciterSelectorIndex (tree, "quorinExciterMaterialVariant", 2);

    v.energy = readUnit (tree, "quorinExciterEnergy", 0.55f);
    v.velocity = readUnit (tree, "quorinExciterVelocity", 0.5f);
    v.humanize = readUnit (tree, "quorinExciterHumanize", 0.14f);
    v.contact = readUnit (tree, "quorinExciterContact", 0.35f);
    v.hardness = readUnit (tree, "quorinExciterHardness", 0.45f);
    v.mass = readUnit (tree, "quorinExciterMass", 0.36f);
    v.click = readUnit (tree, "quorinExciterClick", 0.18f);
    v.knock = readUnit (tree, "quorinExciterKnock", 0.22f);
    v.thump = readUnit (tree, "quorinExciterThump", 0.22f);
    v.friction = readUnit (tree, "quorinExciterFriction", 0.2f);
    v.scrape = readUnit (tree, "quorinExciterScrape", 0.18f);
    v.bow = readUnit (tree, "quorinExciterBow", 0.18f);
    v.pressure = readUnit (tree, "quorinExciterPressure", 0.34f);
    v.grain = readUnit (tree, "quorinExciterGrain", 0.16f);
    v.tone = readUnit (tree, "quorinExciterTone", 0.5f);
    v.blur = readUnit (tree, "quorinExciterBlur", 0.35f);
    v.bodySend = readUnit (tree, "quorinExciterBodySend", 0.3f);
    v.bridge = readUnit (tree, "quorinExciterBridge", 0.32f);
    v.damping = readUnit (tree, "quorinExciterDamping", 0.28f);

    // drive is set last because it reads energy and activity. With the default energy and a silent
    // voice it is 0.72 × 0.55 = 0.396; at full energy and activity it is exactly 1.
    v.drive = std::min (1.0f, 0.72f * v.energy + 0.28f * v.activity);
    return v;
}

void paintExciterDisplays (juce::Graphics& g, ExciterDisplayLayers& layers, const ExciterModules& modules,
                           const ExciterDisplayValues& v)
{
    // Each module draws with the layers slot of its own index, in the order exciter, contact,
    // friction, tone.
    drawExciter (g, layers[0], modules.exciter, v);
    drawContact (g, layers[1], modules.contact, v);
    drawFriction (g, layers[2], modules.friction, v);
    drawTone (g, layers[3], modules.tone, v);
}
} // namespace ondrelis::editor
