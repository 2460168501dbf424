// Reads arbitrary bytes as a favourites file, the way a hand-edited or
// damaged one is read. Checked besides memory safety: every id read is
// UTF-8 text with something in it, and writing the ids and reading them
// back gives the very same list.

#include "presets/files/FavouritesFile.h"
#include "presets/files/StrictUtf8.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    constexpr int maximumIds = 100000;
    const auto ids = ondrelis::favouriteIdsFromBytes (reinterpret_cast<const char*> (data), size, maximumIds);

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

    return 0;
}
