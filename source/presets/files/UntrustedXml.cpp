#include "presets/files/UntrustedXml.h"

namespace ondrelis
{
namespace
{
// Every element, comment and declaration starts with '<', and well-formed
// text and attribute values never hold a bare '<', so the count bounds the
// depth the parser can reach.
bool hasModestMarkup (const juce::String& text)
{
    int markup = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() == '<' && ++markup > maximumUntrustedXmlMarkup)
            return false;

    return true;
}

// The framework's parser loops forever on a processing instruction followed
// by text inside an element, so the only one allowed is the XML declaration
// that may open the document.
bool hasNoProcessingInstructions (const juce::String& text)
{
    auto rest = text.trimStart();

    if (rest.startsWith ("<?xml"))
    {
        const int end = rest.indexOf ("?>");

        if (end < 0)
            return false;

        rest = rest.substring (end + 2);
    }

    return ! rest.contains ("<?");
}

constexpr juce::uint32 binaryXmlMagicNumber = 0x21324356;
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY") || ! hasModestMarkup (text)
        || ! hasNoProcessingInstructions (text))
        return {};

    // The framework's parser accepts a document that stops inside the root's
    // start tag (after an attribute), which would load a cut-off state as if
    // it were whole. A complete document ends with the end of a tag.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    // Re-encoded through code points: the framework keeps overlong UTF-8
    // sequences byte for byte, so a name would change when written again.
    const juce::String canonicalText (text.toUTF32());

    // A document built from text alone has no input source, so the parser
    // resolves no external entity or file.
    juce::XmlDocument document (canonicalText);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXmlFromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagicNumber)
        return {};

    const auto storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto available = static_cast<juce::uint32> (sizeInBytes - 8);
    const auto length = juce::jmin (storedLength, available);

    if (length == 0 || storedLength > static_cast<juce::uint32> (std::numeric_limits<int>::max()))
        return {};

    const auto* utf8 = static_cast<const char*> (data) + 8;

    // The stored text ends with a zero byte; anything after the first zero is
    // not part of the document, as the framework reads it.
    size_t textLength = 0;
    while (textLength < length && utf8[textLength] != 0)
        ++textLength;

    if (! juce::CharPointer_UTF8::isValidString (utf8, static_cast<int> (textLength)))
        return {};

    return parseUntrustedXml (juce::String::fromUTF8 (utf8, static_cast<int> (textLength)));
}
} // namespace ondrelis
