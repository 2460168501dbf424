#include "editor/OpenFileDialogs.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace ondrelis::editor::openFileDialogs
{
namespace
{
// Message thread only, or under the message manager's lock.
std::vector<std::shared_ptr<juce::FileChooser>>& held()
{
    static std::vector<std::shared_ptr<juce::FileChooser>> choosers;
    return choosers;
}

// How many are held, readable from any thread: an instance that goes while no dialog is open
// needs no lock.
std::atomic<int> heldCount { 0 };
} // namespace

void hold (std::shared_ptr<juce::FileChooser> chooser)
{
    held().push_back (std::move (chooser));
    heldCount = static_cast<int> (held().size());
}

void release (const juce::FileChooser& chooser)
{
    auto& choosers = held();
    const auto found = std::find_if (choosers.begin(), choosers.end(),
                                     [&chooser] (const auto& heldChooser) { return heldChooser.get() == &chooser; });
    if (found == choosers.end())
        return;

    auto finished = std::move (*found);
    choosers.erase (found);
    heldCount = static_cast<int> (choosers.size());

    // The chooser is still running its callback: it is let go on a later turn of the message loop.
    juce::MessageManager::callAsync ([finished = std::move (finished)] {});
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
    held().clear();
    heldCount = 0;
    open.clear();
}

int count()
{
    return heldCount;
}
} // namespace ondrelis::editor::openFileDialogs
