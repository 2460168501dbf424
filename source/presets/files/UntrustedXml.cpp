#include "presets/files/UntrustedXml.h"

#include "presets/files/StrictUtf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace ondrelis
{
namespace
{
// Markup the scan reads: a name as the framework's parser reads one in ASCII,
// and the white space it skips between a tag's parts.
bool isNameByte (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isSpaceByte (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A character a value may hold: any Unicode scalar value but zero, which is
// any character UTF-8 can encode. Control characters are among them, as the
// framework writes a line break in a value as "&#10;"; so are U+FFFE and
// U+FFFF, which the framework writes by number like every character beyond
// ASCII, and which a name may hold as raw UTF-8 bytes too.
bool isXmlCharacterCode (std::uint64_t code)
{
    return code != 0 && ! (code >= 0xd800 && code <= 0xdfff) && code <= 0x10ffff;
}

// The references the framework's parser replaces by name, in any letter case.
constexpr struct
{
    std::string_view name;
    char replacement;
} namedReferences[] { { "amp", '&' }, { "quot", '"' }, { "apos", '\'' }, { "lt", '<' }, { "gt", '>' } };

char replacementOf (std::string_view name)
{
    for (const auto& reference : namedReferences)
        if (name.size() == reference.name.size()
            && std::equal (name.begin(), name.end(), reference.name.begin(),
                           [] (char a, char b) { return juce::CharacterFunctions::toLowerCase (static_cast<juce::juce_wchar> (a)) == b; }))
            return reference.replacement;

    return 0;
}

struct RootAttribute
{
    std::string_view name, value;
    bool hasReference = false;
};

// Reads the document's markup once, front to back, and answers whether the
// framework's parser may read it (see the header for what is refused). It
// follows that parser wherever it could skip text (comments, CDATA, quoted
// values, character references), and refuses whatever it cannot follow
// exactly, so the parser never nests deeper, nor builds more elements or
// attributes, than counted here. On the way it notes the root's tag and
// attributes, and whether the root holds anything else.
class DocumentScan
{
public:
    DocumentScan (const char* textToScan, size_t textSize) : text (textToScan), size (textSize) {}

    bool isSafe()
    {
        skipSpace();

        // The declaration may only open the document.
        if (startsWith ("<?xml") && ! (countMarkup() && skipPast ("?>", 5)))
            return false;

        if (! skipCommentsAndSpace())
            return false;

        if (! readRootElement())
            return false;

        // The parser reads nothing after the root, and a document holds
        // nothing there but comments.
        return skipCommentsAndSpace() && pos == size;
    }

    bool flat = true;
    std::string_view tagName;
    std::vector<RootAttribute> attributes;

private:
    bool readRootElement()
    {
        bool opens = false;

        if (! startsWith ("<") || ! readStartTag (opens, true))
            return false;

        return ! opens || readContent();
    }

    // Everything inside the root, up to the end tag that closes it.
    bool readContent()
    {
        int depth = 1;

        while (pos < size)
        {
            const char c = text[pos];

            if (c == '&')
            {
                flat = false;

                if (! skipReference())
                    return false;

                continue;
            }

            if (c != '<')
            {
                flat = flat && isSpaceByte (c);
                ++pos;
                continue;
            }

            if (! countMarkup())
                return false;

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->", 4))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                flat = false;

                if (! skipPast ("]]>", 9))
                    return false;
            }
            else if (startsWith ("</"))
            {
                // The parser ends the open element at any end tag, whatever
                // name it gives.
                if (! skipPast (">", 2))
                    return false;

                if (--depth == 0)
                    return true;
            }
            else
            {
                // Anything else starting with "<!" or "<?" has no name, so
                // the start tag reader refuses it.
                flat = false;
                bool opens = false;

                if (! readStartTag (opens, false))
                    return false;

                if (opens && ++depth > maximumUntrustedXmlDepth)
                    return false;
            }
        }

        // Cut short inside the root.
        return false;
    }

    bool countMarkup() { return ++markup <= maximumUntrustedXmlMarkup; }

    bool startsWith (std::string_view prefix) const
    {
        return size - pos >= prefix.size() && std::memcmp (text + pos, prefix.data(), prefix.size()) == 0;
    }

    // Moves past the first occurrence of the marker at least `from` bytes on.
    bool skipPast (std::string_view marker, size_t from)
    {
        if (pos + from > size)
            return false;

        const std::string_view rest (text + pos + from, size - pos - from);
        const auto found = rest.find (marker);

        if (found == std::string_view::npos)
            return false;

        pos += from + found + marker.size();
        return true;
    }

    void skipSpace()
    {
        while (pos < size && isSpaceByte (text[pos]))
            ++pos;
    }

    bool skipCommentsAndSpace()
    {
        for (skipSpace(); startsWith ("<!--"); skipSpace())
            if (! countMarkup() || ! skipPast ("-->", 4))
                return false;

        return true;
    }

    std::string_view readName()
    {
        const auto start = pos;

        while (pos < size && isNameByte (text[pos]))
            ++pos;

        return { text + start, pos - start };
    }

    // A reference the parser reads to its semicolon and no further. It reads
    // malformed ones past their end, perhaps over a quote or a tag, so those
    // are refused. True in `byNumber` for one given by its number.
    bool skipReference (bool* byNumber = nullptr)
    {
        ++pos;

        if (pos < size && text[pos] == '#')
        {
            ++pos;
            const bool hex = pos < size && (text[pos] == 'x' || text[pos] == 'X');
            pos += hex ? 1 : 0;
            const size_t maximumDigits = hex ? 8 : 12;
            size_t digits = 0;
            std::uint64_t code = 0;

            for (; pos < size; ++pos, ++digits)
            {
                const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (text[pos]))
                                       : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
                if (digit < 0)
                    break;

                code = code * (hex ? 16u : 10u) + static_cast<std::uint64_t> (digit);
            }

            // The parser would put the number in the text as it stands; one
            // that UTF-8 cannot encode (a surrogate half, beyond U+10FFFF) or
            // zero (which ends a string) would make a name that no file could
            // hold again.
            if (digits == 0 || digits > maximumDigits || ! isXmlCharacterCode (code))
                return false;

            if (byNumber != nullptr)
                *byNumber = true;
        }
        else if (const auto name = readName(); name.empty() || replacementOf (name) == 0)
        {
            // Only the five predefined names mean anything: a document has
            // no declaration that could define another, and the parser would
            // put the bare name in the text ("&nbsp;" as "nbsp").
            return false;
        }

        if (pos >= size || text[pos] != ';')
            return false;

        ++pos;
        return true;
    }

    bool skipQuotedValue (RootAttribute* attribute)
    {
        const char quote = text[pos++];
        const auto start = pos;

        while (pos < size && text[pos] != quote)
        {
            if (text[pos] == '&')
            {
                bool unnamed = false;

                if (! skipReference (&unnamed))
                    return false;

                if (attribute != nullptr)
                    attribute->hasReference = true;

                flat = flat && ! unnamed;
            }
            else
            {
                ++pos;
            }
        }

        if (pos >= size)
            return false;

        if (attribute != nullptr)
            attribute->value = { text + start, pos - start };

        ++pos;
        return true;
    }

    // A start tag in the strict form the instrument writes: a name right
    // after the '<', then attributes with quoted values, ended by "/>" (no
    // content) or ">" (opens an element).
    bool readStartTag (bool& opens, bool isRoot)
    {
        if (! countMarkup())
            return false;

        ++pos;
        const auto name = readName();

        if (name.empty())
            return false;

        if (isRoot)
            tagName = name;

        for (int count = 0;; ++count)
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

            if (count >= maximumUntrustedXmlAttributesPerElement || ++attributeCount > maximumUntrustedXmlAttributes)
                return false;

            RootAttribute attribute;
            attribute.name = readName();

            if (attribute.name.empty())
                return false;

            skipSpace();

            if (pos >= size || text[pos] != '=')
                return false;

            ++pos;
            skipSpace();

            if (pos >= size || (text[pos] != '"' && text[pos] != '\''))
                return false;

            if (! skipQuotedValue (isRoot ? &attribute : nullptr))
                return false;

            if (isRoot)
                attributes.push_back (attribute);
        }
    }

    const char* text;
    size_t size;
    size_t pos = 0;
    int markup = 0;
    int attributeCount = 0;
};

// A value as the framework's parser reads it, for a value whose references
// are all named ones.
juce::String decodedValue (const RootAttribute& attribute)
{
    const auto raw = attribute.value;

    if (! attribute.hasReference)
        return juce::String::fromUTF8 (raw.data(), static_cast<int> (raw.size()));

    std::string decoded;
    decoded.reserve (raw.size());

    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != '&')
        {
            decoded += raw[i];
            continue;
        }

        const auto end = raw.find (';', i);
        decoded += replacementOf (raw.substr (i + 1, end - i - 1));
        i = end;
    }

    return juce::String::fromUTF8 (decoded.data(), static_cast<int> (decoded.size()));
}

constexpr juce::uint32 binaryXmlMagicNumber = 0x21324356;
} // namespace

UntrustedXmlDocument::UntrustedXmlDocument (const juce::String& textToRead) : text (textToRead)
{
    // A byte-order mark that survived decoding is not part of the document.
    if (text.startsWith (juce::String::charToString (0xfeff)))
        text = text.substring (1);

    // The readers check their bytes before they make a string; a string made
    // some other way from outside bytes may still hold what they refuse.
    const auto* utf8 = text.toRawUTF8();
    const auto utf8Size = std::strlen (utf8);

    if (! isStrictUtf8 (utf8, utf8Size))
        return;

    DocumentScan scan (utf8, utf8Size);
    safe = scan.isSafe();
    flatRoot = safe && scan.flat;

    if (! flatRoot)
        return;

    tagName = scan.tagName;
    attributes.reserve (scan.attributes.size());

    for (const auto& attribute : scan.attributes)
        attributes.push_back ({ attribute.name, decodedValue (attribute) });
}

std::unique_ptr<juce::XmlElement> UntrustedXmlDocument::parse() const
{
    if (! safe)
        return {};

    // A document built from text alone has no input source, so the parser
    // resolves no external entity or file.
    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    return UntrustedXmlDocument (text).parse();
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
