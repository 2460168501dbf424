#include "presets/files/AdvisoryFileLock.h"
#include "presets/files/FavouritesFile.h"
#include "presets/files/FileVersion.h"
#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace
{
// Far more ids than presets anyone keeps; a longer list is read up to here.
constexpr int maximumFavouriteIds = 100000;

// Another instance holds the favourites lock for one read and one write of
// the file, a few milliseconds; a change that cannot have it within this wait
// is written at the next change instead of keeping the user waiting.
constexpr int favouritesLockWaitMilliseconds = 250;
} // namespace

juce::String OndrelisQuorinXAudioProcessor::makePresetFavouriteId (const juce::String& name, bool isFactory) const
{
    return (isFactory ? "F:" : "U:") + name;
}

bool OndrelisQuorinXAudioProcessor::isPresetFavourite (const juce::String& name, bool isFactory) const
{
    // A listed preset's mark is kept with it; only a name in no list of that
    // kind is looked for among the ids.
    const auto& lookup = getPresetLookup();
    const auto factoryCount = static_cast<int> (factoryPresets.size());

    for (auto index = lookup.firstIndexNamed (name); index >= 0; index = lookup.nextIndexNamed (index))
        if ((index < factoryCount) == isFactory)
            return lookup.isFavourite (index);

    return lookup.containsFavouriteId (makePresetFavouriteId (name, isFactory));
}

bool OndrelisQuorinXAudioProcessor::isCurrentPresetFavourite() const
{
    return isPresetFavourite (currentPresetName, currentPresetIsFactory);
}

bool OndrelisQuorinXAudioProcessor::toggleCurrentPresetFavourite()
{
    if (currentPresetName.trim().isEmpty())
        return false;

    // A generated sound is in no list; it is marked under its name as a user's.
    const auto id = makePresetFavouriteId (currentPresetName, currentPresetIsFactory);

    // The change is the one the user sees: the opposite of this instance's
    // mark. It holds in memory at once and is kept until the file has it.
    const bool isFavourite = ! getPresetLookup().containsFavouriteId (id);
    setPresetFavourite (id, isFavourite);

    pendingFavouriteChanges.erase (std::remove_if (pendingFavouriteChanges.begin(), pendingFavouriteChanges.end(),
                                                   [&id] (const auto& change) { return change.first == id; }),
                                   pendingFavouriteChanges.end());
    pendingFavouriteChanges.emplace_back (id, isFavourite);

    writePendingPresetFavourites();
    return isFavourite;
}

void OndrelisQuorinXAudioProcessor::setPresetFavourite (const juce::String& id, bool isFavourite)
{
    if (getPresetLookup().containsFavouriteId (id) == isFavourite)
        return;

    if (isFavourite)
        presetFavourites.add (id);
    else
        presetFavourites.removeString (id);

    presetLookup.favouriteChanged (id, isFavourite, presetFavourites);
}

void OndrelisQuorinXAudioProcessor::writePendingPresetFavourites()
{
    // Other instances, in this process or another, write the file too. Under
    // the lock their ids are read first and kept, this instance's changes are
    // made again on top, and the file is replaced before anyone else reads it.
    const ondrelis::AdvisoryFileLock lock (getPresetFavouritesLockFile(), favouritesLockWaitMilliseconds);

    if (! lock.allowsWriting())
        return;

    reloadPresetFavouritesIfChanged();

    if (writePresetFavouritesFile())
        pendingFavouriteChanges.clear();
}

juce::File OndrelisQuorinXAudioProcessor::getPresetFavouritesFile() const
{
    return getUserPresetDirectory().getChildFile ("Favourites.txt");
}

juce::File OndrelisQuorinXAudioProcessor::getPresetFavouritesLockFile() const
{
    return getPresetFavouritesFile().getSiblingFile (".Favourites.lock");
}

bool OndrelisQuorinXAudioProcessor::reloadPresetFavouritesIfChanged()
{
    if (ondrelis::fileVersionOf (getPresetFavouritesFile()) == favouritesFileVersion)
        return false;

    loadPresetFavouritesFromDisk();

    // Changes the file does not have yet still hold.
    for (const auto& [id, isFavourite] : pendingFavouriteChanges)
        setPresetFavourite (id, isFavourite);

    return true;
}

void OndrelisQuorinXAudioProcessor::loadPresetFavouritesFromDisk()
{
    presetFavourites.clear();
    presetLookup.favouritesChanged();
    const auto file = getPresetFavouritesFile();

    // Taken before the read: a write that lands after it shows as a change.
    favouritesFileVersion = ondrelis::fileVersionOf (file);

    if (! file.existsAsFile())
        return;

    // An unreadable file counts as no favourites; a bad line costs only itself.
    if (const auto bytes = ondrelis::readUserFileBytes (file))
        presetFavourites = ondrelis::favouriteIdsFromBytes (bytes->data(), bytes->size(), maximumFavouriteIds);
}

void OndrelisQuorinXAudioProcessor::savePresetFavouritesToDisk() const
{
    const ondrelis::AdvisoryFileLock lock (getPresetFavouritesLockFile(), favouritesLockWaitMilliseconds);

    if (lock.allowsWriting())
        writePresetFavouritesFile();
}

bool OndrelisQuorinXAudioProcessor::writePresetFavouritesFile() const
{
    // A failed write is silent: the list in memory holds the change and the
    // file on disk stays as it was.
    const auto bytes = ondrelis::favouritesFileBytes (presetFavourites);
    const auto file = getPresetFavouritesFile();

    if (! ondrelis::replaceFileContent (file, bytes.data(), bytes.size()))
        return false;

    favouritesFileVersion = ondrelis::fileVersionOf (file);
    return true;
}
