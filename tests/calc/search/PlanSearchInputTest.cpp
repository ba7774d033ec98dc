/*
 * Checks how MakePlanSearchInput builds the search's input from a master weight, a master width
 * and the rows, comparing derived values exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/search/PlanSearch.h"
#include "calc/table/MasterCoil.h"

namespace slivra {
namespace {

TEST(PlanSearchInputTest, DerivesTheMasterCoilQuantitiesAsTheCalculationDoes) {
    const std::vector<Extended> widths = {50, 10.5L};
    // A zero count does not drop its row: RowCount below is still 2.
    const std::vector<std::int32_t> counts = {12, 0};
    const PlanSearchInput input = MakePlanSearchInput(510, 305, widths, counts);
    EXPECT_EQ(input.RowCount, 2);
    EXPECT_EQ(input.Widths[1], 10.5L);
    EXPECT_EQ(input.Counts[0], 12);
    EXPECT_EQ(input.MasterWeight, 510);
    EXPECT_EQ(input.UsableWeight, UsableWeight("305", 510));
    EXPECT_EQ(input.WeightPerWidth, WeightPerWidth("305", 510));
    // A large coil whose (W - 2) x G leaves the 32-bit range.
    EXPECT_EQ(MakePlanSearchInput(100000, 30000, {}, {}).UsableWeight,
              static_cast<double>(2999800000.0L / 30000));
}

TEST(PlanSearchInputTest, RefusesRowsWithoutCountsAndZeroWidthCoils) {
    const std::vector<Extended> six(6, 1);
    const std::vector<std::int32_t> sixCounts(6, 1);
    const std::vector<std::int32_t> oneCount = {1};
    // The lengths match here, so it is the sixth row itself that is refused.
    EXPECT_THROW(MakePlanSearchInput(510, 305, six, sixCounts), std::invalid_argument);
    EXPECT_THROW(MakePlanSearchInput(510, 305, {}, oneCount), std::invalid_argument);
    // With no rows, only the coil's own division can raise: (0 - 2) x 510 / 0 is a nonzero number
    // over zero.
    EXPECT_THROW(MakePlanSearchInput(510, 0, {}, {}), EZeroDivide);
    // A zero weight makes it 0 / 0, which raises a different error.
    EXPECT_THROW(MakePlanSearchInput(0, 0, {}, {}), EInvalidOp);
}

}  // namespace
}  // namespace slivra
