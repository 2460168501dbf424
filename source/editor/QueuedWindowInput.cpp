// The framework's X11 declarations are needed here alone; they come with its
// GUI header only when asked for before that header is first included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/QueuedWindowInput.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace ondrelis::editor
{
void dispatchQueuedWindowInput()
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    int queued = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        // Only what is already queued: events still on the socket wake the framework by themselves.
        queued = x11->xEventsQueued (display, QueuedAlready);
    }

    // The framework's own handler for the connection takes every queued event, in order.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
#endif
}
} // namespace ondrelis::editor
