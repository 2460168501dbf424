/*
 * Maps each preset record field to a stored key through one table, presetProperties, and uses it
 * both ways. Writing walks the table in order and sets one tree property per entry; the matrix
 * entry stands for three per route. Reading walks the same table against a lookup from slot to
 * stored value, so a value tree and a flat attribute list share readPresetData. Each field starts
 * at the record default and keeps it when its key is missing or unreadable.
 */
#include "presets/files/PresetValueTree.h"
#include "presets/files/StoredValues.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ondrelis
{
namespace
{
// The kind decides which member pointer an entry's code follows and how its value is converted.
// presetDataToValueTree and readPresetData each switch over every kind, so a new kind needs a case
// in both.
enum class StoredKind : std::uint8_t
{
    text,         // name and category
    number,       // float field, stored as a double
    wholeNumber,  // int field, stored as a 32-bit int
    flag,         // bool field
    seed,         // 64-bit seed, stored as signed decimal text
    alwaysOff,    // written as false, never read: the field is always false
    notRead,      // int field written as it is, never read: the field reads as 0
    matrixRoutes  // the twelve routes, each as source, target and amount
};

// One table entry. At most one member pointer is set: the one its kind follows. The seed and
// matrix entries set none, because the code for those kinds reaches the seed and the route arrays
// by name.
struct PresetProperty
{
    // This is both the attribute name in files and the identifier text. If two keys shared a text,
    // slotsByKeyText would keep only the first slot, and the other field would never be read.
    const char* key;
    StoredKind kind;
    float PresetData::*number = nullptr;
    int PresetData::*wholeNumber = nullptr;
    bool PresetData::*flag = nullptr;
    juce::String PresetData::*text = nullptr;
    bool limited = false; // wholeNumber only: kept within minimum..maximum on writing and reading
    int minimum = 0;
    int maximum = 0;
};

// Aggregate initialisation fills members in declaration order, so the leading nullptrs put the
// field into the pointer its kind follows. Text is the fourth pointer, after number, wholeNumber
// and flag.
constexpr PresetProperty textProperty (const char* key, juce::String PresetData::*field)
{
    return { key, StoredKind::text, nullptr, nullptr, nullptr, field };
}

constexpr PresetProperty numberProperty (const char* key, float PresetData::*field)
{
    return { key, StoredKind::number, field };
}

constexpr PresetProperty wholeNumberProperty (const char* key, int PresetData::*field)
{
    return { key, StoredKind::wholeNumber, nullptr, field };
}

// The bounds hold both ways: a record's morphMode of 9 is written as 6, and a stored 9 or -2 reads
// back as 6 or 0.
constexpr PresetProperty limitedWholeNumberProperty (const char* key, int PresetData::*field, int minimum, int maximum)
{
    return { key, StoredKind::wholeNumber, nullptr, field, nullptr, nullptr, true, minimum, maximum };
}

constexpr PresetProperty flagProperty (const char* key, bool PresetData::*field)
{
    return { key, StoredKind::flag, nullptr, nullptr, field };
}

// The field sits in the flag pointer so that readPresetData can clear it. The writer stores false
// without looking at the field.
constexpr PresetProperty alwaysOffProperty (const char* key, bool PresetData::*field)
{
    return { key, StoredKind::alwaysOff, nullptr, nullptr, field };
}

// Only the wholeNumber pointer is set. Both the writer and readPresetData follow it for this kind.
constexpr PresetProperty notReadProperty (const char* key, int PresetData::*field)
{
    return { key, StoredKind::notRead, nullptr, field };
}

// The key is the field's own name. Renaming a PresetData field therefore renames its key, and
// files that hold the old key read that field at its default.
#define QUORIN_TEXT(key) textProperty (#key, &PresetData::key)
#define QUORIN_NUMBER(key) numberProperty (#key, &PresetData::key)
#define QUORIN_WHOLE(key) wholeNumberProperty (#key, &PresetData::key)
#define QUORIN_FLAG(key) flagProperty (#key, &PresetData::key)

// The stored order. The twelve matrix routes (36 properties) stand in one row.
constexpr PresetProperty presetProperties[] {
    // Position matters. An entry's index is its slot, the written property order follows the
    // table, and readPresetData takes name and category from entries 0 and 1, so those two must
    // stay first.
    QUORIN_TEXT (name), QUORIN_TEXT (category),
    QUORIN_NUMBER (aether), QUORIN_NUMBER (drift), QUORIN_NUMBER (tone), QUORIN_NUMBER (motion),
    QUORIN_NUMBER (depth), QUORIN_NUMBER (width), QUORIN_NUMBER (space), QUORIN_NUMBER (air),
    QUORIN_NUMBER (warmth),
    limitedWholeNumberProperty ("morphMode", &PresetData::morphMode, 0, 6),
    alwaysOffProperty ("infinite", &PresetData::infinite),
    alwaysOffProperty ("breathe", &PresetData::breathe),
    QUORIN_FLAG (chorus), QUORIN_FLAG (ensemble), QUORIN_FLAG (dimension), QUORIN_FLAG (reverb),
    QUORIN_FLAG (sparkleGlowEnabled),
    QUORIN_NUMBER (chorusAmount), QUORIN_NUMBER (ensembleAmount), QUORIN_NUMBER (ensembleRate),
    QUORIN_NUMBER (ensembleDepth), QUORIN_NUMBER (ensembleSpread), QUORIN_NUMBER (ensembleMix),
    QUORIN_NUMBER (dimensionAmount), QUORIN_NUMBER (dimensionRate), QUORIN_NUMBER (dimensionDepth),
    QUORIN_NUMBER (dimensionSpread), QUORIN_NUMBER (dimensionTone), QUORIN_NUMBER (dimensionMix),
    QUORIN_NUMBER (reverbAmount), QUORIN_NUMBER (sparkleAmount), QUORIN_NUMBER (glowAmount),
    QUORIN_NUMBER (sparkleColor), QUORIN_NUMBER (sparkleMotion), QUORIN_NUMBER (sparkleMix),
    QUORIN_NUMBER (glowWarmth), QUORIN_NUMBER (glowBloom), QUORIN_NUMBER (glowMix),
    { "seed", StoredKind::seed },
    QUORIN_WHOLE (waveType), QUORIN_WHOLE (osc2WaveType), QUORIN_WHOLE (osc1Coarse), QUORIN_WHOLE (osc2Coarse),
    QUORIN_NUMBER (pulseWidth),
    QUORIN_FLAG (pwmEnabled),
    QUORIN_NUMBER (osc1Fine), QUORIN_NUMBER (osc2Fine), QUORIN_NUMBER (oscMix), QUORIN_NUMBER (gain),
    QUORIN_FLAG (softClipEnabled),
    QUORIN_NUMBER (attack), QUORIN_NUMBER (decay), QUORIN_NUMBER (sustain), QUORIN_NUMBER (release),
    QUORIN_NUMBER (velocityToAmp), QUORIN_NUMBER (velocityToFilter), QUORIN_NUMBER (cutoff),
    QUORIN_NUMBER (resonance), QUORIN_NUMBER (filterEnvAmount), QUORIN_NUMBER (filterDrive),
    QUORIN_NUMBER (filterKeyTrack),
    QUORIN_FLAG (filterBypass),
    QUORIN_WHOLE (filterMode), QUORIN_WHOLE (filterModel), QUORIN_WHOLE (filterSlope),
    QUORIN_NUMBER (glideTime), QUORIN_NUMBER (whiteNoiseMix), QUORIN_NUMBER (pinkNoiseMix),
    QUORIN_NUMBER (noiseColor), QUORIN_NUMBER (noiseFilterCutoff),
    QUORIN_WHOLE (unisonVoices),
    QUORIN_NUMBER (unisonSpread), QUORIN_NUMBER (unisonPhaseWidth),
    QUORIN_FLAG (unisonRandomPhaseEnabled),
    QUORIN_NUMBER (chorusRate), QUORIN_NUMBER (chorusDepth), QUORIN_NUMBER (chorusMix),
    QUORIN_FLAG (delayEnabled),
    QUORIN_WHOLE (delayType),
    QUORIN_NUMBER (delayTime), QUORIN_NUMBER (delayFeedback), QUORIN_NUMBER (delayMix),
    QUORIN_WHOLE (reverbType),
    QUORIN_NUMBER (reverbSize), QUORIN_NUMBER (reverbDamp), QUORIN_NUMBER (reverbMix),
    QUORIN_NUMBER (lfo1Rate), QUORIN_NUMBER (lfo1Depth), QUORIN_NUMBER (lfo1Phase),
    QUORIN_NUMBER (lfo1Smooth), QUORIN_NUMBER (lfo1Bend), QUORIN_NUMBER (lfo1Bias),
    notReadProperty ("lfo1Target", &PresetData::lfo1Target),
    QUORIN_FLAG (lfo2Enabled),
    QUORIN_NUMBER (lfo2Rate), QUORIN_NUMBER (lfo2Depth), QUORIN_NUMBER (lfo2Phase),
    QUORIN_NUMBER (lfo2Smooth), QUORIN_NUMBER (lfo2Bend), QUORIN_NUMBER (lfo2Bias),
    notReadProperty ("lfo2Target", &PresetData::lfo2Target),
    { "matrix", StoredKind::matrixRoutes },
    QUORIN_WHOLE (auraCharacter),
    QUORIN_NUMBER (auraAmount), QUORIN_NUMBER (auraMorph), QUORIN_NUMBER (auraRate),
    QUORIN_NUMBER (harmonicGlowAmount), QUORIN_NUMBER (harmonicTilt), QUORIN_NUMBER (airTextureAmount),
    QUORIN_NUMBER (airTextureColor), QUORIN_NUMBER (env2Amount), QUORIN_NUMBER (env2Rate),
    QUORIN_NUMBER (env3Amount), QUORIN_NUMBER (env3Rate), QUORIN_NUMBER (env2Attack),
    QUORIN_NUMBER (env2Decay), QUORIN_NUMBER (env2Sustain), QUORIN_NUMBER (env2Release),
    QUORIN_NUMBER (env3Attack), QUORIN_NUMBER (env3Decay), QUORIN_NUMBER (env3Sustain),
    QUORIN_NUMBER (env3Release), QUORIN_NUMBER (internalMotion1), QUORIN_NUMBER (internalMotion2),
    QUORIN_NUMBER (internalMotion3), QUORIN_NUMBER (slowDriftAmount), QUORIN_NUMBER (voiceVariation),
    QUORIN_NUMBER (quorinExciterContact), QUORIN_NUMBER (quorinExciterHardness),
    QUORIN_NUMBER (quorinExciterClick), QUORIN_NUMBER (quorinExciterFriction),
    QUORIN_NUMBER (quorinExciterTone), QUORIN_NUMBER (quorinExciterBlur),
    QUORIN_NUMBER (quorinExciterThump), QUORIN_NUMBER (quorinExciterBodySend),
    QUORIN_NUMBER (quorinExciterMaterialVariant), QUORIN_NUMBER (quorinExciterEnergy),
    QUORIN_NUMBER (quorinExciterVelocity), QUORIN_NUMBER (quorinExciterHumanize),
    QUORIN_NUMBER (quorinExciterMass), QUORIN_NUMBER (quorinExciterKnock),
    QUORIN_NUMBER (quorinExciterScrape), QUORIN_NUMBER (quorinExciterBow),
    QUORIN_NUMBER (quorinExciterPressure), QUORIN_NUMBER (quorinExciterGrain),
    QUORIN_NUMBER (quorinExciterBridge), QUORIN_NUMBER (quorinExciterDamping),
    QUORIN_NUMBER (quorinBodyModalQ), QUORIN_NUMBER (quorinBodyBloom), QUORIN_NUMBER (quorinBodyCavity),
    QUORIN_NUMBER (quorinBodyShimmer), QUORIN_NUMBER (quorinBodyWood), QUORIN_NUMBER (quorinBodyGlass),
    QUORIN_NUMBER (quorinBodyMetal), QUORIN_NUMBER (quorinBodyDark), QUORIN_NUMBER (quorinBodyVariant),
    QUORIN_NUMBER (quorinBodySize), QUORIN_NUMBER (quorinBodyThickness), QUORIN_NUMBER (quorinBodyDensity),
    QUORIN_NUMBER (quorinBodyResonance), QUORIN_NUMBER (quorinBodyDecay), QUORIN_NUMBER (quorinBodySpread),
    QUORIN_NUMBER (quorinBodyDamping), QUORIN_NUMBER (quorinBodyKnock), QUORIN_NUMBER (quorinBodyAir),
    QUORIN_NUMBER (quorinBodyWarp), QUORIN_NUMBER (quorinBodyDrive),
    QUORIN_NUMBER (quorinStringDamping), QUORIN_NUMBER (quorinStringStiffness),
    QUORIN_NUMBER (quorinStringSympathetic), QUORIN_NUMBER (quorinStringBodySend),
    QUORIN_NUMBER (quorinStringDual), QUORIN_NUMBER (quorinStringHarmonic),
    QUORIN_NUMBER (quorinStringBow), QUORIN_NUMBER (quorinStringOvertone),
    QUORIN_WHOLE (lfo1Shape), QUORIN_WHOLE (lfo2Shape),
    QUORIN_NUMBER (lfo3Rate), QUORIN_NUMBER (lfo3Depth), QUORIN_NUMBER (lfo3Phase),
    QUORIN_NUMBER (lfo3Smooth), QUORIN_NUMBER (lfo3Bend), QUORIN_NUMBER (lfo3Bias),
    QUORIN_WHOLE (lfo3Shape), QUORIN_WHOLE (engine1Mode), QUORIN_WHOLE (engine2Mode), QUORIN_WHOLE (engine3Mode),
    QUORIN_NUMBER (engine1Mix), QUORIN_NUMBER (engine2Mix), QUORIN_NUMBER (engine3Mix),
    QUORIN_NUMBER (rnd1Rate), QUORIN_NUMBER (rnd2Rate), QUORIN_NUMBER (rnd3Rate),
    QUORIN_NUMBER (rnd1Depth), QUORIN_NUMBER (rnd2Depth), QUORIN_NUMBER (rnd3Depth),
    QUORIN_NUMBER (rnd1Smooth), QUORIN_NUMBER (rnd2Smooth), QUORIN_NUMBER (rnd3Smooth),
    QUORIN_NUMBER (rnd1Bias), QUORIN_NUMBER (rnd2Bias), QUORIN_NUMBER (rnd3Bias),
    QUORIN_WHOLE (filter1Mode), QUORIN_WHOLE (filter2Mode), QUORIN_WHOLE (filter3Mode)
};

#undef QUORIN_TEXT
#undef QUORIN_NUMBER
#undef QUORIN_WHOLE
#undef QUORIN_FLAG

// Counts the properties the writer sets: one per entry, plus three per route for the matrix entry,
// so twelve routes add 36. The assertion below ties this count to numPresetTreeProperties, so a
// table change that leaves that number behind fails to compile.
constexpr int countStoredProperties()
{
    int count = 0;

    for (const auto& property : presetProperties)
        count += property.kind == StoredKind::matrixRoutes ? 3 * numMatrixRoutes : 1;

    return count;
}

static_assert (countStoredProperties() == numPresetTreeProperties);

// Where each stored key's value is found while reading: one slot per
// property of the table (the matrix row's own slot unused), then three per
// matrix route.
constexpr size_t numTableSlots = std::size (presetProperties);
// Slots run through the table first. Route r's source, target and amount then take slots
// numTableSlots + 3r, +1 and +2; with N table entries, route 2's amount is slot N + 8.
constexpr size_t numKeySlots = numTableSlots + 3 * numMatrixRoutes;

// Gives the entry's index by pointer difference. This is meaningful only for a reference into
// presetProperties itself, and every caller here passes one.
size_t slotOf (const PresetProperty& property) { return static_cast<size_t> (&property - presetProperties); }
constexpr size_t matrixSlot (size_t route, size_t part) { return numTableSlots + 3 * route + part; }

// The keys as identifiers, made once: making an identifier looks its text up
// in the framework's shared pool, which a scan of many preset files would
// otherwise do for every key of every file.
const std::vector<juce::Identifier>& keysBySlot()
{
    // Built in slot order: every table key, the matrix entry's own included, then each route's
    // three ids, so a slot indexes this vector directly. The language initialises this local
    // static once, even when first calls overlap.
    static const auto keys = []
    {
        std::vector<juce::Identifier> made;
        for (const auto& each : presetProperties)
            made.emplace_back (each.key);
        for (const auto& route : matrixRouteParameterIds)
            for (const auto* id : { route.source, route.target, route.amount })
                made.emplace_back (id);
        return made;
    }();

    return keys;
}

const juce::Identifier& keyOf (const PresetProperty& property) { return keysBySlot()[slotOf (property)]; }

// The slot of a key from its text, for reading attributes without making
// identifiers. The texts are the pooled ones, which live as long as the
// program.
const std::unordered_map<std::string_view, size_t>& slotsByKeyText()
{
    // Indexes every slot by its key's text. For a repeated text, emplace keeps the first slot.
    static const auto slots = []
    {
        std::unordered_map<std::string_view, size_t> made;
        const auto& keys = keysBySlot();
        for (size_t slot = 0; slot < keys.size(); ++slot)
            made.emplace (std::string_view (keys[slot].getCharPointer().getAddress()), slot);
        return made;
    }();

    return slots;
}

// Clamps only entries built with limitedWholeNumberProperty. Any other whole number passes through
// unchanged.
int limitedIfAsked (const PresetProperty& property, int value) noexcept
{
    return property.limited ? juce::jlimit (property.minimum, property.maximum, value) : value;
}

// The target passes through remapLegacyMatrixTarget here as well as on reading, so the stored
// target is always the remapped value. The amount is stored as a double, like the other floats.
void writeMatrixRoutes (juce::ValueTree& tree, const PresetData& preset)
{
    const auto& keys = keysBySlot();

    for (size_t route = 0; route < matrixRouteParameterIds.size(); ++route)
    {
        tree.setProperty (keys[matrixSlot (route, 0)], preset.matrixSources[route], nullptr);
        tree.setProperty (keys[matrixSlot (route, 1)], remapLegacyMatrixTarget (preset.matrixTargets[route]), nullptr);
        tree.setProperty (keys[matrixSlot (route, 2)], static_cast<double> (preset.matrixAmounts[route]), nullptr);
    }
}

// The stored value of the key in a slot, or nothing when it is missing.
using StoredValueLookup = std::function<const juce::var* (size_t slot)>;

// Keeps the fallback both when the key is missing and when read yields nothing for the stored
// value. A rejected value therefore leaves the field as it was rather than zeroing it.
template <typename Value>
Value orFallback (const juce::var* value, std::optional<Value> (*read) (const juce::var&), Value fallback)
{
    return value != nullptr ? read (*value).value_or (fallback) : fallback;
}

// Each part starts from the record's own value and is bounded after reading: source to
// 0..numMatrixSources-1 and amount to -1..1. So a stored source of -3 reads as 0 and an amount of
// 2.5 as 1. The target is remapped, not clamped.
void readMatrixRoutes (const StoredValueLookup& valueAt, PresetData& preset)
{
    for (size_t route = 0; route < matrixRouteParameterIds.size(); ++route)
    {
        auto& source = preset.matrixSources[route];
        auto& target = preset.matrixTargets[route];
        auto& amount = preset.matrixAmounts[route];

        source = juce::jlimit (0, numMatrixSources - 1, orFallback (valueAt (matrixSlot (route, 0)), readWholeNumber, source));
        target = remapLegacyMatrixTarget (orFallback (valueAt (matrixSlot (route, 1)), readWholeNumber, target));
        amount = juce::jlimit (-1.0f, 1.0f, orFallback (valueAt (matrixSlot (route, 2)), readFiniteFloat, amount));
    }
}

// Starts from the record defaults and takes every readable stored value.
PresetData readPresetData (const StoredValueLookup& valueAt)
{
    PresetData preset;

    for (const auto& property : presetProperties)
    {
        const auto* value = valueAt (slotOf (property));

        switch (property.kind)
        {
            // Name and category are taken after the loop, where the category gets a fallback of
            // its own.
            case StoredKind::text:
                break;

            case StoredKind::number:
            {
                auto& field = preset.*(property.number);
                field = orFallback (value, readFiniteFloat, field);
                break;
            }

            case StoredKind::wholeNumber:
            {
                auto& field = preset.*(property.wholeNumber);
                field = limitedIfAsked (property, orFallback (value, readWholeNumber, field));
                break;
            }

            case StoredKind::flag:
            {
                auto& field = preset.*(property.flag);
                field = orFallback (value, readFlag, field);
                break;
            }

            case StoredKind::seed:
                // A missing seed becomes the default seed's decimal text, so both paths go through
                // seedFromText. A stored value of any type is parsed from its text form.
                preset.seed = seedFromText (value != nullptr ? value->toString() : juce::String (preset.seed));
                break;

            case StoredKind::alwaysOff:
                preset.*(property.flag) = false;
                break;

            case StoredKind::notRead:
                preset.*(property.wholeNumber) = 0;
                break;

            case StoredKind::matrixRoutes:
                readMatrixRoutes (valueAt, preset);
                break;
        }
    }

    // A sound stored without its texts is a user's sound.
    const auto* name = valueAt (slotOf (presetProperties[0]));
    const auto* category = valueAt (slotOf (presetProperties[1]));
    // A missing name keeps the default record's name, while a missing category becomes "User". A
    // present value of any type is taken through its text form.
    preset.name = name != nullptr ? name->toString() : preset.name;
    preset.category = category != nullptr ? category->toString() : juce::String ("User");
    return preset;
}
} // namespace

juce::int64 seedFromText (const juce::String& text) noexcept
{
    // The writer stores the seed as juce::String of the 64-bit value, so a written seed reads back
    // through this same parse.
    return parseLargeWholeNumber (text);
}

juce::ValueTree presetDataToValueTree (const PresetData& preset)
{
    // Properties are set in table order, with each route's three keys in place of the matrix
    // entry. The setProperty calls are the ones countStoredProperties counts.
    juce::ValueTree tree (presetTreeType);

    for (const auto& property : presetProperties)
    {
        const auto& key = keyOf (property);

        switch (property.kind)
        {
            case StoredKind::text:         tree.setProperty (key, preset.*(property.text), nullptr); break;
            case StoredKind::number:       tree.setProperty (key, static_cast<double> (preset.*(property.number)), nullptr); break;
            case StoredKind::wholeNumber:  tree.setProperty (key, limitedIfAsked (property, preset.*(property.wholeNumber)), nullptr); break;
            case StoredKind::flag:         tree.setProperty (key, preset.*(property.flag), nullptr); break;
            case StoredKind::seed:         tree.setProperty (key, juce::String (preset.seed), nullptr); break;
            case StoredKind::alwaysOff:    tree.setProperty (key, false, nullptr); break;
            case StoredKind::notRead:      tree.setProperty (key, preset.*(property.wholeNumber), nullptr); break;
            case StoredKind::matrixRoutes: writeMatrixRoutes (tree, preset); break;
        }
    }

    return tree;
}

PresetData valueTreeToPresetData (const juce::ValueTree& tree)
{
    const auto& keys = keysBySlot();
    // A key absent from the tree gives a null property pointer. readPresetData takes that as
    // missing and leaves the field at its default.
    return readPresetData ([&] (size_t slot) { return tree.getPropertyPointer (keys[slot]); });
}

// Reads a flat attribute list without building a tree. Names outside the table are skipped, and
// only the first attribute of each known name is taken, so a repeat later in the list changes
// nothing.
std::optional<PresetData> attributesToPresetData (const std::vector<UntrustedXmlAttribute>& attributes)
{
    // A tree made from attributes keeps them all, in order, and finds the
    // first of a name; so the first counts here too.
    std::array<juce::var, numKeySlots> values;
    // values holds copies of the chosen attributes, and found points into it, null for a key not
    // yet seen. Both outlive the lookup, because readPresetData returns before this function does.
    std::array<const juce::var*, numKeySlots> found {};
    const auto& slots = slotsByKeyText();

    for (const auto& attribute : attributes)
    {
        // The framework decodes such an attribute into a property of another
        // name; that rare form is left to the tree reader.
        if (attribute.name.substr (0, 7) == "base64:")
            return std::nullopt;

        if (const auto slot = slots.find (attribute.name); slot != slots.end() && found[slot->second] == nullptr)
        {
            values[slot->second] = attribute.value;
            found[slot->second] = &values[slot->second];
        }
    }

    return readPresetData ([&] (size_t slot) { return found[slot]; });
}
} // namespace ondrelis
