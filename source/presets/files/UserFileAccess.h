#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

namespace ondrelis
{
// Files in the user's preset folder come from anywhere: a preset someone sent,
// a hand-edited favourites list, a name that is really a pipe or a device. They
// are read only when they are plain files of a size no preset or favourites
// list comes near (a preset file is about ten kilobytes), so a bad entry can
// neither block the read nor fill the memory.
constexpr juce::int64 maximumUserFileBytes = 4 * 1024 * 1024;

// A file read whole, or why not: it is not there at all, or it is there but
// could not be read whole (no right to read it, not a regular file, larger
// than the reader takes, a read error). A file that is there but unreadable
// must not be replaced by one made without its content.
struct UserFileContent
{
    enum class State
    {
        read,
        missing,
        unreadable
    };

    State state = State::missing;
    std::vector<char> bytes;
};

// The whole content of a regular file (links followed) of at most the given
// size.
UserFileContent readUserFile (const juce::File& file, juce::int64 maximumBytes);

// The whole content of a regular file (links followed). Nothing for a missing,
// unreadable, oversized or non-regular file.
std::optional<std::vector<char>> readUserFileBytes (const juce::File& file);

// The whole text of a regular file (links followed): UTF-16 with its
// byte-order mark, otherwise UTF-8 with or without one. Nothing for a missing,
// unreadable, oversized or non-regular file, or for text that is not strictly
// well-formed or holds a zero byte anywhere (see isStrictUtf8).
std::optional<juce::String> readUserTextFile (const juce::File& file);

// Writes the new content into a temporary file beside the target and renames
// it over the target only when every byte was written and flushed, so a failed
// or interrupted write leaves the old file whole. The temporary file's name
// never matches a preset file's pattern, so a leftover one is never listed.
// False when the target is a folder, the write fails or the rename fails.
bool replaceFileContent (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent);
// The same with the content given as bytes.
bool replaceFileContent (const juce::File& target, const void* data, size_t size);
} // namespace ondrelis
