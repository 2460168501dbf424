#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ondrelis
{
// XML that arrives from outside (a host's saved state, a preset file someone
// sent) is parsed from its text alone: nothing outside the document is ever
// opened. Documents that the framework's parser cannot read safely are
// refused before it sees them:
// - a document type declaration (its entities can expand without end or refer
//   to each other in a loop);
// - text that is not strictly well-formed UTF-8 or holds a zero byte;
// - markup nested or repeated beyond any document this instrument writes (the
//   parser recurses once per nesting level, so deep nesting would exhaust the
//   small stacks hosts give their threads);
// - a processing instruction other than the opening XML declaration (one
//   followed by text makes the parser loop forever);
// - a document cut short.
constexpr int maximumUntrustedXmlMarkup = 4096;
constexpr int maximumUntrustedXmlDepth = 32;

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

// The framework's binary state form (a magic number, the text length, the
// UTF-8 text), read with the same rules as its own reader but parsed with
// parseUntrustedXml. Zero bytes may only close the stored text. Nothing for
// anything that is not such a block.
std::unique_ptr<juce::XmlElement> parseUntrustedXmlFromBinary (const void* data, int sizeInBytes);
} // namespace ondrelis
