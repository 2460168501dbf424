#include "editor/displays/DisplayField.h"

#include <cmath>
#include <cstring>

namespace ondrelis::editor
{
namespace
{
juce::AffineTransform unitsToPixels (juce::Rectangle<int> area, float scale)
{
    return juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
        .scaled (scale);
}

// The pixels of an image at `scale` that cover `units`, an area in the image's units from `area`.
juce::Rectangle<int> pixelsCovering (juce::Rectangle<int> units, juce::Rectangle<int> area, float scale,
                                     const juce::Image& image)
{
    const auto x0 = static_cast<int> (std::floor (static_cast<float> (units.getX() - area.getX()) * scale));
    const auto y0 = static_cast<int> (std::floor (static_cast<float> (units.getY() - area.getY()) * scale));
    const auto x1 = static_cast<int> (std::ceil (static_cast<float> (units.getRight() - area.getX()) * scale));
    const auto y1 = static_cast<int> (std::ceil (static_cast<float> (units.getBottom() - area.getY()) * scale));
    return juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1).getIntersection (image.getBounds());
}

// The area widened to whole units that fall on whole pixels at the scale (at 1.25 every fourth
// unit, at 1.5 every second), so that a frame put back at the page's pixels is copied, not
// resampled between them; at a scale with no such step under 8 units the area stays.
juce::Rectangle<int> onPixelGrid (juce::Rectangle<int> area, float scale)
{
    for (int step = 1; step <= 8; ++step)
    {
        const float pixels = scale * static_cast<float> (step);
        if (std::abs (pixels - std::round (pixels)) > 1.0e-4f)
            continue;

        const auto down = [step] (int v) { return v >= 0 ? v / step * step : -((-v + step - 1) / step * step); };
        const auto up = [&down, step] (int v) { return down (v + step - 1); };
        return juce::Rectangle<int>::leftTopRightBottom (down (area.getX()), down (area.getY()), up (area.getRight()),
                                                         up (area.getBottom()));
    }
    return area;
}
} // namespace

void drawAroundDisplays (juce::Graphics& g, std::initializer_list<juce::Rectangle<int>> displayAreas,
                         const std::function<void (juce::Graphics&)>& drawStill)
{
    const juce::Graphics::ScopedSaveState saved (g);
    if (LayerImage::isPaintingDirect())
    {
        drawStill (g);
        return;
    }

    // At a whole-number scale a frame covers its area's pixels exactly; otherwise its edge may fall
    // between pixels and is left to the picture beneath.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool onWholePixels = scale == std::round (scale);

    juce::RectangleList<int> around (g.getClipBounds());
    for (const auto& area : displayAreas)
        around.subtract (onWholePixels ? area : area.reduced (1));

    bool shown = false;
    for (const auto& r : around)
        shown = shown || g.clipRegionIntersects (r);

    // A tick that redraws only displays puts nothing of the picture back, but still has it brought
    // up to date for the frames to copy from.
    if (shown)
        g.reduceClipRegion (around);
    else
        g.reduceClipRegion (juce::Rectangle<int>());
    drawStill (g);
}

void DisplayLayers::setBeneath (const LayerImage& pageLayer, std::function<void (juce::Graphics&)> paintPage)
{
    beneath = &pageLayer;
    paintBeneath = std::move (paintPage);
    underStale = true;
}

bool DisplayLayers::panelChanged (juce::Rectangle<float> bounds, juce::Colour tint, float energy)
{
    // The energy moves the panel's colours by a fraction of a level per 1/128; a chord's fading
    // voices would otherwise have it drawn again on nearly every frame.
    if (bounds == panelBounds && tint == panelTint && std::abs (energy - panelEnergy) <= 1.0f / 128.0f)
        return false;

    panelBounds = bounds;
    panelTint = tint;
    panelEnergy = energy;
    panel.markStale();
    underStale = true;
    return true;
}

bool DisplayLayers::captionChanged (juce::Rectangle<float> plot, const DisplayCaption& shown)
{
    if (plot == captionPlot && shown.tint == caption.tint && shown.leftText == caption.leftText
        && shown.rightText == caption.rightText)
        return false;

    captionPlot = plot;
    caption = shown;
    captionLayer.markStale();
    underStale = true;
    return true;
}

juce::Graphics& DisplayLayers::beginFrame (juce::Graphics& target, juce::Rectangle<float> bounds, juce::Colour tint,
                                           float energy, const DisplayCaption& shownCaption)
{
    jassert (frameContext == nullptr);
    if (beneath == nullptr || LayerImage::isPaintingDirect() || bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
    {
        drawPanel (target, bounds, tint, energy);
        return target;
    }

    const auto plot = resonantFieldPlotArea (bounds);
    panelChanged (bounds, tint, energy);
    captionChanged (plot, shownCaption);
    const float scale = target.getInternalContext().getPhysicalPixelScaleFactor();
    const auto area = onPixelGrid (bounds.expanded (3.0f).getSmallestIntegerContainer(), scale);
    const int w = std::max (1, static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * scale)));
    const int h = std::max (1, static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * scale)));

    if (underStale || area != frameArea || scale != frameScale || beneath->getRenderCount() != beneathRenders
        || ! under.isValid() || under.getWidth() != w || under.getHeight() != h)
    {
        if (! under.isValid() || under.getWidth() != w || under.getHeight() != h)
        {
            under = juce::Image (juce::Image::RGB, w, h, true);
            frame = juce::Image (juce::Image::RGB, w, h, true);
        }

        {
            juce::Graphics into (under);
            into.addTransform (unitsToPixels (area, scale));
            paintBeneath (into);
            drawResonantFieldPanel (into, bounds, tint, energy);
            if (! plot.isEmpty())
                drawResonantFieldCaptionTexts (into, plot, caption.tint, caption.rightText, caption.leftText);
        }

        frameArea = area;
        frameScale = scale;
        beneathRenders = beneath->getRenderCount();
        underStale = false;
        ++underRenders;
    }

    // Only what the target will show is copied and drawn.
    const auto shown = target.getClipBounds().getIntersection (area);
    const auto pixels = pixelsCovering (shown, area, scale, frame);
    if (! pixels.isEmpty())
    {
        const juce::Image::BitmapData from (under, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (frame, juce::Image::BitmapData::writeOnly);
        const auto bytes = static_cast<size_t> (pixels.getWidth() * from.pixelStride);
        for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (pixels.getX(), y), from.getPixelPointer (pixels.getX(), y), bytes);
    }

    frameContext = std::make_unique<juce::Graphics> (frame);
    frameContext->addTransform (unitsToPixels (area, scale));
    frameContext->reduceClipRegion (shown);
    return *frameContext;
}

void DisplayLayers::endFrame (juce::Graphics& target)
{
    if (frameContext == nullptr)
        return;
    frameContext.reset();

    // The frame is opaque: it covers the area in one copy.
    const juce::Graphics::ScopedSaveState saved (target);
    target.setOpacity (1.0f);
    target.drawImageTransformed (frame, juce::AffineTransform::scale (1.0f / frameScale)
                                            .translated (static_cast<float> (frameArea.getX()),
                                                         static_cast<float> (frameArea.getY())));
}

void DisplayLayers::drawWaves (juce::Graphics& g, std::initializer_list<MeshWave> waves)
{
    if (frameContext == nullptr || &g != frameContext.get())
    {
        waveRaster.draw (g, waves);
        return;
    }

    blendIntoFrame (g, [&] (juce::Image::BitmapData& into, juce::Point<float> origin)
    {
        waveRaster.blendInto (into, origin, frameScale, waves);
    });
}

void DisplayLayers::drawParticles (juce::Graphics& g, juce::Rectangle<float> plot, float phase, float energy,
                                   float density, float seed, juce::Colour colour, int count, float glow, float lift)
{
    if (frameContext == nullptr || &g != frameContext.get())
    {
        drawResonantFieldParticles (g, plot, phase, energy, density, seed, colour, count, glow, lift);
        return;
    }

    particles.clear();
    forEachResonantFieldParticle (plot, phase, energy, density, seed, colour, count, glow, lift,
                                  [this] (const FieldParticle& particle) { particles.push_back (particle); });

    blendIntoFrame (g, [&] (juce::Image::BitmapData& into, juce::Point<float> origin)
    {
        particleStamps.blendInto (into, origin, frameScale, particles);
    });
}

void DisplayLayers::blendIntoFrame (const juce::Graphics& g,
                                    const std::function<void (juce::Image::BitmapData&, juce::Point<float>)>& blend)
{
    const auto pixels = pixelsCovering (g.getClipBounds(), frameArea, frameScale, frame);
    if (pixels.isEmpty())
        return;

    juce::Image::BitmapData into (frame, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                  juce::Image::BitmapData::readWrite);
    blend (into, { static_cast<float> (frameArea.getX()) + static_cast<float> (pixels.getX()) / frameScale,
                   static_cast<float> (frameArea.getY()) + static_cast<float> (pixels.getY()) / frameScale });
}

void DisplayLayers::strokeGraph (juce::Graphics& g, int points, const std::function<juce::Point<float> (float)>& at,
                                 juce::Colour colour, float width, GraphEnds ends)
{
    graphPoints.resize (static_cast<size_t> (std::max (points, 0)));
    for (int i = 0; i < points; ++i)
        graphPoints[static_cast<size_t> (i)] = at (static_cast<float> (i) / static_cast<float> (points - 1));

    // The raster's samples stand at the pixels' half columns, which leaves the last half column of
    // a square end (which need not fall on one) short: those lines keep the framework's stroker.
    if (frameContext != nullptr && &g == frameContext.get() && ends == GraphEnds::round)
    {
        blendIntoFrame (g, [&] (juce::Image::BitmapData& into, juce::Point<float> origin)
        {
            waveRaster.blendGraph (into, origin, frameScale, graphPoints, colour, width);
        });
        return;
    }

    juce::Path line;
    for (size_t i = 0; i < graphPoints.size(); ++i)
    {
        if (i == 0)
            line.startNewSubPath (graphPoints[i]);
        else
            line.lineTo (graphPoints[i]);
    }
    g.setColour (colour);
    g.strokePath (line, ends == GraphEnds::round
                            ? juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                            : juce::PathStrokeType (width));
}

void DisplayLayers::drawFigure (juce::Graphics& g, juce::Rectangle<int> area, const FigureInputs& inputs,
                                const LayerImage::Painter& paint)
{
    if (figureInputs != inputs)
    {
        figureInputs = inputs;
        figure.markStale();
    }

    // In a frame at a whole-number scale the kept figure lies on the frame's pixels: it is blended
    // into them directly, inside the frame's clip.
    if (frameContext != nullptr && &g == frameContext.get() && frameScale == std::round (frameScale) && ! area.isEmpty())
    {
        const auto& image = figure.render (area, frameScale, paint);
        const int scale = static_cast<int> (frameScale);
        const juce::Rectangle<int> placed ((area.getX() - frameArea.getX()) * scale, (area.getY() - frameArea.getY()) * scale,
                                           image.getWidth(), image.getHeight());
        const auto pixels = placed.getIntersection (pixelsCovering (g.getClipBounds(), frameArea, frameScale, frame));
        if (pixels.isEmpty())
            return;

        juce::Image::BitmapData into (frame, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                      juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData from (image, pixels.getX() - placed.getX(), pixels.getY() - placed.getY(),
                                            pixels.getWidth(), pixels.getHeight());
        MeshWaveRaster::blendImage (into, from);
        return;
    }
    figure.draw (g, area, paint);
}

juce::Rectangle<float> DisplayLayers::drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                                 float energy)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};

    panelChanged (bounds, tint, energy);

    // The shadow hangs 2 below the panel; a unit more on every side holds the edges' smoothing.
    panel.draw (g, bounds.expanded (3.0f).getSmallestIntegerContainer(),
                [&] (juce::Graphics& into) { drawResonantFieldPanel (into, bounds, tint, energy); });
    return resonantFieldPlotArea (bounds);
}

void DisplayLayers::drawCaption (juce::Graphics& g, juce::Rectangle<float> plot, const DisplayCaption& shown)
{
    if (frameContext != nullptr && &g == frameContext.get())
    {
        drawResonantFieldCaptionLevel (g, plot, shown.tint, shown.level);
        return;
    }

    captionChanged (plot, shown);

    // The strip at the plot's bottom and the track just above it, with room for the edges' smoothing.
    const float stripHeight = std::min (plot.getHeight(), 13.0f);
    const juce::Rectangle<float> strip (plot.getX(), plot.getBottom() - stripHeight - 1.0f, plot.getWidth(),
                                        stripHeight + 1.0f);
    captionLayer.draw (g, strip.expanded (3.0f).getSmallestIntegerContainer(), [&] (juce::Graphics& into)
    {
        drawResonantFieldCaptionTexts (into, plot, shown.tint, shown.rightText, shown.leftText);
    });
    drawResonantFieldCaptionLevel (g, plot, shown.tint, shown.level);
}
} // namespace ondrelis::editor
