/*
 * Turns the main window's table into the text rows of a planning job. Each table row becomes an
 * order, with the default texts filled in where a cell needs one, and the window's master coil
 * becomes the single stock row. Its count is estimated from the orders, which is why they are
 * gathered first.
 */
#include "app/planner/MainWindowJob.h"

#include <cmath>
#include <optional>

#include "calc/table/DefaultTexts.h"
#include "calc/table/Normalisation.h"
#include "calc/table/SpecTable.h"
#include "plan/Decimal.h"

namespace slivra {

namespace {

std::string WithDefault(const std::string& text, const char* fallback) {
    return NeedsDefault(text) ? fallback : text;
}

// Text that does not parse gives no value, which makes the estimate below give up instead of
// working with a wrong number.
std::optional<double> Number(const std::string& text) {
    const auto number = plan::Decimal::Parse(text);
    return number ? std::optional<double>(number->ToDouble()) : std::nullopt;
}

// Coils enough to cut every order alone: for each, its upper weight over what one coil gives
// of it, rounded up; one more for good measure.
std::optional<long> CoilsNeeded(double masterWeight, double masterWidth,
                                const std::vector<TextRow>& orders) {
    const double trim = plan::LineLimits{}.TrimMin.ToDouble();
    const double over = 1 + *Number(kTakenOverPercent) / 100;
    double coils = 1;
    for (const TextRow& order : orders) {
        const auto width = Number(order[kOrderWidth]);
        const auto weight = Number(order[kOrderWeight]);
        if (!width || !weight || *width <= 0 || masterWidth <= 0 || masterWeight <= 0) {
            return std::nullopt;
        }
        // Whole strips only, after the trim. With a 5000 kg coil 1250 wide, a trim of 6 and strips
        // of 125.5, 9 fit and weigh 4518 kg, so an upper weight of 8250 kg needs 2 coils.
        const double strips = std::floor((masterWidth - trim) / *width);
        if (strips < 1) {
            continue;  // wider than the coil: the planner names the order
        }
        coils += std::ceil(*weight * over / (masterWeight * strips * *width / masterWidth));
    }
    // The limit keeps the cast within a long, even one of 32 bits.
    return coils <= 1e9 ? std::optional<long>(static_cast<long>(coils)) : std::nullopt;
}

}  // namespace

PlannerTexts MainWindowJob(const CalcWindow& window) {
    PlannerTexts texts;
    for (int row = kFirstSpecRow; row < kFirstSpecRow + SpecRowCount(window); ++row) {
        const std::string width = window.CellText(kWidthColumn, row);
        const std::string weight = window.CellText(kWeightColumn, row);
        std::string label = SpecTableFixedText(kLabelColumn, row);
        // A label of nothing but spaces ends up empty, since erase then runs to the end.
        label.erase(0, label.find_first_not_of(' '));
        texts.Orders.push_back({label, WithDefault(width, kDefaultWidthText),
                                WithDefault(weight, kDefaultWeightText), "", kTakenUnderPercent,
                                kTakenOverPercent});
    }
    const std::string masterWeight = window.EditWeightText();
    const std::string masterWidth = window.EditWidthText();
    const auto weight = Number(masterWeight);
    const auto width = Number(masterWidth);
    const std::optional<long> coils =
        weight && width ? CoilsNeeded(*weight, *width, texts.Orders) : std::nullopt;
    // The master texts go over as typed, readable or not. Without an estimate the count is one
    // more than the orders: 4 for three orders.
    texts.Stock.push_back(
        {"", masterWidth, masterWeight,
         std::to_string(coils.value_or(static_cast<long>(texts.Orders.size()) + 1)), ""});
    return texts;
}

}  // namespace slivra
