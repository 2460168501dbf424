#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>
#include <vector>

namespace ondrelis
{
// XML that arrives from outside (a host's saved state, a preset file someone
// sent) is parsed from its text alone: nothing outside the document is ever
// opened. Documents that the framework's parser cannot read safely or quickly
// are refused before it sees them:
// - a document type declaration (its entities can expand without end or refer
//   to each other in a loop), or any other "<!" markup but comments and CDATA;
// - text that is not strictly well-formed UTF-8 or holds a zero byte;
// - a reference by number to zero or to what UTF-8 cannot encode (a
//   surrogate half, beyond U+10FFFF), or by a name other than the five
//   predefined ones ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;"), since
//   either would put text in a name that no file could hold. Every other
//   character is accepted by number as it is as raw text: the framework's
//   writer puts every character beyond ASCII by number, so a name that holds
//   U+FFFE or U+FFFF comes back that way from every file the instrument wrote;
// - markup nested or repeated beyond any document this instrument writes (the
//   parser recurses once per nesting level, so deep nesting would exhaust the
//   small stacks hosts give their threads);
// - more attributes, on one element or in all, than any document this
//   instrument writes comes near (the framework keeps every attribute name in
//   a shared sorted pool, so many distinct names cost quadratic time);
// - a processing instruction other than the opening XML declaration (one
//   followed by text makes the parser loop forever);
// - a document cut short, or anything but comments after its root element.
// One pass over the text checks all of this.
constexpr int maximumUntrustedXmlMarkup = 4096;
constexpr int maximumUntrustedXmlDepth = 32;
constexpr int maximumUntrustedXmlAttributesPerElement = 4096;
constexpr int maximumUntrustedXmlAttributes = 8192;

// One attribute of a root element, its name as written and its value with
// the framework's named references ("&amp;" and the like) replaced.
struct UntrustedXmlAttribute
{
    std::string_view name;
    juce::String value;
};

// A document checked once, then either parsed by the framework or, when its
// root element holds nothing but attributes (as a preset file does), read
// directly: a root read that way gives the same tag and the same attributes,
// in order, that the framework's parse would.
class UntrustedXmlDocument
{
public:
    explicit UntrustedXmlDocument (const juce::String& text);

    bool isSafe() const noexcept { return safe; }

    // True when the root holds only attributes (no child, no text, no
    // reference by number); then rootTagName and rootAttributes describe it.
    bool hasFlatRoot() const noexcept { return flatRoot; }
    std::string_view rootTagName() const noexcept { return tagName; }
    const std::vector<UntrustedXmlAttribute>& rootAttributes() const noexcept { return attributes; }

    // The framework's parse of a safe document; nothing for any other.
    std::unique_ptr<juce::XmlElement> parse() const;

private:
    juce::String text;
    bool safe = false;
    bool flatRoot = false;
    std::string_view tagName;
    std::vector<UntrustedXmlAttribute> attributes;
};

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

// The framework's binary state form (a magic number, the text length, the
// UTF-8 text), read with the same rules as its own reader but parsed with
// parseUntrustedXml. Zero bytes may only close the stored text. Nothing for
// anything that is not such a block.
std::unique_ptr<juce::XmlElement> parseUntrustedXmlFromBinary (const void* data, int sizeInBytes);
} // namespace ondrelis
