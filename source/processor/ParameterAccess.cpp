/*
 * Connects the host parameter tree to the engine. It reads atomic parameter values into
 * currentSound and the output gain, writes plain values back inside host-notifying gestures, and
 * answers performance-mode queries. Reads go through the cached pointers in parameterValues, and
 * any of those pointers may be null. A null pointer means the parameter is absent, and each reader
 * then falls back to its own default.
 */
#include "processor/PluginProcessor.h"
#include "processor/OutputGain.h"
#include "processor/PerformanceMode.h"

#include <cmath>

namespace
{
// Turns a cached pointer into an optional value. The result is empty when the parameter is absent;
// otherwise it is a relaxed atomic load, which gives no ordering relative to other parameters.
std::optional<float> rawValueOf (ondrelis::ParameterValuePointers::Pointer value) noexcept
{
    if (value == nullptr)
        return std::nullopt;

    return value->load (std::memory_order_relaxed);
}
} // namespace

void OndrelisQuorinXAudioProcessor::syncParametersToCurrentSound() noexcept
{
    // A missing performanceMode keeps the previous mode; the cpuSaver fallback
    // is only for the readers below.
    if (parameterValues.performanceMode != nullptr)
        activePerformanceMode = juce::jlimit (static_cast<int> (ondrelis::performanceModeFull),
                                              static_cast<int> (ondrelis::performanceModeUltraSaver),
                                              juce::roundToInt (parameterValues.performanceMode->load (std::memory_order_relaxed)));

    // Matrix modulation is never bypassed; the modulationBypass parameter is not read.
    engineModulationBypass = 0;

    // Without an output parameter the gain stays at unity. With one, a raw value of 8/11 gives
    // 33*8/11-24 = 0 dB, which is a gain of 1.0; a value of 0 gives -24 dB (about 0.063), and 1
    // gives +9 dB (about 2.82).
    outputGain = parameterValues.output != nullptr
                     ? ondrelis::outputGainFromParameter (parameterValues.output->load (std::memory_order_relaxed))
                     : 1.0f;

    // The remaining values are copied into currentSound, which prepareToPlay reads right after
    // calling this method.
    ondrelis::copyParametersIntoSound (parameterValues, currentSound);
}

void OndrelisQuorinXAudioProcessor::setFloatParameter (juce::StringRef parameterId, float plainValue)
{
    // The value passed in is plain, not normalised. An id with no matching parameter makes the
    // call do nothing.
    auto* parameter = parameterState.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();

    // Snapping lets NaN through and would hand it to the host and into the
    // sound; a value that is not a number or is infinite means the default.
    if (! std::isfinite (plainValue))
        plainValue = range.convertFrom0to1 (parameter->getDefaultValue());

    // The value is snapped to a legal value before it is normalised. For example, on a 0..1 range
    // with step 0.001, an input of 0.12345 is snapped to about 0.123 first.
    const float normalised = range.convertTo0to1 (range.snapToLegalValue (plainValue));

    // Wrapping the single set in a begin/end gesture pair lets the host record it as one complete
    // edit.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}

void OndrelisQuorinXAudioProcessor::setBoolParameter (juce::StringRef parameterId, bool value)
{
    auto* parameter = parameterState.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    // A bool parameter is written as normalised 1 for true and 0 for false.
    parameter->setValueNotifyingHost (value ? 1.0f : 0.0f);
    parameter->endChangeGesture();
}

float OndrelisQuorinXAudioProcessor::getFloatParameter (juce::StringRef parameterId, float fallback) const
{
    // Raw parameter values are plain, not normalised. An unknown id returns the fallback.
    if (const auto* value = parameterState.getRawParameterValue (parameterId))
        return value->load();

    return fallback;
}

bool OndrelisQuorinXAudioProcessor::getBoolParameter (juce::StringRef parameterId, bool fallback) const
{
    // Any stored value of 0.5 or more reads as true.
    if (const auto* value = parameterState.getRawParameterValue (parameterId))
        return value->load() >= 0.5f;

    return fallback;
}

int OndrelisQuorinXAudioProcessor::getPerformanceMode() const noexcept
{
    // Either lookup may be empty; resolvePerformanceMode decides what an absent performanceMode or
    // cpuSaver means.
    return ondrelis::resolvePerformanceMode (rawValueOf (parameterValues.performanceMode),
                                             rawValueOf (parameterValues.cpuSaver));
}

bool OndrelisQuorinXAudioProcessor::isCpuSaverPerformanceMode() const noexcept
{
    return ondrelis::isCpuSaverPerformanceMode (rawValueOf (parameterValues.performanceMode),
                                                rawValueOf (parameterValues.cpuSaver));
}

bool OndrelisQuorinXAudioProcessor::isUltraSaverPerformanceMode() const noexcept
{
    // Only performanceMode is passed in, so the cpuSaver switch has no effect on this query.
    return ondrelis::isUltraSaverPerformanceMode (rawValueOf (parameterValues.performanceMode));
}
