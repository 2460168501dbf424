#include "support/ShowingEditorWindow.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace juce
{
// The framework's own step of its message loop on Linux: handles one pending
// message or window event. Its public loops either run forever or need modal
// loops, which the plug-in is built without.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace quorin::test
{
juce::String whyNoDisplay()
{
    const char* display = std::getenv ("DISPLAY");

    if (display == nullptr || *display == 0)
        return "DISPLAY is not set";

    // Ask the server directly: the framework aborts when it cannot connect.
    if (auto* connection = XOpenDisplay (display))
    {
        XCloseDisplay (connection);
        return {};
    }

    return juce::String ("cannot open display ") + display;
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

    componentToShow.setTopLeftPosition (20, 20);
    componentToShow.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    componentToShow.setVisible (true);

    for (int waited = 0; waited < 2000 && ! componentToShow.isShowing(); waited += 10)
        pumpMessages (10);
}

ShowingEditorWindow::~ShowingEditorWindow()
{
    if (auto* shown = component.getComponent())
        shown->removeFromDesktop();

    pumpMessages (10);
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
    for (int waited = 0; waited < timeoutMilliseconds && ! condition(); waited += 20)
        pumpMessages (20);
    return condition();
}
} // namespace quorin::test
