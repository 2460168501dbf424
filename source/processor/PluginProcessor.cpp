#include "processor/PluginProcessor.h"
#include "editor/OpenFileDialogs.h"
#include "editor/PluginEditor.h"

namespace
{
// Instances alive in this module; the last one to go closes any preset file
// dialog still open, before the framework shuts down under it.
std::atomic<int> liveInstances { 0 };
} // namespace

OndrelisQuorinXAudioProcessor::OndrelisQuorinXAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameterState (*this, nullptr, juce::Identifier ("Parameters"), createParameterLayout())
{
    ++liveInstances;
    loadPresetFavouritesFromDisk();
    reloadUserPresetsFromDisk();
    ensureFactoryPresetsBuilt();

    // The first sound: factory preset 0, or the first user preset when the
    // factory bank is empty. prepareToPlay reseeds from it and clears the flag.
    if (! factoryPresets.empty())
    {
        applyPresetData (factoryPresets.front());
        currentFactoryPresetIndex = 0;
        currentPresetIsFactory = true;
    }
    else if (! userPresets.empty())
    {
        applyPresetData (userPresets.front());
        currentFactoryPresetIndex = 0;
        currentPresetIsFactory = false;
    }
}

OndrelisQuorinXAudioProcessor::~OndrelisQuorinXAudioProcessor()
{
    // A favourite marked while another instance held the file's lock is
    // written now rather than lost with this instance.
    if (! pendingFavouriteChanges.empty())
        writePendingPresetFavouritesAtClose();

    if (--liveInstances == 0)
        ondrelis::editor::openFileDialogs::closeAll();
}

const juce::String OndrelisQuorinXAudioProcessor::getName() const { return "Ondrelis Quorin X"; }
double OndrelisQuorinXAudioProcessor::getTailLengthSeconds() const { return 30.0; }
bool OndrelisQuorinXAudioProcessor::acceptsMidi() const { return true; }
bool OndrelisQuorinXAudioProcessor::producesMidi() const { return false; }
bool OndrelisQuorinXAudioProcessor::isMidiEffect() const { return false; }
bool OndrelisQuorinXAudioProcessor::hasEditor() const { return true; }
int OndrelisQuorinXAudioProcessor::getNumPrograms() { return 1; }
int OndrelisQuorinXAudioProcessor::getCurrentProgram() { return 0; }
void OndrelisQuorinXAudioProcessor::setCurrentProgram (int) {}
const juce::String OndrelisQuorinXAudioProcessor::getProgramName (int) { return currentPresetName; }
void OndrelisQuorinXAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* OndrelisQuorinXAudioProcessor::createEditor()
{
    return new OndrelisQuorinXAudioProcessorEditor (*this);
}

bool OndrelisQuorinXAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.outputBuses.isEmpty())
        return false;

    const auto& mainOutput = layouts.getMainOutputChannelSet();
    return mainOutput == juce::AudioChannelSet::mono() || mainOutput == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OndrelisQuorinXAudioProcessor();
}
