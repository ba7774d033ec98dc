/*
 * Checks that the extended arithmetic and the narrowing to double report each fault with the right
 * exception kind and exact message, and return the rounded result otherwise. A table drives the
 * fault test: each row pairs a call with the message it must produce, and that message decides
 * which exception type is caught. The plain tests cover results that must not raise, including
 * underflow, which quietly ends in zero or a denormal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "tests/calc/number/NumberTestSupport.h"

namespace slivra {
namespace {

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kDenormalMin = std::numeric_limits<Extended>::denorm_min();

struct FaultCase {
    const char* Name;
    std::function<void()> Operation;
    std::string Message;  // the exact message of the kind that must be thrown
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.Name; }

class ArithmeticFault : public ::testing::TestWithParam<FaultCase> {};

// The expected message also selects the exception type, so a row does not name one. MessageOf
// catches only that type: an unrelated kind escapes and fails the test, and a call that throws
// nothing gives an empty text, which matches no row.
TEST_P(ArithmeticFault, RaisesTheKindWithItsMessage) {
    const FaultCase& c = GetParam();
    const std::string message = c.Message;
    std::string thrown;
    if (message == "Floating point division by zero") {
        thrown = MessageOf<EZeroDivide>(c.Operation);
    } else if (message == "Invalid floating point operation") {
        thrown = MessageOf<EInvalidOp>(c.Operation);
    } else {
        // Every message not matched above is taken as an overflow, so a row with a new kind needs
        // its own branch.
        thrown = MessageOf<EOverflow>(c.Operation);
    }
    EXPECT_EQ(thrown, message);
}

const std::string kZeroDivide = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";
const std::string kOverflow = "Floating point overflow";

// A nonzero dividend over zero is a division by zero whatever the signs, while zero over zero is
// invalid. 1e3000 times itself is 1e6000, past the extended maximum near 1.19e4932; 1e309 fits an
// extended but not a double, which ends near 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Operations, ArithmeticFault,
    ::testing::Values(FaultCase{"OneByZero", [] { Div(1, 0); }, kZeroDivide},
                      FaultCase{"MinusOneByMinusZero", [] { Div(-1, -0.0L); }, kZeroDivide},
                      FaultCase{"DenormalByZero", [] { Div(kDenormalMin, 0); }, kZeroDivide},
                      FaultCase{"ZeroByZero", [] { Div(0, 0); }, kInvalid},
                      FaultCase{"MinusZeroByZero", [] { Div(-0.0L, 0); }, kInvalid},
                      FaultCase{"NaNOperand", [] { Add(std::nan(""), 1); }, kInvalid},
                      FaultCase{"InfinityOperand", [] { Mul(kInf, 0); }, kInvalid},
                      FaultCase{"SumBeyondRange", [] { Add(kMax, kMax); }, kOverflow},
                      FaultCase{"DifferenceBeyondRange", [] { Sub(-kMax, kMax); }, kOverflow},
                      FaultCase{"ProductBeyondRange", [] { Mul(1e3000L, 1e3000L); }, kOverflow},
                      FaultCase{"QuotientBeyondRange", [] { Div(1e3000L, 1e-3000L); }, kOverflow},
                      FaultCase{"StoreBeyondDouble", [] { StoreDouble(1e309L); }, kOverflow},
                      FaultCase{"StoreNegativeBeyondDouble", [] { StoreDouble(-1e309L); },
                                kOverflow},
                      FaultCase{"StoreNaN", [] { StoreDouble(std::nan("")); }, kInvalid}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ArithmeticResult, IsTheRoundedExtendedResult) {
    EXPECT_EQ(Add(0.5L, 0.25L), 0.75L);
    EXPECT_EQ(Sub(1, 0x1p-64L), 1 - 0x1p-64L);  // a double would lose it
    EXPECT_EQ(Mul(3, 7), 21);
    EXPECT_EQ(Div(1, 3), 1.0L / 3);
    EXPECT_EQ(Div(0, 5), 0);
    // Neighbours of kMax lie far more than 1 apart, so the sum rounds back to kMax and does not
    // count as an overflow.
    EXPECT_EQ(Add(kMax, 1), kMax);
}

TEST(ArithmeticUnderflow, IsSilent) {
    // Half the smallest denormal is a tie between zero and that denormal, and ties go to even,
    // which is zero.
    EXPECT_EQ(Mul(kDenormalMin, 0.5L), 0);
    EXPECT_EQ(Div(std::numeric_limits<Extended>::min(), 4),
              std::numeric_limits<Extended>::min() / 4);
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(std::numeric_limits<double>::denorm_min()),
              std::numeric_limits<double>::denorm_min());
}

TEST(StoreDoubleOf, RoundsToNearest) {
    EXPECT_EQ(StoreDouble(2.675L), 2.675);
    EXPECT_EQ(StoreDouble(1 + 0x1p-53L), 1.0);  // tie to even
    // The added 2^-60 lifts the value just above the midpoint, so it rounds up where the line
    // before rounded down.
    EXPECT_EQ(StoreDouble(1 + 0x1p-53L + 0x1p-60L), 1 + 0x1p-52);
    EXPECT_EQ(StoreDouble(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace slivra
