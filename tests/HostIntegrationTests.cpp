// Runs the built VST3 bundle through the command-line host, as a DAW loads
// it: scan, instantiate, prepare, process, release. Every check here holds for
// the instrument at any stage of its growth (any number of parameters, silent
// or sounding).

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#ifdef QUORIN_HOST_EXECUTABLE

namespace
{
// The bundle and host paths come from build-time macros; SetUp asserts that both exist before any
// test body runs.
const juce::String bundlePath { QUORIN_VST3_BUNDLE };
const juce::String hostPath { QUORIN_HOST_EXECUTABLE };

// Bounds the watchdog's deadline and also the wait for the process to finish, given in
// milliseconds there (120 s is 120000 ms).
constexpr int hostTimeoutSeconds = 120;
// 16 × 130 = 2080 rows of kind "midi-cc" are expected in the --all listing, in addition to the one
// bypass row.
constexpr int wrapperMidiControllerParameters = 16 * 130; // channels x (128 controllers + pressure + pitch bend)

// exitCode stays -1 when the host cannot be started, and text stays empty then, so any later
// ASSERT_EQ on the exit code fails.
struct HostOutput
{
    int exitCode = -1;
    juce::String text;

    // The value of the first "key: value" line, or a marker that shows up in a failed comparison.
    juce::String field (const juce::String& key) const
    {
        // Only the first line that starts with "key: " counts, and everything after the first ": "
        // is returned. For example, the line "samples: 168000" gives "168000".
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.startsWith (key + ": "))
                return line.fromFirstOccurrenceOf (": ", false, false);

        // The marker never equals an expected value, so a missing key fails the comparison and
        // names the key in the message.
        return "<no " + key + ">";
    }

    // A missing key parses as 0 through the marker, so checks such as EXPECT_GT (..., 0.0) fail
    // for a missing field.
    double number (const juce::String& key) const { return field (key).getDoubleValue(); }

    // Tab-separated rows whose first field is the tag, without the tag.
    std::vector<juce::StringArray> rows (const juce::String& tag) const
    {
        std::vector<juce::StringArray> result;

        for (const auto& line : juce::StringArray::fromLines (text))
        {
            // The tab must follow the tag, so a "paramColumns: ..." line never matches the "param"
            // tag.
            if (line.startsWith (tag + "\t"))
            {
                auto fields = juce::StringArray::fromTokens (line, "\t", {});
                // After the tag is dropped, index 0 is the first data field of the row.
                fields.remove (0);
                result.push_back (fields);
            }
        }

        return result;
    }
};

// Runs the host with the given arguments; stderr is captured too when asked.
HostOutput runHost (const juce::StringArray& arguments, bool captureErrors = false)
{
    juce::StringArray command { hostPath };
    command.addArray (arguments);

    juce::ChildProcess process;
    HostOutput output;

    // stderr is merged only on request, so the error-message tests can see it. Otherwise only
    // stdout is parsed for fields and rows.
    if (! process.start (command, juce::ChildProcess::wantStdOut | (captureErrors ? juce::ChildProcess::wantStdErr : 0)))
    {
        ADD_FAILURE() << "cannot start " << hostPath;
        return output;
    }

    // A hung host must fail the test, not stall the suite.
    std::atomic<bool> finished { false };
    // The watchdog polls every 20 ms. Once the deadline passes, it kills the host, which ends the
    // blocking read below.
    std::thread watchdog ([&]
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (hostTimeoutSeconds);

        while (! finished && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        if (! finished)
            process.kill();
    });

    // Output is read to the end before waiting, so the pipe is drained while the host is still
    // writing.
    output.text = process.readAllProcessOutput();
    process.waitForProcessToFinish (hostTimeoutSeconds * 1000);
    // finished is set only after the wait. The watchdog then sees it within one 20 ms poll and
    // exits without killing anything.
    finished = true;
    watchdog.join();

    output.exitCode = static_cast<int> (process.getExitCode());
    return output;
}

// For example, withPlugin ("info", { "--rate", "48000" }) gives: info --plugin <bundle> --rate
// 48000.
juce::StringArray withPlugin (const juce::String& command, const juce::StringArray& options = {})
{
    juce::StringArray arguments { command, "--plugin", bundlePath };
    arguments.addArray (options);
    return arguments;
}

// Removes an environment variable for the lifetime of the object.
class ScopedUnsetEnvironment
{
public:
    // The old value is saved before unsetenv so that the destructor can put it back.
    explicit ScopedUnsetEnvironment (const char* nameToUnset) : name (nameToUnset)
    {
        if (const char* value = std::getenv (name))
        {
            saved = value;
            wasSet = true;
        }

        ::unsetenv (name);
    }

    // The value is restored only if it existed before. A variable that was absent stays absent.
    ~ScopedUnsetEnvironment()
    {
        if (wasSet)
            ::setenv (name, saved.c_str(), 1);
    }

private:
    // The pointer is kept, not copied, so the name must outlive the object; the callers pass
    // string literals.
    const char* name;
    std::string saved;
    bool wasSet = false;
};

// Each test gets its own scratch directory, named by time and a random number so that runs do not
// collide. TearDown deletes it recursively.
class HostIntegration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::File (bundlePath).isDirectory()) << "bundle missing: " << bundlePath;
        ASSERT_TRUE (juce::File (hostPath).existsAsFile()) << "host missing: " << hostPath;

        scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("quorinhost-test-" + juce::String (juce::Time::currentTimeMillis())
                                     + "-" + juce::String (juce::Random::getSystemRandom().nextInt (1 << 30)));
        ASSERT_TRUE (scratch.createDirectory().wasOk());
    }

    void TearDown() override { scratch.deleteRecursively(); }

    juce::String scratchPath (const juce::String& name) const { return scratch.getChildFile (name).getFullPathName(); }

    juce::File scratch;
};

// Five notes, each starting half a second after the one before. Reading the third field as a
// length, every note ends at 3 s: 0 + 3, 0.5 + 2.5, 1 + 2, 1.5 + 1.5, 2 + 1. The render cases rely
// on this.
const char* const chordNotes = "48:0:3,55:0.5:2.5,60:1:2,64:1.5:1.5,67:2:1";
} // namespace

TEST_F (HostIntegration, ReportsTheInstrumentsIdentityAndBuses)
{
    const auto info = runHost (withPlugin ("info"));
    ASSERT_EQ (info.exitCode, 0) << info.text;

    EXPECT_EQ (info.field ("name"), "Ondrelis Quorin X");
    EXPECT_EQ (info.field ("vendor"), "Pelmark Audio");
    EXPECT_EQ (info.field ("version"), "1.0.2");
    EXPECT_EQ (info.field ("isInstrument"), "true");
    EXPECT_TRUE (info.field ("category").startsWith ("Instrument")) << info.field ("category");

    EXPECT_EQ (info.field ("inputBuses"), "0");
    EXPECT_EQ (info.field ("outputBuses"), "1");
    EXPECT_EQ (info.field ("outputBus0.name"), "Output");
    EXPECT_EQ (info.field ("outputBus0.channels"), "2");
    EXPECT_EQ (info.field ("outputBus0.defaultLayout"), "Stereo");
    EXPECT_EQ (info.field ("outputBus0.enabledByDefault"), "true");

    EXPECT_EQ (info.field ("acceptsMidi"), "true");
    EXPECT_EQ (info.field ("producesMidi"), "false");
    EXPECT_EQ (info.field ("isMidiEffect"), "false");

    // The instance reports exactly one program.
    EXPECT_EQ (info.field ("programs"), "1");
    // A fresh instance starts on the first factory preset.
    EXPECT_EQ (info.field ("currentProgramName"), "Resonant Origin");
}

TEST_F (HostIntegration, AcceptsMonoAndStereoOutputAndRefuses51)
{
    const auto info = runHost (withPlugin ("info"));
    ASSERT_EQ (info.exitCode, 0) << info.text;

    EXPECT_EQ (info.field ("supportsMonoOutput"), "true");
    EXPECT_EQ (info.field ("supportsStereoOutput"), "true");
    EXPECT_EQ (info.field ("supports51Output"), "false");

    // The render uses six channels with stderr captured, because the refusal message is checked as
    // well as exit code 1.
    const auto surround = runHost (withPlugin ("render", { "--channels", "6", "--seconds", "0.1" }), true);
    EXPECT_EQ (surround.exitCode, 1) << surround.text;
    EXPECT_TRUE (surround.text.contains ("refuses")) << surround.text;
}

// The reported tail must be 30 s at every rate, independent of the sample rate.
TEST_F (HostIntegration, ReportsThirtySecondsOfTailAtEveryRate)
{
    for (const char* rate : { "44100", "48000", "96000" })
    {
        SCOPED_TRACE (rate);
        const auto info = runHost (withPlugin ("info", { "--rate", rate }));
        ASSERT_EQ (info.exitCode, 0) << info.text;
        // Comparing sampleRate shows the --rate option actually reached the instance.
        EXPECT_NEAR (info.number ("tailSeconds"), 30.0, 1.0e-6);
        EXPECT_EQ (info.field ("sampleRate"), rate);
    }
}

// Column positions are looked up by name from "paramColumns", so the host may reorder its columns
// without breaking this test.
TEST_F (HostIntegration, ListsOnlyThePluginsOwnParametersUnlessAskedForAll)
{
    const auto own = runHost (withPlugin ("info"));
    const auto all = runHost (withPlugin ("info", { "--all" }));
    ASSERT_EQ (own.exitCode, 0) << own.text;
    ASSERT_EQ (all.exitCode, 0);

    const auto ownRows = own.rows ("param");
    // The count the host reports must match the number of rows it printed.
    ASSERT_EQ (own.field ("parameters"), juce::String (static_cast<int> (ownRows.size())));

    const auto columns = juce::StringArray::fromTokens (own.field ("paramColumns"), "\t", {});
    const int idColumn = columns.indexOf ("id");
    const int kindColumn = columns.indexOf ("kind");
    const int nameColumn = columns.indexOf ("name");
    const int defaultColumn = columns.indexOf ("default");
    const int indexColumn = columns.indexOf ("index");
    ASSERT_TRUE (idColumn >= 0 && kindColumn >= 0 && nameColumn >= 0 && defaultColumn >= 0 && indexColumn >= 0);

    std::set<juce::String> ids;

    for (const auto& row : ownRows)
    {
        SCOPED_TRACE (row.joinIntoString (" | "));
        ASSERT_GE (row.size(), columns.size() - 1);
        EXPECT_EQ (row[kindColumn], "own");
        EXPECT_NE (row[nameColumn], "Bypass");
        EXPECT_FALSE (row[nameColumn].startsWith ("MIDI CC"));
        EXPECT_TRUE (row[nameColumn].isNotEmpty());
        // set::insert returns false in .second for a repeat, which flags the duplicate identifier.
        EXPECT_TRUE (ids.insert (row[idColumn]).second) << "duplicate id";

        // Defaults are normalised values, so each must lie in 0..1.
        const double defaultValue = row[defaultColumn].getDoubleValue();
        EXPECT_GE (defaultValue, 0.0);
        EXPECT_LE (defaultValue, 1.0);
    }

    // The full listing adds exactly the wrapper's bypass and its MIDI controller
    // parameters, after the plug-in's own ones.
    int bypassRows = 0, controllerRows = 0, firstWrapperIndex = -1;
    // The own identifiers in the --all listing are gathered here to compare their order with the
    // plain listing.
    std::vector<juce::String> ownIdsInFullListing;

    for (const auto& row : all.rows ("param"))
    {
        const auto& kind = row[kindColumn];

        if (kind == "own")
        {
            ownIdsInFullListing.push_back (row[idColumn]);
            // Once the first wrapper row has set firstWrapperIndex, any later own row fails.
            EXPECT_TRUE (firstWrapperIndex < 0) << "own parameter after the wrapper's: " << row[nameColumn];
            continue;
        }

        // Only the first non-own row's index is kept. It must equal the own count, so with 241 own
        // parameters the wrapper's start at index 241.
        if (firstWrapperIndex < 0)
            firstWrapperIndex = row[indexColumn].getIntValue();

        bypassRows += kind == "bypass" ? 1 : 0;
        controllerRows += kind == "midi-cc" ? 1 : 0;
    }

    EXPECT_EQ (bypassRows, 1);
    EXPECT_EQ (controllerRows, wrapperMidiControllerParameters);
    EXPECT_EQ (firstWrapperIndex, static_cast<int> (ownRows.size()));

    std::vector<juce::String> ownIds;

    for (const auto& row : ownRows)
        ownIds.push_back (row[idColumn]);

    // The same identifiers must appear in the same order, so --all only appends.
    EXPECT_EQ (ownIdsInFullListing, ownIds);
}

// The host sees the 241 parameters in their documented order. The VST3 wrapper
// names each one by the 31-bit hash of its text identifier.
TEST_F (HostIntegration, ListsTheDocumentedParametersInOrder)
{
    const auto info = runHost (withPlugin ("info"));
    ASSERT_EQ (info.exitCode, 0) << info.text;

    const auto columns = juce::StringArray::fromTokens (info.field ("paramColumns"), "\t", {});
    const int idColumn = columns.indexOf ("id");
    const int nameColumn = columns.indexOf ("name");

    juce::StringArray expectedLines;
    // In parameters.tsv, column 1 holds the text identifier and column 2 the display name, after a
    // header line that is removed below.
    juce::File (juce::String (QUORIN_TEST_DATA_DIR) + "/parameters.tsv").readLines (expectedLines);
    expectedLines.removeEmptyStrings();
    expectedLines.remove (0); // header

    const auto rows = info.rows ("param");
    // Both counts are asserted first so that the loop's indices stay in range for both lists.
    ASSERT_EQ (rows.size(), 241u);
    ASSERT_EQ (expectedLines.size(), 241);

    for (int i = 0; i < 241; ++i)
    {
        const auto expected = juce::StringArray::fromTokens (expectedLines[i], "\t", {});
        // Masking with 0x7fffffff keeps the low 31 bits of the string hash, making it
        // non-negative. It is then compared as a decimal string.
        const auto hashedId = juce::String (juce::String (expected[1]).hashCode() & 0x7fffffff);
        EXPECT_EQ (rows[static_cast<size_t> (i)][idColumn], hashedId) << expected[1];
        EXPECT_EQ (rows[static_cast<size_t> (i)][nameColumn], expected[2]) << expected[1];
    }
}

TEST_F (HostIntegration, RendersNotesIntoA24BitWavOfNormalSamples)
{
    struct RenderCase
    {
        const char* rate;
        const char* block;
        const char* channels;
        const char* seconds;
        const char* midiEvents; // events before the end: the chord's notes end at 3 s
    };

    // Block sizes that do and do not divide the length, mono and stereo.
    const RenderCase cases[] = {
        { "48000", "512", "2", "3.5", "10" },
        { "44100", "500", "1", "3.25", "10" },
        { "96000", "64", "2", "1", "2" },
    };

    juce::WavAudioFormat wav;

    // 3.5 s × 48000 = 168000 samples is not a multiple of 512, and 3.25 s × 44100 = 143325 is not
    // a multiple of 500. By contrast, 96000 is exactly 1500 blocks of 64.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, block " + c.block + ", " + c.channels + " channel(s)");
        const auto wavPath = scratchPath ("render.wav");
        const auto render = runHost (withPlugin ("render", { "--notes", chordNotes, "--rate", c.rate, "--block", c.block,
                                                             "--channels", c.channels, "--seconds", c.seconds,
                                                             "--out", wavPath }));
        ASSERT_EQ (render.exitCode, 0) << render.text;

        // llround avoids truncating a product such as 3.25 × 44100 = 143325 when floating point
        // lands just below it.
        const auto expectedSamples = std::llround (juce::String (c.seconds).getDoubleValue() * juce::String (c.rate).getDoubleValue());
        EXPECT_EQ (render.field ("samples"), juce::String (expectedSamples));
        EXPECT_EQ (render.field ("channels"), c.channels);
        // In 1 s, only the note-ons of 48 at 0 s and 55 at 0.5 s come before the end, giving 2.
        // The longer renders hold all five note-ons and five note-offs, giving 10.
        EXPECT_EQ (render.field ("midiEvents"), c.midiEvents);
        EXPECT_EQ (render.field ("nanSamples"), "0");
        EXPECT_EQ (render.field ("infSamples"), "0");
        // Denormal output is counted separately from NaN and infinity, and all three must be zero.
        EXPECT_EQ (render.field ("subnormalSamples"), "0");

        // The reader is given the stream and deletes it. A null reader means the file is not a
        // readable WAV.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (juce::File (wavPath)), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_EQ (reader->numChannels, static_cast<unsigned int> (juce::String (c.channels).getIntValue()));
        EXPECT_EQ (reader->sampleRate, juce::String (c.rate).getDoubleValue());
        EXPECT_EQ (reader->lengthInSamples, expectedSamples);

        // The file holds what was measured, to 24-bit precision (clipped at full scale).
        juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
        // The last two arguments read both the left and right source channels.
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        float filePeak = 0.0f;

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            filePeak = std::max (filePeak, audio.getMagnitude (channel, 0, audio.getNumSamples()));

        // The file cannot exceed full scale, so the reported peak is capped at 1.0. The tolerance
        // is two steps of 24-bit audio, 2 / 2^23.
        EXPECT_NEAR (filePeak, std::min (render.number ("peak"), 1.0), 2.0 / 8388608.0);
    }
}

// At 120 bpm a quarter note is 0.5 s, so ticks 960, 1920 and 2880 fall at 0.5 s, 1.0 s and 1.5 s,
// giving four events in all.
TEST_F (HostIntegration, RendersAStandardMidiFileAtItsTimes)
{
    // Two beats at the file's default 120 bpm: notes at 0.5 s and 1.0 s.
    constexpr int ticksPerQuarter = 960;
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), ticksPerQuarter);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 2 * ticksPerQuarter);
    track.addEvent (juce::MidiMessage::noteOn (1, 67, static_cast<juce::uint8> (90)), 2 * ticksPerQuarter);
    track.addEvent (juce::MidiMessage::noteOff (1, 67), 3 * ticksPerQuarter);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);

    const auto midiPath = scratchPath ("notes.mid");
    {
        juce::FileOutputStream stream { juce::File (midiPath) };
        ASSERT_TRUE (stream.openedOk());
        ASSERT_TRUE (file.writeTo (stream));
    }

    const auto render = runHost (withPlugin ("render", { "--midi", midiPath, "--rate", "48000" }));
    ASSERT_EQ (render.exitCode, 0) << render.text;
    EXPECT_EQ (render.field ("midiEvents"), "4");
    // Without --seconds the render runs 2 s past the last event at 1.5 s.
    EXPECT_EQ (render.field ("samples"), juce::String (static_cast<int> (3.5 * 48000)));
    EXPECT_EQ (render.field ("nanSamples"), "0");
    EXPECT_EQ (render.field ("infSamples"), "0");
    EXPECT_EQ (render.field ("subnormalSamples"), "0");
}

TEST_F (HostIntegration, StateSurvivesAFreshInstanceByteForByte)
{
    const auto fresh = runHost (withPlugin ("roundtrip-state"));
    ASSERT_EQ (fresh.exitCode, 0) << fresh.text;
    EXPECT_EQ (fresh.field ("identical"), "true");
    // A positive firstBytes shows the round-tripped state was not empty.
    EXPECT_GT (fresh.number ("firstBytes"), 0.0);

    // A state stored to a file and brought back, as a saved session is.
    const auto statePath = scratchPath ("session.state");
    const auto save = runHost (withPlugin ("save-state", { "--out", statePath }));
    ASSERT_EQ (save.exitCode, 0) << save.text;
    // The bytes the host reports having written must equal the file's size on disk.
    EXPECT_EQ (juce::String (juce::File (statePath).getSize()), save.field ("bytes"));

    // The saved file is fed back in to check that a state read from disk also round-trips
    // unchanged.
    const auto reloaded = runHost (withPlugin ("roundtrip-state", { "--state", statePath }));
    ASSERT_EQ (reloaded.exitCode, 0) << reloaded.text;
    EXPECT_EQ (reloaded.field ("identical"), "true");

    const auto load = runHost (withPlugin ("load-state", { "--state", statePath }));
    ASSERT_EQ (load.exitCode, 0) << load.text;
    EXPECT_TRUE (load.field ("currentProgramName").isNotEmpty());
}

// A fresh instance in the host holds the first factory preset's values: the
// same as a fresh processor in this process, parameter for parameter.
TEST_F (HostIntegration, AFreshInstanceHoldsTheFirstFactoryPreset)
{
    const auto statePath = scratchPath ("fresh.state");
    ASSERT_EQ (runHost (withPlugin ("save-state", { "--out", statePath })).exitCode, 0);
    const auto load = runHost (withPlugin ("load-state", { "--state", statePath }));
    ASSERT_EQ (load.exitCode, 0) << load.text;

    const auto columns = juce::StringArray::fromTokens (load.field ("valueColumns"), "\t", {});
    const auto rows = load.rows ("value");

    // A processor is built in this process as the reference. Rows are matched to getParameters()
    // by position, comparing the normalised value within 1e-6 and the text produced by getText for
    // that value.
    OndrelisQuorinXAudioProcessor reference;
    const auto& parameters = reference.getParameters();
    ASSERT_EQ (static_cast<int> (rows.size()), parameters.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = rows[static_cast<size_t> (i)];
        const float expected = parameters[i]->getValue();
        EXPECT_NEAR (row[columns.indexOf ("value")].getDoubleValue(), expected, 1.0e-6) << parameters[i]->getName (64);
        EXPECT_EQ (row[columns.indexOf ("text")], parameters[i]->getText (expected, 1024)) << parameters[i]->getName (64);
    }
}

TEST_F (HostIntegration, AParameterSetByItsIdentifierIsStoredInTheState)
{
    const auto info = runHost (withPlugin ("info"));
    ASSERT_EQ (info.exitCode, 0) << info.text;

    bool hasTone = false;

    for (const auto& row : info.rows ("param"))
        hasTone = hasTone || row.contains ("Tone");

    // The test skips instead of failing while no parameter row holds "Tone" in any field.
    if (! hasTone)
        GTEST_SKIP() << "the plug-in has no \"Tone\" parameter yet";

    const auto statePath = scratchPath ("tone.state");
    // The parameter is set by its identifier "tone", but the check below finds it by its display
    // name "Tone".
    const auto save = runHost (withPlugin ("save-state", { "--out", statePath, "--set", "tone=0.25" }));
    ASSERT_EQ (save.exitCode, 0) << save.text;

    const auto load = runHost (withPlugin ("load-state", { "--state", statePath }));
    ASSERT_EQ (load.exitCode, 0) << load.text;

    const auto columns = juce::StringArray::fromTokens (load.field ("valueColumns"), "\t", {});
    bool found = false;

    for (const auto& row : load.rows ("value"))
    {
        if (row[columns.indexOf ("name")] == "Tone")
        {
            found = true;
            EXPECT_NEAR (row[columns.indexOf ("value")].getDoubleValue(), 0.25, 1.0e-6);
        }
    }

    EXPECT_TRUE (found) << load.text;

    // A state holding a changed value must still round-trip byte for byte.
    const auto roundtrip = runHost (withPlugin ("roundtrip-state", { "--state", statePath }));
    EXPECT_EQ (roundtrip.field ("identical"), "true");
}

TEST_F (HostIntegration, WorksWithoutADisplay)
{
    // Both variables are restored when these objects go out of scope at the end of the test.
    const ScopedUnsetEnvironment noX ("DISPLAY");
    const ScopedUnsetEnvironment noWayland ("WAYLAND_DISPLAY");

    const auto info = runHost (withPlugin ("info"));
    EXPECT_EQ (info.exitCode, 0) << info.text;
    EXPECT_EQ (info.field ("name"), "Ondrelis Quorin X");

    const auto render = runHost (withPlugin ("render", { "--notes", "60:0:0.2", "--seconds", "0.5" }));
    EXPECT_EQ (render.exitCode, 0) << render.text;
    EXPECT_EQ (render.field ("nanSamples"), "0");

    // The time sub-command must also run headless, timing the requested 20 blocks against a
    // positive budget.
    const auto timing = runHost (withPlugin ("time", { "--blocks", "20", "--notes", "60:0:0.1" }));
    EXPECT_EQ (timing.exitCode, 0) << timing.text;
    EXPECT_EQ (timing.field ("blocks"), "20");
    EXPECT_GT (timing.number ("budgetMicros"), 0.0);
}

TEST_F (HostIntegration, TheEditorModeRefusesToRunWithoutADisplay)
{
    const ScopedUnsetEnvironment noX ("DISPLAY");
    // stderr is captured because the refusal message is checked along with exit code 1.
    const auto run = runHost (withPlugin ("editor", { "--seconds", "1" }), true);
    EXPECT_EQ (run.exitCode, 1) << run.text;
    EXPECT_TRUE (run.text.contains ("no X display")) << run.text;
}

TEST_F (HostIntegration, RefusesBadInputWithAMessageAndAnExitCode)
{
    const auto garbageState = scratch.getChildFile ("garbage.state");
    ASSERT_TRUE (garbageState.replaceWithText ("not a state"));

    struct ErrorCase
    {
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };

    // In this table, a missing or invalid bundle or state exits with 1, and a malformed argument
    // exits with 2. "60:0" lacks a field, and 128 lies outside MIDI's 0..127 note range.
    const ErrorCase cases[] = {
        { { "info", "--plugin", scratchPath ("Missing.vst3") }, 1, "not found" },
        { { "info", "--plugin", scratch.getFullPathName() }, 1, "not a VST3 bundle" },
        { withPlugin ("render", { "--notes", "60:0" }), 2, "bad note" },
        { withPlugin ("render", { "--notes", "128:0:1" }), 2, "bad note" },
        { withPlugin ("render", { "--set", "noSuchParameter=0.5" }), 2, "no parameter" },
        { withPlugin ("render", { "--rate", "zero" }), 2, "--rate" },
        { withPlugin ("load-state", { "--state", garbageState.getFullPathName() }), 1, "not a VST3 plug-in state" },
        { withPlugin ("info", { "--volume", "11" }), 2, "no option --volume" },
        { { "transmogrify" }, 2, "unknown sub-command" },
        { { "info" }, 2, "--plugin is required" },
        { withPlugin ("editor", { "--size", "wide" }), 2, "--size needs a size" },
        { withPlugin ("editor", { "--resize", "0x772" }), 2, "--resize needs a size" },
        { withPlugin ("editor", { "--cycles", "3" }), 2, "--cycles needs --seconds" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runHost (c.arguments, true);
        EXPECT_EQ (run.exitCode, c.exitCode) << run.text;
        EXPECT_TRUE (run.text.contains (c.message)) << run.text;
    }

    // --help needs no --plugin and exits with 0.
    const auto help = runHost ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.text.contains ("usage: quorinhost")) << help.text;
}

#endif // QUORIN_HOST_EXECUTABLE
