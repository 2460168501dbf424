/*
 * Takes a file's device, file number, size and modification time from a single stat call, and
 * compares two such readings field by field, so a caller can tell whether the file at a path has
 * changed without opening it.
 */
#include "presets/files/FileVersion.h"

#include <sys/stat.h>

namespace ondrelis
{
bool FileVersion::operator== (const FileVersion& other) const noexcept
{
    return exists == other.exists && device == other.device && fileNumber == other.fileNumber && size == other.size
           && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
}

FileVersion fileVersionOf (const juce::File& file)
{
    struct stat info {};

    // If stat fails for any reason, the result is the default value: exists is false and every
    // number is zero. So any two failed readings compare equal.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return { true,
             static_cast<std::uint64_t> (info.st_dev),
             static_cast<std::uint64_t> (info.st_ino),
             static_cast<std::int64_t> (info.st_size),
             static_cast<std::int64_t> (info.st_mtim.tv_sec),
             static_cast<std::int64_t> (info.st_mtim.tv_nsec) };
}
} // namespace ondrelis
