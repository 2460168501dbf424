// Reads arbitrary text as a preset document, the way a preset file someone
// sent is read: parse, build the tree, read the sound. Checked besides memory
// safety: the quick attribute reader reads the same sound as the tree reader
// wherever it applies; whatever the tree reader makes of it is written and
// read back unchanged, and a preset the file reader accepts is saved as a file
// that the reader takes back with the same name, category and values; the
// name is UTF-8 text that the favourites file keeps; and the name gives a file
// name within its limits.

#include "presets/files/ExactXml.h"
#include "presets/files/FavouritesFile.h"
#include "presets/files/PresetDocument.h"
#include "presets/files/PresetFileNames.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/StrictUtf8.h"
#include "presets/files/UntrustedXml.h"
#include "support/RecordDescription.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);

    // A string made from the bytes as they come (the parser's own check must
    // refuse what the readers would), then the bytes as a reader takes them.
    if (size <= static_cast<size_t> (std::numeric_limits<int>::max()))
        ondrelis::parseUntrustedXml (juce::String::fromUTF8 (bytes, static_cast<int> (size)));

    const auto text = ondrelis::strictUtf8ToString (bytes, size);

    if (! text.has_value())
        return 0;

    const ondrelis::UntrustedXmlDocument document (*text);
    const auto xml = document.parse();

    if (xml == nullptr)
        return 0;

    const auto read = ondrelis::valueTreeToPresetData (juce::ValueTree::fromXml (*xml));

    if (document.hasFlatRoot())
    {
        if (document.rootTagName() != xml->getTagName().toStdString())
            __builtin_trap();

        if (const auto quick = ondrelis::attributesToPresetData (document.rootAttributes()))
        {
            if (const auto differences = quorin::test::recordDifferences (read, *quick); ! differences.empty())
            {
                std::fprintf (stderr, "the attribute reader differs:\n%s", differences.c_str());
                __builtin_trap();
            }

            if (quick->name != read.name || quick->category != read.category)
                __builtin_trap();
        }
    }

    // A name read from any document is UTF-8 text, and a favourite of that
    // name, factory or user, comes back from the favourites file unchanged.
    const auto* nameBytes = read.name.toRawUTF8();

    if (! ondrelis::isStrictUtf8 (nameBytes, std::strlen (nameBytes)))
        __builtin_trap();

    if (read.name.trim().isNotEmpty())
    {
        const juce::StringArray ids { "F:" + read.name, "U:" + read.name };
        const auto favourites = ondrelis::favouritesFileBytes (ids);

        if (! ondrelis::isStrictUtf8 (favourites.data(), favourites.size())
            || ondrelis::favouriteIdsFromBytes (favourites.data(), favourites.size(), 2) != ids)
            __builtin_trap();
    }

    const auto stem = ondrelis::presetFileStem (read.name);

    if (stem.getNumBytesAsUTF8() > static_cast<size_t> (ondrelis::maximumPresetFileStemBytes)
        || stem.containsAnyOf ("/\\\n\r") || stem.startsWithChar ('.'))
        __builtin_trap();

    // Whatever the tree reader makes of any document is written and read back
    // unchanged, as the preset child of a host state is.
    const auto written = ondrelis::createXmlWithExactNumbers (ondrelis::presetDataToValueTree (read));
    const auto reparsed = ondrelis::parseUntrustedXml (written->toString());

    if (reparsed == nullptr)
        __builtin_trap();

    const auto readAgain = ondrelis::valueTreeToPresetData (juce::ValueTree::fromXml (*reparsed));

    if (const auto differences = quorin::test::recordDifferences (read, readAgain); ! differences.empty())
    {
        std::fprintf (stderr, "changed by writing and reading again:\n%s", differences.c_str());
        __builtin_trap();
    }

    // What the instrument makes of a preset file it reads, it saves (under its
    // name as SAVE takes it) as a file it reads back: same name, same
    // category, same values.
    if (const auto stored = ondrelis::readPresetDocument (*text))
    {
        auto saving = stored->record;
        saving.name = ondrelis::composedText (saving.name);
        juce::MemoryOutputStream saved;
        ondrelis::writePresetDocument (saving, saved);
        const auto savedText = ondrelis::strictUtf8ToString (static_cast<const char*> (saved.getData()), saved.getDataSize());

        if (! savedText.has_value())
            __builtin_trap();

        const auto reloaded = ondrelis::readPresetDocument (*savedText);

        if (! reloaded.has_value() || ! reloaded->hasName || ! reloaded->hasCategory)
        {
            std::fprintf (stderr, "a saved preset file is not read back:\n%s\n", savedText->toRawUTF8());
            __builtin_trap();
        }

        if (const auto differences = quorin::test::recordDifferences (saving, reloaded->record); ! differences.empty())
        {
            std::fprintf (stderr, "changed by saving and reading again:\n%s", differences.c_str());
            __builtin_trap();
        }

        if (reloaded->record.name != saving.name || reloaded->record.category != saving.category)
            __builtin_trap();
    }

    return 0;
}
