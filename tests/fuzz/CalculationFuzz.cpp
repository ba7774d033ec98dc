// A whole calculation from any texts in the edit boxes and the table: it either writes its
// results or ends with one of the calculation's error kinds, without a fault. The bytes are
// up to twelve texts, one a line: the master weight and width, then width and weight of rows
// A to E. Every table is searched, however many strips it counts, each way within a budget
// of work: read from the top first (the counting of shared totals and the slab enumerator,
// which every table can reach this way), and as the calculation searches it. Where both end,
// they must agree, and where the literal search is short, with it too; a table neither way
// ends within the budget is given up (EAbort), to keep each run short.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "calc/CalcClick.h"
#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchWatch.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/WindowState.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/CallLogCoilImage.h"

namespace slivra::fuzz {
namespace {

constexpr std::size_t kMostTextBytes = 24;
// The work each way of the search may take (some fifty milliseconds natively), and the most
// combinations the literal search is run over.
constexpr std::uint64_t kSearchBudget = std::uint64_t{1} << 20;
constexpr double kMostLiteral = 20000;

std::vector<std::string> Texts(std::string_view bytes) {
    std::vector<std::string> texts(12);
    std::size_t index = 0;
    for (const char c : bytes) {
        if (c == '\n') {
            if (++index == texts.size()) {
                break;
            }
        } else if (texts[index].size() < kMostTextBytes) {
            texts[index] += c;
        }
    }
    return texts;
}

// How one way of the search ended: with a ranking, with an error of some kind, or not
// within its budget.
struct Outcome {
    bool Ended = false;
    PlanRanking Ranking;
    std::string Error;  // the kind raised
    std::exception_ptr Raised;
    bool operator==(const Outcome& other) const {
        return Ended == other.Ended && Ranking == other.Ranking && Error == other.Error;
    }
};

template <typename Search>
Outcome Run(Search search) {
    try {
        return {true, search(), "", nullptr};
    } catch (const SearchBudgetSpent&) {
        return {};
    } catch (const Exception& e) {
        return {true, {}, typeid(e).name(), std::current_exception()};
    }
}

Outcome Searched(const PlanSearchInput& input, SearchPaths paths) {
    paths.Budget = kSearchBudget;
    return Run([&] {
        SearchCost cost;
        return SearchPlans(input, {}, cost, paths);
    });
}

// The calculation's search, checked: raises what the search raised, EAbort where neither way
// ended within its budget.
PlanRanking CheckedSearch(const PlanSearchInput& input) {
    SearchPaths fromTheTop;
    fromTheTop.PrunedFirst = 0;
    const Outcome top = Searched(input, fromTheTop);
    const Outcome usual = Searched(input, SearchPaths{});
    if (top.Ended && usual.Ended) {
        Require(top == usual, "the reading from the top and the usual search differ");
    }
    double combinations = 1;
    for (int i = 0; i < input.RowCount; ++i) {
        combinations *= std::max(input.Counts[i], 0);
    }
    const Outcome& ended = top.Ended ? top : usual;
    if (combinations <= kMostLiteral && ended.Ended) {
        const Outcome literal = Run([&] { return LiteralPlanSearch(input); });
        Require(literal == ended, "the search and the literal search differ");
    }
    if (!ended.Ended) {
        throw EAbort();
    }
    if (ended.Raised) {
        std::rethrow_exception(ended.Raised);
    }
    return ended.Ranking;
}

}  // namespace
}  // namespace slivra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace slivra;
    SetDecimalSeparator('.');
    const std::vector<std::string> texts =
        fuzz::Texts(std::string_view(reinterpret_cast<const char*>(data), size));
    WindowState window;
    std::vector<std::string> log;
    std::deque<CallLogCoilImage> images;
    for (const std::string& name : DiagramImageNames()) {
        images.emplace_back(name, log);
        window.BindImage(name, images.back());
    }
    window.SetEditWeightText(texts[0]);
    window.SetEditWidthText(texts[1]);
    for (int row = 1; row <= 5; ++row) {
        window.SetCellText(1, row, texts[static_cast<std::size_t>(2 * row)]);
        window.SetCellText(2, row, texts[static_cast<std::size_t>(2 * row + 1)]);
    }
    try {
        Button_CalcClick(window, fuzz::CheckedSearch);
    } catch (const EConvertError&) {
    } catch (const EZeroDivide&) {
    } catch (const EInvalidOp&) {
    } catch (const EOverflow&) {
    } catch (const EAbort&) {
    }
    return 0;
}
