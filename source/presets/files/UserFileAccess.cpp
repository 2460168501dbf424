#include "presets/files/UserFileAccess.h"

#include "presets/files/StrictUtf8.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ondrelis
{
namespace
{
std::optional<juce::String> decodeText (const char* bytes, size_t size)
{
    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes))
        return strictUtf16ToString (bytes + 2, size - 2, true);

    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
        return strictUtf16ToString (bytes + 2, size - 2, false);

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    return strictUtf8ToString (bytes, size);
}

// A random name, so two instances saving into one folder at the same moment
// never share a temporary file. The system generator is left alone: the sound
// generators draw their seeds from it.
juce::File temporaryFileBeside (const juce::File& target)
{
    juce::Random random;
    return target.getSiblingFile (".quorin-writing-" + juce::String::toHexString (random.nextInt64()) + ".partial");
}
} // namespace

UserFileContent readUserFile (const juce::File& file, juce::int64 maximumBytes)
{
    // Opened without waiting (a named pipe would wait for a writer), then
    // read only when it is a regular file (a device can deliver bytes without
    // end) of an allowed size.
    const int handle = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);

    if (handle < 0)
        return { errno == ENOENT ? UserFileContent::State::missing : UserFileContent::State::unreadable, {} };

    const auto limit = static_cast<size_t> (std::max<juce::int64> (maximumBytes, 0));
    struct stat info {};
    std::vector<char> data;
    size_t read = 0;
    bool readable = ::fstat (handle, &info) == 0 && S_ISREG (info.st_mode) && static_cast<juce::uint64> (info.st_size) <= limit;

    if (readable)
    {
        // One byte more than the size shows a file that grew after it was
        // measured; a regular file reads short only at its end.
        data.resize (static_cast<size_t> (info.st_size) + 1);

        for (;;)
        {
            const auto wanted = data.size() - read;
            const auto got = ::read (handle, data.data() + read, wanted);

            if (got < 0 && errno == EINTR)
                continue;

            if (got < 0)
            {
                readable = false;
                break;
            }

            read += static_cast<size_t> (got);

            if (static_cast<size_t> (got) < wanted || read > limit)
                break;

            data.resize (std::min (2 * data.size(), limit + 1));
        }
    }

    ::close (handle);

    if (! readable || read > limit)
        return { UserFileContent::State::unreadable, {} };

    data.resize (read);
    return { UserFileContent::State::read, std::move (data) };
}

std::optional<std::vector<char>> readUserFileBytes (const juce::File& file)
{
    auto content = readUserFile (file, maximumUserFileBytes);

    if (content.state != UserFileContent::State::read)
        return std::nullopt;

    return std::move (content.bytes);
}

std::optional<juce::String> readUserTextFile (const juce::File& file)
{
    const auto bytes = readUserFileBytes (file);

    if (! bytes.has_value())
        return std::nullopt;

    return decodeText (bytes->data(), bytes->size());
}

bool replaceFileContent (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent)
{
    juce::MemoryOutputStream content;
    writeContent (content);
    return replaceFileContent (target, content.getData(), content.getDataSize());
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    juce::TemporaryFile temporary (target, temporaryFileBeside (target));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        out.write (data, size);
        out.flush(); // also syncs the file to the disk

        if (out.getStatus().failed())
            return false;
    }

    // The framework's file stream does not report a short write (a full disk
    // or a size limit), so the size on disk is what shows a complete copy.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (size))
        return false;

    // On failure the temporary file's destructor removes the partial copy.
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace ondrelis
