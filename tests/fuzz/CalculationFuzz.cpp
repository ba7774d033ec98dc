// A whole calculation from any texts in the edit boxes and the table: it either writes its
// results or ends with one of the calculation's error kinds, without a fault. The bytes are
// up to twelve texts, one a line: the master weight and width, then width and weight of rows
// A to E. Tables whose plan search would run long are left out, to keep each run short.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "calc/CalcClick.h"
#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/Normalisation.h"
#include "calc/table/WindowState.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/CallLogCoilImage.h"

namespace slivra::fuzz {
namespace {

constexpr std::size_t kMostTextBytes = 24;
constexpr std::int64_t kMostStrips = 60;  // the sum of the rows' counts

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

// Whether the table's rows count few enough strips for a short search; a table the
// calculation refuses before its search is always short.
bool SearchIsShort(const WindowState& window) {
    try {
        const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
        std::int64_t strips = 0;
        for (int row = 1; row <= 5; ++row) {
            const std::string width = window.CellText(1, row);
            const std::string weight = window.CellText(2, row);
            if (width.empty() && weight.empty()) {
                break;
            }
            const std::int32_t count = TheoreticalCount(
                NeedsDefault(weight) ? 100 : ParseNumberText(weight), window.EditWidthText(),
                NeedsDefault(width) ? "10" : width, masterWeight);
            strips += count < 0 ? -static_cast<std::int64_t>(count) : count;
        }
        return strips <= kMostStrips;
    } catch (const Exception&) {
        return true;
    }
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
    if (!fuzz::SearchIsShort(window)) {
        return 0;
    }
    try {
        Button_CalcClick(window);
    } catch (const EConvertError&) {
    } catch (const EZeroDivide&) {
    } catch (const EInvalidOp&) {
    } catch (const EOverflow&) {
    }
    return 0;
}
