#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace ondrelis
{
// What tells one version of a file from another without reading it: where it
// lives on the disk, its size and its modification time to the nanosecond.
// A file replaced through replaceFileContent is a new file on the disk each
// time, so even two writes of the same size within one clock tick differ.
struct FileVersion
{
    bool exists = false;
    std::uint64_t device = 0, fileNumber = 0;
    std::int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;

    bool operator== (const FileVersion& other) const noexcept;
    bool operator!= (const FileVersion& other) const noexcept { return ! (*this == other); }
};

// The version of the file at this path now (links followed); a missing or
// unreachable file is the version that does not exist.
FileVersion fileVersionOf (const juce::File& file);
} // namespace ondrelis
