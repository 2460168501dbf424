#include "editor/OpenFileDialogs.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace ondrelis::editor::openFileDialogs
{
namespace
{
using Chooser = std::shared_ptr<juce::FileChooser>;

// Message thread only, or under the message manager's lock.
std::vector<Chooser>& held()
{
    static std::vector<Chooser> choosers;
    return choosers;
}

// Choosers whose callback has run, each waiting for a later turn of the message loop to be let go,
// with the number that turn looks for. Kept here rather than in the message queue, so that an
// instance going before that turn comes still ends them while the framework is up.
std::vector<std::pair<juce::uint64, Chooser>>& finishing()
{
    static std::vector<std::pair<juce::uint64, Chooser>> choosers;
    return choosers;
}

juce::uint64 lastFinished = 0;

// How many are held or finishing, readable from any thread: an instance that goes while no
// dialog is open needs no lock.
std::atomic<int> heldCount { 0 };

void countHeld()
{
    heldCount = static_cast<int> (held().size() + finishing().size());
}
} // namespace

void hold (Chooser chooser)
{
    held().push_back (std::move (chooser));
    countHeld();
}

void release (const juce::FileChooser& chooser)
{
    auto& choosers = held();
    const auto found = std::find_if (choosers.begin(), choosers.end(),
                                     [&chooser] (const auto& heldChooser) { return heldChooser.get() == &chooser; });
    if (found == choosers.end())
        return;

    // The chooser is still running its callback: it is let go on a later turn of the message loop.
    const auto number = ++lastFinished;
    finishing().emplace_back (number, std::move (*found));
    choosers.erase (found);
    countHeld();

    juce::MessageManager::callAsync ([number] {
        auto& waiting = finishing();
        const auto done = std::find_if (waiting.begin(), waiting.end(),
                                        [number] (const auto& entry) { return entry.first == number; });
        if (done == waiting.end())
            return;

        auto finished = std::move (done->second);
        waiting.erase (done);
        countHeld();
    });
}

void closeAll()
{
    if (heldCount == 0)
        return;

    // The last instance may go on a host thread that is not the message thread.
    std::unique_ptr<juce::MessageManagerLock> lock;
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        lock = std::make_unique<juce::MessageManagerLock>();

    // A chooser goes without calling back: its dialog leaves the screen and the modal stack, and
    // the system dialog's process, if there is one, is ended.
    auto open = std::move (held());
    auto finished = std::move (finishing());
    held().clear();
    finishing().clear();
    heldCount = 0;
    open.clear();
    finished.clear();
}

int count()
{
    return heldCount;
}
} // namespace ondrelis::editor::openFileDialogs
