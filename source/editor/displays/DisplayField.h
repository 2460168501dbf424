#pragma once

#include "editor/LayerImage.h"
#include "editor/displays/MeshWaveRaster.h"
#include "editor/displays/ParticleStamps.h"
#include "editor/displays/ResonantField.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ondrelis::editor
{
// Pieces shared by the animated displays of the Exciter and Body pages: where a
// module's display panel sits, the field and its bands, the clip, and the
// parameter reads with their fallbacks.

// The display panel of a module: 20 in from its sides, under its title band,
// 104 high (the top of the module's 108-unit display band).
inline juce::Rectangle<float> displayPanelBounds (juce::Rectangle<int> module) noexcept
{
    const int top = module.getY() + 16 + std::min (std::max (module.getHeight() - 28, 0), 32);
    return { static_cast<float> (module.getX() + 20), static_cast<float> (top),
             static_cast<float> (std::max (module.getWidth() - 40, 0)), 104.0f };
}

// What a tick that moves only a display's clock changes: its plot, where everything that moves is
// drawn, with a unit around it for the edges' smoothing. The panel and the caption's texts stay.
inline juce::Rectangle<int> movingDisplayArea (juce::Rectangle<float> panelBounds) noexcept
{
    return resonantFieldPlotArea (panelBounds).expanded (1.0f).getSmallestIntegerContainer();
}

// Whether the display values `now` differ from `last` in their clock alone (the field `clock`), as
// `same` compares two of them: then only the plots need drawing again.
template <typename Values, typename Clock, typename Same>
bool onlyTheClockMoved (Values last, const Values& now, Clock Values::*clock, Same&& same)
{
    last.*clock = now.*clock;
    return same (now, last);
}

// The field F with the fraction f of its height cut off at the top and at the bottom.
inline juce::Rectangle<float> fieldBand (juce::Rectangle<float> field, float f) noexcept
{
    const float h = field.getHeight();
    return { field.getX(), field.getY() + f * h, field.getWidth(), std::max (h - 2.0f * f * h, 0.0f) };
}

// A raw parameter value clamped to 0..1, or the fallback when the tree holds no
// such parameter.
inline float readUnit (const juce::AudioProcessorValueTreeState& tree, const char* id, float fallback) noexcept
{
    if (const auto* raw = tree.getRawParameterValue (id))
        return std::clamp (raw->load(), 0.0f, 1.0f);
    return fallback;
}

// Clamp that tolerates an empty interval (a plot narrower than its margins):
// the lower end wins.
inline float clampInto (float v, float lo, float hi) noexcept
{
    return std::max (lo, std::min (v, hi));
}

inline float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

struct DisplayCaption
{
    juce::Colour tint;
    juce::String leftText, rightText;
    float level;
};

// What one display keeps between frames, in images at the shown scale: its panel, which moves only
// with its energy, and its caption's texts and track, which move only with the texts. The field
// between them and the caption's level bar are drawn afresh on every frame, its wave bundles through
// a raster of its own.
//
// Given the page's kept picture beneath it (setBeneath), a display keeps that picture and its panel
// in one opaque image and draws each frame on a copy of it, which then covers the display's area in
// one copy: nothing under the display is drawn again, and the wave bundles are blended straight into
// the frame.
class DisplayLayers
{
public:
    // The page's kept picture, which `paintPage` puts over a context in the page's coordinates; its
    // render count tells when it changed. Both outlive this display (they are the page's).
    void setBeneath (const LayerImage& pageLayer, std::function<void (juce::Graphics&)> paintPage);

    // Starts a frame of the display whose panel has these bounds in the target's coordinates: returns
    // the context to draw the field and caption into, with the panel already under them. That is
    // the target itself, the panel drawn onto it, when no picture lies beneath or the page is drawn
    // whole; otherwise the frame's own context, which also has the caption's texts (they lie below
    // the field) and leaves drawCaption only the level bar.
    juce::Graphics& beginFrame (juce::Graphics& target, juce::Rectangle<float> bounds, juce::Colour tint, float energy,
                                const DisplayCaption& caption);

    // Puts the frame over the target (when beginFrame gave its own context).
    void endFrame (juce::Graphics& target);

    // The panel as drawResonantFieldPanel draws it; returns the plot area.
    juce::Rectangle<float> drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint, float energy);

    // The caption as drawResonantFieldCaption draws it on the plot.
    void drawCaption (juce::Graphics& g, juce::Rectangle<float> plot, const DisplayCaption& caption);

    // The field's wave bundles, in order, inside the context's clip.
    void drawWaves (juce::Graphics& g, std::initializer_list<MeshWave> waves);

    // The field's particles, as drawResonantFieldParticles draws them, inside the context's clip.
    void drawParticles (juce::Graphics& g, juce::Rectangle<float> plot, float phase, float energy, float density,
                        float seed, juce::Colour colour, int count, float glow, float lift);

    // How a stroked graph ends: with round caps and joins, or cut square at its ends with mitred joins.
    enum class GraphEnds { round, square };

    // A line that is a graph of y over x, through at (t) for `points` values of t evenly from 0 to 1
    // (x growing with t), stroked `width` wide in `colour`.
    void strokeGraph (juce::Graphics& g, int points, const std::function<juce::Point<float> (float)>& at,
                      juce::Colour colour, float width, GraphEnds ends = GraphEnds::round);

    // What a figure drawn over the field depends on, the clock aside.
    using FigureInputs = std::array<float, 12>;

    // A figure over the field that moves only with its inputs, drawn by `paint` inside `area`: kept in
    // an image and copied, and drawn into it again when the inputs change.
    void drawFigure (juce::Graphics& g, juce::Rectangle<int> area, const FigureInputs& inputs, const LayerImage::Painter& paint);

    // How often the panel and the caption were drawn into their images.
    int getRenderCount() const noexcept { return panel.getRenderCount() + captionLayer.getRenderCount() + underRenders; }

private:
    bool panelChanged (juce::Rectangle<float> bounds, juce::Colour tint, float energy);
    bool captionChanged (juce::Rectangle<float> plot, const DisplayCaption& shown);

    // Hands the frame's pixels inside the context's clip, and where their top left corner lies in
    // the display's coordinates, to a raster that blends into them.
    void blendIntoFrame (const juce::Graphics& g,
                         const std::function<void (juce::Image::BitmapData&, juce::Point<float>)>& blend);

    LayerImage panel, captionLayer, figure;
    std::optional<FigureInputs> figureInputs; // none before the first figure
    MeshWaveRaster waveRaster;
    ParticleStamps particleStamps;
    std::vector<FieldParticle> particles;
    juce::Rectangle<float> panelBounds, captionPlot;
    juce::Colour panelTint;
    float panelEnergy = -1.0f;
    DisplayCaption caption {};

    std::vector<juce::Point<float>> graphPoints;

    const LayerImage* beneath = nullptr;
    std::function<void (juce::Graphics&)> paintBeneath;
    juce::Image under, frame;           // opaque, at the frame's scale
    juce::Rectangle<int> frameArea;     // in the target's coordinates
    float frameScale = 0.0f;
    int beneathRenders = -1;
    bool underStale = true;
    int underRenders = 0;
    std::unique_ptr<juce::Graphics> frameContext;
};

// Puts the page's kept picture (drawStill) over the target everywhere but inside the displays'
// areas, which their opaque frames cover; a unit at each area's edge is left to the picture for
// frames that fall between pixels.
void drawAroundDisplays (juce::Graphics& g, std::initializer_list<juce::Rectangle<int>> displayAreas,
                         const std::function<void (juce::Graphics&)>& drawStill);

// Draws a display's panel; when the plot is not empty, calls drawField (g, field, plot) with the
// context to draw into and its clip reduced to the plot, then the caption on the whole plot (inside
// the clip too when captionInsideClip). Returns false when the plot is empty and nothing but the
// panel (if any) was drawn.
template <typename DrawField>
bool drawDisplay (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<float> panelBounds, juce::Colour panelTint,
                  float panelEnergy, const DisplayCaption& caption, bool captionInsideClip, DrawField&& drawField)
{
    // A paint that leaves this display alone (a knob's ring, another display) skips it.
    if (! target.clipRegionIntersects (panelBounds.expanded (3.0f).getSmallestIntegerContainer()))
        return ! resonantFieldPlotArea (panelBounds).isEmpty();

    auto& g = layers.beginFrame (target, panelBounds, panelTint, panelEnergy, caption);
    const auto plot = resonantFieldPlotArea (panelBounds);
    const bool drawn = plot.getWidth() > 0.0f && plot.getHeight() > 0.0f;

    if (drawn)
    {
        const juce::Rectangle<float> field (plot.getX(), plot.getY(), plot.getWidth(),
                                            std::max (plot.getHeight() - 13.0f, 0.0f));
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (plot.toNearestInt());
            drawField (g, field, plot);

            if (captionInsideClip)
                layers.drawCaption (g, plot, caption);
        }

        if (! captionInsideClip)
            layers.drawCaption (g, plot, caption);
    }

    layers.endFrame (target);
    return drawn;
}

// The display of a module of the Exciter or Body page.
template <typename DrawField>
bool drawModuleDisplay (juce::Graphics& target, DisplayLayers& layers, juce::Rectangle<int> module, juce::Colour panelTint,
                        float panelEnergy, const DisplayCaption& caption, DrawField&& drawField)
{
    return drawDisplay (target, layers, displayPanelBounds (module), panelTint, panelEnergy, caption, false,
                        std::forward<DrawField> (drawField));
}
} // namespace ondrelis::editor
