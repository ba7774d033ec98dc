/*
 * Builds the stock coils and orders of plan tests from short decimal texts. Both order builders
 * set the label, width, kind and that kind's own amount, then hand the order to one shared step
 * for the tolerances.
 */
#include "tests/plan/PlanTestJobs.h"

#include <stdexcept>

namespace slivra::plan::test {

Decimal Dec(std::string_view text) {
    const auto value = Decimal::Parse(text);
    // Throwing here keeps a mistyped number from reaching a job: the optional is dereferenced only
    // once it is known to hold a value.
    if (!value) {
        throw std::invalid_argument("not a decimal: " + std::string(text));
    }
    return *value;
}

StockCoil Coil(std::string_view width, std::string_view weight, long count, std::string label) {
    return StockCoil{std::move(label), Dec(width), Dec(weight), count, std::nullopt};
}

namespace {

Order Tolerance(Order order, std::string_view under, std::string_view over) {
    order.Under = Dec(under);
    // An empty text leaves Over as Order sets it by default, which is not the same as passing "0".
    if (!over.empty()) {
        order.Over = Dec(over);
    }
    return order;
}

}  // namespace

Order WeightOrder(std::string_view width, std::string_view weight, std::string_view under,
                  std::string_view over, std::string label) {
    Order order;
    order.Label = std::move(label);
    order.Width = Dec(width);
    order.Kind = DemandKind::Weight;
    order.Weight = Dec(weight);
    return Tolerance(order, under, over);
}

Order StripOrder(std::string_view width, long strips, std::string_view under, std::string_view over,
                 std::string label) {
    Order order;
    order.Label = std::move(label);
    order.Width = Dec(width);
    order.Kind = DemandKind::Strips;
    order.Strips = strips;
    return Tolerance(order, under, over);
}

}  // namespace slivra::plan::test
