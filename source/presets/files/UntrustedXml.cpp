#include "presets/files/UntrustedXml.h"

#include "presets/files/StrictUtf8.h"

#include <algorithm>
#include <cstring>

namespace ondrelis
{
namespace
{
// Every element, comment and declaration starts with '<', so the count bounds
// how many elements the parser builds (the depth scan below bounds their
// nesting).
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

// Markup the depth scan below reads: a name as the framework's parser reads
// one in ASCII, and the white space it skips between a tag's parts.
bool isNameByte (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isSpaceByte (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the document's markup once, front to back, and answers whether every
// element sits at most maximumUntrustedXmlDepth deep. It follows the
// framework's parser wherever that parser could skip text (comments, CDATA,
// quoted values, character references), and refuses whatever it cannot follow
// exactly, so the parser never nests deeper than the depth found here.
class DepthScan
{
public:
    DepthScan (const char* textToScan, size_t textSize) : text (textToScan), size (textSize) {}

    bool withinLimit()
    {
        int depth = 0;

        while (pos < size)
        {
            const char c = text[pos];

            if (c == '&')
            {
                if (! skipReference())
                    return false;

                continue;
            }

            if (c != '<')
            {
                ++pos;
                continue;
            }

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->", 4))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                if (! skipPast ("]]>", 9))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast ("?>", 2))
                    return false;
            }
            else if (startsWith ("</"))
            {
                // The parser ends the open element at any end tag, whatever
                // name it gives.
                if (! skipPast (">", 2))
                    return false;

                depth = std::max (0, depth - 1);

                // The parser reads nothing after the root element.
                if (depth == 0)
                    return true;
            }
            else
            {
                bool opens = false;

                if (! readStartTag (opens))
                    return false;

                if (! opens)
                {
                    if (depth == 0)
                        return true;
                }
                else if (++depth > maximumUntrustedXmlDepth)
                {
                    return false;
                }
            }
        }

        return true;
    }

private:
    bool startsWith (const char* prefix) const
    {
        const auto length = std::strlen (prefix);
        return size - pos >= length && std::memcmp (text + pos, prefix, length) == 0;
    }

    // Moves past the first occurrence of the marker at least `from` bytes on.
    bool skipPast (const char* marker, size_t from)
    {
        const auto length = std::strlen (marker);

        for (auto i = pos + from; i + length <= size; ++i)
        {
            if (std::memcmp (text + i, marker, length) == 0)
            {
                pos = i + length;
                return true;
            }
        }

        return false;
    }

    void skipSpace()
    {
        while (pos < size && isSpaceByte (text[pos]))
            ++pos;
    }

    bool skipName()
    {
        const auto start = pos;

        while (pos < size && isNameByte (text[pos]))
            ++pos;

        return pos > start;
    }

    // A reference the parser reads to its semicolon and no further. It reads
    // malformed ones past their end, perhaps over a quote or a tag, so those
    // are refused.
    bool skipReference()
    {
        ++pos;

        if (pos < size && text[pos] == '#')
        {
            ++pos;
            const bool hex = pos < size && (text[pos] == 'x' || text[pos] == 'X');
            pos += hex ? 1 : 0;
            const size_t maximumDigits = hex ? 8 : 12;
            size_t digits = 0;

            while (pos < size && (hex ? juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (text[pos])) >= 0
                                      : (text[pos] >= '0' && text[pos] <= '9')))
            {
                ++pos;
                ++digits;
            }

            if (digits == 0 || digits > maximumDigits)
                return false;
        }
        else if (! skipName())
        {
            return false;
        }

        if (pos >= size || text[pos] != ';')
            return false;

        ++pos;
        return true;
    }

    bool skipQuotedValue()
    {
        const char quote = text[pos++];

        while (pos < size && text[pos] != quote)
        {
            if (text[pos] == '&')
            {
                if (! skipReference())
                    return false;
            }
            else
            {
                ++pos;
            }
        }

        if (pos >= size)
            return false;

        ++pos;
        return true;
    }

    // A start tag in the strict form the instrument writes: a name right
    // after the '<', then attributes with quoted values, ended by "/>" (no
    // content) or ">" (opens an element).
    bool readStartTag (bool& opens)
    {
        ++pos;

        if (! skipName())
            return false;

        for (;;)
        {
            skipSpace();

            if (pos >= size)
                return false;

            if (text[pos] == '>')
            {
                ++pos;
                opens = true;
                return true;
            }

            if (text[pos] == '/')
            {
                if (pos + 1 >= size || text[pos + 1] != '>')
                    return false;

                pos += 2;
                opens = false;
                return true;
            }

            if (! skipName())
                return false;

            skipSpace();

            if (pos >= size || text[pos] != '=')
                return false;

            ++pos;
            skipSpace();

            if (pos >= size || (text[pos] != '"' && text[pos] != '\''))
                return false;

            if (! skipQuotedValue())
                return false;
        }
    }

    const char* text;
    size_t size;
    size_t pos = 0;
};

constexpr juce::uint32 binaryXmlMagicNumber = 0x21324356;
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    // The readers check their bytes before they make a string; a string made
    // some other way from outside bytes may still hold what they refuse.
    const auto* utf8 = text.toRawUTF8();
    const auto utf8Size = std::strlen (utf8);

    if (! isStrictUtf8 (utf8, utf8Size))
        return {};

    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY") || ! hasModestMarkup (text)
        || ! hasNoProcessingInstructions (text) || ! DepthScan (utf8, utf8Size).withinLimit())
        return {};

    // The framework's parser accepts a document that stops inside the root's
    // start tag (after an attribute), which would load a cut-off state as if
    // it were whole. A complete document ends with the end of a tag.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    // A document built from text alone has no input source, so the parser
    // resolves no external entity or file.
    juce::XmlDocument document (text);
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

    // The framework ends the stored text with a zero byte, which some writers
    // count in the length. Any other zero byte hides text from the string
    // code, so the text is refused.
    size_t textLength = length;
    while (textLength > 0 && utf8[textLength - 1] == 0)
        --textLength;

    const auto text = strictUtf8ToString (utf8, textLength);

    if (! text.has_value())
        return {};

    return parseUntrustedXml (*text);
}
} // namespace ondrelis
