/*
 * Prints what a host learns about a plug-in before it plays it, as "key: value" lines followed by
 * tab-separated "param" rows. runInfo scans the bundle and prints its identity, then makes an
 * instance and prints its buses, its MIDI flags, which main output layouts it accepts, its
 * programs, its latency and tail, and its parameters. The parameter rows come last, after every
 * key line. The latency and tail queries prepare the instance and then release it, so the
 * parameter rows are read from an unprepared instance.
 */
#include "Commands.h"
#include "Output.h"
#include "ParameterList.h"
#include "PluginLoader.h"
#include "ProgramList.h"

#include <algorithm>

namespace quorinhost
{
namespace
{
// One main-output layout to try: the key its answer is printed under, and a function that builds
// the channel set to offer.
struct LayoutProbe
{
    const char* key;
    juce::AudioChannelSet (*channelSet)();
};

// Main output layouts every instrument host cares about.
constexpr LayoutProbe layoutProbes[] = {
    { "supportsMonoOutput", &juce::AudioChannelSet::mono },
    { "supportsStereoOutput", &juce::AudioChannelSet::stereo },
    { "supports51Output", &juce::AudioChannelSet::create5point1 },
};

// Column names for the "paramColumns" line; the "param" marker that opens each row is not counted.
// "items..." stands for zero or more trailing fields, one per item text, so rows can differ in
// length.
const juce::StringArray parameterColumns { "index", "id", "kind", "name", "default", "steps", "defaultText",
                                           "discrete", "boolean", "label", "items..." };

void printIdentity (const juce::PluginDescription& description)
{
    printField ("name", description.name);
    printField ("vendor", description.manufacturerName);
    printField ("version", description.version);
    printField ("category", description.category);
    printField ("isInstrument", formatBool (description.isInstrument));
    printField ("format", description.pluginFormatName);
    // The unique id is printed in hexadecimal.
    printField ("uid", juce::String::toHexString (description.uniqueId));
    printField ("file", description.fileOrIdentifier);
}

// Prints the bus count under "inputBuses" or "outputBuses" (the prefix plus "es"), then five keys
// per bus prefixed with its index, such as "outputBus0.layout".
void printBuses (const juce::AudioPluginInstance& instance, bool isInput)
{
    const juce::String prefix = isInput ? "inputBus" : "outputBus";
    const int count = instance.getBusCount (isInput);
    printField (prefix + "es", juce::String (count));

    for (int i = 0; i < count; ++i)
    {
        const auto* bus = instance.getBus (isInput, i);
        const auto key = prefix + juce::String (i) + ".";
        printField (key + "name", bus->getName());
        printField (key + "channels", juce::String (bus->getNumberOfChannels()));
        printField (key + "layout", bus->getCurrentLayout().getDescription());
        printField (key + "defaultLayout", bus->getDefaultLayout().getDescription());
        printField (key + "enabledByDefault", formatBool (bus->isEnabledByDefault()));
    }
}

// Each probe works on a fresh copy of the current layout and swaps only the main output bus (index
// 0), so probes don't affect one another and the instance's own layout stays as it was. With no
// output bus the answer is false.
void printLayoutSupport (const juce::AudioPluginInstance& instance)
{
    for (const auto& probe : layoutProbes)
    {
        auto layout = instance.getBusesLayout();
        bool supported = false;

        if (! layout.outputBuses.isEmpty())
        {
            layout.outputBuses.getReference (0) = probe.channelSet();
            supported = instance.checkBusesLayoutSupported (layout);
        }

        printField (probe.key, formatBool (supported));
    }
}

// If the current program index is outside the name list, StringArray's operator[] yields an empty
// string rather than failing.
void printPrograms (juce::AudioPluginInstance& instance)
{
    const auto programs = readProgramList (instance);
    printField ("programs", juce::String (programs.names.size()));
    printField ("currentProgram", juce::String (programs.current));
    printField ("currentProgramName", programs.names[programs.current]);
}

void printTimingAnswers (juce::AudioPluginInstance& instance, const RenderSettings& settings)
{
    // Latency and tail are only answered by a prepared plug-in.
    instance.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    // The rate and block size come from --rate and --block, so the reported latency can depend on
    // them.
    instance.prepareToPlay (settings.sampleRate, settings.blockSize);
    printField ("sampleRate", formatNumber (settings.sampleRate));
    printField ("latencySamples", juce::String (instance.getLatencySamples()));
    printField ("tailSeconds", formatNumber (instance.getTailLengthSeconds()));
    // Releasing here leaves the instance unprepared, as it was before the timing queries.
    instance.releaseResources();
}

// "parameters" counts only parameters of kind own, while "listedParameters" counts every listed
// row, including wrapper parameters when --all is given.
void printParameters (const juce::AudioPluginInstance& instance, bool includeWrapperParameters)
{
    const auto entries = listParameters (instance, includeWrapperParameters);
    const auto own = std::count_if (entries.begin(), entries.end(),
                                    [] (const ParameterEntry& e) { return e.kind == ParameterKind::own; });

    printField ("parameters", juce::String (static_cast<int> (own)));
    printField ("listedParameters", juce::String (static_cast<int> (entries.size())));
    printField ("paramColumns", parameterColumns.joinIntoString ("\t"));

    for (const auto& entry : entries)
    {
        const auto& parameter = *entry.parameter;
        // Each row reports the default value both as a number and as the plug-in's text for it,
        // using the same normalised value for both.
        const float defaultValue = parameter.getDefaultValue();

        juce::StringArray row { "param",
                                juce::String (entry.index),
                                cleanField (parameter.getParameterID()),
                                getKindName (entry.kind),
                                cleanField (parameter.getName (1024)),
                                formatNumber (defaultValue),
                                juce::String (parameter.getNumSteps()),
                                cleanField (parameter.getText (defaultValue, 1024)),
                                formatBool (parameter.isDiscrete()),
                                formatBool (isSwitch (parameter)),
                                cleanField (parameter.getLabel()) };

        // Item texts, if any, follow the fixed columns as extra tab-separated fields.
        for (const auto& item : getItemTexts (parameter))
            row.add (cleanField (item));

        printRow (row);
    }
}
} // namespace

// Options are checked before anything is loaded, so an unknown option fails as a usage error
// before the plug-in is scanned. The description from the scan is printed and then used to
// instantiate the plug-in.
int runInfo (const Options& options)
{
    options.checkOnly ({ "plugin", "rate", "block", "all" });
    const auto settings = readRenderSettings (options, false);

    PluginLoader loader;
    const auto description = loader.scan (options.getRequired ("plugin"));
    printIdentity (description);

    auto instance = loader.instantiate (description, settings.sampleRate, settings.blockSize);
    printBuses (*instance, true);
    printBuses (*instance, false);
    printField ("acceptsMidi", formatBool (instance->acceptsMidi()));
    printField ("producesMidi", formatBool (instance->producesMidi()));
    printField ("isMidiEffect", formatBool (instance->isMidiEffect()));
    printLayoutSupport (*instance);
    printPrograms (*instance);
    printTimingAnswers (*instance, settings);
    printParameters (*instance, options.has ("all"));
    return 0;
}
} // namespace quorinhost
