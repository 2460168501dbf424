#pragma once

#include "presets/PresetData.h"
#include "presets/files/StringKeys.h"

#include <cstdint>
#include <vector>

namespace ondrelis
{
// Hash look-ups over the two preset lists (factory presets, then user presets,
// in one index space) and the favourite ids, so the browsers answer each row in
// constant time however many presets and favourites a user keeps. Each part
// is built on first use after its lists changed, never per query. Message
// thread only, like the lists.
class PresetLookup
{
public:
    // What changed; the owner calls these whenever it changes a list.
    void presetsChanged() noexcept;
    void favouritesChanged() noexcept;
    // One id was added to the favourites, or every copy of it removed: the
    // look-ups follow without being built again.
    void favouriteChanged (const juce::String& id, bool isFavourite, const juce::StringArray& favourites);

    // Counts the changes of either kind: equal counts mean equal lists.
    std::uint64_t revision() const noexcept { return changes; }

    // Builds what is stale. A list whose length differs from what the
    // look-ups were built over counts as changed, too.
    void update (const std::vector<PresetData>& factory, const std::vector<PresetData>& user,
                 const juce::StringArray& favourites);

    // The indices that bear a name, in index order: the first, then each next
    // one; -1 when there is none (more).
    int firstIndexNamed (const juce::String& name) const;
    int nextIndexNamed (int index) const;

    // Whether the preset at an index is a favourite (its "F:" or "U:" id is in
    // the list), and whether an id is.
    bool isFavourite (int index) const;
    bool containsFavouriteId (const juce::String& id) const;

    // "All Sounds", "Favourites" and "User", then every category of the
    // factory presets and of the user presets, each once, in list order.
    const juce::StringArray& categories() const noexcept { return categoryList; }

private:
    void buildPresetLookups();
    void buildFavouriteFlags();
    void setFavouriteFlags (const juce::String& id, bool isFavourite);

    const std::vector<PresetData>* factoryList = nullptr;
    const std::vector<PresetData>* userList = nullptr;
    size_t factoryCount = 0, userCount = 0, favouriteCount = 0;
    bool presetsStale = true, favouritesStale = true, flagsStale = true;
    std::uint64_t changes = 0;

    StringMap<int> firstIndexOfName;
    std::vector<int> nextIndexOfName;
    juce::StringArray categoryList;
    StringSet favouriteIds;
    std::vector<bool> favouriteFlags;
};
} // namespace ondrelis
