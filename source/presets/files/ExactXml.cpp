#include "presets/files/ExactXml.h"

#include <charconv>
#include <cmath>

namespace ondrelis
{
namespace
{
void writeDoublesExactly (juce::XmlElement& xml, const juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);

        if (value.isDouble() && std::isfinite (static_cast<double> (value)))
            xml.setAttribute (name, exactDoubleText (static_cast<double> (value)));
    }
}
} // namespace

juce::String exactDoubleText (double value)
{
    char text[64];
    const auto end = std::to_chars (text, text + sizeof (text), value).ptr;
    juce::String shortest (text, static_cast<size_t> (end - text));

    // The framework's reader counts the zeros after the decimal point towards
    // its 18 significant digits, so a small number's fixed form can lose its
    // last digits there; the scientific form has no such zeros.
    if (shortest.getDoubleValue() == value)
        return shortest;

    const auto scientificEnd = std::to_chars (text, text + sizeof (text), value, std::chars_format::scientific).ptr;
    return juce::String (text, static_cast<size_t> (scientificEnd - text));
}

std::unique_ptr<juce::XmlElement> createXmlWithExactNumbers (const juce::ValueTree& tree)
{
    auto xml = tree.createXml();

    if (xml == nullptr)
        return xml;

    writeDoublesExactly (*xml, tree);

    // The framework writes one element per child, in order.
    int index = 0;
    for (auto* child : xml->getChildIterator())
        writeDoublesExactly (*child, tree.getChild (index++));

    return xml;
}
} // namespace ondrelis
