#include "support/ShowingEditorWindow.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace juce
{
// The framework's own step of its message loop on Linux: handles one pending
// message or window event. Its public loops either run forever or need modal
// loops, which the plug-in is built without.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace quorin::test
{
namespace
{
// A connection of the tests' own, for asking the server about the framework's
// windows; it stays open for the whole run.
::Display* probeConnection()
{
    static ::Display* const connection = XOpenDisplay (nullptr);
    return connection;
}

// The framework installs its X error handler only in a standalone
// application; in this test program Xlib's default handler would be left,
// which ends the process on any X error. A host reports such an error and
// goes on, and so does this: a request that races the window manager or the
// destruction of a window (BadWindow) must not take the whole run down.
int reportXError (::Display* display, XErrorEvent* event)
{
    // The probe asks about windows that may already be gone: that is its answer.
    if (display == probeConnection())
        return 0;

    // Each kind once: without a window manager the framework's property
    // requests fail by the thousand.
    static std::set<std::pair<int, int>> reported;
    if (! reported.insert ({ event->error_code, event->request_code }).second)
        return 0;

    char text[160] = {};
    XGetErrorText (display, event->error_code, text, sizeof (text));
    std::fprintf (stderr, "X error ignored, as a host does (shown once for its request): %s (request %d.%d, resource 0x%lx)\n",
                  text, static_cast<int> (event->request_code), static_cast<int> (event->minor_code), event->resourceid);
    return 0;
}

void reportXErrorsAsAHostDoes()
{
    static const bool installed = [] {
        XSetErrorHandler (reportXError);
        return true;
    }();
    juce::ignoreUnused (installed);
}

::Window windowOf (juce::ComponentPeer& peer)
{
    return static_cast<::Window> (reinterpret_cast<std::uintptr_t> (peer.getNativeHandle()));
}

// Whether the server shows the window: mapped, and so is every window the
// window manager has put around it.
bool isViewable (::Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (probeConnection(), window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool windowExists (::Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (probeConnection(), window, &attributes) != 0;
}

// Long enough for a machine loaded by builds on every core; a test that waits
// this long has failed.
constexpr int windowDeadlineMilliseconds = 30000;
} // namespace

juce::String whyNoDisplay()
{
    const char* display = std::getenv ("DISPLAY");

    if (display == nullptr || *display == 0)
        return "DISPLAY is not set";

    // Ask the server directly: the framework aborts when it cannot connect.
    if (probeConnection() == nullptr)
        return juce::String ("cannot open display ") + display;

    reportXErrorsAsAHostDoes();
    return {};
}

bool displayTestsSkipped()
{
    const char* flag = std::getenv ("QUORIN_NO_DISPLAY");
    return flag != nullptr && juce::String (flag) == "1";
}

ShowingEditorWindow::ShowingEditorWindow (juce::Component& componentToShow)
    : component (&componentToShow)
{
    if (componentToShow.getWidth() <= 0 || componentToShow.getHeight() <= 0)
        componentToShow.setSize (1180, 772);

    reportXErrorsAsAHostDoes();
    componentToShow.setTopLeftPosition (20, 20);
    componentToShow.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    componentToShow.setVisible (true);

    // Shown once the window manager has taken the window on and mapped it: a
    // window taken down while its map request is still pending races the
    // manager.
    auto* peer = componentToShow.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the component got no window";
        return;
    }
    window = windowOf (*peer);

    if (! pumpUntil ([&] { return isViewable (window) && componentToShow.isShowing(); }, windowDeadlineMilliseconds))
        ADD_FAILURE() << "the window was not mapped within " << windowDeadlineMilliseconds / 1000 << " s";
}

ShowingEditorWindow::~ShowingEditorWindow()
{
    if (auto* shown = component.getComponent())
        shown->removeFromDesktop();

    // Gone at the server before the next test opens a window of its own.
    if (window != 0 && ! pumpUntil ([this] { return ! windowExists (window); }, windowDeadlineMilliseconds))
        ADD_FAILURE() << "the window was still there " << windowDeadlineMilliseconds / 1000 << " s after it was taken down";
}

void setWindowMapped (juce::Component& onDesktop, bool mapped)
{
    auto* peer = onDesktop.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the component has no window to " << (mapped ? "map" : "unmap");
        return;
    }

    const auto window = windowOf (*peer);
    if (mapped)
        XMapWindow (probeConnection(), window);
    else
        XUnmapWindow (probeConnection(), window);
    XSync (probeConnection(), False);

    // A top-level window asked to be mapped is mapped by the window manager, another client, in its
    // own time. The wait needs no message loop, so the framework does nothing about the window
    // until the caller runs the loop next.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (windowDeadlineMilliseconds);
    while (isViewable (window) != mapped && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);
    if (isViewable (window) != mapped)
        ADD_FAILURE() << "the server still " << (mapped ? "hides" : "shows") << " the window " << windowDeadlineMilliseconds / 1000
                      << " s after it was " << (mapped ? "mapped" : "unmapped");
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (std::max (0, milliseconds));

    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    while (juce::Time::getMillisecondCounter() < end);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (std::max (0, timeoutMilliseconds));

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        pumpMessages (20);
    return condition();
}

bool dispatchUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (std::max (0, timeoutMilliseconds));

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return condition();
}
} // namespace quorin::test
