/*
 * Prepares a stored host state before the framework restores parameters from it. Values that are
 * not finite numbers are removed, and older matrix target numbers are converted where they sit,
 * both as root properties and as entries. Parameters kept only on the root are copied into new
 * entries. The set of those root parameters is defined once in forEachLegacyRootParameter, which
 * the cleanup, the migration and isLegacyRootParameter all walk.
 */
#include "processor/StateMigration.h"
#include "presets/files/StoredValues.h"
#include "processor/SoundParameterBindings.h"
#include "voice/modulation/MatrixTables.h"

namespace ondrelis
{
namespace
{
// A missing property and a value that readFiniteFloat rejects both read as off.
bool isSwitchedOn (const juce::var* value)
{
    if (value == nullptr)
        return false;

    const auto number = readFiniteFloat (*value);
    return number.has_value() && *number >= 0.5f;
}

// Far outside every numbering; also keeps the rounding in range.
bool isNearAnyNumbering (float storedValue) noexcept
{
    return storedValue > -1000.0f && storedValue < 1000.0f;
}

// Whether an entry already holds a target in today's numbering: 12.4 rounds to 12 and is kept,
// while 305 is outside and gets converted.
bool isCurrentMatrixTarget (float storedValue) noexcept
{
    if (! isNearAnyNumbering (storedValue))
        return false;

    const int rounded = juce::roundToInt (storedValue);
    return rounded >= 0 && rounded < numMatrixTargets;
}

template <typename Visit>
void forEachLegacyRootParameter (Visit&& visit)
{
    visit (performanceModeParameterId);
    visit (cpuSaverParameterId);

    for (const auto& route : matrixRouteParameterIds)
        visit (route.target);
}

void addEntry (juce::ValueTree& state, const char* parameterId, const juce::var& value)
{
    juce::ValueTree entry (parameterEntryType);
    entry.setProperty (parameterEntryId, parameterId, nullptr);
    entry.setProperty (parameterEntryValue, value, nullptr);
    state.appendChild (entry, nullptr);
}

// Root properties are always rewritten, which turns any finite value into a whole number; an entry
// is rewritten only when out of range, so 12.4 there stays as stored.
void migrateMatrixTargets (juce::ValueTree& state)
{
    for (const auto& route : matrixRouteParameterIds)
    {
        const juce::Identifier targetId (route.target);

        if (const auto* rootValue = state.getPropertyPointer (targetId))
            if (const auto stored = readFiniteFloat (*rootValue))
                state.setProperty (targetId, migrateStoredMatrixTarget (*stored), nullptr);

        auto entry = findParameterEntry (state, route.target);

        if (entry.isValid())
            if (const auto* entryValue = entry.getPropertyPointer (parameterEntryValue))
                if (const auto stored = readFiniteFloat (*entryValue))
                    if (! isCurrentMatrixTarget (*stored))
                        entry.setProperty (parameterEntryValue, migrateStoredMatrixTarget (*stored), nullptr);
    }
}
} // namespace

// Returns the first match, so a later duplicate entry is never seen; the result shares the state's
// node, so setting a property on it edits the state.
juce::ValueTree findParameterEntry (const juce::ValueTree& state, const juce::String& parameterId)
{
    for (const auto& child : state)
        if (child.hasType (parameterEntryType) && child.getProperty (parameterEntryId).toString() == parameterId)
            return child;

    return {};
}

// Each child is copied by value, but a ValueTree copy refers to the same node, so removing the
// property edits the state itself.
void dropUnreadableValues (juce::ValueTree& state)
{
    // Any child, not only a parameter entry: the framework finds a parameter's
    // entry by its id alone, whatever the child's type.
    for (auto child : state)
        if (const auto* value = child.getPropertyPointer (parameterEntryValue))
            if (! readFiniteFloat (*value))
                child.removeProperty (parameterEntryValue, nullptr);

    forEachLegacyRootParameter ([&state] (const char* parameterId)
    {
        const juce::Identifier key (parameterId);

        if (const auto* value = state.getPropertyPointer (key))
            if (! readFiniteFloat (*value))
                state.removeProperty (key, nullptr);
    });
}

bool stateHasPerformanceMode (const juce::ValueTree& state)
{
    return state.hasProperty (performanceModeParameterId) || findParameterEntry (state, performanceModeParameterId).isValid();
}

bool stateAsksForLegacySaver (const juce::ValueTree& state)
{
    return isSwitchedOn (state.getPropertyPointer (cpuSaverParameterId))
           || isSwitchedOn (findParameterEntry (state, cpuSaverParameterId).getPropertyPointer (parameterEntryValue));
}

int migrateStoredMatrixTarget (float storedValue) noexcept
{
    if (! isNearAnyNumbering (storedValue))
        return 0;

    return remapLegacyMatrixTarget (juce::roundToInt (storedValue));
}

void migrateLegacyParameters (juce::ValueTree& state)
{
    migrateMatrixTargets (state);

    forEachLegacyRootParameter ([&state] (const char* parameterId)
    {
        if (const auto* rootValue = state.getPropertyPointer (parameterId))
            if (! findParameterEntry (state, parameterId).isValid())
                addEntry (state, parameterId, *rootValue);
    });
}
bool isLegacyRootParameter (const juce::Identifier& key)
{
    bool found = false;
    // Keeps visiting after a match, since the visitor cannot stop the walk; found only ever turns
    // true.
    forEachLegacyRootParameter ([&] (const char* parameterId) { found = found || key == juce::Identifier (parameterId); });
    return found;
}
} // namespace ondrelis
