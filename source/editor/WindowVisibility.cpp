// The framework's X11 declarations are needed here alone; they come with its
// GUI header only when asked for before that header is first included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/WindowVisibility.h"

#include <algorithm>
#include <vector>

namespace ondrelis::editor
{
namespace
{
// The last answer for one peer's window.
struct WindowAnswer
{
    const juce::ComponentPeer* peer = nullptr;
    void* window = nullptr; // the peer's native window: tells a new peer at a freed one's address apart
    bool seen = true;
    bool askAgain = false;
    juce::uint32 askedAtMs = 0;
};

// One answer for each peer asked about, on the message thread; the answers of peers that are gone
// go whenever the window system is asked.
std::vector<WindowAnswer>& answers()
{
    static std::vector<WindowAnswer> all;
    return all;
}

bool askWindowSystem (void* nativeWindow) noexcept
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr || nativeWindow == nullptr)
        return true;

    // Only the peer's own window, which lives as long as the peer, is asked about: a window that
    // may be gone by the time the question arrives (one of the host's around it) would be an X
    // error, and a host that keeps Xlib's default error handler ends on the first. The server
    // calls a window viewable only while it and every window around it are mapped, so this one
    // answer covers the host's windows too.
    XWindowAttributes attributes {};
    Status asked = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        asked = juce::X11Symbols::getInstance()->xGetWindowAttributes (
            display, static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (nativeWindow)), &attributes);
    }
    // No answer: better a tick too many than a window that never wakes.
    return asked == 0 || attributes.map_state == IsViewable;
#else
    juce::ignoreUnused (nativeWindow);
    return true;
#endif
}
} // namespace

bool isWindowSeen (const juce::ComponentPeer& peer) noexcept
{
    auto* const window = peer.getNativeHandle();
    const auto nowMs = juce::Time::getMillisecondCounter();
    auto& all = answers();

    const auto kept = std::find_if (all.begin(), all.end(), [&peer] (const WindowAnswer& a) { return a.peer == &peer; });
    if (kept != all.end() && kept->window == window && ! kept->askAgain
        && nowMs - kept->askedAtMs < static_cast<juce::uint32> (windowVisibilityRecheckMs))
        return kept->seen;

    const bool seen = askWindowSystem (window);

    all.erase (std::remove_if (all.begin(), all.end(),
                               [&peer] (const WindowAnswer& a) { return a.peer != &peer && ! juce::ComponentPeer::isValidPeer (a.peer); }),
               all.end());
    auto answer = std::find_if (all.begin(), all.end(), [&peer] (const WindowAnswer& a) { return a.peer == &peer; });
    if (answer == all.end())
        answer = all.insert (all.end(), WindowAnswer { &peer });

    answer->window = window;
    answer->seen = seen;
    answer->askAgain = false;
    answer->askedAtMs = nowMs;
    return seen;
}

void windowIsBeingPainted (const juce::ComponentPeer& peer) noexcept
{
    for (auto& answer : answers())
        if (answer.peer == &peer && ! answer.seen)
            answer.askAgain = true;
}
} // namespace ondrelis::editor
