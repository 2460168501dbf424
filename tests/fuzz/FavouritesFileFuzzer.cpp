// Reads arbitrary bytes as a favourites file, the way a hand-edited or
// damaged one is read. Checked besides memory safety: every id read is
// UTF-8 text with something in it; writing the ids and reading them back
// gives the very same list; and a file written from the first few ids and the
// lines past them holds every id of the original, in order, and no other.

#include "presets/files/FavouritesFile.h"
#include "presets/files/StrictUtf8.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    constexpr int maximumIds = 100000;
    constexpr int allIds = std::numeric_limits<int>::max();
    const auto* bytes = reinterpret_cast<const char*> (data);
    const auto ids = ondrelis::favouriteIdsFromBytes (bytes, size, maximumIds);

    if (ids.size() > maximumIds)
        __builtin_trap();

    for (const auto& id : ids)
    {
        const auto* utf8 = id.toRawUTF8();

        if (id.isEmpty() || ! ondrelis::isStrictUtf8 (utf8, std::strlen (utf8)))
            __builtin_trap();
    }

    const auto written = ondrelis::favouritesFileBytes (ids);

    if (! ondrelis::isStrictUtf8 (written.data(), written.size())
        || ondrelis::favouriteIdsFromBytes (written.data(), written.size(), maximumIds) != ids)
        __builtin_trap();

    // An instance that reads only the first few ids keeps the rest as lines.
    const auto every = ondrelis::favouriteIdsFromBytes (bytes, size, allIds);

    for (const int first : { 1, 2, 5 })
    {
        std::string beyond;
        const auto shown = ondrelis::favouriteIdsFromBytes (bytes, size, first, &beyond);
        const auto rewritten = ondrelis::favouritesFileBytes (shown, beyond);

        if (! ondrelis::isStrictUtf8 (rewritten.data(), rewritten.size())
            || ondrelis::favouriteIdsFromBytes (rewritten.data(), rewritten.size(), allIds) != every)
            __builtin_trap();

        // Taking ids out of those lines takes exactly those ids out. (Fewer
        // ids than asked for are read when damaged or blank lines use up the
        // lines read.)
        if (const int read = shown.size(); every.size() > read)
        {
            const juce::StringArray removed { every[read] };
            auto expected = every;
            for (int i = expected.size(); --i >= read;)
                if (expected[i] == removed[0])
                    expected.remove (i);

            const auto without = ondrelis::favouritesFileBytes (shown, ondrelis::linesWithoutIds (beyond, removed));

            if (ondrelis::favouriteIdsFromBytes (without.data(), without.size(), allIds) != expected)
                __builtin_trap();
        }
    }

    return 0;
}
