#include "presets/factory/FactoryBankTables.h"

namespace ondrelis::factory
{
namespace
{
// Each identity row pairs a bank and material with exciter, string and body
// types, a filter, an effect profile, a motion selector, two style
// coordinates A and B, and the second oscillator's interval. Kept as one
// table so a row reads across; split into the four lookup tables below.
struct IdentityRow
{
    FactoryIdentity identity;
    float a;
    float b;
    int interval;
};

constexpr std::array<IdentityRow, numIdentities> identityRows { {
    { { 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0.08f, 0.71f, 0 }, // 0
    { { 4, 7, 2, 1, 4, 1, 1, 3, 4 }, 0.67f, 0.12f, -12 }, // 1
    { { 2, 14, 4, 6, 6, 2, 0, 2, 2 }, 0.31f, 0.89f, 12 }, // 2
    { { 1, 3, 4, 2, 2, 1, 2, 4, 1 }, 0.92f, 0.36f, 7 }, // 3
    { { 3, 10, 6, 5, 5, 2, 1, 3, 5 }, 0.46f, 0.58f, -24 }, // 4
    { { 5, 17, 5, 4, 3, 0, 2, 5, 3 }, 0.15f, 0.96f, 19 }, // 5
    { { 0, 12, 3, 3, 0, 2, 1, 1, 6 }, 0.78f, 0.24f, 5 }, // 6
    { { 2, 5, 2, 6, 1, 0, 0, 2, 7 }, 0.54f, 0.63f, 24 }, // 7
    { { 4, 16, 0, 4, 4, 1, 2, 1, 2 }, 0.03f, 0.43f, -7 }, // 8
    { { 1, 9, 5, 2, 2, 2, 0, 4, 0 }, 0.84f, 0.05f, 12 }, // 9
    { { 5, 2, 1, 0, 3, 1, 1, 5, 4 }, 0.38f, 0.81f, 0 }, // 10
    { { 3, 19, 6, 3, 5, 0, 2, 3, 6 }, 0.97f, 0.29f, -12 }, // 11
    { { 0, 6, 2, 1, 0, 1, 0, 0, 1 }, 0.23f, 0.52f, 7 }, // 12
    { { 2, 11, 4, 6, 6, 2, 2, 2, 5 }, 0.62f, 0.17f, 19 }, // 13
    { { 1, 18, 3, 4, 2, 0, 1, 4, 7 }, 0.49f, 0.76f, 5 }, // 14
    { { 4, 1, 0, 3, 4, 2, 0, 1, 3 }, 0.11f, 0.47f, -24 }, // 15
    { { 3, 15, 5, 5, 5, 1, 2, 3, 0 }, 0.73f, 0.99f, 12 }, // 16
    { { 5, 8, 1, 2, 3, 2, 1, 5, 2 }, 0.35f, 0.33f, -5 }, // 17
    { { 0, 13, 5, 0, 0, 0, 2, 0, 6 }, 0.88f, 0.66f, 0 }, // 18
    { { 2, 4, 4, 6, 1, 1, 0, 2, 4 }, 0.57f, 0.09f, 24 }, // 19
} };

template <typename Value, typename Getter>
constexpr std::array<Value, numIdentities> column (Getter getter)
{
    std::array<Value, numIdentities> values {};
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = getter (identityRows[k]);
    return values;
}
} // namespace

constexpr std::array<FactoryIdentity, numIdentities> professionalIdentities102 =
    column<FactoryIdentity> ([] (const IdentityRow& row) { return row.identity; });
constexpr std::array<float, numIdentities> identityA102 = column<float> ([] (const IdentityRow& row) { return row.a; });
constexpr std::array<float, numIdentities> identityB102 = column<float> ([] (const IdentityRow& row) { return row.b; });
constexpr std::array<int, numIdentities> consonantIntervals = column<int> ([] (const IdentityRow& row) { return row.interval; });

constexpr std::array<float, 5> rhythmRates { 0.125f, 0.166667f, 0.25f, 0.333333f, 0.5f };
} // namespace ondrelis::factory
