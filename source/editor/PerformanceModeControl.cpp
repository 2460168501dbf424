/*
 * Reads and writes the performance mode, preferring the performanceMode parameter and keeping the
 * older cpuSaver flag in step with it.
 */
#include "editor/PerformanceModeControl.h"

namespace ondrelis::editor
{
int readPerformanceMode (const juce::AudioProcessorValueTreeState& tree)
{
    if (const auto* mode = tree.getRawParameterValue ("performanceMode"))
        return juce::roundToInt (mode->load());

    const auto* cpuSaver = tree.getRawParameterValue ("cpuSaver");
    return cpuSaver != nullptr && cpuSaver->load() >= 0.5f ? 2 : 1;
}

void setPerformanceMode (juce::AudioProcessorValueTreeState& tree, int mode)
{
    if (auto* parameter = tree.getParameter ("performanceMode"))
    {
        parameter->beginChangeGesture();
        // The mode is clamped to 0..3, then converted through the parameter's own range to the
        // normalised value setValueNotifyingHost expects.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (juce::jlimit (0, 3, mode))));
        parameter->endChangeGesture();
    }

    if (auto* cpuSaver = tree.getParameter ("cpuSaver"))
        cpuSaver->setValueNotifyingHost (mode >= 2 ? 1.0f : 0.0f);
}
} // namespace ondrelis::editor
