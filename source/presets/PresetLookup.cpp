/*
 * Keeps hash look-ups over the factory and user preset lists and over the favourite ids,
 * rebuilding each part only when it is flagged stale. Change notifications raise the stale flags
 * and bump the revision counter. update compares the lists it is given with those last seen, then
 * rebuilds the name chains and the category list, then the id set, then the per-index favourite
 * flags. The flags come last because they are found through the name chains and the ids.
 * favouriteChanged patches the id set and the flags in place for a single toggle.
 */
#include "presets/PresetLookup.h"

namespace ondrelis
{
namespace
{
// An id is a prefix plus a preset name. Both prefixes are two characters long, which
// setFavouriteFlags relies on when it strips them with substring (2).
const juce::String factoryIdPrefix { "F:" };
const juce::String userIdPrefix { "U:" };
} // namespace

void PresetLookup::presetsChanged() noexcept
{
    // The flags are indexed by preset, so a preset change also invalidates them.
    presetsStale = true;
    flagsStale = true;
    ++changes;
}

void PresetLookup::favouritesChanged() noexcept
{
    favouritesStale = true;
    // The flags are derived from the ids, so they go stale with them.
    flagsStale = true;
    ++changes;
}

void PresetLookup::favouriteChanged (const juce::String& id, bool isFavourite, const juce::StringArray& favourites)
{
    ++changes;
    // Recorded first, so the next update sees a matching count and does not take this toggle for a
    // wholesale favourites change.
    favouriteCount = static_cast<size_t> (favourites.size());

    // A full rebuild of the ids is already due and will pick up this change.
    if (favouritesStale)
        return;

    if (isFavourite)
        favouriteIds.insert (id);
    else
        favouriteIds.erase (id);

    // Stale flags will be rebuilt from the ids anyway. Otherwise only the presets that this id
    // names are updated.
    if (! flagsStale)
        setFavouriteFlags (id, isFavourite);
}

void PresetLookup::update (const std::vector<PresetData>& factory, const std::vector<PresetData>& user,
                           const juce::StringArray& favourites)
{
    // This detects only other vectors or changed lengths. An in-place edit that keeps a list's
    // length must be reported through presetsChanged.
    if (&factory != factoryList || &user != userList || factory.size() != factoryCount || user.size() != userCount)
        presetsChanged();

    if (static_cast<size_t> (favourites.size()) != favouriteCount)
        favouritesChanged();

    // Stored after the comparison, so the next call compares against these.
    factoryList = &factory;
    userList = &user;

    if (presetsStale)
        buildPresetLookups();

    if (favouritesStale)
    {
        // Rebuilt wholesale from the list. Duplicate ids collapse into one set entry, while
        // favouriteCount keeps the list's length with duplicates included.
        favouriteIds.clear();
        favouriteIds.reserve (static_cast<size_t> (favourites.size()));
        favouriteIds.insert (favourites.begin(), favourites.end());
        favouriteCount = static_cast<size_t> (favourites.size());
        favouritesStale = false;
    }

    // Runs last, because the flags are found through the name chains and the id set built above.
    if (flagsStale)
        buildFavouriteFlags();
}

void PresetLookup::buildPresetLookups()
{
    factoryCount = factoryList->size();
    userCount = userList->size();
    const auto total = factoryCount + userCount;
    // Maps a combined index to its name: factory presets below factoryCount, user presets above
    // it.
    const auto nameAt = [this] (size_t i) -> const juce::String&
    { return i < factoryCount ? (*factoryList)[i].name : (*userList)[i - factoryCount].name; };

    // From the last index to the first, so each name's chain runs in index order.
    firstIndexOfName.clear();
    firstIndexOfName.reserve (total);
    nextIndexOfName.assign (total, -1);

    // With names A, B, A at indices 0 to 2: i = 2 maps A to 2, i = 1 maps B to 1, and i = 0 finds
    // A, sets next[0] = 2 and moves A's first index to 0. The chain is then 0, 2, -1.
    for (auto i = total; i-- > 0;)
    {
        const auto [place, isNew] = firstIndexOfName.try_emplace (nameAt (i), static_cast<int> (i));

        if (! isNew)
        {
            nextIndexOfName[i] = place->second;
            place->second = static_cast<int> (i);
        }
    }

    // Each preset category is listed once, in first-seen order, factory presets before user
    // presets. A category equal to a fixed entry is not added again.
    categoryList = { "All Sounds", "Favourites", "User" };
    StringSet listed (categoryList.begin(), categoryList.end());

    for (const auto* list : { factoryList, userList })
        for (const auto& preset : *list)
            if (listed.insert (preset.category).second)
                categoryList.add (preset.category);

    presetsStale = false;
}

void PresetLookup::buildFavouriteFlags()
{
    favouriteFlags.assign (factoryCount + userCount, false);

    // From the ids rather than from the presets when there are fewer of them.
    if (favouriteIds.size() < favouriteFlags.size())
    {
        for (const auto& id : favouriteIds)
            setFavouriteFlags (id, true);
    }
    else
    {
        for (size_t i = 0; i < favouriteFlags.size(); ++i)
        {
            const bool isFactory = i < factoryCount;
            const auto& name = isFactory ? (*factoryList)[i].name : (*userList)[i - factoryCount].name;
            // A preset's id is its list's prefix plus its name.
            favouriteFlags[i] = favouriteIds.count ((isFactory ? factoryIdPrefix : userIdPrefix) + name) > 0;
        }
    }

    flagsStale = false;
}

void PresetLookup::setFavouriteFlags (const juce::String& id, bool isFavourite)
{
    const bool isFactory = id.startsWith (factoryIdPrefix);

    // An id without either prefix marks nothing.
    if (! isFactory && ! id.startsWith (userIdPrefix))
        return;

    for (auto i = firstIndexNamed (id.substring (2)); i >= 0; i = nextIndexNamed (i))
        if ((static_cast<size_t> (i) < factoryCount) == isFactory)
            favouriteFlags[static_cast<size_t> (i)] = isFavourite;
}

int PresetLookup::firstIndexNamed (const juce::String& name) const
{
    const auto place = firstIndexOfName.find (name);
    return place == firstIndexOfName.end() ? -1 : place->second;
}

int PresetLookup::nextIndexNamed (int index) const
{
    // An out-of-range index or -1 ends the chain with -1.
    return juce::isPositiveAndBelow (index, nextIndexOfName.size()) ? nextIndexOfName[static_cast<size_t> (index)] : -1;
}

bool PresetLookup::isFavourite (int index) const
{
    return juce::isPositiveAndBelow (index, favouriteFlags.size()) && favouriteFlags[static_cast<size_t> (index)];
}

bool PresetLookup::containsFavouriteId (const juce::String& id) const
{
    return favouriteIds.count (id) > 0;
}
} // namespace ondrelis
