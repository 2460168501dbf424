/*
 * Turns property values of several variant kinds into ints, 64-bit ints, finite floats and flags,
 * or into nothing; the property readers then put the caller's fallback in place of nothing. Whole
 * numbers in text go through parseSaturated, and decimal text goes through withBoundedExponent
 * before the framework reads it. Numeric variants are clamped, or truncated by truncateSaturated.
 * No state is shared, so the functions may be called in any order.
 */
#include "presets/files/StoredValues.h"

#include <cmath>
#include <limits>

namespace ondrelis
{
namespace
{
// Accumulates in unsigned 64-bit arithmetic and stops growing at the largest
// magnitude the result type can take, so no input overflows.
template <typename Integer>
Integer parseSaturated (const juce::String& text) noexcept
{
    // Only signed types are handled, as the negative branch builds its result from the magnitude
    // minus one.
    static_assert (std::is_signed_v<Integer>);

    auto s = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*s == '-' || *s == '+')
    {
        negative = *s == '-';
        ++s;
    }

    using Magnitude = std::uint64_t;
    // A negative result may reach one further than the positive limit: -2147483648 against
    // 2147483647 for int.
    const Magnitude largest = negative ? Magnitude (std::numeric_limits<Integer>::max()) + 1u
                                       : Magnitude (std::numeric_limits<Integer>::max());
    Magnitude magnitude = 0;

    for (;;)
    {
        // Reading stops at the first non-digit, the terminating zero included, so "12ab" gives 12.
        const auto c = s.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        const auto digit = static_cast<Magnitude> (c - '0');
        // Saturates before the multiply could pass largest: with "2147483650" as int, 214748365
        // exceeds (2147483647 - 0) / 10 = 214748364 when the last 0 arrives, so the result becomes
        // 2147483647 and stays there for any further digit.
        magnitude = magnitude > (largest - digit) / 10u ? largest : magnitude * 10u + digit;
    }

    if (! negative)
        return static_cast<Integer> (magnitude);

    // -largest written without ever negating a signed value.
    return magnitude == 0 ? Integer (0) : static_cast<Integer> (-static_cast<Integer> (magnitude - 1u) - 1);
}

// The framework's decimal reader gathers an exponent's digits into an int
// without a bound, so "1e99999999999" overflows it (undefined behaviour, and
// in practice an arbitrary exponent). Any exponent of more than eight
// significant digits lies far beyond double range, whatever the mantissa of a
// text no larger than the files we read, so it is replaced by 99999999 with
// its sign kept: the result is the same infinity or zero a correct reader
// gives, and every other text is read by the framework exactly as before.
juce::String withBoundedExponent (const juce::String& text)
{
    constexpr int longestExponent = 8;

    auto s = text.getCharPointer().findEndOfWhitespace();

    if (*s == '-' || *s == '+')
        ++s;

    // A second decimal point ends the mantissa, and text with no 'e' right after the mantissa
    // comes back unchanged.
    bool pointSeen = false;

    for (;;)
    {
        if (s.isDigit())
            ++s;
        else if (! pointSeen && *s == '.')
        {
            pointSeen = true;
            ++s;
        }
        else
            break;
    }

    if (*s != 'e' && *s != 'E')
        return text;

    ++s;

    if (*s == '-' || *s == '+')
        ++s;

    const auto digitsStart = s;

    while (*s == '0')
        ++s;

    int significant = 0;

    while (s.isDigit())
    {
        ++s;
        ++significant;
    }

    if (significant <= longestExponent)
        return text;

    // The leading zeros of the exponent are dropped along with its digits and its sign is kept, so
    // "2e-0001234567890" becomes "2e-99999999".
    return juce::String (text.getCharPointer(), digitsStart) + juce::String::repeatedString ("9", longestExponent)
         + juce::String (s);
}

template <typename Integer>
std::optional<Integer> truncateSaturated (double value) noexcept
{
    if (! std::isfinite (value))
        return std::nullopt;

    constexpr auto lowest = static_cast<double> (std::numeric_limits<Integer>::min());
    constexpr auto highest = static_cast<double> (std::numeric_limits<Integer>::max());

    // Comparing at the limits also covers int64, whose maximum rounds up to 2^63 as a double:
    // every value reaching it would overflow the cast, so it saturates instead.
    if (value <= lowest)
        return std::numeric_limits<Integer>::min();

    if (value >= highest)
        return std::numeric_limits<Integer>::max();

    return static_cast<Integer> (value);
}

template <typename Integer>
std::optional<Integer> readInteger (const juce::var& value)
{
    // Text is read by its leading digits, so "3.9" gives 3 and "1e5" gives 1, unlike the same
    // values held as doubles.
    if (value.isString())
        return parseSaturated<Integer> (value.toString());

    if (value.isBool())
        return static_cast<Integer> (static_cast<bool> (value) ? 1 : 0);

    if (value.isInt())
        return static_cast<Integer> (static_cast<int> (value));

    if (value.isInt64())
    {
        const auto wide = static_cast<juce::int64> (value);
        // Clamped before narrowing, so 5000000000 read as int gives 2147483647.
        return static_cast<Integer> (juce::jlimit<juce::int64> (std::numeric_limits<Integer>::min(),
                                                                std::numeric_limits<Integer>::max(), wide));
    }

    if (value.isDouble())
        return truncateSaturated<Integer> (static_cast<double> (value));

    // Void, objects, arrays and other kinds give nothing, so the property readers use their
    // fallback.
    return std::nullopt;
}
} // namespace

int parseWholeNumber (const juce::String& text) noexcept { return parseSaturated<int> (text); }
juce::int64 parseLargeWholeNumber (const juce::String& text) noexcept { return parseSaturated<juce::int64> (text); }

std::optional<double> readFiniteNumber (const juce::var& value)
{
    double number = 0.0;

    if (value.isString())
        number = withBoundedExponent (value.toString()).getDoubleValue();
    else if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        number = static_cast<double> (value);
    else
        return std::nullopt;

    if (! std::isfinite (number))
        return std::nullopt;

    return number;
}

std::optional<float> readFiniteFloat (const juce::var& value)
{
    const auto number = readFiniteNumber (value);

    // Anything larger in magnitude than the largest float, such as 1e39, is refused, so narrowing
    // cannot round to an infinity.
    if (! number || std::abs (*number) > static_cast<double> (std::numeric_limits<float>::max()))
        return std::nullopt;

    return static_cast<float> (*number);
}

std::optional<int> readWholeNumber (const juce::var& value) { return readInteger<int> (value); }
std::optional<juce::int64> readLargeWholeNumber (const juce::var& value) { return readInteger<juce::int64> (value); }

std::optional<bool> readFlag (const juce::var& value)
{
    if (value.isString())
    {
        const auto text = value.toString();
        const auto trimmed = text.trim();
        // Text never gives nothing: "-3" and " Yes " are true, while "abc" and "0.5" are false.
        return parseWholeNumber (text) != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
    }

    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);

        // Only NaN is refused; an infinity is non-zero and reads as true, and a double 0.5 is true
        // although the text "0.5" is false.
        if (std::isnan (number))
            return std::nullopt;

        return number != 0.0;
    }

    if (value.isBool() || value.isInt() || value.isInt64())
        return static_cast<bool> (value);

    return std::nullopt;
}

float readFloatProperty (const juce::ValueTree& tree, const juce::Identifier& key, float fallback)
{
    // An absent property gives a null pointer and so the fallback; a present but unreadable one
    // falls back through value_or.
    if (const auto* value = tree.getPropertyPointer (key))
        return readFiniteFloat (*value).value_or (fallback);

    return fallback;
}

int readIntProperty (const juce::ValueTree& tree, const juce::Identifier& key, int fallback)
{
    if (const auto* value = tree.getPropertyPointer (key))
        return readWholeNumber (*value).value_or (fallback);

    return fallback;
}

bool readBoolProperty (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback)
{
    if (const auto* value = tree.getPropertyPointer (key))
        return readFlag (*value).value_or (fallback);

    return fallback;
}
} // namespace ondrelis
