#include "presets/files/AdvisoryFileLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ondrelis
{
AdvisoryFileLock::AdvisoryFileLock (const juce::File& lockFile, int maximumWaitMilliseconds)
{
    // Read access is enough to lock, so a lock file another user left
    // read-only still serves. No link is followed and nothing waits on open
    // (a pipe put in its place would wait for a writer).
    handle = ::open (lockFile.getFullPathName().toRawUTF8(),
                     O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);

    struct stat info {};
    if (handle >= 0 && (::fstat (handle, &info) != 0 || ! S_ISREG (info.st_mode)))
    {
        ::close (handle);
        handle = -1;
    }

    if (handle < 0)
        return;

    // Another holder keeps the lock for one read and one write of a small
    // file; short sleeps find it free soon after it is let go.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds (maximumWaitMilliseconds);
    auto pause = std::chrono::microseconds (500);

    for (;;)
    {
        if (::flock (handle, LOCK_EX | LOCK_NB) == 0)
        {
            held = true;
            return;
        }

        if (errno == EINTR)
            continue;

        // A file system that has no such locks cannot guard the file.
        if (errno != EWOULDBLOCK)
        {
            ::close (handle);
            handle = -1;
            return;
        }

        if (Clock::now() >= deadline)
            return;

        std::this_thread::sleep_for (pause);
        pause = std::min (2 * pause, std::chrono::microseconds (8000));
    }
}

AdvisoryFileLock::~AdvisoryFileLock()
{
    // Closing the last descriptor of the open file lets the lock go.
    if (handle >= 0)
        ::close (handle);
}
} // namespace ondrelis
