#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ondrelis
{
// How a host parameter is built: each kind maps to one framework class and one
// range shape.
enum class ParameterKind : std::uint8_t
{
    floatValue,   // AudioParameterFloat, linear range with the row's step as interval
    rate,         // AudioParameterFloat, 0.001..20 Hz with the quadratic LFO-rate mapping
    toggle,       // AudioParameterBool
    choice,       // AudioParameterChoice with a fixed item list
    matrixSource, // AudioParameterChoice over the matrix source names
    matrixTarget  // AudioParameterChoice over the matrix target labels
};

struct ChoiceItems
{
    const char* const* texts = nullptr;
    int size = 0;
};

// One row of the host parameter list. Values are plain values: for a switch
// 0 or 1, for a choice the item index.
struct ParameterSpec
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
    ChoiceItems items;
};

constexpr int numHostParameters = 241;

constexpr float lfoRateMinimum = 0.001f;
constexpr float lfoRateMaximum = 20.0f;

// The host parameters in creation order, which is the host's parameter order.
const std::array<ParameterSpec, numHostParameters>& getParameterTable() noexcept;
} // namespace ondrelis
