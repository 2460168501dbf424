#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <limits>

#include "presets/PresetData.h"
#include "voice/modulation/MatrixTables.h"

namespace ondrelis
{
// Which parameter feeds which field of the current sound, and how. A field with
// a parameter carries the parameter's identifier as its name.

// Copied unchanged.
struct FloatFieldBinding
{
    const char* id;
    float PresetData::*field;
};

// On when the raw value is 0.5 or more.
struct SwitchFieldBinding
{
    const char* id;
    bool PresetData::*field;
};

// Rounded to the nearest integer (halves to even), then limited to
// minimum..maximum; the whole int range means no limit.
struct WholeNumberFieldBinding
{
    const char* id;
    int PresetData::*field;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};

constexpr int numPlainFloatFields = 167;
constexpr int numSwitchFields = 10;
constexpr int numWholeNumberFields = 21;

extern const std::array<FloatFieldBinding, numPlainFloatFields> plainFloatFieldBindings;
extern const std::array<SwitchFieldBinding, numSwitchFields> switchFieldBindings;
extern const std::array<WholeNumberFieldBinding, numWholeNumberFields> wholeNumberFieldBindings;


// The parameters that no field of the sound mirrors but the refresh reads.
constexpr const char* outputParameterId = "output";
constexpr const char* performanceModeParameterId = "performanceMode";
constexpr const char* cpuSaverParameterId = "cpuSaver";

// Raw-value pointers of the value-tree state, taken once after construction so
// the per-block refresh never looks a parameter up by name. A null pointer
// stands for a parameter that does not exist.
struct ParameterValuePointers
{
    using Pointer = const std::atomic<float>*;

    struct Route
    {
        Pointer source = nullptr;
        Pointer target = nullptr;
        Pointer amount = nullptr;
    };

    std::array<Pointer, numPlainFloatFields> plainFloats {};
    std::array<Pointer, numSwitchFields> switches {};
    std::array<Pointer, numWholeNumberFields> wholeNumbers {};
    std::array<Route, numMatrixRoutes> routes {};
    Pointer output = nullptr;
    Pointer performanceMode = nullptr;
    Pointer cpuSaver = nullptr;
};

ParameterValuePointers bindParameterValues (const juce::AudioProcessorValueTreeState& state);

// Copies every parameter the sound mirrors into its field, with the rounding and
// limits above, then forces the fields that no parameter may change. A missing
// parameter leaves its field at the previous value (still limited). Name,
// category and seed are left alone. Allocates nothing.
void copyParametersIntoSound (const ParameterValuePointers& values, PresetData& sound) noexcept;
} // namespace ondrelis
