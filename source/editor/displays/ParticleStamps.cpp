/*
 * Stamps a display's particles into pixels from small cached images instead of filling paths each
 * frame. blendInto rounds each centre to the nearest eighth of a pixel, splits it into a pixel and
 * a place within it, and asks stampFor for that look's stamp at that place. stampFor indexes each
 * distinct look in stampLooks, keys stamps by index and place, and draws a missing stamp once. A
 * change of scale, or a new look once mostStamps are kept, empties both stores together, so the
 * indices and keys never go stale.
 */
#include "editor/displays/ParticleStamps.h"

#include "editor/displays/MeshWaveRaster.h"

#include <algorithm>
#include <cmath>

namespace ondrelis::editor
{
namespace
{
// More stamps than a display's particles at rest ever need (five sizes at 64 places each); past
// this the looks have moved on (a sounding voice changes them) and the stamps start afresh.
constexpr size_t mostStamps = 1024;

// Rounds toward minus infinity, unlike C++ division: floorDivide (-3, 8) gives -1 rather than 0,
// so a centre just left of the origin lands in pixel -1 at place -3 + 8 = 5, keeping every place
// in 0..7.
int floorDivide (int value, int by) noexcept
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}
} // namespace

const ParticleStamps::Stamp& ParticleStamps::stampFor (const Look& look, int placeX, int placeY)
{
    auto index = static_cast<size_t> (std::find (stampLooks.begin(), stampLooks.end(), look) - stampLooks.begin());
    if (index == stampLooks.size() && stamps.size() >= mostStamps)
    {
        stamps.clear();
        stampLooks.clear();
        index = 0;
    }
    if (index == stampLooks.size())
        stampLooks.push_back (look);

    // Each look owns 64 consecutive keys, one per place: look 2 at place (3, 5) gives 2 * 64 + 5 *
    // 8 + 3 = 171.
    const auto key = static_cast<std::uint64_t> (index) * placesPerPixel * placesPerPixel
                     + static_cast<std::uint64_t> (placeY * placesPerPixel + placeX);
    if (const auto found = stamps.find (key); found != stamps.end())
        return found->second;

    // The framework draws the two discs as drawResonantFieldParticles has it fill them, in pixels.
    const float glowRadius = FieldParticle::glowScale * look.radius * lookScale, coreRadius = look.radius * lookScale;
    // The extra pixel lets the centre sit anywhere in column and row pad: a glow radius of 4.3
    // gives pad 6 and a 14 by 14 image, with the centre between 6.0 and 6.875.
    const int pad = static_cast<int> (std::ceil (glowRadius)) + 1;
    Stamp stamp { juce::Image (juce::Image::ARGB, 2 * pad + 2, 2 * pad + 2, true), pad };
    {
        juce::Graphics g (stamp.image);
        const float x = static_cast<float> (pad) + static_cast<float> (placeX) / placesPerPixel;
        const float y = static_cast<float> (pad) + static_cast<float> (placeY) / placesPerPixel;
        g.setColour (juce::Colour (look.glow));
        g.fillEllipse (x - glowRadius, y - glowRadius, 2.0f * glowRadius, 2.0f * glowRadius);
        g.setColour (juce::Colour (look.core));
        g.fillEllipse (x - coreRadius, y - coreRadius, 2.0f * coreRadius, 2.0f * coreRadius);
    }
    return stamps.emplace (key, std::move (stamp)).first->second;
}

void ParticleStamps::blendInto (juce::Image::BitmapData& pixels, juce::Point<float> origin, float scale,
                                const std::vector<FieldParticle>& particles)
{
    // Stamps are drawn in pixels at lookScale, so any other scale empties the store.
    if (scale != lookScale)
    {
        stamps.clear();
        stampLooks.clear();
        lookScale = scale;
    }

    for (const auto& particle : particles)
    {
        // The centre in eighths of a pixel, to the nearest.
        const float perPlace = scale * placesPerPixel;
        // For example, 2.58 units from the origin at scale 2 is 41.28 eighths, rounded to 41:
        // column 5, place 1.
        const int x = static_cast<int> (std::floor ((particle.centre.x - origin.x) * perPlace + 0.5f));
        const int y = static_cast<int> (std::floor ((particle.centre.y - origin.y) * perPlace + 0.5f));
        const int column = floorDivide (x, placesPerPixel), row = floorDivide (y, placesPerPixel);

        const auto& stamp = stampFor ({ particle.radius, particle.glowColour.getARGB(), particle.coreColour.getARGB() },
                                      x - column * placesPerPixel, y - row * placesPerPixel);
        const juce::Image::BitmapData from (stamp.image, juce::Image::BitmapData::readOnly);
        MeshWaveRaster::blendImageAt (pixels, from, { column - stamp.pad, row - stamp.pad });
    }
}
} // namespace ondrelis::editor
