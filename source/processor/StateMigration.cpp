#include "processor/StateMigration.h"
#include "presets/StoredValues.h"
#include "voice/MatrixTables.h"


namespace ondrelis
{
juce::ValueTree findParameterEntry (const juce::ValueTree& state, const juce::String& parameterId)
{
    for (const auto& child : state)
        if (child.hasType (parameterEntryType) && child.getProperty (parameterEntryId).toString() == parameterId)
            return child;

    return {};
}

void dropUnreadableParameterValues (juce::ValueTree& state)
{
    for (auto child : state)
        if (child.hasType (parameterEntryType))
            if (const auto* value = child.getPropertyPointer (parameterEntryValue))
                if (! readFiniteFloat (*value))
                    child.removeProperty (parameterEntryValue, nullptr);
}

namespace
{
constexpr const char* performanceModeId = "performanceMode";
constexpr const char* cpuSaverId = "cpuSaver";

bool isSwitchedOn (const juce::var* value)
{
    if (value == nullptr)
        return false;

    const auto number = readFiniteFloat (*value);
    return number.has_value() && *number >= 0.5f;
}
} // namespace

bool stateHasPerformanceMode (const juce::ValueTree& state)
{
    return state.hasProperty (performanceModeId) || findParameterEntry (state, performanceModeId).isValid();
}

bool stateAsksForLegacySaver (const juce::ValueTree& state)
{
    return isSwitchedOn (state.getPropertyPointer (cpuSaverId))
           || isSwitchedOn (findParameterEntry (state, cpuSaverId).getPropertyPointer (parameterEntryValue));
}

namespace
{
// Far outside every numbering; also keeps the rounding in range.
bool isNearAnyNumbering (float storedValue) noexcept
{
    return storedValue > -1000.0f && storedValue < 1000.0f;
}

bool isCurrentMatrixTarget (float storedValue) noexcept
{
    if (! isNearAnyNumbering (storedValue))
        return false;

    const int rounded = juce::roundToInt (storedValue);
    return rounded >= 0 && rounded < numMatrixTargets;
}
} // namespace

int migrateStoredMatrixTarget (float storedValue) noexcept
{
    if (! isNearAnyNumbering (storedValue))
        return 0;

    return remapLegacyMatrixTarget (juce::roundToInt (storedValue));
}

void migrateMatrixTargets (juce::ValueTree& state)
{
    for (const auto& route : matrixRouteParameterIds)
    {
        const juce::Identifier targetId (route.target);
        auto entry = findParameterEntry (state, route.target);

        if (const auto* rootValue = state.getPropertyPointer (targetId))
        {
            // A value that is no finite number counts as missing.
            if (const auto stored = readFiniteFloat (*rootValue))
            {
                const int target = migrateStoredMatrixTarget (*stored);
                state.setProperty (targetId, target, nullptr);

                if (! entry.isValid())
                {
                    juce::ValueTree newEntry (parameterEntryType);
                    newEntry.setProperty (parameterEntryId, route.target, nullptr);
                    newEntry.setProperty (parameterEntryValue, target, nullptr);
                    state.appendChild (newEntry, nullptr);
                    continue;
                }
            }
            else
            {
                state.removeProperty (targetId, nullptr);
            }
        }

        if (! entry.isValid())
            continue;

        if (const auto* entryValue = entry.getPropertyPointer (parameterEntryValue))
            if (const auto stored = readFiniteFloat (*entryValue))
                if (! isCurrentMatrixTarget (*stored))
                    entry.setProperty (parameterEntryValue, migrateStoredMatrixTarget (*stored), nullptr);
    }
}
} // namespace ondrelis
