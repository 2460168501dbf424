/*
 * Draws the four animated body displays: a body-model silhouette, modal resonance rings, material
 * blend columns and a surface motion field. readBodyDisplayValues gathers the body parameters from
 * the value tree, and the leading voice's activity and tone mix from the telemetry snapshot, into
 * one BodyDisplayValues together with the animation phase. paintBodyDisplays passes that one set
 * to each module's draw function, each with its own layer from the four-entry BodyDisplayLayers.
 * Each module goes through drawModuleDisplay with an accent colour, a weighted level and a
 * caption, then draws waves, particles and its own marks inside the field. Parts that never read
 * the phase are drawn through drawFigure with the list of values they depend on, while
 * sameBodyFrame lets a caller tell whether two value sets are identical.
 */
#include "editor/displays/BodyDisplay.h"

#include "editor/DrawWithin.h"
#include "editor/displays/LeadingVoice.h"
#include "editor/displays/DisplayField.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace ondrelis::editor
{
namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Module accents, used for the frame of each module and its field drawing; the body model's
// caption takes the body type's own colour instead.
const juce::Colour bodyModelAccent (226, 154, 82);
const juce::Colour resonanceAccent (233, 192, 124);
const juce::Colour materialAccent (227, 178, 95);
const juce::Colour surfaceAccent (231, 174, 114);

// One colour per body type, in the same order as bodyTypeName; the index is clamped first, so -1
// gives the first colour and 9 the last.
juce::Colour bodyTypeColour (int typeIndex)
{
    static const std::array<juce::Colour, 7> colours {
        juce::Colour (221, 142, 74),  juce::Colour (199, 224, 224), juce::Colour (214, 190, 142),
        juce::Colour (226, 165, 116), juce::Colour (194, 132, 82),  juce::Colour (146, 108, 92),
        juce::Colour (222, 226, 206),
    };
    return colours[static_cast<size_t> (std::clamp (typeIndex, 0, 6))];
}

// The ellipse is centred on (cx, cy): cx 100 and w 40 give a left edge at 80 and a right edge at
// 120.
juce::Path ellipsePath (float cx, float cy, float w, float h)
{
    juce::Path p;
    p.addEllipse (cx - 0.5f * w, cy - 0.5f * h, w, h);
    return p;
}

//==============================================================================
void drawBodyModel (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const BodyDisplayValues& v)
{
    // The type colour tints the caption, the first wave, the particles, the silhouette and the
    // marks, so changing morphMode recolours the whole module.
    const auto T = bodyTypeColour (v.typeIndex);
    const DisplayCaption caption { T, bodyTypeName (v.typeIndex) + " / " + bodyVariantName (v.typeIndex, v.variantIndex),
                                   "Resonant body model", v.activity };

    // The level is 0.4 size + 0.3 density + 0.2 drive, at most 0.9; with size 0.5, density 0.48
    // and drive 0.2 it comes to 0.2 + 0.144 + 0.04 = 0.384.
    drawModuleDisplay (target, layers, module, bodyModelAccent, 0.4f * v.size + 0.3f * v.density + 0.2f * v.drive, caption,
                 [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float> plot)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const float vv = v.variantValue;

        // The second wave runs in a band of the field and adds drive to 0.28 of knock, so that
        // value can reach 1.28 rather than 1.
        layers.drawWaves (g, { MeshWave { F, v.phase, 0.48f * v.size + 0.38f * v.density, v.thick, 0.48f, 8, T,
                                          juce::Colour (76, 211, 207), 0.06f + 0.2f * vv, v.activity, false },
                               MeshWave { fieldBand (F, 0.16f), v.phase, 0.28f * v.knock + v.drive, vv, 0.6f, 5,
                                          juce::Colour (196, 112, 169), T, 0.46f, v.activity, true } });
        layers.drawParticles (g, F, v.phase, v.density, 0.35f * v.knock + v.drive, vv, T, 20, v.activity, 0.3f);

        const float cx = px + pw / 2.0f, cy = py + ph / 2.0f;
        // The body spans 32% of the field's width at size 0 and 56% at size 1, plus up to 2.6%
        // with activity: a 400 px field at size 0.5 and no activity gives 176 px.
        const float bw = (0.32f + 0.24f * v.size + 0.026f * v.activity) * pw;
        const float bh = (0.30f + 0.22f * v.thick + 0.018f * v.activity) * ph;
        const auto outline = bodySilhouette (v.typeIndex, cx, cy, bw, bh, vv);
        // The stroke runs from 1.3 px with everything at 0 to 1.3 + 2.2 + 0.8 + 0.35 = 4.65 px
        // with everything at 1.
        const float strokeWidth = 1.3f + 2.2f * v.density + 0.8f * v.drive + 0.35f * v.activity;

        // The silhouette moves only with the settings and the voice's activity.
        const auto silhouetteArea = outline.getBounds().expanded (strokeWidth + 8.0f).getSmallestIntegerContainer()
                                        .getIntersection (plot.toNearestInt());
        // The area is the outline's bounds padded by the stroke plus 8 px, enough to hold the
        // hollow's outer ring, then cut to the plot; the value list is everything the figure
        // reads, phase excluded, including the field's position and size.
        layers.drawFigure (g, silhouetteArea,
                           { static_cast<float> (v.typeIndex), vv, v.size, v.thick, v.density, v.drive, v.activity, px, py, pw, ph },
                           [&] (juce::Graphics& fg)
        {
            fg.setColour (T.withAlpha (0.07f + 0.1f * v.density));
            fg.fillPath (outline);

            // Only the hollow type (index 4) gets a dark hole inside its stroked outline, with a
            // faint ring 3 px outside the hole's edge.
            if (bodyOutlineFor (v.typeIndex) == BodyOutline::hollow)
            {
                const auto outer = outline.getBounds();
                // The hole takes 48% to 66% of the outline's width by variant: at variant 0.5 it
                // is 0.57 of that width and 0.52 of its height.
                const float holeW = (0.48f + 0.18f * vv) * outer.getWidth();
                const float holeH = (0.42f + 0.2f * vv) * outer.getHeight();
                fg.setColour (T.brighter (0.2f).withAlpha (0.28f + 0.15f * v.drive + 0.08f * v.activity));
                fg.strokePath (outline, juce::PathStrokeType (strokeWidth));
                fg.setColour (juce::Colour (6, 4, 3).withAlpha (0.72f));
                fg.fillEllipse (cx - 0.5f * holeW, cy - 0.5f * holeH, holeW, holeH);
                fg.setColour (T.brighter (0.3f).withAlpha (0.16f + 0.1f * v.activity));
                fg.drawEllipse (cx - 0.5f * holeW - 3.0f, cy - 0.5f * holeH - 3.0f, holeW + 6.0f, holeH + 6.0f, 1.2f);
            }
            else
            {
                fg.setColour (T.brighter (0.18f).withAlpha (0.28f + 0.15f * v.drive + 0.08f * v.activity));
                fg.strokePath (outline, juce::PathStrokeType (strokeWidth));
            }
        });

        // The marks are drawn straight onto the module's graphics, not inside the figure, because
        // grain bows and sparkle positions change with the phase.
        switch (bodyMarksFor (v.typeIndex))
        {
            case BodyMarks::grain:
            {
                // Five grain lines across the body, bowed a little by the variant.
                g.setColour (T.brighter (0.25f).withAlpha (0.08f + 0.1f * vv + 0.05f * v.activity));
                for (int k = 0; k < 5; ++k)
                {
                    // rel steps -0.32, -0.16, 0, 0.16, 0.32 of the body height; half follows an
                    // ellipse, so the middle line spans 0.42 of the body width each side and the
                    // outer ones about 0.32.
                    const float rel = 0.16f * static_cast<float> (k - 2);
                    const float y = cy + rel * bh;
                    const float half = 0.42f * bw * std::sqrt (std::max (0.0f, 1.0f - 4.0f * rel * rel));
                    juce::Path grain;
                    grain.startNewSubPath (cx - half, y);
                    grain.quadraticTo (cx, y + (0.04f + 0.06f * vv) * bh * std::sin (1.7f * static_cast<float> (k) + 0.1f * v.phase),
                                       cx + half, y);
                    // Each grain is stroked through drawWithin with its own bounds and the 1 px
                    // stroke width.
                    drawWithin (g, grain.getBounds(), 1.0f, [&] { g.strokePath (grain, juce::PathStrokeType (1.0f)); });
                }
                break;
            }
            case BodyMarks::sparkles:
            {
                g.setColour (T.brighter (0.35f).withAlpha (0.1f + 0.14f * v.toneMix + 0.08f * v.activity));
                // The sparkles ride an ellipse whose horizontal radius is 16% to 32% of the body
                // width by variant and whose vertical radius is 0.58 of that, turning 0.2 rad per
                // unit of phase.
                const float L = (0.16f + 0.16f * vv) * bw;
                for (int k = 0; k < 6; ++k)
                {
                    const float a = twoPi * static_cast<float> (k) / 5.0f + 0.2f * v.phase;
                    const float x = cx + L * std::cos (a), y = cy + 0.58f * L * std::sin (a);
                    g.drawLine (x - 4.0f, y + 4.0f, x + 4.0f, y - 4.0f, 1.0f + 0.6f * vv);
                }
                break;
            }
            case BodyMarks::lines:
            {
                // Four straight rolling marks across the plate.
                g.setColour (T.brighter (0.3f).withAlpha (0.1f + 0.12f * vv + 0.05f * v.activity));
                for (int k = 0; k < 4; ++k)
                {
                    // The four marks start at -0.30, -0.14, 0.02 and 0.18 of the body width from
                    // the centre, each leaning 0.1 body width to the right as it descends across
                    // ±0.26 of the body height.
                    const float x0 = cx + (-0.3f + 0.16f * static_cast<float> (k)) * bw;
                    g.drawLine (x0, cy - 0.26f * bh, x0 + 0.1f * bw, cy + 0.26f * bh, 1.0f);
                }
                break;
            }
            case BodyMarks::shade:
                // The shade is a dark ellipse 46% of the body's size, darker as the variant rises.
                g.setColour (juce::Colours::black.withAlpha (0.16f + 0.14f * vv));
                g.fillEllipse (cx - 0.23f * bw, cy - 0.23f * bh, 0.46f * bw, 0.46f * bh);
                break;
            case BodyMarks::none:
                break;
        }

        // The knock dot is 8 px across at rest and up to 22 px; it slides from 0.28 body widths
        // left of centre at knock 0 to 0.28 right at knock 1, so knock 0.22 puts it about 0.157
        // body widths left.
        const float knockD = 8.0f + 10.0f * v.knock + 4.0f * v.activity;
        const float knockX = cx - 0.28f * bw + 0.56f * v.knock * bw;
        g.setColour (juce::Colours::white.withAlpha (0.07f + 0.16f * v.knock + 0.1f * v.activity));
        g.fillEllipse (knockX - 0.5f * knockD, cy - 0.5f * knockD, knockD, knockD);
    });
}

//==============================================================================
void drawResonanceCore (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const BodyDisplayValues& v)
{
    const auto& C = resonanceAccent;
    // The caption has a fixed label; only its brightness follows activity.
    const DisplayCaption caption { C, "Q / decay / spread", "Modal resonance field", v.activity };

    // The level weights resonance most: 0.18 q + 0.55 resonance + 0.25 decay, at most 0.98.
    drawModuleDisplay (target, layers, module, C, 0.18f * v.q + 0.55f * v.reson + 0.25f * v.decay, caption,
                 [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float>)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour teal (70, 213, 210);

        layers.drawWaves (g, { MeshWave { F, v.phase, v.reson, v.spread, 0.48f, 9, C, teal, 0.08f, v.activity,
                                          false },
                               MeshWave { fieldBand (F, 0.2f), v.phase, v.decay, v.q, 0.61f, 5,
                                          juce::Colour (181, 112, 202), C, 0.49f, v.activity, true } });
        layers.drawParticles (g, F, v.phase, v.reson, v.decay, v.spread, teal, 18, v.activity, 0.3f);

        // Modal rings, each breathing with the decay; each stroked within its own bounds, as the
        // grain lines are.
        const float cx = px + pw / 2.0f, cy = py + ph / 2.0f;
        // The base ring radius scales with the field's smaller side: 16% at resonance 0, 26% at
        // resonance 1, plus up to 1.8% with activity.
        const float R = (0.16f + 0.1f * v.reson + 0.018f * v.activity) * std::min (ph, pw);
        // Damping dims every ring together: damping 1 cuts the alpha by 38%.
        g.setColour (C.withAlpha ((0.055f + 0.05f * v.reson + 0.025f * v.activity) * (1.0f - 0.38f * v.damp)));

        for (int k = 0; k < 5; ++k)
        {
            // u steps 0, 0.25, 0.5, 0.75, 1 from the inner ring out; each ring's pulse swings
            // between 0 and the decay value at its own rate and offset.
            const float u = static_cast<float> (k) / 4.0f;
            const float pulse = v.decay * (0.5f + 0.5f * std::sin ((0.72f + 0.24f * u) * v.phase + 2.3f * u));
            // Spread widens the outer rings and q heightens them: with R 40, spread 0.36 and u 1,
            // rx is 40 × 2.072 = 82.9 px before up to 10 px of pulse.
            const float rx = R * (1.0f + (0.82f + 0.7f * v.spread) * u) + (7.0f + 3.0f * v.activity) * pulse;
            const float ry = R * (0.62f + (0.58f + 0.44f * v.q) * u) + (4.0f + 2.0f * v.activity) * pulse;
            const juce::Rectangle<float> ring (cx - rx, cy - ry, 2.0f * rx, 2.0f * ry);
            const float thickness = 1.0f + 0.7f * v.q + 0.25f * v.activity;
            drawWithin (g, ring, thickness, [&] { g.drawEllipse (ring, thickness); });
        }

        // The mode line.
        const float swing = (0.05f + 0.12f * v.reson + 0.025f * v.activity) * (1.0f - 0.48f * v.damp);
        // The line crosses the field with 1.5 to 4.5 sine cycles by spread; swing is a fraction of
        // the height, so resonance 0.52, damping 0.32 and no activity give about ±9.5% of it.
        layers.strokeGraph (g, 54, [&] (float t)
        {
            return juce::Point<float> (px + t * pw,
                                       py + ph / 2.0f + ph * std::sin (twoPi * t * (1.5f + 3.0f * v.spread) + v.phase) * swing);
        }, C.brighter (0.2f).withAlpha (0.24f + 0.22f * v.reson + 0.08f * v.activity), 1.4f + v.q + 0.4f * v.activity);
    });
}

// Five material columns with their marks and letters, and the glints over them.
void drawMaterialColumns (juce::Graphics& g, juce::Rectangle<float> F, const BodyDisplayValues& v)
{
    const auto& B = materialAccent;
    // Reads no phase, which is what lets drawMaterialBlend route it through drawFigure.
    const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();

    // Five material columns.
    struct Material { float value; juce::Colour colour; const char* letter; };
    const std::array<Material, 5> materials { {
        { v.wood, juce::Colour (216, 138, 73), "W" },
        { v.glass, juce::Colour (196, 224, 224), "G" },
        { v.metal, juce::Colour (216, 190, 140), "M" },
        { v.dark, juce::Colour (132, 101, 88), "D" },
        { v.cavity, juce::Colour (192, 128, 78), "C" },
    } };
    // Five columns with four 8 px gaps take 32 px of gaps: a 232 px field gives 40 px columns, and
    // a field of 32 px or less draws no columns at all.
    const float cw = std::max (0.0f, (pw - 32.0f) / 5.0f);

    for (int i = 0; i < 5 && cw > 0.0f; ++i)
    {
        const auto& m = materials[static_cast<size_t> (i)];
        const float val = m.value;
        // Column i starts at i × (cw + 8), so the last column ends exactly at the field's right
        // edge.
        const float x = px + static_cast<float> (i) * (cw + 8.0f);

        g.setColour (B.withAlpha (0.075f));
        // The track leaves 4 px above and ends 16 px above the bottom, just above where the bar
        // stops.
        g.fillRoundedRectangle (x, py + 4.0f, cw, std::max (0.0f, ph - 20.0f), 5.0f);

        // A bar fills 14% of the height at value 0 and 82% at 1; the activity bump is scaled by
        // the value, so an absent material does not pulse. Its bottom sits 14 px up to leave the
        // letter row free.
        const float bh = (0.14f + 0.68f * val + 0.035f * v.activity * val) * ph;
        const juce::Rectangle<float> bar (x, py + ph - bh - 14.0f, cw, bh);
        g.setGradientFill (juce::ColourGradient (m.colour.withAlpha (0.18f + 0.24f * val), bar.getTopLeft(),
                                                 m.colour.brighter (0.35f).withAlpha (0.2f + 0.3f * val),
                                                 bar.getBottomRight(), false));
        g.fillRoundedRectangle (bar, 5.0f);
        g.setColour (m.colour.brighter (0.22f).withAlpha (0.22f + 0.2f * val));
        g.drawRoundedRectangle (bar.reduced (0.5f), 5.0f, 1.0f);

        // A mark of the material inside its bar.
        const auto inner = bar.reduced (0.22f * cw, 6.0f);
        g.setColour (m.colour.brighter (0.4f).withAlpha (0.12f + 0.16f * val));
        // The mark is chosen by position, not by material, so it stays correct only while the
        // array keeps the order W, G, M, D, C.
        switch (i)
        {
            case 0: // wood grain
                // Three grain lines at a quarter, half and three quarters of the inner height,
                // each rising 6% of that height to the right.
                for (int k = 1; k <= 3; ++k)
                    g.drawLine (inner.getX(), inner.getY() + inner.getHeight() * static_cast<float> (k) / 4.0f,
                                inner.getRight(), inner.getY() + inner.getHeight() * (static_cast<float> (k) / 4.0f - 0.06f), 1.0f);
                break;
            case 1: // glass glints
                // The glass glints use fixed pixel offsets from the inner top-left and do not
                // scale with the bar.
                g.drawLine (inner.getX(), inner.getY() + 10.0f, inner.getX() + 8.0f, inner.getY() + 2.0f, 1.0f);
                g.drawLine (inner.getX() + 6.0f, inner.getY() + 14.0f, inner.getX() + 14.0f, inner.getY() + 6.0f, 1.0f);
                break;
            case 2: // metal lines
                for (int k = 0; k < 3; ++k)
                {
                    // k / 2 places the three metal lines at the inner area's left edge, centre and
                    // right edge.
                    const float lx = inner.getX() + inner.getWidth() * static_cast<float> (k) / 2.0f;
                    g.drawLine (lx, inner.getY(), lx, inner.getBottom(), 1.0f);
                }
                break;
            case 3: // dark inner shade
                g.setColour (juce::Colours::black.withAlpha (0.18f + 0.2f * val));
                g.fillRoundedRectangle (inner, 3.0f);
                break;
            default: // cavity hole
            {
                // The cavity hole is 60% of the inner area's smaller side, centred in it.
                const float d = std::min (inner.getWidth(), inner.getHeight()) * 0.6f;
                g.setColour (juce::Colours::black.withAlpha (0.3f + 0.25f * val));
                g.fillEllipse (inner.getCentreX() - 0.5f * d, inner.getCentreY() - 0.5f * d, d, d);
                break;
            }
        }

        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.setFont (juce::Font (9.5f));
        // The letter sits in the bottom 12 px row, below the bar.
        g.drawText (m.letter, juce::Rectangle<float> (x, py + ph - 13.0f, cw, 12.0f), juce::Justification::centred, false);
    }

    // Glints, placed by a hash of the blend: still while the values stay.
    const float s = 0.35f * v.glass + 0.3f * v.metal + 0.18f * v.cavity + 0.1f * v.activity;
    // Fractional part as a magnitude, always in [0, 1), so it can scale the field's width and
    // height directly.
    const auto frac0 = [] (float z) { return std::abs (z - std::trunc (z)); };
    // Glints grow from 0.8 px to 2.8 px across as the weighted blend s rises.
    const float d = 0.8f + 2.0f * s;
    g.setColour (B.brighter (0.2f).withAlpha (0.028f + 0.12f * s));
    for (int i = 0; i < 22; ++i)
    {
        // Each glint's angle depends only on its index and s, and the large multipliers make the
        // fractional parts jump about; the same blend always gives the same spots, while any
        // change in s scatters all of them.
        const float a = 17.37f * static_cast<float> (i) + 31.0f * s;
        const float gx = frac0 (std::sin (a) * 4387.3f);
        const float gy = frac0 (std::sin (1.7f * a) * 2397.1f);
        g.fillEllipse (px + gx * pw, py + gy * ph, d, d);
    }
}

//==============================================================================
void drawMaterialBlend (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const BodyDisplayValues& v)
{
    const auto& B = materialAccent;
    // The caption names the largest material; ties go to the earlier one in wood, glass, metal,
    // dark, cavity order.
    const DisplayCaption caption { B, "Dominant " + dominantMaterialName (v.wood, v.glass, v.metal, v.dark, v.cavity),
                                   "Material spectrum field", v.activity };

    // The level is 0.16 of the five materials' sum, so all five at 1 give 0.8.
    drawModuleDisplay (target, layers, module, B, 0.16f * (v.wood + v.glass + v.metal + v.dark + v.cavity), caption,
                 [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float> plot)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();

        // The first wave follows the stronger of wood and metal; the second adds a quarter of
        // cavity to glass, so its value can reach 1.25.
        layers.drawWaves (g, { MeshWave { F, v.phase, std::max (v.wood, v.metal),
                                          std::min (1.0f, 0.45f * v.glass + 0.35f * v.metal + 0.2f * v.cavity), 0.5f,
                                          7, B, juce::Colour (76, 213, 210), 0.1f, v.activity, true },
                               MeshWave { fieldBand (F, 0.2f), v.phase, v.glass + 0.25f * v.cavity, v.dark, 0.6f, 5,
                                          juce::Colour (195, 224, 224), B, 0.52f, v.activity, false } });

        // The columns and glints move only with the blend and the voice's activity.
        layers.drawFigure (g, plot.toNearestInt(), { v.wood, v.glass, v.metal, v.dark, v.cavity, v.activity, px, py, pw, ph },
                           [&] (juce::Graphics& fg) { drawMaterialColumns (fg, F, v); });
    });
}

//==============================================================================
void drawSurface (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, const BodyDisplayValues& v)
{
    const auto& A = surfaceAccent;
    // The caption has a fixed label; only its brightness follows activity.
    const DisplayCaption caption { A, "Bloom / air / warp", "Surface motion field", v.activity };

    // The weights 0.34, 0.24, 0.24 and 0.18 sum to 1, so the level stays within 0..1 when all four
    // do.
    drawModuleDisplay (target, layers, module, A, 0.34f * v.bloom + 0.24f * v.shimmer + 0.24f * v.air + 0.18f * v.warp, caption,
                 [&] (juce::Graphics& g, juce::Rectangle<float> F, juce::Rectangle<float>)
    {
        const float px = F.getX(), py = F.getY(), pw = F.getWidth(), ph = F.getHeight();
        const juce::Colour teal (69, 215, 204);

        layers.drawWaves (g, { MeshWave { F, v.phase, v.bloom, v.warp, 0.43f, 8, teal, A, 0.08f, v.activity, false },
                               MeshWave { fieldBand (F, 0.15f), v.phase, v.shimmer + 0.25f * v.air, v.air, 0.61f, 6,
                                          juce::Colour (203, 111, 166), teal, 0.48f, v.activity, true } });
        layers.drawParticles (g, F, v.phase, v.shimmer, v.air, v.warp, A, 22, v.activity, 0.28f);

        // Surface lines drifting over the body.
        for (int k = 0; k < 4; ++k)
        {
            // l is 0, 1/3, 2/3 and 1, placing the lines' baselines from 25% to 43% of the height;
            // warp raises each line from 1 to 5 sine cycles, and air tilts it upward to the right
            // by up to 10% of the height at the right edge.
            const float l = static_cast<float> (k) / 3.0f;
            layers.strokeGraph (g, 56, [&] (float t)
            {
                return juce::Point<float> (px + t * pw,
                                           py + (0.25f + 0.18f * l) * ph
                                               + (0.04f + 0.08f * v.bloom + 0.018f * v.activity) * ph
                                                     * std::sin (twoPi * t * (1.0f + 4.0f * v.warp) + (0.5f + 0.24f * l) * v.phase)
                                               - 0.1f * v.air * ph * t);
            }, A.withAlpha (0.1f + 0.12f * v.bloom + 0.04f * l + 0.04f * v.activity), 1.0f + 1.1f * v.shimmer + 0.3f * v.activity);
        }

        // Sparkles.
        const float d = 1.4f + 3.4f * v.shimmer + 1.2f * v.air + 1.1f * v.activity;
        g.setColour (A.brighter (0.25f).withAlpha (0.1f + 0.26f * v.shimmer + 0.06f * v.activity));
        // Sparkles are spaced evenly from the left edge (f 0) to the right edge (f 1) and swing
        // about the centre line by 12% to 24% of the height plus up to 2.5% with activity.
        for (int i = 0; i < 14; ++i)
        {
            const float f = static_cast<float> (i) / 13.0f;
            const float x = px + f * pw;
            const float y = py + ph / 2.0f
                            + (0.12f + 0.12f * v.warp + 0.025f * v.activity) * ph * std::sin ((0.55f + 0.3f * f) * v.phase + 6.0f * f);
            g.fillEllipse (x - 0.5f * d, y - 0.5f * d, d, d);
        }
    });
}
} // namespace

//==============================================================================
bool sameBodyFrame (const BodyDisplayValues& a, const BodyDisplayValues& b) noexcept
{
    // Plain floats and ints without padding: the bytes are the values.
    static_assert (sizeof (BodyDisplayValues) == 25 * sizeof (float));
    // Comparing bytes means 0.0 and -0.0 count as different, while two identical NaN patterns
    // count as equal; if a field is added or changes type, the static_assert stops the build until
    // the count of 25 is updated.
    return std::memcmp (&a, &b, sizeof (BodyDisplayValues)) == 0;
}

juce::String bodyTypeName (int typeIndex)
{
    // The index is clamped, so any value outside 0..6 names the nearest end type.
    static constexpr std::array<const char*, 7> names { "WOOD", "GLASS", "METAL", "HYBRID", "HOLLOW", "DARK BODY", "CRYSTAL" };
    return names[static_cast<size_t> (std::clamp (typeIndex, 0, 6))];
}

juce::String bodyVariantName (int typeIndex, int variantIndex)
{
    // Seven rows of seven: one row per body type in bodyTypeName's order, one column per variant
    // step.
    static constexpr std::array<const char*, 49> names {
        "THIN SPRUCE",  "SOFT WOOD",  "MEDIUM WOOD", "HARDWOOD",   "DENSE BODY",  "AGED WOOD",   "CRACKED WOOD",
        "FROSTED",      "THIN GLASS", "CLEAR GLASS", "BELL GLASS", "CRYSTAL RIM", "ICY PLATE",   "SHATTERED",
        "DULL PLATE",   "BRONZE",     "STEEL",       "THIN SHEET", "HEAVY PLATE", "RUSTED",      "STRESSED",
        "WOOD LEAN",    "GLASS LEAN", "METAL LEAN",  "BALANCED",   "HOLLOW MIX",  "DARK MIX",    "CRYSTAL MIX",
        "SMALL CAVITY", "BOX",        "BOWL",        "TUBE",       "DEEP HOLLOW", "OPEN SHELL",  "CAVE",
        "SMOKED",       "SOFT DARK",  "MUTED",       "BLACK WOOD", "ABSORBED",    "DEEP SHADE",  "VOID BODY",
        "FROSTED",      "CLEAR",      "PRISM",       "LATTICE",    "BELL",        "BRIGHT EDGE", "ALIEN CRYSTAL",
    };
    // Both indices are clamped before the row lookup: type 2 with variant 1 gives 2 × 7 + 1 = 15,
    // "BRONZE".
    return names[static_cast<size_t> (std::clamp (typeIndex, 0, 6) * 7 + std::clamp (variantIndex, 0, 6))];
}

juce::String dominantMaterialName (float wood, float glass, float metal, float dark, float cavity)
{
    const std::array<float, 5> values { wood, glass, metal, dark, cavity };
    static constexpr std::array<const char*, 5> names { "Wood", "Glass", "Metal", "Dark", "Cavity" };
    size_t best = 0;
    // Only a strictly greater value replaces the best, so equal values keep the earlier material
    // and all-equal inputs give "Wood".
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[best])
            best = i;
    return names[best];
}

BodyOutline bodyOutlineFor (int typeIndex) noexcept
{
    // Types 2, 4 and 6 have their own outlines; 0, 1, 3, 5 and any out-of-range index fall back to
    // the ellipse.
    switch (typeIndex)
    {
        case 2: return BodyOutline::plate;
        case 4: return BodyOutline::hollow;
        case 6: return BodyOutline::crystal;
        default: return BodyOutline::ellipse;
    }
}

BodyMarks bodyMarksFor (int typeIndex) noexcept
{
    // Types 1 and 6 share the sparkles; types 3 and 4 and any out-of-range index get no marks.
    switch (typeIndex)
    {
        case 0: return BodyMarks::grain;
        case 1:
        case 6: return BodyMarks::sparkles;
        case 2: return BodyMarks::lines;
        case 5: return BodyMarks::shade;
        default: return BodyMarks::none;
    }
}

juce::Path bodySilhouette (int typeIndex, float cx, float cy, float bw, float bh, float variantValue)
{
    switch (bodyOutlineFor (typeIndex))
    {
        case BodyOutline::plate:
        {
            juce::Path p;
            // The plate is a quadrilateral whose corners sit at slightly different heights and
            // widths, so it looks tilted rather than rectangular.
            p.startNewSubPath (cx - 0.52f * bw, cy - 0.34f * bh);
            p.lineTo (cx + 0.45f * bw, cy - 0.44f * bh);
            p.lineTo (cx + 0.52f * bw, cy + 0.32f * bh);
            p.lineTo (cx - 0.45f * bw, cy + 0.44f * bh);
            p.closeSubPath();
            return p;
        }
        case BodyOutline::crystal:
        {
            juce::Path p;
            for (int k = 0; k < 8; ++k)
            {
                // Eight points start at the top (-90°) and step 45°; even points reach the full
                // half-width and 0.54 of the height, odd points only 0.38 and 0.46, giving a
                // faceted outline.
                const float a = juce::degreesToRadians (-90.0f + 45.0f * static_cast<float> (k));
                const bool even = (k % 2) == 0;
                const float x = cx + (even ? 0.5f : 0.38f) * bw * std::cos (a);
                const float y = cy + (even ? 0.54f : 0.46f) * bh * std::sin (a);
                if (k == 0)
                    p.startNewSubPath (x, y);
                else
                    p.lineTo (x, y);
            }
            p.closeSubPath();
            return p;
        }
        case BodyOutline::hollow:
            // The hollow shell is larger than the plain body: 105% to 125% of its width and 102%
            // to 130% of its height by variant, so variant 0.5 gives 1.15 × 1.16.
            return ellipsePath (cx, cy, (1.05f + 0.2f * variantValue) * bw, (1.02f + 0.28f * variantValue) * bh);
        case BodyOutline::ellipse:
            break;
    }
    // The ellipse case breaks out of the switch to reach this plain body-sized ellipse.
    return ellipsePath (cx, cy, bw, bh);
}

BodyDisplayValues readBodyDisplayValues (const juce::AudioProcessorValueTreeState& tree,
                                         const EnvelopeTelemetrySnapshot& snapshot, float phase)
{
    BodyDisplayValues v;
    // The leading voice picked from the snapshot with the body weights supplies activity and tone
    // mix; the phase comes from the caller.
    const auto lead = findLeadingVoice (snapshot, bodyLeadingVoiceWeights);
    v.activity = lead.activity;
    v.toneMix = lead.toneMix;
    v.phase = phase;

    // A missing parameter leaves the type at the struct's own initial value; a present one is
    // rounded and clamped to the seven types.
    if (const auto* raw = tree.getRawParameterValue ("morphMode"))
        v.typeIndex = std::clamp (juce::roundToInt (raw->load()), 0, 6);

    if (const auto* raw = tree.getRawParameterValue ("quorinBodyVariant"))
    {
        const float value = raw->load();
        // Values outside 0..1 are pinned to an end; inside, the index is round(6 × value), so 0.58
        // gives 3 and 0.59 gives 4, and each end step covers only half the width of the others.
        if (value < 0.0f)
            v.variantValue = 0.0f, v.variantIndex = 0;
        else if (value > 1.0f)
            v.variantValue = 1.0f, v.variantIndex = 6;
        else
            v.variantValue = value, v.variantIndex = std::clamp (juce::roundToInt (6.0f * value), 0, 6);
    }

    // The remaining values are each read through readUnit with their parameter ID and a
    // per-parameter default; the drawing formulas weight them as fractions, so size 1 widens the
    // body by 24% of the field.
    v.size = readUnit (tree, "quorinBodySize", 0.5f);
    v.thick = readUnit (tree, "quorinBodyThickness", 0.44f);
    v.density = readUnit (tree, "quorinBodyDensity", 0.48f);
    v.knock = readUnit (tree, "quorinBodyKnock", 0.22f);
    v.drive = readUnit (tree, "quorinBodyDrive", 0.2f);
    v.q = readUnit (tree, "quorinBodyModalQ", 0.5f);
    v.reson = readUnit (tree, "quorinBodyResonance", 0.52f);
    v.decay = readUnit (tree, "quorinBodyDecay", 0.46f);
    v.spread = readUnit (tree, "quorinBodySpread", 0.36f);
    v.damp = readUnit (tree, "quorinBodyDamping", 0.32f);
    v.wood = readUnit (tree, "quorinBodyWood", 0.35f);
    v.glass = readUnit (tree, "quorinBodyGlass", 0.25f);
    v.metal = readUnit (tree, "quorinBodyMetal", 0.25f);
    v.dark = readUnit (tree, "quorinBodyDark", 0.2f);
    v.cavity = readUnit (tree, "quorinBodyCavity", 0.3f);
    v.bloom = readUnit (tree, "quorinBodyBloom", 0.42f);
    v.shimmer = readUnit (tree, "quorinBodyShimmer", 0.28f);
    v.air = readUnit (tree, "quorinBodyAir", 0.3f);
    v.warp = readUnit (tree, "quorinBodyWarp", 0.18f);
    return v;
}

// Each module is paired with a fixed layer index 0 to 3 and drawn in this order.
void paintBodyDisplays (juce::Graphics& g, BodyDisplayLayers& layers, const BodyModules& modules,
                        const BodyDisplayValues& v)
{
    drawBodyModel (g, layers[0], modules.bodyModel, v);
    drawResonanceCore (g, layers[1], modules.resonanceCore, v);
    drawMaterialBlend (g, layers[2], modules.materialBlend, v);
    drawSurface (g, layers[3], modules.surface, v);
}
} // namespace ondrelis::editor
