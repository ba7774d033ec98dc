// The number texts: any bytes are parsed as an integer and as a number, strictly and
// leniently; whatever parses is formatted and parsed again, and goes through the integer
// conversions.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace slivra::fuzz {
namespace {

// An accepted integer must survive the trip through IntText, and a refusal must quote its text.
// Only EConvertError is caught here, so an error of another kind leaves the entry point and ends
// the run.
void CheckInteger(std::string_view text) {
    std::int32_t value = 0;
    try {
        value = ParseIntText(text);
    } catch (const EConvertError& error) {
        // The view is copied by its length, so a zero byte inside the text has to appear in the
        // message as well.
        Require(error.Message() == "'" + std::string(text) + "' is not a valid integer value",
                "the integer error quotes the whole text");
        return;
    }
    Require(ParseIntText(IntText(value)) == value, "IntText parses back to its integer");
}

void CheckConversions(Extended value) {
    try {
        const std::int32_t ceiling = CeilToInt(value);
        // For 2.5 the answer 3 holds, as 3 >= 2.5 and 2 < 2.5, while 4 fails on 3 < 2.5. The 1 is
        // taken off as Extended, since the lowest 32-bit integer has none below it.
        Require(ceiling >= value && static_cast<Extended>(ceiling) - 1 < value,
                "CeilToInt is the smallest integer not below");
    } catch (const EInvalidOp&) {
        // The ceiling is tested, not the value: -2147483648.5 lies below the range, but its
        // ceiling -2147483648 fits and must not be refused.
        Require(!(std::ceil(value) >= std::numeric_limits<std::int32_t>::min() &&
                  std::ceil(value) <= std::numeric_limits<std::int32_t>::max()),
                "CeilToInt refuses only what lies outside the 32-bit range");
    }
    try {
        const std::int64_t truncated = TruncToInt(value);
        Require(static_cast<Extended>(truncated) == std::trunc(value), "TruncToInt truncates");
    } catch (const EInvalidOp&) {
        const Extended truncated = std::trunc(value);
        // The upper end is exclusive, as 2^63 is one more than the largest 64-bit integer.
        Require(!(truncated >= -0x1p63L && truncated < 0x1p63L),
                "TruncToInt refuses only what lies outside the 64-bit range");
    }
}

void CheckNumber(std::string_view text) {
    Extended value = 0;
    try {
        value = ParseNumberText(text);
    } catch (const EConvertError& error) {
        Require(
            error.Message() == "'" + std::string(text) + "' is not a valid floating point value",
            "the number error quotes the whole text");
        // 7 is the fallback passed in, so getting it back shows that the lenient parse refused the
        // text too.
        Require(ParseNumberTextOr(text, 7) == 7,
                "the lenient parse falls back where the strict "
                "one refuses");
        return;
    } catch (const EOverflow&) {
        return;  // beyond the extended range
    }
    Require(std::isfinite(value), "a parsed number is finite");
    Require(ParseNumberTextOr(text, 7) == value, "the lenient parse agrees with the strict one");
    CheckConversions(value);
    for (const FixedPattern pattern : {FixedPattern::Four, FixedPattern::Two}) {
        // Formatting may round the value, so the texts are compared and not the numbers.
        const std::string fixed = FixedText(value, pattern);
        // A fixed text holds at most 18 significant digits, which the extended format keeps:
        // formatted again, its number gives the same text.
        Require(FixedText(ParseNumberText(fixed), pattern) == fixed,
                "a fixed text parses back to the same fixed text");
    }
}

}  // namespace
}  // namespace slivra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set before any parsing, so that the result does not hang on a separator left from elsewhere.
    slivra::SetDecimalSeparator('.');
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    slivra::fuzz::CheckInteger(text);
    slivra::fuzz::CheckNumber(text);
    return 0;
}
