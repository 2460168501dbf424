#include "presets/UserFileAccess.h"

#include "presets/StrictUtf8.h"

#include <filesystem>

namespace ondrelis
{
namespace
{
// Checked before the file is opened: opening a named pipe for reading waits
// for a writer, and a device can deliver bytes without end.
bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
}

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

std::optional<juce::String> readUserTextFile (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maximumUserFileBytes)
        return std::nullopt;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return std::nullopt;

    // One byte more than allowed shows a file that grew after the size check.
    juce::MemoryBlock data;
    const auto read = in.readIntoMemoryBlock (data, static_cast<ssize_t> (maximumUserFileBytes + 1));

    if (in.getStatus().failed() || static_cast<juce::int64> (read) > maximumUserFileBytes)
        return std::nullopt;

    return decodeText (static_cast<const char*> (data.getData()), read);
}

bool replaceFileContent (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    juce::MemoryOutputStream content;
    writeContent (content);

    juce::TemporaryFile temporary (target, temporaryFileBeside (target));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        out.write (content.getData(), content.getDataSize());
        out.flush(); // also syncs the file to the disk

        if (out.getStatus().failed())
            return false;
    }

    // The framework's file stream does not report a short write (a full disk
    // or a size limit), so the size on disk is what shows a complete copy.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (content.getDataSize()))
        return false;

    // On failure the temporary file's destructor removes the partial copy.
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace ondrelis
