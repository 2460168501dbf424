// editor: opens the plug-in's editor in a top-level window the way a DAW
// does, for scripts that click it and grab pictures of it (an X display is
// needed). Prints "key: value" lines on stdout as things happen:
//
//   cycle: N        an editor was opened (N counts from 1)
//   window: ID      the X window id of the top-level window (decimal)
//   size: WxH       the editor's size, after opening and after each resize
//   ready           the window is showing; clicks and grabs may start
//   closed: N       editor N was closed and deleted
//   unloaded: true  the plug-in instance was deleted; the tool then exits
//
// --state FILE and --set ID=VALUE set the sound up before the first editor
// opens, as for the other sub-commands. With --record DIR the instance's every parameter is printed as a row
// "before<TAB>index<TAB>id<TAB>value" ahead of the first editor and as "after"
// rows once the last editor is closed, and its state is written to
// DIR/before.state and DIR/after.state at the same moments: opening editors
// must change neither.
//
// Lines on stdin while it runs: "resize WxH" resizes the window as a user
// dragging its frame would (the plug-in's limits apply), "size" prints the
// size again, "close" closes the editor and ends the run. SIGTERM and SIGINT
// also end the run, closing the editor and unloading the plug-in first.

#include "Commands.h"
#include "Output.h"
#include "ParameterList.h"
#include "PluginLoader.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace quorinhost
{
namespace
{
std::atomic<bool> stopSignalled { false };

extern "C" void onStopSignal (int)
{
    stopSignalled.store (true);
}

// A console program is no application of the framework's, so the framework
// installs no X error handler and Xlib's own, which ends the process, stays:
// a query on a window that another client has just destroyed (the frame the
// window manager takes down as a dialog closes) would end the run. Errors are
// ignored instead, as hosts and the framework's applications do. The host
// links Xlib itself, so the handler outlives the plug-in's copy of the
// framework unloading it.
extern "C" int ignoreXError (::Display*, XErrorEvent*)
{
    return 0;
}

std::optional<juce::Point<int>> parseSize (const juce::String& text)
{
    const auto w = text.upToFirstOccurrenceOf ("x", false, true).trim();
    const auto h = text.fromFirstOccurrenceOf ("x", false, true).trim();

    if (w.isEmpty() || h.isEmpty() || ! w.containsOnly ("0123456789") || ! h.containsOnly ("0123456789")
        || w.length() > 5 || h.length() > 5 || w.getIntValue() <= 0 || h.getIntValue() <= 0)
        return std::nullopt;

    return juce::Point<int> (w.getIntValue(), h.getIntValue());
}

juce::Point<int> readSizeOption (const Options& options, const juce::String& name)
{
    const auto size = parseSize (options.getString (name));

    if (! size.has_value())
        throw UsageError ("option --" + name.toStdString() + " needs a size such as 1180x772");

    return *size;
}

// The host's window around the editor, with the system's title bar and
// frame. Closing it from the title bar ends the run, as "close" does.
class HostWindow final : public juce::DocumentWindow
{
public:
    HostWindow (const juce::String& title, juce::AudioProcessorEditor* editor, std::function<void()> onCloseToUse)
        : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton),
          onClose (std::move (onCloseToUse))
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setResizable (editor->isResizable(), false);
        setTopLeftPosition (40, 40);
    }

    void closeButtonPressed() override { onClose(); }

private:
    std::function<void()> onClose;
};

// Prints the value of every parameter as a row named by the moment, and
// writes the state to DIR/moment.state.
void recordInstance (juce::AudioPluginInstance& instance, const juce::String& directory, const juce::String& moment)
{
    for (const auto& entry : listParameters (instance, false))
        printRow ({ moment, juce::String (entry.index), cleanField (entry.parameter->getParameterID()),
                    formatNumber (entry.parameter->getValue()) });

    juce::MemoryBlock state;
    instance.getStateInformation (state);
    writeStateFile (juce::File (directory).getChildFile (moment + ".state").getFullPathName(), state);
    std::cout.flush();
}

struct SessionSettings
{
    int cycles = 1;
    double secondsPerCycle = -1.0; // below 0: open until asked to close
    std::optional<juce::Point<int>> initialSize;
    std::optional<juce::Point<int>> resizeTo;
};

// Runs the open / show / close cycles on the message thread, driven by a
// timer, and stops the dispatch loop when the last one is over.
class EditorSession final : private juce::Timer
{
public:
    EditorSession (juce::AudioPluginInstance& instanceToUse, SessionSettings settingsToUse)
        : instance (instanceToUse), settings (settingsToUse)
    {
        juce::LinuxEventLoop::registerFdCallback (STDIN_FILENO, [this] (int fd) { readCommands (fd); });
        watchingInput = true;
        openNextEditor();
        // A check every 50 ms is prompt enough for a script, and rare enough that the host's
        // own wake-ups stay out of what the editor is measured to cost.
        startTimer (50);
    }

    ~EditorSession() override
    {
        stopTimer();
        stopWatchingInput();
        closeEditor();
    }

    const juce::String& getError() const noexcept { return error; }

private:
    void openNextEditor()
    {
        ++cycle;
        auto* editor = instance.createEditorIfNeeded();

        if (editor == nullptr)
        {
            fail ("the plug-in made no editor");
            return;
        }

        window = std::make_unique<HostWindow> (instance.getName(), editor, [this] { finishing = true; });

        if (settings.initialSize.has_value())
            window->setContentComponentSize (settings.initialSize->x, settings.initialSize->y);

        window->setVisible (true);
        announced = false;
        resized = false;
        openedAt = juce::Time::getMillisecondCounterHiRes();
        printField ("cycle", juce::String (cycle));
        flush();
    }

    void closeEditor()
    {
        if (window == nullptr)
            return;

        window = nullptr; // deletes the editor with the window
        printField ("closed", juce::String (cycle));
        flush();
    }

    void timerCallback() override
    {
        if (stopSignalled.load())
            finishing = true;

        if (window != nullptr && ! announced && window->isShowing() && window->getPeer() != nullptr)
        {
            announced = true;
            const auto id = reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle());
            printField ("window", juce::String (static_cast<juce::uint64> (id)));
            printSize();
            std::cout << "ready\n";
            flush();
        }

        if (announced && ! resized && settings.resizeTo.has_value())
        {
            resized = true;
            resizeTo (*settings.resizeTo);
        }

        const bool cycleOver = settings.secondsPerCycle >= 0.0
                            && juce::Time::getMillisecondCounterHiRes() - openedAt >= settings.secondsPerCycle * 1000.0;

        if (finishing || (announced && cycleOver))
        {
            closeEditor();

            if (finishing || cycle >= settings.cycles)
            {
                stopTimer();
                juce::MessageManager::getInstance()->stopDispatchLoop();
                return;
            }

            openNextEditor();
        }
    }

    void resizeTo (juce::Point<int> size)
    {
        if (window == nullptr)
            return;

        window->setContentComponentSize (size.x, size.y);
        printSize();
        flush();
    }

    void printSize()
    {
        if (auto* content = window != nullptr ? window->getContentComponent() : nullptr)
            printField ("size", juce::String (content->getWidth()) + "x" + juce::String (content->getHeight()));
    }

    void readCommands (int fd)
    {
        char buffer[256];
        const auto count = ::read (fd, buffer, sizeof (buffer));

        // End of input (or an error) asks for nothing: stop listening.
        if (count <= 0)
        {
            stopWatchingInput();
            return;
        }

        pendingInput += juce::String (juce::CharPointer_UTF8 (buffer), static_cast<size_t> (count));

        while (pendingInput.containsChar ('\n'))
        {
            const auto line = pendingInput.upToFirstOccurrenceOf ("\n", false, false).trim();
            pendingInput = pendingInput.fromFirstOccurrenceOf ("\n", false, false);
            runCommand (line);
        }
    }

    void runCommand (const juce::String& line)
    {
        if (line == "close")
            finishing = true;
        else if (line == "size")
        {
            printSize();
            flush();
        }
        else if (line.startsWith ("resize "))
        {
            if (const auto size = parseSize (line.fromFirstOccurrenceOf (" ", false, false)))
                resizeTo (*size);
            else
                std::cerr << "quorinhost: bad size in '" << line << "'\n";
        }
        else if (line.isNotEmpty())
            std::cerr << "quorinhost: unknown request '" << line << "'\n";
    }

    void stopWatchingInput()
    {
        if (watchingInput)
            juce::LinuxEventLoop::unregisterFdCallback (STDIN_FILENO);

        watchingInput = false;
    }

    void fail (const juce::String& message)
    {
        error = message;
        finishing = true;
    }

    static void flush() { std::cout.flush(); }

    juce::AudioPluginInstance& instance;
    const SessionSettings settings;
    std::unique_ptr<HostWindow> window;
    int cycle = 0;
    double openedAt = 0.0;
    bool announced = false, resized = false, finishing = false, watchingInput = false;
    juce::String pendingInput, error;
};
} // namespace

int runEditor (const Options& options)
{
    options.checkOnly ({ "plugin", "size", "seconds", "cycles", "resize", "rate", "block", "record", "state", "set" });

    SessionSettings settings;
    settings.cycles = options.getInt ("cycles", 1, 1, 10000);
    settings.secondsPerCycle = options.getDouble ("seconds", -1.0, 0.0, 86400.0);

    if (options.has ("size"))
        settings.initialSize = readSizeOption (options, "size");

    if (options.has ("resize"))
        settings.resizeTo = readSizeOption (options, "resize");

    if (settings.cycles > 1 && settings.secondsPerCycle < 0.0)
        throw UsageError ("--cycles needs --seconds (how long each editor stays open)");

    const auto renderSettings = readRenderSettings (options, false);
    const auto pluginPath = options.getRequired ("plugin");
    const auto recordDirectory = options.getString ("record");

    if (recordDirectory.isNotEmpty() && ! juce::File (recordDirectory).isDirectory())
        throw UsageError ("--record needs an existing folder");

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        throw HostError ("no X display: set DISPLAY (for example run under Xvfb with a window manager)");

    std::signal (SIGTERM, onStopSignal);
    std::signal (SIGINT, onStopSignal);
    XSetErrorHandler (ignoreXError);

    juce::String error;

    {
        PluginLoader loader;
        auto instance = loader.load (pluginPath, renderSettings.sampleRate, renderSettings.blockSize);
        restoreStateAndSettings (*instance, options);

        if (recordDirectory.isNotEmpty())
            recordInstance (*instance, recordDirectory, "before");

        {
            EditorSession session (*instance, settings);
            juce::MessageManager::getInstance()->runDispatchLoop();
            error = session.getError();
        }

        if (recordDirectory.isNotEmpty())
            recordInstance (*instance, recordDirectory, "after");

        instance = nullptr;
        printField ("unloaded", "true");
        std::cout.flush();
    }

    if (error.isNotEmpty())
        throw HostError (error.toStdString());

    return 0;
}
} // namespace quorinhost
