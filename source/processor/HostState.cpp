#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/StoredValues.h"
#include "presets/files/UntrustedXml.h"
#include "processor/PluginProcessor.h"
#include "processor/StateMigration.h"

#include <set>

// The host state: the parameter tree with the preset bookkeeping as root
// properties and the current sound as a preset child. Both calls run on the
// host's state thread (normally the message thread), possibly while blocks are
// processed: parameters cross through their atomic values, and the seed is
// stored before the flag that tells the next block to restart from it.

namespace
{
const juce::Identifier factoryPresetIndexKey { "factoryPresetIndex" };
const juce::Identifier currentPresetNameKey { "currentPresetName" };
const juce::Identifier currentPresetCategoryKey { "currentPresetCategory" };
const juce::Identifier currentPresetIsFactoryKey { "currentPresetIsFactory" };
const juce::Identifier presetStateVersionKey { "presetStateVersion" };
const juce::Identifier infiniteKey { "infinite" };
const juce::Identifier breatheKey { "breathe" };
const juce::Identifier parameterIdKey { "id" };
const juce::Identifier parameterValueKey { "value" };

constexpr int currentPresetStateVersion = 2;

// States from before the preset child carried no seed; the sound of a listed
// preset got one from its place in the bank of that time.
constexpr int lastLegacySeededIndex = 299;
constexpr juce::int64 legacySeedBase = 0x4F5150000LL;

juce::int64 legacySeedForIndex (int index) noexcept
{
    return (index / 50) * 1000LL + (index % 50) + legacySeedBase;
}

// Reads the first preset child and removes every one, so no stale sound is
// carried into the next saved state.
std::optional<ondrelis::PresetData> takePresetChild (juce::ValueTree& tree)
{
    std::optional<ondrelis::PresetData> preset;

    for (int i = 0; i < tree.getNumChildren();)
    {
        const auto child = tree.getChild (i);

        if (! child.hasType (ondrelis::presetTreeType))
        {
            ++i;
            continue;
        }

        if (! preset)
            preset = ondrelis::valueTreeToPresetData (child);

        tree.removeChild (i, nullptr);
    }

    return preset;
}
bool isBookkeepingKey (const juce::Identifier& key)
{
    for (const auto* known : { &factoryPresetIndexKey, &currentPresetNameKey, &currentPresetCategoryKey,
                               &currentPresetIsFactoryKey, &presetStateVersionKey, &infiniteKey, &breatheKey })
        if (key == *known)
            return true;

    return false;
}

// The parameter tree as a state keeps it: in the root the bookkeeping and the
// settings older versions kept there (converted by the load), and one entry
// per parameter, its id and its value now; nothing else.
//
// A loaded state's tree keeps whatever its document held, a foreign one's
// other attributes and elements too. Saved along, they could take the state
// past what the reader takes from outside, and the project would not open
// again. And the framework writes a value into an entry only when the
// parameter changes after the entry was made, so a state restored from a
// document that lacked some values would be saved without them and read back
// with defaults in their place.
void keepOnlyWhatIsReadBack (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    for (int i = tree.getNumProperties(); --i >= 0;)
        if (const auto key = tree.getPropertyName (i); ! isBookkeepingKey (key) && ! ondrelis::isLegacyRootParameter (key))
            tree.removeProperty (key, nullptr);

    std::set<juce::String> kept;

    for (int i = 0; i < tree.getNumChildren();)
    {
        auto entry = tree.getChild (i);
        const auto id = entry.getProperty (parameterIdKey).toString();
        const auto* value = parameters.getRawParameterValue (id);

        if (value == nullptr || ! kept.insert (id).second)
        {
            tree.removeChild (i, nullptr);
            continue;
        }

        entry.removeAllChildren (nullptr);

        for (int p = entry.getNumProperties(); --p >= 0;)
            if (const auto key = entry.getPropertyName (p); key != parameterIdKey && key != parameterValueKey)
                entry.removeProperty (key, nullptr);

        entry.setProperty (parameterValueKey, value->load(), nullptr);
        ++i;
    }
}
} // namespace

void OndrelisQuorinXAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto tree = parameterState.copyState();
    keepOnlyWhatIsReadBack (tree, parameterState);

    tree.setProperty (factoryPresetIndexKey, currentFactoryPresetIndex, nullptr);
    tree.setProperty (currentPresetNameKey, currentPresetName, nullptr);
    tree.setProperty (currentPresetCategoryKey, currentPresetCategory, nullptr);
    tree.setProperty (currentPresetIsFactoryKey, currentPresetIsFactory, nullptr);
    tree.setProperty (presetStateVersionKey, currentPresetStateVersion, nullptr);

    // Loading a state turns both retired modes off in its root; writing them
    // off from the start keeps a state byte for byte the same through a load.
    tree.setProperty (infiniteKey, false, nullptr);
    tree.setProperty (breatheKey, false, nullptr);

    tree.appendChild (presetDataToValueTree (captureCurrentPresetData()), nullptr);

    if (auto xml = ondrelis::createXmlWithExactNumbers (tree))
        copyXmlToBinary (*xml, destData);
}

void OndrelisQuorinXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = ondrelis::parseUntrustedXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameterState.state.getType().toString()))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return;

    // Values that are no finite numbers count as missing from here on.
    ondrelis::dropUnreadableValues (tree);

    const bool hasMode = ondrelis::stateHasPerformanceMode (tree);
    const bool legacySaver = ondrelis::stateAsksForLegacySaver (tree);
    const int version = ondrelis::readIntProperty (tree, presetStateVersionKey, 1);

    currentFactoryPresetIndex = ondrelis::readIntProperty (tree, factoryPresetIndexKey, -1);
    currentPresetName = tree.getProperty (currentPresetNameKey, currentPresetName).toString();
    currentPresetCategory = tree.getProperty (currentPresetCategoryKey, currentPresetCategory).toString();
    currentPresetIsFactory = ondrelis::readBoolProperty (tree, currentPresetIsFactoryKey, false);

    // The seed is settled here and published once, at the end.
    auto seed = soundSeed.load();
    const auto storedSound = takePresetChild (tree);

    if (storedSound)
    {
        currentPresetName = storedSound->name;
        currentPresetCategory = storedSound->category;
        seed = storedSound->seed;
    }

    ondrelis::migrateLegacyParameters (tree);
    tree.setProperty (infiniteKey, false, nullptr);
    tree.setProperty (breatheKey, false, nullptr);

    parameterState.replaceState (tree);

    if (! hasMode && legacySaver)
        if (auto* mode = parameterState.getParameter (ondrelis::performanceModeParameterId))
            mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));

    const bool legacy = ! storedSound && version < currentPresetStateVersion;
    reconcileRestoredPreset (legacy, storedSound.has_value(), seed);

    soundSeed.store (seed);
    soundChanged.store (true);
}

void OndrelisQuorinXAudioProcessor::reconcileRestoredPreset (bool legacy, bool hasStoredSound, juce::int64& seed)
{
    ensureFactoryPresetsBuilt();
    const auto factoryCount = static_cast<int> (factoryPresets.size());
    const auto listedCount = factoryCount + static_cast<int> (userPresets.size());
    const int index = currentFactoryPresetIndex;

    if (index >= listedCount || index < -1)
    {
        currentFactoryPresetIndex = -1;

        if (legacy)
        {
            currentPresetIsFactory = false;
            return;
        }
    }
    else if (legacy)
    {
        // Old states name no preset of today's lists; their sound keeps the
        // seed its place had in the old bank.
        if (index >= 0 && index <= lastLegacySeededIndex)
            seed = legacySeedForIndex (index);

        currentFactoryPresetIndex = -1;
        currentPresetIsFactory = false;
        return;
    }
    else if (! hasStoredSound && index >= 0)
    {
        seed = index < factoryCount ? factoryPresets[static_cast<size_t> (index)].seed
                                    : userPresets[static_cast<size_t> (index - factoryCount)].seed;
    }

    if (currentPresetName.isEmpty())
        return;

    const auto category = currentPresetIsFactory ? currentPresetCategory : juce::String ("User");
    const int found = findFactoryPresetIndex (category, currentPresetName);

    if (found >= 0)
    {
        currentFactoryPresetIndex = found;
    }
    else if (currentPresetIsFactory)
    {
        // A factory sound that is no longer in the bank: an unlisted sound. A
        // user preset that is not found keeps its stored index.
        currentFactoryPresetIndex = -1;
        currentPresetIsFactory = false;
    }
}
