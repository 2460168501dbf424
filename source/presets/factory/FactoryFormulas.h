/*
 * Describes writes to PresetData float fields as data. A FieldFormula names a member pointer, an
 * operation and a base, scale and style coordinate, and applyFieldFormulas runs a table of them in
 * order against one sound. Later entries see the values that earlier ones wrote, so order within a
 * table matters. The formula namespace builds entries, with two-argument overloads for constants,
 * and the by constants name the coordinates.
 */
#pragma once

#include "engine/EngineMath.h"
#include "presets/PresetData.h"

#include <algorithm>

namespace ondrelis::factory
{
// The two style coordinates of a preset's identity row, both in 0..1.
struct StyleCoordinates
{
    float a;
    float b;
};

enum class Coordinate
{
    none,
    a,
    b,
    oneMinusA,
    oneMinusB
};

enum class WriteOp
{
    set,              // field = base + scale * coordinate
    atLeast,          // field = max (field, base + scale * coordinate)
    atMost,           // field = min (field, base + scale * coordinate)
    weightedCurrent   // field = clamp01 (base * field + scale * coordinate)
};

// One float field written from the style coordinates. Tables of these keep
// the composition rules as data; an entry with no field ends a table.
struct FieldFormula
{
    float PresetData::* field;
    WriteOp op;
    float base;
    float scale;
    Coordinate coordinate;
};

// Coordinate none yields 0. A weightedCurrent entry with no coordinate therefore reduces to
// clamp01 (base * field).
inline float coordinateValue (Coordinate coordinate, StyleCoordinates style) noexcept
{
    switch (coordinate)
    {
        case Coordinate::a:         return style.a;
        case Coordinate::b:         return style.b;
        case Coordinate::oneMinusA: return 1.0f - style.a;
        case Coordinate::oneMinusB: return 1.0f - style.b;
        case Coordinate::none:      break;
    }
    return 0.0f;
}

// base + scale * coordinate, or base alone for a constant.
inline float formulaValue (float base, float scale, Coordinate coordinate, StyleCoordinates style) noexcept
{
    // Returns base alone, so a constant entry ignores its scale.
    if (coordinate == Coordinate::none)
        return base;
    return base + scale * coordinateValue (coordinate, style);
}

using engine::clamp01;

inline void applyFieldFormula (PresetData& sound, const FieldFormula& formula, StyleCoordinates style) noexcept
{
    float& value = sound.*formula.field;

    // set, atLeast and atMost write their value unclamped; only weightedCurrent limits its result
    // to 0..1.
    switch (formula.op)
    {
        case WriteOp::set:
            value = formulaValue (formula.base, formula.scale, formula.coordinate, style);
            break;
        case WriteOp::atLeast:
            value = std::max (value, formulaValue (formula.base, formula.scale, formula.coordinate, style));
            break;
        case WriteOp::atMost:
            value = std::min (value, formulaValue (formula.base, formula.scale, formula.coordinate, style));
            break;
        case WriteOp::weightedCurrent:
            // With base 0.5, scale 0.4, coordinate A at 0.5 and a field of 0.6, the result is 0.3
            // + 0.2 = 0.5.
            value = clamp01 (formula.base * value + formula.scale * coordinateValue (formula.coordinate, style));
            break;
    }
}

template <typename Table>
void applyFieldFormulas (PresetData& sound, const Table& table, StyleCoordinates style) noexcept
{
    for (const auto& formula : table)
    {
        // A value-initialized FieldFormula has a null member pointer, so the unused padding of a
        // fixed-size table stops the loop. A table with no such entry is read to its end.
        if (formula.field == nullptr)
            break;
        applyFieldFormula (sound, formula, style);
    }
}

namespace formula
{
using Field = float PresetData::*;

constexpr FieldFormula set (Field field, float base, float scale, Coordinate coordinate) noexcept
{
    return { field, WriteOp::set, base, scale, coordinate };
}

constexpr FieldFormula set (Field field, float value) noexcept
{
    return { field, WriteOp::set, value, 0.0f, Coordinate::none };
}

constexpr FieldFormula atLeast (Field field, float base, float scale, Coordinate coordinate) noexcept
{
    return { field, WriteOp::atLeast, base, scale, coordinate };
}

constexpr FieldFormula atLeast (Field field, float value) noexcept
{
    return { field, WriteOp::atLeast, value, 0.0f, Coordinate::none };
}

constexpr FieldFormula atMost (Field field, float base, float scale, Coordinate coordinate) noexcept
{
    return { field, WriteOp::atMost, base, scale, coordinate };
}

constexpr FieldFormula atMost (Field field, float value) noexcept
{
    return { field, WriteOp::atMost, value, 0.0f, Coordinate::none };
}

// Here the base slot carries the weight given to the field's current value.
constexpr FieldFormula weightedCurrent (Field field, float currentWeight, float scale, Coordinate coordinate) noexcept
{
    return { field, WriteOp::weightedCurrent, currentWeight, scale, coordinate };
}

constexpr Coordinate byA = Coordinate::a;
constexpr Coordinate byB = Coordinate::b;
constexpr Coordinate byOneMinusA = Coordinate::oneMinusA;
constexpr Coordinate byOneMinusB = Coordinate::oneMinusB;
} // namespace formula
} // namespace ondrelis::factory
