/*
 * Name look-ups for the matrix sources and targets, read from the shared tables. Each index is
 * clamped into its table first, so -1 reads entry 0 and a large index reads the last entry.
 */
#include "processor/PluginProcessor.h"
#include "voice/modulation/MatrixTables.h"

namespace
{
size_t clampedSourceIndex (int index) noexcept
{
    return static_cast<size_t> (juce::jlimit (0, ondrelis::numMatrixSources - 1, index));
}

size_t clampedTargetIndex (int index) noexcept
{
    return static_cast<size_t> (juce::jlimit (0, ondrelis::numMatrixTargets - 1, index));
}
} // namespace

juce::String OndrelisQuorinXAudioProcessor::getMatrixSourceName (int index)
{
    return ondrelis::getMatrixSourceNameTable()[clampedSourceIndex (index)];
}

juce::String OndrelisQuorinXAudioProcessor::getMatrixTargetName (int index)
{
    // The label and the parameter ID come from the same clamped row, so they always match.
    return ondrelis::getMatrixTargetDefinitionTable()[clampedTargetIndex (index)].label;
}

juce::String OndrelisQuorinXAudioProcessor::getMatrixTargetParameterID (int index)
{
    return ondrelis::getMatrixTargetDefinitionTable()[clampedTargetIndex (index)].parameterId;
}

juce::StringArray OndrelisQuorinXAudioProcessor::getMatrixSourceNames()
{
    return ondrelis::makeStringArrayFromMatrixSources();
}

juce::StringArray OndrelisQuorinXAudioProcessor::getMatrixTargetNames()
{
    return ondrelis::makeStringArrayFromMatrixTargets();
}
