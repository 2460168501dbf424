#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>

namespace quorin::test
{
// The largest difference between two pixels in any one channel, alpha included.
inline int largestChannelDifference (juce::Colour p, juce::Colour q)
{
    return std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                       std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
}
} // namespace quorin::test
