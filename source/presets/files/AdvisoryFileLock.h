#pragma once

#include <juce_core/juce_core.h>

namespace ondrelis
{
// An advisory lock on a lock file, held for as long as this object lives.
// Every instance of the instrument, in this process or another (a second host,
// a plug-in scan), takes it around a read-modify-write of a shared file, so
// that no change made between another's read and its rename is undone.
//
// The wait is bounded: the message thread must not hang on another process.
// When the lock is still taken at the end of the wait, allowsWriting() is
// false and the caller keeps its change for a later attempt. A lock file that
// cannot be opened at all (a folder in its place, no right to create it), or a
// file system without such locks, cannot guard anything; then the caller may
// write unguarded, as it would have to without locks.
class AdvisoryFileLock
{
public:
    AdvisoryFileLock (const juce::File& lockFile, int maximumWaitMilliseconds);
    ~AdvisoryFileLock();

    bool isHeld() const noexcept { return held; }
    // Held, or no lock could guard the file at all.
    bool allowsWriting() const noexcept { return held || handle < 0; }

private:
    int handle = -1;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (AdvisoryFileLock)
};
} // namespace ondrelis
