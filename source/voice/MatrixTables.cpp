/*
 * Supplies the matrix lookup tables and name lists. The source-name and target-definition tables
 * are value-initialised function-local statics built on first call, and the route parameter ids
 * are value-initialised too. The name lists number each source and target from 0 as "Source n" and
 * "Target n".
 */
#include "voice/MatrixTables.h"

// Placeholder tables with the right sizes; the real vocabulary replaces them.
namespace ondrelis
{
const std::array<const char*, numMatrixSources>& getMatrixSourceNameTable()
{
    static const std::array<const char*, numMatrixSources> names {};
    return names;
}

const std::array<MatrixTargetDefinition, numMatrixTargets>& getMatrixTargetDefinitionTable()
{
    static const std::array<MatrixTargetDefinition, numMatrixTargets> definitions {};
    return definitions;
}

const std::array<MatrixRouteParameterIds, numMatrixRoutes> matrixRouteParameterIds {};

juce::StringArray makeStringArrayFromMatrixSources()
{
    juce::StringArray names;
    for (int i = 0; i < numMatrixSources; ++i)
        names.add ("Source " + juce::String (i));
    return names;
}

juce::StringArray makeStringArrayFromMatrixTargets()
{
    juce::StringArray names;
    for (int i = 0; i < numMatrixTargets; ++i)
        names.add ("Target " + juce::String (i));
    return names;
}

// Stored targets pass through unchanged.
int remapLegacyMatrixTarget (int storedTarget) noexcept { return storedTarget; }
// Every target gets the same scale, 0.34.
float getMatrixTargetVisualScale (int) { return 0.34f; }
} // namespace ondrelis
