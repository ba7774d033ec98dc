#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slivra::plan {

// A non-negative or negative decimal held exactly on a grid of millionths: widths in
// micrometres when the unit is the millimetre, weights in milligrams when it is the kilogram.
// Every width, weight, count and percentage of a job is one, so "fits" and "within range" are
// decided on integers, never by a double.
//   Decimal::Parse("12.5")      -> 12500000 millionths
//   Decimal::Parse("-0.000001") -> -1 millionth
//   Decimal::Parse("1e3"), Parse("0.0000001"), Parse("1.2.3") -> nothing
struct Decimal {
    // The number of millionths; |Millionths| stays at or below Limit.
    std::int64_t Millionths = 0;

    static constexpr std::int64_t Scale = 1'000'000;
    // The largest magnitude a job's number may have: 10^12 whole units.
    static constexpr std::int64_t Limit = 1'000'000'000'000 * Scale;

    // Digits with an optional sign and at most one decimal point, at most six decimals, no
    // exponent, no spaces; nothing when the text is not such a number or exceeds Limit.
    static std::optional<Decimal> Parse(std::string_view text);
    static constexpr Decimal Whole(std::int64_t units) { return Decimal{units * Scale}; }

    // The shortest decimal text of the value: Whole(3).Text() -> "3", 12.5 -> "12.5".
    std::string Text() const;
    double ToDouble() const { return static_cast<double>(Millionths) / Scale; }

    friend auto operator<=>(const Decimal&, const Decimal&) = default;
};

// The decimal text of value / 10^decimals, trailing zeros dropped:
//   ScaledText(125, 1) -> "12.5"    ScaledText(-5, 2) -> "-0.05"    ScaledText(300, 2) -> "3"
std::string ScaledText(__int128 value, int decimals);

}  // namespace slivra::plan
