#include "editor/OpenFileDialogs.h"

#include <algorithm>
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
} // namespace

void hold (std::shared_ptr<juce::FileChooser> chooser)
{
    held().push_back (std::move (chooser));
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

    // The chooser is still running its callback: it is let go on a later turn of the message loop.
    juce::MessageManager::callAsync ([finished = std::move (finished)] {});
}

void closeAll()
{
    // The last instance may go on a host thread that is not the message thread.
    std::unique_ptr<juce::MessageManagerLock> lock;
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        lock = std::make_unique<juce::MessageManagerLock>();

    // A chooser goes without calling back: its dialog leaves the screen and the modal stack, and
    // the system dialog's process, if there is one, is ended.
    auto open = std::move (held());
    held().clear();
    open.clear();
}

int count()
{
    return static_cast<int> (held().size());
}
} // namespace ondrelis::editor::openFileDialogs
