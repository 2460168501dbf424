#include "presets/files/AdvisoryFileLock.h"
#include "presets/files/FavouritesFile.h"
#include "presets/files/FileVersion.h"
#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <functional>
#include <string_view>

using ondrelis::maximumFavouriteIds;
using ondrelis::maximumFavouritesFileBytes;

namespace
{
// Another instance holds the favourites lock for one read and one write of
// the file, a few milliseconds; a change that cannot have it within this wait
// is written at the next change instead of keeping the user waiting.
constexpr int favouritesLockWaitMilliseconds = 250;

// At close a change still waiting is written after this long even without the
// lock: a holder that keeps it so long has stalled (a stopped process), and a
// small race with it is better than losing the change for certain.
constexpr int favouritesLockWaitAtCloseMilliseconds = 2000;

std::size_t contentHash (std::string_view bytes)
{
    return std::hash<std::string_view> {}(bytes);
}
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

    if (lock.allowsWriting() && mergePresetFavouritesWithFile())
        pendingFavouriteChanges.clear();
}

void OndrelisQuorinXAudioProcessor::writePendingPresetFavouritesAtClose()
{
    const ondrelis::AdvisoryFileLock lock (getPresetFavouritesLockFile(), favouritesLockWaitAtCloseMilliseconds);

    if (mergePresetFavouritesWithFile())
    {
        pendingFavouriteChanges.clear();

        if (! lock.allowsWriting())
            juce::Logger::writeToLog ("Favourites: written without the lock, which another program still holds");
    }
    else
    {
        // Only a file that is there but cannot be read whole, or a failed
        // write, comes here: replacing that file would lose more.
        juce::Logger::writeToLog ("Favourites: " + getPresetFavouritesFile().getFullPathName()
                                  + " could not be read whole or written; the last changes are not kept");
    }
}

bool OndrelisQuorinXAudioProcessor::mergePresetFavouritesWithFile()
{
    // Read every time: on a file system with coarse times another writer's
    // change can leave the file's size and time as they were.
    const auto file = getPresetFavouritesFile();
    const auto version = ondrelis::fileVersionOf (file);
    const auto content = ondrelis::readUserFile (file, maximumFavouritesFileBytes);

    // A file that is there but could not be read whole is never replaced by
    // one made without it; the changes wait in memory.
    if (content.state == ondrelis::UserFileContent::State::unreadable)
        return false;

    // The file as this instance last read or wrote it (a missing file reads
    // as an empty one): the list holds it already, with this instance's
    // changes on top.
    const auto hash = contentHash ({ content.bytes.data(), content.bytes.size() });
    favouritesFileVersion = version;

    if (favouritesFileContentHash == hash)
        return writePresetFavouritesFile ({});

    std::string linesBeyond;

    if (content.state == ondrelis::UserFileContent::State::read)
        presetFavourites = ondrelis::favouriteIdsFromBytes (content.bytes.data(), content.bytes.size(),
                                                            favouriteIdsToRead(), &linesBeyond);
    else
        presetFavourites.clear();

    favouritesFileContentHash = linesBeyond.empty() ? std::optional<std::size_t> (hash) : std::nullopt;
    presetLookup.favouritesChanged();

    // This instance's changes on top. An id moved or taken away by them leaves
    // the lines beyond those read, so it is neither listed twice nor kept.
    juce::StringArray changed;

    for (const auto& [id, isFavourite] : pendingFavouriteChanges)
    {
        setPresetFavourite (id, isFavourite);
        changed.add (id);
    }

    if (! linesBeyond.empty() && ! changed.isEmpty())
        linesBeyond = ondrelis::linesWithoutIds (linesBeyond, changed);

    return writePresetFavouritesFile (linesBeyond);
}

int OndrelisQuorinXAudioProcessor::favouriteIdsToRead() const noexcept
{
    // An instance that already holds more (its own stars past a full list)
    // keeps them when it reads the file again.
    return std::max (maximumFavouriteIds, presetFavourites.size());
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
    const auto idsToRead = favouriteIdsToRead();
    presetFavourites.clear();
    presetLookup.favouritesChanged();
    const auto file = getPresetFavouritesFile();

    // Taken before the read: a write that lands after it shows as a change.
    favouritesFileVersion = ondrelis::fileVersionOf (file);

    // A missing or unreadable file counts as no favourites (an unreadable one
    // is never written over); a bad line costs only itself. Whether the list
    // now holds the whole file is known only once a write has read it whole.
    const auto content = ondrelis::readUserFile (file, maximumFavouritesFileBytes);
    favouritesFileContentHash.reset();

    if (content.state == ondrelis::UserFileContent::State::read)
        presetFavourites = ondrelis::favouriteIdsFromBytes (content.bytes.data(), content.bytes.size(), idsToRead);
}

void OndrelisQuorinXAudioProcessor::savePresetFavouritesToDisk() const
{
    const ondrelis::AdvisoryFileLock lock (getPresetFavouritesLockFile(), favouritesLockWaitMilliseconds);

    if (! lock.allowsWriting())
        return;

    // The list as it is, followed by the file's ids past those an instance
    // reads; an unreadable file stays as it is.
    const auto content = ondrelis::readUserFile (getPresetFavouritesFile(), maximumFavouritesFileBytes);

    if (content.state == ondrelis::UserFileContent::State::unreadable)
        return;

    std::string linesBeyond;

    if (content.state == ondrelis::UserFileContent::State::read)
        ondrelis::favouriteIdsFromBytes (content.bytes.data(), content.bytes.size(), favouriteIdsToRead(), &linesBeyond);

    if (! linesBeyond.empty())
        linesBeyond = ondrelis::linesWithoutIds (linesBeyond, presetFavourites);

    writePresetFavouritesFile (linesBeyond);
}

bool OndrelisQuorinXAudioProcessor::writePresetFavouritesFile (const std::string& linesBeyond) const
{
    // A failed write is silent: the list in memory holds the change and the
    // file on disk stays as it was. A file too large to be read again is not
    // written at all.
    const auto bytes = ondrelis::favouritesFileBytes (presetFavourites, linesBeyond);
    const auto file = getPresetFavouritesFile();

    if (bytes.size() > static_cast<size_t> (maximumFavouritesFileBytes)
        || ! ondrelis::replaceFileContent (file, bytes.data(), bytes.size()))
        return false;

    favouritesFileVersion = ondrelis::fileVersionOf (file);
    favouritesFileContentHash = linesBeyond.empty() ? std::optional<std::size_t> (contentHash (bytes))
                                                    : std::nullopt;
    return true;
}
