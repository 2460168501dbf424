#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace ondrelis
{
// Text from outside (a preset file, the favourites list, a host's saved state)
// is taken only as well-formed UTF-8 with no zero byte anywhere: no overlong
// form, no surrogate, no code point above U+10FFFF, no sequence cut short.
// The framework's own check stops at the first zero byte and passes overlong
// forms, which its string code then miscounts: it sizes a copy by the decoded
// characters but copies the bytes, and writes past the end of the copy.
bool isStrictUtf8 (const char* bytes, size_t size);

// The text those bytes hold, or nothing when they fail the check above.
std::optional<juce::String> strictUtf8ToString (const char* bytes, size_t size);

// UTF-16 text in the given byte order (with no byte-order mark) held to the
// same standard: nothing for an odd number of bytes, a surrogate without its
// partner or a zero character.
std::optional<juce::String> strictUtf16ToString (const char* bytes, size_t size, bool bigEndian);
} // namespace ondrelis
