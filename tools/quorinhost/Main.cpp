// quorinhost: a command-line VST3 host that loads a plug-in bundle the way a
// DAW does (scan, instantiate, prepare, process, release) and reports on it
// in "key: value" lines and tab-separated rows.

#include "Commands.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using quorinhost::Options;

// One sub-command: the word matched against the first argument, its entry point, and the synopsis
// line that the usage text prints for it.
struct Command
{
    const char* name;
    int (*run) (const Options&);
    const char* synopsis;
};

// The usage text lists sub-commands in this order. Dispatch takes the first entry whose name
// matches.
constexpr Command commands[] = {
    { "info", quorinhost::runInfo,
      "info --plugin PATH [--rate HZ] [--block N] [--all]" },
    { "render", quorinhost::runRender,
      "render --plugin PATH [--midi FILE.mid] [--notes LIST] [--rate HZ] [--block N]\n"
      "         [--seconds S] [--channels 1|2] [--out FILE.wav] [--state FILE] [--set ID=VALUE ...]" },
    { "time", quorinhost::runTime,
      "time --plugin PATH [--midi FILE.mid] [--notes LIST] [--rate HZ] [--block N] [--blocks N]\n"
      "         [--channels 1|2] [--state FILE] [--set ID=VALUE ...]" },
    { "save-state", quorinhost::runSaveState,
      "save-state --plugin PATH --out FILE [--state FILE] [--set ID=VALUE ...]" },
    { "load-state", quorinhost::runLoadState,
      "load-state --plugin PATH --state FILE [--set ID=VALUE ...] [--all]" },
    { "roundtrip-state", quorinhost::runRoundtripState,
      "roundtrip-state --plugin PATH [--state FILE] [--set ID=VALUE ...]" },
    { "editor", quorinhost::runEditor,
      "editor --plugin PATH [--size WxH] [--resize WxH] [--seconds S] [--cycles N] [--state FILE] [--set ID=VALUE]... [--record DIR]" },
};

// Printed after the synopsis lines. The exit codes described here match what main returns for each
// outcome.
const char* const usageDetails = R"(
  PATH        the .vst3 bundle
  LIST        notes as "note:startSec:durSec[:velocity],...", e.g. "60:0:1,64:0.5:1:90"
              (MIDI channel 1, velocity 1-127, default 100)
  ID=VALUE    a normalised value 0..1 for the parameter with that id (as info prints it),
              "#index", exact name, or the plug-in's textual parameter identifier
  --all       also list the wrapper's Bypass and MIDI CC parameters
  defaults    --rate 48000 --block 512 --channels 2 --blocks 1000;
              --seconds defaults to 2 s after the last MIDI event

info prints "key: value" lines, then one "param" row per parameter with the
tab-separated columns named in the "paramColumns" line. render writes a 24-bit
WAV and prints peak, rms and the counts of NaN, infinite and subnormal samples.
roundtrip-state stores the state, restores it into a fresh instance and stores
it again; it exits with 1 when the two differ.
editor opens the plug-in's editor in a window (an X display is needed) and
prints "cycle", "window" (X id), "size" and "ready" lines. It closes the editor
after --seconds (opening it again --cycles times), on a "close" line on stdin
or on SIGTERM, then unloads the plug-in and prints "unloaded"; a "resize WxH"
line resizes the window as a user would. --record DIR prints every parameter's
value ("before" and "after" rows) and writes DIR/before.state and
DIR/after.state before the first editor opens and after the last one closed.

Exit codes: 0 done, 1 the work failed (message on stderr), 2 bad command line.
)";

// The caller chooses the stream: usage goes to stdout when asked for and to stderr when there are
// no arguments at all.
void printUsage (std::ostream& stream)
{
    stream << "usage: quorinhost <sub-command> [options]\n\n";

    for (const auto& command : commands)
        stream << "  " << command.synopsis << "\n";

    stream << usageDetails;
}

// JUCE writes its log to stderr when no logger is set; the tool's output is
// for machines, so the log goes nowhere.
struct SilentLogger final : juce::Logger
{
    // Every message the framework logs is dropped.
    void logMessage (const juce::String&) override {}
};

// "all" and "help" are declared as flags that take no value, so "--help" after a sub-command
// prints usage instead of being treated as an option that needs a value. For example, "render
// --help" prints usage and returns 0 without checking or loading anything.
int runCommand (const std::vector<juce::String>& arguments)
{
    const Options options (arguments, { "all", "help" });

    if (options.has ("help"))
    {
        printUsage (std::cout);
        return 0;
    }

    // Each sub-command checks its own options and returns its exit code; the faults it throws are
    // caught in main.
    for (const auto& command : commands)
        if (options.getCommand() == command.name)
            return command.run (options);

    // Reported as a usage error, so it exits with 2.
    throw quorinhost::UsageError ("unknown sub-command '" + options.getCommand().toStdString() + "'");
}
} // namespace

// Exit code 0 means done, 1 means a HostError, and 2 means a bad command line: no arguments, an
// unknown sub-command or a UsageError.
int main (int argc, char** argv)
{
    std::vector<juce::String> arguments;

    // argv[0] is skipped and each argument is decoded as UTF-8, so the first element is the
    // sub-command.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back (juce::CharPointer_UTF8 (argv[i]));

    // An empty command line is a usage error (exit 2) and is handled before the framework starts.
    if (arguments.empty())
    {
        printUsage (std::cerr);
        return 2;
    }

    // A help request in first position is answered without starting the framework or installing
    // the logger.
    if (arguments.front() == "--help" || arguments.front() == "-h" || arguments.front() == "help")
    {
        printUsage (std::cout);
        return 0;
    }

    // The logger is installed before the framework starts, so its start-up messages are dropped
    // too. It is reset to nullptr before silentLogger leaves scope.
    SilentLogger silentLogger;
    juce::Logger::setCurrentLogger (&silentLogger);

    int result = 0;

    {
        // The framework is started only for the duration of the sub-command. The inner braces
        // close it before the final flush and the logger reset.
        juce::ScopedJuceInitialiser_GUI juceInitialiser;

        // Only the tool's two error types are caught and turned into exit codes; any other
        // exception leaves main.
        try
        {
            result = runCommand (arguments);
        }
        catch (const quorinhost::UsageError& error)
        {
            // Points the user to the usage text, because this error concerns the command line
            // itself.
            std::cerr << "quorinhost: " << error.what() << "\n(run 'quorinhost --help' for usage)\n";
            result = 2;
        }
        catch (const quorinhost::HostError& error)
        {
            std::cerr << "quorinhost: error: " << error.what() << "\n";
            result = 1;
        }
    }

    std::cout.flush();
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
