#include "presets/files/PresetDocument.h"
#include "presets/files/PresetFileNames.h"
#include "presets/files/StrictUtf8.h"
#include "presets/files/StringKeys.h"
#include "presets/files/UserFileAccess.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
const juce::String presetFileExtension { ".adpreset" };
const juce::String defaultSavedName { "User Quorin" };
const juce::String userCategory { "User" };
const juce::String defaultPresetFileName { "Ondrelis Quorin X - Resonant String & Pluck Synth Preset" };

using ondrelis::StoredPreset;

// The preset a file holds, or nothing when the file cannot be read or holds
// no preset document.
std::optional<StoredPreset> readPresetFile (const juce::File& file)
{
    const auto text = ondrelis::readUserTextFile (file);

    if (! text.has_value())
        return std::nullopt;

    return ondrelis::readPresetDocument (*text);
}

// Every file's preset, in the order of the files. Each file is read on its
// own, so a large folder is read by several threads at once, each taking the
// next file not yet taken: hosts build instances one after another (to scan
// them, or to open a project) and wait for each.
std::vector<std::optional<StoredPreset>> readPresetFiles (const std::vector<juce::File>& files)
{
    constexpr size_t filesPerThread = 64;
    std::vector<std::optional<StoredPreset>> read (files.size());
    std::atomic<size_t> next { 0 };

    const auto readRemaining = [&]
    {
        for (auto i = next.fetch_add (1); i < files.size(); i = next.fetch_add (1))
            read[i] = readPresetFile (files[i]);
    };

    const auto readers = std::min<size_t> (std::thread::hardware_concurrency(), files.size() / filesPerThread);
    std::vector<std::thread> threads;
    threads.reserve (readers);

    for (size_t t = 1; t < readers; ++t)
    {
        // Without a thread to spare, the files are read here alone.
        try
        {
            threads.emplace_back (readRemaining);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }

    readRemaining();

    for (auto& thread : threads)
        thread.join();

    return read;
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

// The file a preset of this name is saved as in the folder: the name's file
// stem, or the first of "stem (2)", "stem (3)" and on that is free or holds
// a preset of this very name. Names that differ only in what the stem leaves
// out ("a/b" and "ab", or two long names that agree in their first 200 bytes)
// so never share a file.
juce::File unsharedPresetFile (const juce::File& folder, const juce::String& name)
{
    auto stem = ondrelis::presetFileStem (name);

    if (stem.isEmpty())
        stem = defaultPresetFileName;

    for (int number = 1;; ++number)
    {
        const auto suffix = number == 1 ? juce::String() : " (" + juce::String (number) + ")";
        const auto roomForStem = ondrelis::maximumPresetFileStemBytes - static_cast<int> (suffix.getNumBytesAsUTF8());
        const auto file = folder.getChildFile (ondrelis::presetFileStem (stem, roomForStem) + suffix + presetFileExtension);

        if (! file.exists())
            return file;

        if (const auto stored = readPresetFile (file); stored.has_value() && stored->record.name == name)
            return file;
    }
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
    const auto file = unsharedPresetFile (folder, ondrelis::composedText (name));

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
    preset.name = ondrelis::composedText (name.isEmpty() ? defaultSavedName : name);
    preset.category = category.isEmpty() ? userCategory : category;

    if (targetFile == juce::File())
        return false;

    auto file = presetFileFor (targetFile);
    const auto folder = file.getParentDirectory();

    // A target whose name no file system would take, or no listing would show,
    // as it is (too long, or holding control characters) is named by the same
    // rule as every preset.
    if (! ondrelis::isShowableFileStem (file.getFileNameWithoutExtension()))
        file = unsharedPresetFile (folder, preset.name);

    if (! folder.isDirectory())
        folder.createDirectory();

    if (! folder.isDirectory())
        return false;

    const bool written = ondrelis::replaceFileContent (file, [&preset] (juce::OutputStream& out)
                                                       { ondrelis::writePresetDocument (preset, out); });

    if (! written)
        return false;

    makeUserPresetCurrent (storeUserPreset (preset));
    return true;
}

bool OndrelisQuorinXAudioProcessor::loadUserPresetFromFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto stored = readPresetFile (file);

    if (! stored.has_value())
        return false;

    auto preset = stored->record;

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

    auto read = readPresetFiles (files);

    for (size_t i = 0; i < files.size(); ++i)
    {
        const auto& file = files[i];
        auto& stored = read[i];

        if (! stored.has_value())
            continue;

        auto& preset = stored->record;

        // The scan names a preset from its file whenever the stored name is
        // missing or blank, which a load by hand does not.
        if (! stored->hasName || preset.name.trim().isEmpty())
            preset.name = file.getFileNameWithoutExtension();

        if (! stored->hasCategory || preset.category.trim().isEmpty())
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
