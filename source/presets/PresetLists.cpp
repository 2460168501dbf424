/*
 * Serves preset browsing over one index space, factory presets first and then user presets:
 * counting, fetching by index, finding by category and name, listing categories and names, and
 * loading by index or by step. Each entry point first builds the factory list on demand. Name,
 * category and favourite queries go through the shared look-up, which getPresetLookup brings up to
 * date before handing it out. Loading records the combined index and whether it is a factory
 * preset, and stepping reads that index back.
 */
#include "processor/PluginProcessor.h"

namespace
{
const juce::String allSoundsCategory { "All Sounds" };
// These spellings match the three fixed entries that the look-up puts at the head of its category
// list.
const juce::String favouritesCategory { "Favourites" };
const juce::String userCategory { "User" };

// "Favourites" admits every preset here; only the name lists narrow it down.
bool admitsFactoryPreset (const juce::String& category, const ondrelis::PresetData& preset)
{
    // A factory preset is admitted by "All Sounds", by its own category or by "Favourites". Unlike
    // a user preset, it is admitted by "User" only when that is its own category.
    return category == allSoundsCategory || category == preset.category || category == favouritesCategory;
}

bool admitsUserPreset (const juce::String& category, const ondrelis::PresetData& preset)
{
    return category == allSoundsCategory || category == userCategory || category == preset.category
           || category == favouritesCategory;
}
} // namespace

// Counts only the factory list; getNumFactoryPresets below adds the user presets too.
int OndrelisQuorinXAudioProcessor::getBuiltInFactoryPresetCount() const
{
    ensureFactoryPresetsBuilt();
    return static_cast<int> (factoryPresets.size());
}

int OndrelisQuorinXAudioProcessor::getNumFactoryPresets() const
{
    ensureFactoryPresetsBuilt();
    return static_cast<int> (factoryPresets.size() + userPresets.size());
}

ondrelis::PresetData OndrelisQuorinXAudioProcessor::getPresetData (int index) const
{
    ensureFactoryPresetsBuilt();
    const auto factoryCount = static_cast<int> (factoryPresets.size());

    // With 3 factory and 2 user presets, index 2 returns factoryPresets[2], index 4 returns
    // userPresets[1], and index 5 or -1 falls through to a default-constructed record.
    if (index >= 0 && index < factoryCount)
        return factoryPresets[static_cast<size_t> (index)];

    if (index >= factoryCount && index - factoryCount < static_cast<int> (userPresets.size()))
        return userPresets[static_cast<size_t> (index - factoryCount)];

    return {};
}

int OndrelisQuorinXAudioProcessor::findFactoryPresetIndex (const juce::String& category, const juce::String& name) const
{
    // The presets of this name in index order (factory presets first), so the
    // first one the category admits is the answer.
    const auto& lookup = getPresetLookup();
    const auto factoryCount = static_cast<int> (factoryPresets.size());

    // Returns -1 when no preset bears the name or none of them is admitted. A name shared by
    // several presets resolves to the lowest admitted index.
    for (auto index = lookup.firstIndexNamed (name); index >= 0; index = lookup.nextIndexNamed (index))
    {
        const bool admitted = index < factoryCount
                                  ? admitsFactoryPreset (category, factoryPresets[static_cast<size_t> (index)])
                                  : admitsUserPreset (category, userPresets[static_cast<size_t> (index - factoryCount)]);

        if (admitted)
            return index;
    }

    return -1;
}

std::uint64_t OndrelisQuorinXAudioProcessor::getPresetListsRevision() const
{
    // A caller can keep this number and compare it later to tell whether the lists or favourites
    // changed in between.
    return getPresetLookup().revision();
}

const ondrelis::PresetLookup& OndrelisQuorinXAudioProcessor::getPresetLookup() const
{
    ensureFactoryPresetsBuilt();
    // Runs on every query. update rebuilds only the parts flagged stale or whose list addresses or
    // lengths differ, so an edit that keeps a list's length must be reported through the look-up's
    // change calls.
    presetLookup.update (factoryPresets, userPresets, presetFavourites);
    return presetLookup;
}

void OndrelisQuorinXAudioProcessor::loadFactoryPreset (int index)
{
    ensureFactoryPresetsBuilt();
    const auto factoryCount = static_cast<int> (factoryPresets.size());
    const auto total = factoryCount + static_cast<int> (userPresets.size());

    // An out-of-range index leaves the sound and the current index unchanged. When both lists are
    // empty, every index is out of range.
    if (index < 0 || index >= total)
        return;

    const bool isFactory = index < factoryCount;
    applyPresetData (isFactory ? factoryPresets[static_cast<size_t> (index)]
                               : userPresets[static_cast<size_t> (index - factoryCount)]);
    // Stored in the combined index space, which loadNextFactoryPreset steps from.
    currentFactoryPresetIndex = index;
    currentPresetIsFactory = isFactory;
}

void OndrelisQuorinXAudioProcessor::resetToDefaultState()
{
    ensureFactoryPresetsBuilt();

    if (! factoryPresets.empty())
    {
        applyPresetData (factoryPresets.front());
        currentPresetIsFactory = true;
        currentFactoryPresetIndex = 0;
    }
    else if (! userPresets.empty())
    {
        applyPresetData (userPresets.front());
        currentPresetIsFactory = false;
        // Index 0 of the combined space is the first user preset when there are no factory
        // presets.
        currentFactoryPresetIndex = 0;
    }

    // Also with no preset at all: the engine restarts from the current sound.
    soundChanged.store (true);
}

void OndrelisQuorinXAudioProcessor::loadNextFactoryPreset (int delta)
{
    ensureFactoryPresetsBuilt();
    const auto total = static_cast<juce::int64> (factoryPresets.size() + userPresets.size());

    if (total <= 0)
        return;

    // In 64 bits so no delta overflows; the remainder keeps the sign of the
    // sum (truncating division), and a negative result loads nothing.
    const auto sum = static_cast<juce::int64> (juce::jmax (currentFactoryPresetIndex, 0)) + delta + total;
    // With 5 presets, current index 0 and delta -1, the sum is 4 and preset 4 loads. Current 3 and
    // delta 3 give 11 % 5 = 1. A negative current index counts as 0.
    loadFactoryPreset (static_cast<int> (sum % total));
}

juce::StringArray OndrelisQuorinXAudioProcessor::getFactoryCategories() const
{
    return getPresetLookup().categories();
}

juce::StringArray OndrelisQuorinXAudioProcessor::getFactoryPresetNames (const juce::String& category) const
{
    const auto& lookup = getPresetLookup();
    juce::StringArray favourites, others;
    // For "Favourites" every preset passes the admit test, so only favourites are kept. For any
    // other category the favourites come first and the rest follow.
    const bool favouritesOnly = category == favouritesCategory;
    int index = 0;

    const auto sort = [&] (const ondrelis::PresetData& preset)
    {
        if (lookup.isFavourite (index))
            favourites.add (preset.name);
        else if (! favouritesOnly)
            others.add (preset.name);
    };

    for (const auto& preset : factoryPresets)
    {
        if (admitsFactoryPreset (category, preset))
            sort (preset);
        // Counts every preset in both lists, admitted or not, so it stays the combined index that
        // isFavourite expects.
        ++index;
    }

    for (const auto& preset : userPresets)
    {
        if (admitsUserPreset (category, preset))
            sort (preset);
        ++index;
    }

    // Each group stays in index order. A name borne by two presets appears twice.
    favourites.addArray (others);
    return favourites;
}
