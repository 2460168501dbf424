#include "presets/files/PresetFileNames.h"

#include <unicode/unorm2.h>

#include <string>

namespace ondrelis
{
namespace
{
// The characters the framework leaves out of legal file names: separators,
// and those that some file systems reserve.
constexpr const char* reservedCharacters = "\"#@,;:<>*^|?\\/";

bool isControl (juce::juce_wchar c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Marks that reorder what follows them on screen, and the separators that
// break a line like a newline does.
bool isLayoutMark (juce::juce_wchar c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
           || c == 0x2028 || c == 0x2029;
}

std::u16string toUtf16 (const juce::String& text)
{
    std::u16string units;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = static_cast<char32_t> (p.getAndAdvance());

        if (c >= 0x10000)
        {
            units += static_cast<char16_t> (0xd800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t> (0xdc00 + ((c - 0x10000) & 0x3ff));
        }
        else
        {
            units += static_cast<char16_t> (c);
        }
    }

    return units;
}

// The longest start of the text that fits in maximumBytes bytes of UTF-8.
juce::String cutToBytes (const juce::String& text, int maximumBytes)
{
    size_t bytes = 0;
    auto p = text.getCharPointer();
    const auto start = p;

    while (! p.isEmpty())
    {
        const auto next = bytes + juce::CharPointer_UTF8::getBytesRequiredFor (*p);

        if (next > static_cast<size_t> (juce::jmax (0, maximumBytes)))
            break;

        bytes = next;
        ++p;
    }

    return juce::String (start, p);
}
} // namespace

juce::String composedText (const juce::String& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = unorm2_getNFCInstance (&status);
    const auto source = toUtf16 (text);

    if (U_FAILURE (status) || unorm2_isNormalized (nfc, source.data(), static_cast<int32_t> (source.size()), &status))
        return text;

    status = U_ZERO_ERROR;
    const auto length = unorm2_normalize (nfc, source.data(), static_cast<int32_t> (source.size()), nullptr, 0, &status);

    if (status != U_BUFFER_OVERFLOW_ERROR)
        return text;

    std::u16string composed (static_cast<size_t> (length) + 1, u'\0');
    status = U_ZERO_ERROR;
    unorm2_normalize (nfc, source.data(), static_cast<int32_t> (source.size()), composed.data(), length + 1, &status);

    if (U_FAILURE (status))
        return text;

    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (composed.c_str())));
}

juce::String presetFileStem (const juce::String& name, int maximumBytes)
{
    juce::String shown;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); ! isControl (c) && ! isLayoutMark (c))
            shown += juce::String::charToString (c);

    // No separators or reserved characters; no leading dot, which would hide
    // the file or, as "." or "..", name the folder itself or its parent; no
    // leading tilde, which the framework reads as a home folder; no trailing
    // dots or blanks, which some systems drop.
    const auto legal = composedText (shown).removeCharacters (reservedCharacters).trimCharactersAtStart (" .~");
    return cutToBytes (legal, maximumBytes).trimCharactersAtEnd (" .");
}

bool isShowableFileStem (const juce::String& stem)
{
    if (stem.getNumBytesAsUTF8() > static_cast<size_t> (maximumPresetFileStemBytes))
        return false;

    for (auto p = stem.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); isControl (c) || isLayoutMark (c))
            return false;

    return true;
}
} // namespace ondrelis
