/*
 * Turns decimal text into a whole number of millionths and back, on integers throughout, so that
 * no digit is rounded away. Parse gathers the digits before and after the point separately, joins
 * them on the grid and gives nothing for text it can't hold exactly. Text hands the stored number
 * to ScaledText, which takes a wider integer and the caller's own number of decimals.
 */
#include "plan/Decimal.h"

namespace slivra::plan {

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int decimals = 0;
    int digits = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        ++digits;
        if (point) {
            if (++decimals > 6) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (c - '0');
        } else {
            whole = whole * 10 + (c - '0');
            // Checked after each digit so that long input can't overflow: `whole` was at most
            // 10^12 before this digit, so it is still below 10^14 here.
            if (whole > Limit / Scale) {
                return std::nullopt;
            }
        }
    }
    // A point with no digit beside it gets this far, while "5." and ".5" both pass.
    if (digits == 0) {
        return std::nullopt;
    }
    // Pads the fraction to six places: for 12.5 the 5 becomes 500000, which joins 12000000 below.
    for (int i = decimals; i < 6; ++i) {
        fraction *= 10;
    }
    const std::int64_t magnitude = whole * Scale + fraction;
    // The loop lets `whole` reach 10^12 exactly; with that, just a zero fraction stays within
    // Limit.
    if (magnitude > Limit) {
        return std::nullopt;
    }
    return Decimal{negative ? -magnitude : magnitude};
}

std::string Decimal::Text() const { return ScaledText(Millionths, 6); }

std::string ScaledText(__int128 value, int decimals) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest __int128 has a magnitude the signed type can't hold.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // Leaves at least one digit before the point: 5 with 2 decimals becomes "005", split below
    // into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string text = negative ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text == "-0" ? "0" : text;
}

}  // namespace slivra::plan
