#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/StrictUtf8.h"
#include "presets/files/StringKeys.h"
#include "presets/files/UntrustedXml.h"
#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <filesystem>

namespace
{
const juce::String presetFileExtension { ".adpreset" };
const juce::String defaultSavedName { "User Quorin" };
const juce::String userCategory { "User" };
const juce::String defaultPresetFileName { "Ondrelis Quorin X - Resonant String & Pluck Synth Preset" };

// Longest file name stem in bytes: with the extension it stays well inside
// the 255 bytes most file systems allow, whatever the script of the name.
constexpr int maximumFileStemBytes = 200;

// The preset tree a file holds, or an invalid tree when the file is no
// readable XML document with a preset root.
juce::ValueTree readPresetTree (const juce::File& file)
{
    const auto text = ondrelis::readUserTextFile (file);

    if (! text.has_value())
        return {};

    const auto xml = ondrelis::parseUntrustedXml (*text);

    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid() || tree.getType() != ondrelis::presetTreeType)
        return {};

    return tree;
}

// The names in the folder that end in the preset extension, in the order the
// folder gives them. Whether each is a readable file is left to the reader,
// which checks anyway: listing does not look at the files themselves, which
// keeps a large folder quick to scan.
juce::Array<juce::File> listPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;
    std::error_code error;
    const std::filesystem::path path (folder.getFullPathName().toStdString());

    for (std::filesystem::directory_iterator entry (path, error), end; ! error && entry != end; entry.increment (error))
    {
        // A name is outside text too: one that is not strict UTF-8 is skipped.
        const std::string bytes = entry->path().filename().native();
        const auto name = ondrelis::strictUtf8ToString (bytes.data(), bytes.size());

        if (name.has_value() && name->endsWith (presetFileExtension))
            files.add (folder.getChildFile (*name));
    }

    return files;
}

// The file a save writes: the target when it already ends in the preset
// extension (in any letter case), otherwise the target with its extension
// replaced or added.
juce::File presetFileFor (const juce::File& target)
{
    return target.getFileName().endsWithIgnoreCase (presetFileExtension) ? target
                                                                         : target.withFileExtension (presetFileExtension);
}

juce::String legalFileStem (const juce::String& name)
{
    // Control characters are legal in names on some systems but break file
    // dialogs and listings.
    juce::String printable;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c >= 0x20 && c != 0x7f)
            printable += juce::String::charToString (c);

    // No separators or reserved characters; no leading dot, which would hide
    // the file or, as "." or "..", name the folder itself or its parent; no
    // leading tilde, which the framework reads as a home folder; no trailing
    // dots or blanks, which some systems drop.
    auto stem = juce::File::createLegalFileName (printable).trimCharactersAtStart (" .~").trimCharactersAtEnd (" .");

    while (stem.getNumBytesAsUTF8() > static_cast<size_t> (maximumFileStemBytes))
        stem = stem.dropLastCharacters (1).trimCharactersAtEnd (" .");

    return stem;
}
} // namespace

juce::File OndrelisQuorinXAudioProcessor::getUserPresetDirectory() const
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("Pelmark Audio")
                            .getChildFile ("Ondrelis Quorin X - Resonant String & Pluck Synth")
                            .getChildFile ("Presets");

    // Whether or not it can be made, the folder is the answer: reading from it
    // then finds nothing and writing into it fails.
    folder.createDirectory();
    return folder;
}

juce::File OndrelisQuorinXAudioProcessor::getUserPresetFileForName (const juce::String& name) const
{
    const auto folder = getUserPresetDirectory();
    auto stem = legalFileStem (name);

    if (stem.isEmpty())
        stem = defaultPresetFileName;

    const auto file = folder.getChildFile (stem + presetFileExtension);

    // The stem holds no separator and no leading dot, so this always holds;
    // checked all the same, as the whole point is that the folder is kept.
    if (file.getParentDirectory() != folder)
        return folder.getChildFile (defaultPresetFileName + presetFileExtension);

    return file;
}

bool OndrelisQuorinXAudioProcessor::saveCurrentPresetToFile (const juce::File& targetFile, const juce::String& name,
                                                             const juce::String& category)
{
    auto preset = captureCurrentPresetData();
    preset.name = name.isEmpty() ? defaultSavedName : name;
    preset.category = category.isEmpty() ? userCategory : category;

    if (targetFile == juce::File())
        return false;

    const auto file = presetFileFor (targetFile);
    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    if (! folder.isDirectory())
        return false;

    const auto xml = ondrelis::createXmlWithExactNumbers (presetDataToValueTree (preset));

    if (xml == nullptr)
        return false;

    const bool written = ondrelis::replaceFileContent (file, [&xml] (juce::OutputStream& out)
                                                       { xml->writeTo (out, juce::XmlElement::TextFormat()); });

    if (! written)
        return false;

    makeUserPresetCurrent (storeUserPreset (preset));
    return true;
}

bool OndrelisQuorinXAudioProcessor::loadUserPresetFromFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto tree = readPresetTree (file);

    if (! tree.isValid())
        return false;

    auto preset = valueTreeToPresetData (tree);

    if (preset.name.isEmpty())
        preset.name = file.getFileNameWithoutExtension();

    if (preset.category.isEmpty())
        preset.category = userCategory;

    makeUserPresetCurrent (storeUserPreset (preset));
    return true;
}

void OndrelisQuorinXAudioProcessor::reloadUserPresetsFromDisk()
{
    userPresets.clear();
    presetLookup.presetsChanged();

    const auto listed = listPresetFiles (getUserPresetDirectory());

    // In the order of their names in any letter case (all share the folder);
    // names that differ only in letter case keep the order the folder gave.
    // Each name is put in capitals once, not at every comparison.
    std::vector<std::pair<juce::String, juce::File>> sortable;
    sortable.reserve (static_cast<size_t> (listed.size()));
    for (const auto& file : listed)
        sortable.emplace_back (file.getFileName().toUpperCase(), file);

    std::stable_sort (sortable.begin(), sortable.end(),
                      [] (const auto& a, const auto& b) { return a.first.compare (b.first) < 0; });

    std::vector<juce::File> files;
    files.reserve (sortable.size());
    for (auto& entry : sortable)
        files.push_back (std::move (entry.second));

    // Where each name is in the list: a later file of the same name replaces
    // the earlier one in place, as storeUserPreset does, without searching.
    ondrelis::StringMap<size_t> indexOfName;
    userPresets.reserve (static_cast<size_t> (files.size()));

    for (const auto& file : files)
    {
        const auto tree = readPresetTree (file);

        if (! tree.isValid())
            continue;

        auto preset = valueTreeToPresetData (tree);

        // The scan names a preset from its file whenever the stored name is
        // missing or blank, which a load by hand does not.
        if (! tree.hasProperty ("name") || preset.name.trim().isEmpty())
            preset.name = file.getFileNameWithoutExtension();

        if (! tree.hasProperty ("category") || preset.category.trim().isEmpty())
            preset.category = userCategory;

        if (const auto [place, isNew] = indexOfName.emplace (preset.name, userPresets.size()); isNew)
            userPresets.push_back (std::move (preset));
        else
            userPresets[place->second] = std::move (preset);
    }
}

int OndrelisQuorinXAudioProcessor::storeUserPreset (const PresetData& preset)
{
    presetLookup.presetsChanged();

    for (size_t j = 0; j < userPresets.size(); ++j)
    {
        if (userPresets[j].name == preset.name)
        {
            userPresets[j] = preset;
            return static_cast<int> (j);
        }
    }

    userPresets.push_back (preset);
    return static_cast<int> (userPresets.size()) - 1;
}

void OndrelisQuorinXAudioProcessor::makeUserPresetCurrent (int userIndex)
{
    const auto& preset = userPresets[static_cast<size_t> (userIndex)];
    applyPresetData (preset);
    currentPresetIsFactory = false;
    currentFactoryPresetIndex = getBuiltInFactoryPresetCount() + userIndex;
    currentPresetName = preset.name;
    currentPresetCategory = preset.category;
}
