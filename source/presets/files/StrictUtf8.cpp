/*
 * Accepts outside bytes only as strict UTF-8 and makes strings only from bytes that pass. UTF-16
 * input is assembled into code units, converted to UTF-8 and held to the same check.
 */
#include "presets/files/StrictUtf8.h"

#include <utf8.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <string>

namespace ondrelis
{
bool isStrictUtf8 (const char* bytes, size_t size)
{
    // Empty input passes without the pointer being read, so a null pointer with size 0 gives an
    // empty string.
    if (size == 0)
        return true;

    return bytes != nullptr && std::memchr (bytes, 0, size) == nullptr && utf8::is_valid (bytes, bytes + size);
}

std::optional<juce::String> strictUtf8ToString (const char* bytes, size_t size)
{
    if (! isStrictUtf8 (bytes, size) || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return std::nullopt;

    if (size == 0)
        return juce::String();

    return juce::String::fromUTF8 (bytes, static_cast<int> (size));
}

std::optional<juce::String> strictUtf16ToString (const char* bytes, size_t size, bool bigEndian)
{
    if (size % 2 != 0)
        return std::nullopt;

    std::u16string units (size / 2, u'\0');

    for (size_t i = 0; i < units.size(); ++i)
    {
        const auto first = static_cast<unsigned char> (bytes[2 * i]);
        const auto second = static_cast<unsigned char> (bytes[2 * i + 1]);
        // Big-endian bytes 0x00 0x41 make U+0041; little-endian takes the second byte as the high
        // one.
        units[i] = static_cast<char16_t> (bigEndian ? (first << 8) | second : (second << 8) | first);
    }

    std::string utf8Text;

    try
    {
        // The conversion throws on an unpaired surrogate, which gives nothing; a zero character
        // passes here and is refused by the UTF-8 check after it.
        utf8::utf16to8 (units.begin(), units.end(), std::back_inserter (utf8Text));
    }
    catch (const utf8::exception&)
    {
        return std::nullopt;
    }

    return strictUtf8ToString (utf8Text.data(), utf8Text.size());
}
} // namespace ondrelis
