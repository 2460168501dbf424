#include "presets/files/FileVersion.h"
#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

#include <cstring>
#include <string>

namespace
{
// Far more ids than presets anyone keeps; a longer list is read up to here.
constexpr int maximumFavouriteIds = 100000;

// The file's text: one id per line, CR LF between them and none after the
// last, plain UTF-8 with no byte-order mark. A line feed inside an id (only a
// preset name can hold one) is written as CR LF, too. Made in one piece of
// the right size, as a list of many thousands is written at every toggle.
std::string favouritesFileBytes (const juce::StringArray& ids)
{
    size_t size = 0;
    for (const auto& id : ids)
        size += id.getNumBytesAsUTF8() + 2;

    std::string bytes;
    bytes.reserve (size);

    for (int i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
            bytes += "\r\n";

        const auto* id = ids.getReference (i).toRawUTF8();
        const auto length = std::strlen (id);

        if (std::memchr (id, '\n', length) == nullptr)
        {
            bytes.append (id, length);
            continue;
        }

        for (size_t k = 0; k < length; ++k)
        {
            if (id[k] == '\n' && (k == 0 || id[k - 1] != '\r'))
                bytes += '\r';
            bytes += id[k];
        }
    }

    return bytes;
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
    // mark. Other instances may have written the file since; their ids are
    // read first and kept, and only this one id changes.
    const bool isFavourite = ! getPresetLookup().containsFavouriteId (id);
    reloadPresetFavouritesIfChanged();

    if (getPresetLookup().containsFavouriteId (id) != isFavourite)
    {
        if (isFavourite)
            presetFavourites.add (id);
        else
            presetFavourites.removeString (id);

        presetLookup.favouriteChanged (id, isFavourite, presetFavourites);
    }

    savePresetFavouritesToDisk();
    return isFavourite;
}

juce::File OndrelisQuorinXAudioProcessor::getPresetFavouritesFile() const
{
    return getUserPresetDirectory().getChildFile ("Favourites.txt");
}

bool OndrelisQuorinXAudioProcessor::reloadPresetFavouritesIfChanged()
{
    if (ondrelis::fileVersionOf (getPresetFavouritesFile()) == favouritesFileVersion)
        return false;

    loadPresetFavouritesFromDisk();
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

    // An unreadable file counts as no favourites.
    const auto text = ondrelis::readUserTextFile (file);

    if (! text.has_value())
        return;

    // Hand-edited files may use any line ends (LF, CR LF or CR), blank lines
    // and padding. One pass over the text; ids past the limit are ignored.
    for (auto p = text->getCharPointer(); ! p.isEmpty() && presetFavourites.size() < maximumFavouriteIds;)
    {
        const auto start = p;
        auto end = p;

        for (;;)
        {
            end = p;
            const auto c = p.getAndAdvance();

            if (c == 0)
            {
                p = end;
                break;
            }

            if (c == '\n')
                break;

            if (c == '\r')
            {
                if (*p == '\n')
                    ++p;
                break;
            }
        }

        if (const auto id = juce::String (start, end).trim(); id.isNotEmpty())
            presetFavourites.add (id);
    }
}

void OndrelisQuorinXAudioProcessor::savePresetFavouritesToDisk() const
{
    // A failed write is silent: the list in memory holds the change and the
    // file on disk stays as it was.
    const auto bytes = favouritesFileBytes (presetFavourites);
    const auto file = getPresetFavouritesFile();

    if (ondrelis::replaceFileContent (file, bytes.data(), bytes.size()))
        favouritesFileVersion = ondrelis::fileVersionOf (file);
}
