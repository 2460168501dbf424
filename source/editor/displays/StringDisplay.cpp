/*
 * Builds and draws the String page's two displays. gatherStringDisplayInputs reads the leading
 * voice from a telemetry snapshot, and the string and drift parameters from the value tree, into
 * one StringDisplayInputs. The two draw functions only read that struct. Each draw function
 * computes a panel energy and a caption, then hands drawDisplay the same panel bounds and a
 * lambda. Given the field and plot rectangles, the lambda draws two wave bundles through layers,
 * the particles, and its own shapes on top. operator== compares every member, so equal inputs
 * describe the same picture.
 */
#include "editor/displays/StringDisplay.h"

#include "editor/displays/LeadingVoice.h"
#include "editor/displays/DisplayField.h"
#include "editor/controls/SteppedKnob.h"

#include <cmath>

namespace ondrelis::editor
{
namespace
{
// The string display weighs a voice mostly by its amplitude and lets a fresh
// note flare up before it settles.
constexpr LeadingVoiceWeights stringLeadingVoiceWeights { 0.76f, 0.16f, 0.08f, 0.58f, 0.28f, 0.14f, 0.46f, 0.54f, 3.0f };

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Scales the string's amplitude by mode; any mode not listed keeps the full amplitude.
float modeFactor (int mode) noexcept
{
    switch (mode)
    {
        case bowedMode: return 1.25f;
        case dampedMode: return 0.55f;
        case bassMode: return 0.72f;
        case overtoneMode: return 1.15f;
        default: return 1.0f;
    }
}
} // namespace

bool StringDisplayInputs::operator== (const StringDisplayInputs& o) const noexcept
{
    // Floats are compared exactly, so any change of time or level makes the inputs differ; the
    // status text is compared too.
    return voiceSlot == o.voiceSlot && level == o.level && tone == o.tone && voiceDrift == o.voiceDrift
           && activity == o.activity && time == o.time && damping == o.damping && stiffness == o.stiffness
           && dual == o.dual && harmonic == o.harmonic && sympathetic == o.sympathetic && bodySend == o.bodySend
           && bow == o.bow && overtone == o.overtone && mode == o.mode && drift == o.drift
           && statusText == o.statusText;
}

juce::String stringDisplayStatusText (const ondrelis::VoiceTelemetry& voice, float level)
{
    // Note 60 at level 0.64, still held, reads "Live C3  64%", with middle C as octave 3 and two
    // spaces before the level.
    return juce::String (voice.released ? "Tail " : "Live ") + juce::MidiMessage::getMidiNoteName (voice.note, true, true, 3)
           + "  " + juce::String (juce::roundToInt (100.0f * level)) + "%";
}

StringDisplayInputs gatherStringDisplayInputs (const ondrelis::EnvelopeTelemetrySnapshot& snapshot,
                                               const juce::AudioProcessorValueTreeState& parameters, float time)
{
    StringDisplayInputs in;
    // A negative slot means there is no leading voice; the voice fields then keep their defaults
    // and the status text stays as it was constructed.
    const auto lead = findLeadingVoice (snapshot, stringLeadingVoiceWeights);
    if (lead.slot >= 0)
    {
        const auto& voice = snapshot.voices[static_cast<size_t> (lead.slot)];
        const auto& w = stringLeadingVoiceWeights;
        in.voiceSlot = lead.slot;
        // The level is the voice's three envelopes weighted as in the leading-voice search, held
        // to 0..1.
        in.level = clamp01 (w.amp * voice.ampEnv + w.filter * voice.filterEnv + w.resonance * voice.resonanceEnv);
        in.tone = lead.toneMix;
        in.voiceDrift = voice.drift;
        in.activity = lead.activity;
        in.statusText = stringDisplayStatusText (voice, in.level);
    }

    in.time = time;
    in.damping = readUnit (parameters, "quorinStringDamping", 0.34f);
    in.stiffness = readUnit (parameters, "quorinStringStiffness", 0.36f);
    in.dual = readUnit (parameters, "quorinStringDual", 0.25f);
    in.harmonic = readUnit (parameters, "quorinStringHarmonic", 0.3f);
    in.sympathetic = readUnit (parameters, "quorinStringSympathetic", 0.3f);
    in.bodySend = readUnit (parameters, "quorinStringBodySend", 0.35f);
    in.bow = readUnit (parameters, "quorinStringBow", 0.18f);
    in.overtone = readUnit (parameters, "quorinStringOvertone", 0.3f);

    // getRawParameterValue gives null for an unknown ID; mode and drift then keep their defaults.
    if (const auto* drift = parameters.getRawParameterValue ("drift"))
    {
        // The same seven positions, ties to even, as the Mode knob and the engine.
        const float value = drift->load();
        in.mode = sevenPositionIndex (value);
        in.drift = value;
    }
    return in;
}

juce::String stringCoreCaptionText (const StringDisplayInputs& in)
{
    // The mode is clamped to 0..6 before indexing the seven words, so a stray mode still reads a
    // valid entry.
    return juce::String (stringModeWords[static_cast<size_t> (juce::jlimit (0, 6, in.mode))]) + " / " + in.statusText;
}

std::vector<float> stringLineOffsets (int mode, float dual, float plotHeight)
{
    // Two lines, mirrored about the centre, in dual mode or when dual is above 0.18; otherwise one
    // line. Dual 0.5 on a 100 high plot gives offsets of ±11.
    if (mode == dualMode || dual > 0.18f)
    {
        const float offset = 5.0f + 0.12f * dual * plotHeight;
        return { -offset, offset };
    }
    return { 0.0f };
}

juce::Rectangle<float> stringDisplayPanelBounds (juce::Rectangle<int> m)
{
    // 16 in from the left, 12 down plus up to 30 more (less when the area is under 50 high), the
    // area's width minus 32 but never negative, and always 100 high.
    return { static_cast<float> (m.getX() + 16),
             static_cast<float> (m.getY() + 12 + juce::jmin (30, juce::jmax (0, m.getHeight() - 20))),
             static_cast<float> (juce::jmax (0, juce::jmax (0, m.getWidth() - 24) - 8)), 100.0f };
}

void drawStringCoreDisplay (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> moduleArea,
                            const StringDisplayInputs& in)
{
    const juce::Colour accent (235, 194, 124);
    const juce::Colour cyan (72, 216, 210);
    const juce::Colour violet (188, 112, 204);
    const float a = in.activity;
    const float t = in.time;
    const float s = in.level;

    // The weights sum to 0.94: stiffness, harmonic and activity at 1 with damping at 0 give the
    // most.
    const float energy = 0.36f * in.stiffness + 0.24f * in.harmonic + 0.22f * (1.0f - in.damping) + 0.12f * a;
    // The caption's level is the voice's activity.
    const DisplayCaption caption { accent, stringCoreCaptionText (in), "Live string motion field", a };

    drawDisplay (target, layers, stringDisplayPanelBounds (moduleArea), accent, energy, caption, true,
                 [&] (juce::Graphics& g, juce::Rectangle<float> field, juce::Rectangle<float> p)
    {
        const float d = field.getHeight();
        // The local glow goes into the main bundle as its energy, and the activity goes in as its
        // glow.
        const float glow = juce::jmin (1.0f, 0.38f * in.stiffness + 0.3f * (1.0f - in.damping) + 0.24f * in.harmonic + 0.3f * a);

        // The main bundle has 10 lines across the whole field. The second has 6 spiked lines in a
        // band from 17 % to 83 % of the field's height. Its energy, 0.24 tone plus harmonic, can
        // pass 1; forEachMeshWaveLine clamps it.
        layers.drawWaves (g, { MeshWave { field, t, glow, in.stiffness, 0.48f, 10, accent, cyan,
                                          0.06f + 0.18f * in.dual, a, false },
                               MeshWave { { p.getX(), p.getY() + 0.17f * d, p.getWidth(), juce::jmax (0.0f, 0.66f * d) },
                                          t, 0.24f * in.tone + in.harmonic, in.dual, 0.61f, 6, violet, accent, 0.47f,
                                          a, true } });
        // 22 cyan particles: harmonic as the energy, stiffness as the density, dual as the seed.
        drawResonantFieldParticles (g, field, t, in.harmonic, in.stiffness, in.dual, cyan, 22, a, 0.3f);

        // The string itself, fixed at both ends.
        const float cx = p.getX() + 0.5f * p.getWidth();
        const float cy = p.getY() + 0.5f * d;
        // The string spans 82 % to 89 % of the plot's width, centred, starting at x0.
        const float length = (0.82f + 0.07f * in.stiffness) * p.getWidth();
        const float x0 = cx - length / 2.0f;
        const int mode = in.mode;
        // With damping 0.34, harmonic 0.3, level and activity 0 and a factor of 1, the amplitude
        // is (0.0693 + 0.055 + 0.0156) d = 0.1399 d.
        const float amp = (0.105f * (1.0f - in.damping) + 0.055f + 0.052f * in.harmonic + 0.045f * s + 0.026f * a) * d
                          * modeFactor (mode);
        // q is the wave's phase: it advances with time faster at higher mode indices, stiffness
        // and level, and the voice's drift offsets it.
        const float q = (0.035f * static_cast<float> (mode) + 0.8f * in.stiffness + 0.62f) * t * (1.0f + 0.28f * s)
                        + 0.8f * in.voiceDrift;
        // Damped mode draws the string 0.2 thinner.
        const float strokeWidth = 1.3f + 0.9f * in.stiffness + 0.65f * a - (mode == dampedMode ? 0.2f : 0.0f);
        const auto stringColour = accent.brighter (0.16f * in.tone)
                                      .withAlpha (0.18f + 0.19f * in.stiffness + 0.08f * in.harmonic + 0.18f * a);

        for (const float offset : stringLineOffsets (mode, in.dual, d))
        {
            // sin (pi u) is 0 at u = 0 and 1, so every curve starts and ends on its own offset
            // line before any mode shift.
            layers.strokeGraph (g, 80, [&] (float u)
            {
                const float x = x0 + length * u;
                // A main wave whose cycle count grows with drift, plus a faster harmonic wave.
                // That wave's frequency rises with harmonic and mode, and it moves against q at
                // 0.42 of its rate.
                float y = cy + offset
                          + amp * std::sin (pi * u)
                                * (std::sin (twoPi * u * (1.0f + 2.2f * in.drift) + q)
                                   + 0.42f * in.harmonic
                                         * std::sin (twoPi * u * (3.0f + 6.0f * in.harmonic + 0.18f * static_cast<float> (mode))
                                                     - 0.42f * q));
                // Bowed mode tilts the string up toward its right end, by up to d (0.05 + 0.04
                // harmonic) at u = 1; bass mode lowers the whole string by 0.08 d.
                if (mode == bowedMode)
                    y -= u * d * (0.05f + 0.04f * in.harmonic);
                else if (mode == bassMode)
                    y += 0.08f * d;
                return juce::Point<float> (x, y);
            }, stringColour, strokeWidth, DisplayLayers::GraphEnds::square);
        }

        // The blocks the string is stretched between.
        g.setColour (accent.withAlpha (0.16f + 0.13f * in.stiffness + 0.11f * a));
        // Each block's outer edge lies blockGap beyond its end of the string, with the block
        // reaching blockWidth back toward the string; the blocks are 38 % to 56 % of d tall,
        // centred on cy.
        const float blockHeight = d * (0.38f + 0.18f * in.stiffness);
        const float blockWidth = 7.0f + 5.0f * in.stiffness;
        const float blockGap = 10.0f + 8.0f * in.damping;
        g.fillRoundedRectangle (x0 - blockGap, cy - blockHeight / 2.0f, blockWidth, blockHeight, 3.0f);
        g.fillRoundedRectangle (x0 + length + blockGap - blockWidth, cy - blockHeight / 2.0f, blockWidth, blockHeight, 3.0f);

        // Five dots at 0.24 d above the centre, from 0.36 of the length left of cx to 0.36 right,
        // 0.18 of the length apart.
        if (mode == harmonicMode || mode == overtoneMode)
        {
            g.setColour (accent.brighter (0.25f).withAlpha (0.14f + 0.2f * in.harmonic));
            for (int k = 0; k < 5; ++k)
            {
                const float diameter = 2.0f + 4.0f * in.harmonic + 0.15f * static_cast<float> (k);
                const float x = cx - 0.36f * length + 0.18f * length * static_cast<float> (k);
                const float y = cy - 0.24f * d;
                g.fillEllipse (x - diameter / 2.0f, y - diameter / 2.0f, diameter, diameter);
            }
        }
        else if (mode == bowedMode)
        {
            g.setColour (accent.brighter (0.18f).withAlpha (0.16f + 0.12f * in.harmonic));
            // A diagonal bow line from the plot's lower left to its upper right, thicker with the
            // harmonic.
            g.drawLine (p.getX() + 0.18f * p.getWidth(), p.getY() + 0.82f * d, p.getX() + 0.84f * p.getWidth(),
                        p.getY() + 0.18f * d, 1.3f + in.harmonic);
        }

    });
}

void drawStringResonanceDisplay (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> moduleArea,
                                 const StringDisplayInputs& in)
{
    const juce::Colour accent (230, 173, 113);
    const juce::Colour seaGreen (69, 213, 209);
    const juce::Colour magenta (202, 108, 168);
    const float a = in.activity;
    const float t = in.time;
    const float s = in.level;

    // These weights sum to 1.14, so all inputs at 1 give an energy above 1.
    const float energy = 0.3f * in.sympathetic + 0.24f * in.bodySend + 0.3f * in.overtone + 0.18f * in.bow + 0.12f * a;
    // This caption shows the status text alone, without the core display's mode word.
    const DisplayCaption caption { accent, in.statusText, "Sympathetic resonance field", a };

    drawDisplay (target, layers, stringDisplayPanelBounds (moduleArea), accent, energy, caption, true,
                 [&] (juce::Graphics& g, juce::Rectangle<float> field, juce::Rectangle<float> p)
    {
        const float d = field.getHeight();
        const float glow = juce::jmin (1.0f, 0.38f * in.sympathetic + 0.22f * in.bodySend + 0.28f * in.overtone
                                                 + 0.16f * in.bow + 0.3f * a);

        // As on the core display: 9 full-field lines, and 6 spiked lines in a band from 18 % to 82
        // % of the height, with bodySend and bow making up the band's energy.
        layers.drawWaves (g, { MeshWave { field, t, glow, in.overtone, 0.45f, 9, accent, seaGreen,
                                          0.1f + 0.18f * in.sympathetic, a, false },
                               MeshWave { { p.getX(), p.getY() + 0.18f * d, p.getWidth(), juce::jmax (0.0f, 0.64f * d) },
                                          t, 0.25f * in.bodySend + in.bow, in.sympathetic, 0.62f, 6, magenta, accent,
                                          0.51f, a, true } });
        // 20 particles: overtone as the energy, sympathetic as the density, bodySend as the seed.
        drawResonantFieldParticles (g, field, t, in.overtone, in.sympathetic, in.bodySend, seaGreen, 20, a, 0.28f);

        // Rings of the sympathetic field, pulsing with the voice.
        const float cx = p.getX() + 0.5f * p.getWidth();
        const float cy = p.getY() + 0.5f * d;
        g.setColour (accent.brighter (0.14f * in.tone)
                         .withAlpha (0.06f + 0.055f * in.overtone + 0.035f * in.bodySend + 0.07f * a));
        // Five rings with e = 0, 0.25 .. 1; their radii grow with e, and each pulses at its own
        // rate and phase.
        for (int k = 0; k < 5; ++k)
        {
            const float e = 0.25f * static_cast<float> (k);
            // The pulse lies in 0..a, so with no activity the rings hold still.
            const float pulse = (0.5f * std::sin ((0.2f * e + 0.72f) * t + 2.2f * e) + 0.5f) * a;
            const float rx = (0.14f + (0.12f + 0.08f * in.sympathetic) * e) * p.getWidth() + 0.018f * pulse * p.getWidth();
            const float ry = (0.11f + (0.09f + 0.08f * in.overtone) * e) * d + 0.028f * pulse * d;
            // bodySend spreads the ring centres sideways: at 1, from 0.15 of the width left of cx
            // for the first ring to 0.15 right for the last, all shifted by the voice's drift.
            const float x = cx + 0.025f * p.getWidth() * in.voiceDrift + (e - 0.5f) * 0.3f * in.bodySend * p.getWidth();
            g.drawEllipse (x - rx, cy - ry, 2.0f * rx, 2.0f * ry, 1.0f + 0.9f * in.bow + 0.55f * a);
        }

        // One sine line across the whole plot, with 1 to 5 cycles as overtone rises. It rises
        // toward the right by up to 0.13 d, scaled by bodySend.
        layers.strokeGraph (g, 60, [&] (float u)
        {
            const float x = p.getX() + p.getWidth() * u;
            const float y = cy
                            + d * (0.035f + 0.1f * in.bow + 0.04f * s + 0.02f * a)
                                  * std::sin (twoPi * u * (1.0f + 4.0f * in.overtone) + (0.7f + 0.22f * s) * t + in.voiceDrift)
                            - 0.13f * u * in.bodySend * d;
            return juce::Point<float> (x, y);
        }, accent.brighter (0.2f + 0.15f * in.tone).withAlpha (0.16f + 0.2f * in.bow + 0.12f * in.overtone + 0.18f * a),
           1.3f + 1.2f * in.bow + 0.65f * a, DisplayLayers::GraphEnds::square);

        // A centre glow only while the voice is active, from 5 to 19 units wide.
        if (a > 0.001f)
        {
            const float diameter = 5.0f + 14.0f * a;
            g.setColour (accent.brighter (0.3f).withAlpha (0.08f + 0.2f * a));
            g.fillEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
        }

    });
}
} // namespace ondrelis::editor
