// quorinlevels: holds chords of the factory presets in the lighter performance
// modes and in Full, and prints how far each mode's level lies from Full's.
// The gains of the lighter voice paths (voice/VoiceLevels.h) come from its
// summary; run it again after any change to the voice path.
//
//   quorinlevels [--presets FIRST-LAST] [--step N] [--seconds S] [--jobs N] [--quiet]
//
// Per preset it prints the level difference (dB, mode minus Full) and the peak
// of every chord; the summary gives, per mode and count of keys, the lowest,
// median and highest difference and the chords that peak above 0 dBFS where
// Full does not, and per lighter path the gain that centres its spread.

#include "support/ChordLevels.h"
#include "voice/VoiceLevels.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorin::levels;

namespace
{
// One preset's measurements: light holds one level per entry of lightenedChords, in the same
// order, and full holds the Full render for each count of keys.
struct PresetResult
{
    juce::String name;
    std::array<ChordLevel, lightenedChords.size()> light {};
    std::map<int, ChordLevel> full; // by count of keys
};

// Renders every lightened chord, but renders Full only once per count of keys, so chords in
// different modes with the same count are all compared against the same Full render.
PresetResult measurePreset (int preset, double seconds)
{
    PresetResult result;
    for (size_t c = 0; c < lightenedChords.size(); ++c)
    {
        const auto chord = lightenedChords[c];
        result.light[c] = renderChord (preset, chord.mode, chord.keys, seconds);
        if (result.full.count (chord.keys) == 0)
            result.full[chord.keys] = renderChord (preset, 0, chord.keys, seconds);
    }
    return result;
}

const char* modeName (int mode)
{
    // The mode is used directly as the index, so it is expected to lie between 0 and 3.
    static const char* names[] = { "Full", "Optimal", "CPU Saver", "Ultra Saver" };
    return names[mode];
}

// The lighter path a chord takes, or -1 for the full path.
int pathOf (const ChordCase& chord)
{
    // The resonator check comes first: a chord that keeps it takes the full path. Otherwise a
    // full-rate chord takes path 0, and the rest take path 1 or 2 depending on whether the mode
    // reaches ultraSaverMode.
    const auto load = ondrelis::getLoadConditions (chord.mode, chord.keys);
    if (load.resonatorOn)
        return -1;
    if (load.fullRate)
        return 0;
    return chord.mode >= ondrelis::ultraSaverMode ? 2 : 1;
}

// Both arrays are indexed by pathOf's result, so their order has to stay 0, 1, 2 as pathOf returns
// it.
const char* pathNames[] = { "noResonatorLevel", "singleSineLevel", "ultraSingleSineLevel" };
const float pathLevels[] = { ondrelis::noResonatorLevel, ondrelis::singleSineLevel, ondrelis::ultraSingleSineLevel };

// Takes a copy so sorting leaves the caller's values in their order. Empty gives 0, and an even
// count averages the middle two, for example {1, 2, 3, 4} gives 2.5.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}
} // namespace

int main (int argc, char** argv)
{
    // A last of -1 stands for the last factory preset, which is known only once a processor
    // exists.
    int first = 0, last = -1, jobs = 4, step = 1;
    double seconds = 2.0;
    bool quiet = false;
    for (int a = 1; a < argc; ++a)
    {
        const std::string arg = argv[a];
        const bool hasValue = a + 1 < argc;
        if (arg == "--presets" && hasValue)
        {
            const std::string range = argv[++a];
            const auto dash = range.find ('-');
            // "--presets 5" has no dash, so it gives 5 to 5, while "3-7" gives 3 to 7.
            first = std::atoi (range.substr (0, dash).c_str());
            last = dash == std::string::npos ? first : std::atoi (range.substr (dash + 1).c_str());
        }
        else if (arg == "--step" && hasValue)
            step = std::max (1, std::atoi (argv[++a]));
        else if (arg == "--seconds" && hasValue)
            seconds = std::atof (argv[++a]);
        else if (arg == "--jobs" && hasValue)
            jobs = std::max (1, std::atoi (argv[++a]));
        else if (arg == "--quiet")
            quiet = true;
        else
        {
            std::fprintf (stderr, "usage: quorinlevels [--presets FIRST-LAST] [--step N] [--seconds S] [--jobs N] [--quiet]\n");
            return 2;
        }
    }

    // The processors read and write user presets under HOME: keep them in a
    // folder of their own.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("quorinlevels-" + juce::String (static_cast<int> (::getpid())));
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    // Created after HOME is redirected, so the processors it enables read and write presets in the
    // temporary folder.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const int presetCount = OndrelisQuorinXAudioProcessor().getBuiltInFactoryPresetCount();
    // With 100 presets, "--presets 90-200" becomes 90 to 99, and first is then clamped into 0 to
    // last.
    if (last < 0 || last >= presetCount)
        last = presetCount - 1;
    first = std::min (std::max (first, 0), last);

    std::vector<int> presets;
    // With first 0, last 12 and step 5, this measures presets 0, 5 and 10.
    for (int p = first; p <= last; p += step)
        presets.push_back (p);
    // Sized up front so each worker writes only its own index and needs no lock for the results.
    std::vector<PresetResult> results (presets.size());
    std::atomic<size_t> next { 0 };
    std::mutex printing;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back ([&]
        {
            // The atomic increment hands each index to exactly one worker, and a worker stops once
            // it draws an index past the end.
            for (size_t index = next++; index < presets.size(); index = next++)
            {
                const int p = presets[index];
                auto r = measurePreset (p, seconds);
                if (! quiet)
                {
                    // The lock keeps one preset's printed line from mixing with another worker's.
                    std::lock_guard<std::mutex> lock (printing);
                    std::printf ("%3d", p);
                    for (size_t c = 0; c < lightenedChords.size(); ++c)
                        std::printf (" %+6.1f", decibels (r.light[c].rms / r.full.at (lightenedChords[c].keys).rms));
                    std::printf ("  peak");
                    for (size_t c = 0; c < lightenedChords.size(); ++c)
                        std::printf (" %.2f", r.light[c].peak);
                    std::printf ("\n");
                    std::fflush (stdout);
                }
                results[index] = std::move (r);
            }
        });
    for (auto& w : workers)
        w.join();

    std::printf ("\n%-12s %4s %8s %8s %8s %8s  %s\n", "mode", "keys", "lowest", "median", "highest", "worst", "peaks over 0 dBFS (Full not)");
    std::array<std::vector<double>, 3> pathDifferences;
    bool within = true;
    for (size_t c = 0; c < lightenedChords.size(); ++c)
    {
        const auto chord = lightenedChords[c];
        std::vector<double> differences;
        int overs = 0;
        juce::String overList;
        for (size_t p = 0; p < results.size(); ++p)
        {
            const auto& r = results[p];
            const auto& full = r.full.at (chord.keys);
            const double d = decibels (r.light[c].rms / full.rms);
            differences.push_back (d);
            // A peak above 1.0 is over 0 dBFS, and it counts only when Full's peak for the same
            // keys stays at or below 1.0.
            if (r.light[c].peak > 1.0f && full.peak <= 1.0f)
            {
                ++overs;
                overList << " " << presets[p] << "(" << juce::String (r.light[c].peak, 2) << ")";
            }
        }
        const auto [lo, hi] = std::minmax_element (differences.begin(), differences.end());
        // The worst value is the larger magnitude, for example lo -5.1 and hi +2.0 give 5.1.
        const double worst = std::max (std::abs (*lo), std::abs (*hi));
        // One chord beyond 4 dB or with a single new over is enough to make the run fail.
        within = within && worst <= 4.0 && overs == 0;
        std::printf ("%-12s %4d %+8.2f %+8.2f %+8.2f %8.2f  %d%s\n", modeName (chord.mode), chord.keys, *lo,
                     median (differences), *hi, worst, overs, overList.toRawUTF8());
        // Chords on the full path (-1) add nothing to any path's spread.
        if (const int path = pathOf (chord); path >= 0)
            pathDifferences[static_cast<size_t> (path)].insert (pathDifferences[static_cast<size_t> (path)].end(),
                                                                differences.begin(), differences.end());
    }

    std::printf ("\n%-22s %8s %10s %10s %10s\n", "path", "gain", "spread dB", "centre dB", "suggested");
    for (size_t path = 0; path < 3; ++path)
    {
        const auto& d = pathDifferences[path];
        if (d.empty())
            continue;
        const auto [lo, hi] = std::minmax_element (d.begin(), d.end());
        // The suggested gain shifts the spread so it centres on 0 dB. For example, a centre of +2
        // dB with gain 0.5 gives 0.5 × 10^(-0.1) ≈ 0.397.
        const double centre = 0.5 * (*lo + *hi);
        std::printf ("%-22s %8.4f %10.2f %+10.2f %10.4f\n", pathNames[path], static_cast<double> (pathLevels[path]),
                     *hi - *lo, centre, pathLevels[path] * std::pow (10.0, -centre / 20.0));
    }
    std::printf ("\n%s\n", within ? "every chord within 4 dB of Full and no new peak over 0 dBFS"
                                   : "SOME CHORDS MISS: over 4 dB from Full or a new peak over 0 dBFS");

    home.deleteRecursively();
    // Exits 0 when every chord passes, 1 when any misses, and 2 on bad arguments.
    return within ? 0 : 1;
}
