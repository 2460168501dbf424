#include "presets/files/FavouritesFile.h"

#include "presets/files/StrictUtf8.h"
#include "presets/files/StringKeys.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace ondrelis
{
namespace
{
constexpr char escapeMark = '%';

// Whether a reader could take this character at a line's end for a blank and
// trim it. The framework's trim asks the C library, whose answer depends on
// the host's locale, so every character that some locale counts as white
// space is counted here, and every character below the space with them.
bool mayBeTrimmed (juce::juce_wchar c)
{
    if (c <= 0x20 || juce::CharacterFunctions::isWhitespace (c))
        return true;

    switch (c)
    {
        case 0x85: case 0xa0: case 0x1680: case 0x180e: case 0x2028: case 0x2029:
        case 0x202f: case 0x205f: case 0x3000: case 0xfeff:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200b;
    }
}

// The last character of non-empty UTF-8 text: back over its continuation
// bytes to where it starts.
juce::juce_wchar lastCharacter (const char* utf8, size_t size)
{
    auto start = size - 1;
    while (start > 0 && (static_cast<unsigned char> (utf8[start]) & 0xc0) == 0x80)
        --start;
    return juce::CharPointer_UTF8 (utf8 + start).getAndAdvance();
}

bool needsEscape (const char* utf8, size_t size)
{
    if (size == 0)
        return false;

    if (utf8[0] == escapeMark || mayBeTrimmed (juce::CharPointer_UTF8 (utf8).getAndAdvance())
        || mayBeTrimmed (lastCharacter (utf8, size)))
        return true;

    return std::memchr (utf8, '\n', size) != nullptr || std::memchr (utf8, '\r', size) != nullptr
           || ! isStrictUtf8 (utf8, size);
}

void appendEscaped (std::string& line, const char* utf8, size_t size)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    line += escapeMark;

    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = static_cast<unsigned char> (utf8[i]);

        if (byte > 0x20 && byte < 0x7f && byte != static_cast<unsigned char> (escapeMark))
        {
            line += static_cast<char> (byte);
            continue;
        }

        line += escapeMark;
        line += hexDigits[byte >> 4];
        line += hexDigits[byte & 0x0f];
    }
}

// The id an escaped line stands for: its bytes when every escape is two hex
// digits, nothing when those bytes are no UTF-8 text. A line with a broken
// escape was not written escaped, so it stands for itself.
std::optional<juce::String> unescaped (const juce::String& line)
{
    const auto* text = line.toRawUTF8();
    const auto size = std::strlen (text);
    std::string bytes;
    bytes.reserve (size);

    for (size_t i = 1; i < size; ++i)
    {
        if (text[i] != escapeMark)
        {
            bytes += text[i];
            continue;
        }

        if (i + 2 >= size)
            return line;

        const auto high = juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (text[i + 1]));
        const auto low = juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (text[i + 2]));

        if (high < 0 || low < 0)
            return line;

        bytes += static_cast<char> ((high << 4) | low);
        i += 2;
    }

    return strictUtf8ToString (bytes.data(), bytes.size());
}

// One line's text, already checked as well-formed, as an id: trimmed, blank
// lines skipped, escaped lines read back.
std::optional<juce::String> idOfLine (const juce::String& line)
{
    const auto trimmed = line.trim();

    if (trimmed.isEmpty())
        return std::nullopt;

    if (trimmed[0] != escapeMark)
        return trimmed;

    if (auto id = unescaped (trimmed); id.has_value() && id->isNotEmpty())
        return id;

    return std::nullopt;
}

void addLine (juce::StringArray& ids, const juce::String& line)
{
    if (auto id = idOfLine (line))
        ids.add (std::move (*id));
}

// Lines (other than empty ones) looked at for the ids read, at most: a file
// the instrument writes has an id on every line, a hand-edited one may have
// some blank or damaged lines among them, and a hostile one of nothing else
// costs no more than this.
size_t linesToRead (int maximumIds)
{
    return static_cast<size_t> (std::max (maximumIds, 0)) * 4;
}

// A line kept beyond the ids read: added as it stands when it holds more than
// blanks (a reader trims those away).
void addLineBeyond (std::string& lines, const char* utf8, size_t size)
{
    const auto* end = utf8 + size;

    if (std::find_if (utf8, end, [] (char c) { return c != ' ' && (c < '\t' || c > '\r'); }) == end)
        return;

    if (! lines.empty())
        lines += "\r\n";

    lines.append (utf8, size);
}

// Hands each line of a text of `unitCount` units (bytes or UTF-16 units) to
// `read (start, end)` while ids are still read, and to `keep (start, end)`
// past that: once maximumIds ids are read or the lines read are used up.
// Empty lines are passed over with the line breaks around them. Nothing is
// kept unless linesBeyond is wanted.
template <typename IsLineBreakAt, typename Read, typename Keep>
void forEachLine (size_t unitCount, IsLineBreakAt isLineBreakAt, const juce::StringArray& ids, int maximumIds,
                  bool wantsLinesBeyond, Read read, Keep keep)
{
    const auto maximumLines = linesToRead (maximumIds);
    size_t lines = 0;

    for (size_t start = 0; start < unitCount;)
    {
        while (start < unitCount && isLineBreakAt (start))
            ++start;

        if (start >= unitCount)
            break;

        const bool beyond = ids.size() >= maximumIds || lines++ >= maximumLines;

        if (beyond && ! wantsLinesBeyond)
            break;

        auto end = start;
        while (end < unitCount && ! isLineBreakAt (end))
            ++end;

        if (beyond)
            keep (start, end);
        else
            read (start, end);

        start = end + 1;
    }
}

// UTF-16 in the given byte order, line by line. A byte left over after the
// last whole character spoils the last line.
void readUtf16Lines (juce::StringArray& ids, const char* bytes, size_t size, bool bigEndian, int maximumIds,
                     std::string* linesBeyond)
{
    const auto unitCount = size / 2;
    const auto isLineBreakAt = [&] (size_t i)
    {
        const char high = bytes[2 * i + (bigEndian ? 0 : 1)], low = bytes[2 * i + (bigEndian ? 1 : 0)];
        return high == 0 && (low == '\n' || low == '\r');
    };
    const auto lineAt = [&] (size_t start, size_t end) -> std::optional<juce::String>
    {
        if (end == unitCount && size % 2 != 0)
            return std::nullopt;

        return strictUtf16ToString (bytes + 2 * start, 2 * (end - start), bigEndian);
    };

    forEachLine (
        unitCount, isLineBreakAt, ids, maximumIds, linesBeyond != nullptr,
        [&] (size_t start, size_t end)
        {
            if (const auto line = lineAt (start, end))
                addLine (ids, *line);
        },
        [&] (size_t start, size_t end)
        {
            if (const auto line = lineAt (start, end))
                addLineBeyond (*linesBeyond, line->toRawUTF8(), line->getNumBytesAsUTF8());
        });
}

// UTF-8, line by line. CR and LF never occur inside a multi-byte character,
// so the bytes split into lines before any is decoded.
void readUtf8Lines (juce::StringArray& ids, const char* bytes, size_t size, int maximumIds, std::string* linesBeyond)
{
    forEachLine (
        size, [bytes] (size_t i) { return bytes[i] == '\n' || bytes[i] == '\r'; }, ids, maximumIds,
        linesBeyond != nullptr,
        [&] (size_t start, size_t end)
        {
            if (const auto line = strictUtf8ToString (bytes + start, end - start))
                addLine (ids, *line);
        },
        [&] (size_t start, size_t end)
        {
            if (isStrictUtf8 (bytes + start, end - start))
                addLineBeyond (*linesBeyond, bytes + start, end - start);
        });
}
} // namespace

std::string favouritesFileBytes (const juce::StringArray& ids, const std::string& linesBeyond)
{
    size_t size = linesBeyond.size() + 2;
    for (const auto& id : ids)
        size += id.getNumBytesAsUTF8() + 2;

    std::string bytes;
    bytes.reserve (size);

    for (int i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
            bytes += "\r\n";

        const auto* utf8 = ids.getReference (i).toRawUTF8();
        const auto length = std::strlen (utf8);

        if (needsEscape (utf8, length))
            appendEscaped (bytes, utf8, length);
        else
            bytes.append (utf8, length);
    }

    if (! linesBeyond.empty())
    {
        // A line that opens the file with U+FEFF would read as a byte-order
        // mark and lose it: an empty line goes first then.
        if (! ids.isEmpty() || linesBeyond.rfind ("\xef\xbb\xbf", 0) == 0)
            bytes += "\r\n";

        bytes += linesBeyond;
    }

    return bytes;
}

juce::StringArray favouriteIdsFromBytes (const char* bytes, size_t size, int maximumIds, std::string* linesBeyond)
{
    juce::StringArray ids;

    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes))
    {
        readUtf16Lines (ids, bytes + 2, size - 2, true, maximumIds, linesBeyond);
        return ids;
    }

    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
    {
        readUtf16Lines (ids, bytes + 2, size - 2, false, maximumIds, linesBeyond);
        return ids;
    }

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    readUtf8Lines (ids, bytes, size, maximumIds, linesBeyond);
    return ids;
}

std::string linesWithoutIds (const std::string& lines, const juce::StringArray& ids)
{
    const StringSet taken (ids.begin(), ids.end());
    std::string kept;

    for (size_t start = 0; start < lines.size();)
    {
        auto end = lines.find_first_of ("\r\n", start);
        end = end == std::string::npos ? lines.size() : end;

        const auto line = strictUtf8ToString (lines.data() + start, end - start);
        const auto id = line.has_value() ? idOfLine (*line) : std::nullopt;

        if (! id.has_value() || taken.count (*id) == 0)
            addLineBeyond (kept, lines.data() + start, end - start);

        start = end + 1;
    }

    return kept;
}
} // namespace ondrelis
