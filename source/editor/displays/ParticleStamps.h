#pragma once

#include "editor/displays/ResonantField.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ondrelis::editor
{
// A display's particles, stamped from kept images instead of filled as paths.
//
// A particle is two filled discs, each a path the framework flattens and scans anew on every frame;
// at rest a display's particles keep their sizes and colours and only drift. A stamp is one
// particle's two discs drawn by the framework into a small image, with its centre at one of 8 x 8
// places within a pixel; a frame blends the stamp of each particle's nearest place, which moves its
// discs by at most a sixteenth of a pixel. A stamp is drawn the first time a particle needs it, so
// the same particles always give the same picture.
class ParticleStamps
{
public:
    // Blends the particles, in order, into pixels whose top left corner sits at `origin` in the
    // particles' coordinates, `scale` pixels to a unit.
    void blendInto (juce::Image::BitmapData& pixels, juce::Point<float> origin, float scale,
                    const std::vector<FieldParticle>& particles);

    // How many stamps are kept.
    size_t size() const noexcept { return stamps.size(); }

    static constexpr int placesPerPixel = 8;

private:
    struct Look
    {
        float radius;
        juce::uint32 glow, core;
        bool operator== (const Look& other) const noexcept
        {
            return radius == other.radius && glow == other.glow && core == other.core;
        }
    };

    struct Stamp
    {
        juce::Image image;
        int pad; // pixels from the image's top left corner to the pixel holding the centre
    };

    const Stamp& stampFor (const Look& look, int placeX, int placeY);

    float lookScale = 0.0f;
    std::unordered_map<std::uint64_t, Stamp> stamps;
    std::vector<Look> stampLooks; // the looks the stamps were drawn for, by index
};
} // namespace ondrelis::editor
