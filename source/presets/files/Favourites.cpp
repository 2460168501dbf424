#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

namespace
{
// Far more ids than presets anyone keeps; a longer list is read up to here.
constexpr int maximumFavouriteIds = 100000;
} // namespace

juce::String OndrelisQuorinXAudioProcessor::makePresetFavouriteId (const juce::String& name, bool isFactory) const
{
    return (isFactory ? "F:" : "U:") + name;
}

bool OndrelisQuorinXAudioProcessor::isPresetFavourite (const juce::String& name, bool isFactory) const
{
    return presetFavourites.contains (makePresetFavouriteId (name, isFactory));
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
    bool isFavourite = false;

    if (presetFavourites.contains (id))
    {
        presetFavourites.removeString (id);
    }
    else
    {
        presetFavourites.add (id);
        isFavourite = true;
    }

    savePresetFavouritesToDisk();
    return isFavourite;
}

juce::File OndrelisQuorinXAudioProcessor::getPresetFavouritesFile() const
{
    return getUserPresetDirectory().getChildFile ("Favourites.txt");
}

void OndrelisQuorinXAudioProcessor::loadPresetFavouritesFromDisk()
{
    presetFavourites.clear();
    const auto file = getPresetFavouritesFile();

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
    const auto text = presetFavourites.joinIntoString ("\n");

    // One id per line, CR LF between them and none after the last, plain UTF-8
    // with no byte-order mark. A failed write is silent: the list in memory
    // holds the change and the file on disk stays as it was.
    ondrelis::replaceFileContent (getPresetFavouritesFile(), [&text] (juce::OutputStream& out)
                                  { out.writeText (text, false, false, "\r\n"); });
}
