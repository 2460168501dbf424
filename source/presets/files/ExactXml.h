#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace ondrelis
{
// The shortest decimal text that reads back to exactly this double.
juce::String exactDoubleText (double value);

// The XML of a tree (and of its direct children) with every double property
// written so it reads back to the same double. The framework's own text form
// keeps 15 or 16 significant digits, which gives the same float back but not
// always the same double.
std::unique_ptr<juce::XmlElement> createXmlWithExactNumbers (const juce::ValueTree& tree);
} // namespace ondrelis
