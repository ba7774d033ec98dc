/*
 * Predicts the window and the error that loading a table file should give, for tests to compare
 * with the real loader. The bytes are cut into lines and decoded, the first line goes to the edit
 * boxes, and each later line is written as a row and then counted from the texts in those boxes.
 * The order of writes matters as much as the values: a count that throws leaves its row's width
 * and weight in the window with an empty count, and later lines are not reached.
 */
#include "tests/tablefile/TableFileLoadModel.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/Normalisation.h"

namespace slivra::test {
namespace {

// A line's text as a fresh converter gives it: a lead byte at the line's end is invalid, as
// before any other byte that is no trail byte.
std::string ModelDecode(const std::string& bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        throw std::runtime_error("Qt has no code page 936 converter");
    }
    QString text =
        decoder.decode(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())) + '\n');
    text.chop(1);
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Cutting before decoding cannot split a character, as the trail bytes of the code page start at
// 0x40, above CR and LF.
std::vector<std::string> ModelLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : bytes) {
        if (c == '\n') {
            lines.push_back(ModelDecode(line));
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // A last line without LF still counts, while a final LF opens no further line. "510,305\n\r"
    // therefore has two lines, the second one empty.
    if (!bytes.empty() && bytes.back() != '\n') {
        lines.push_back(ModelDecode(line));
    }
    return lines;
}

// Compares the text, not the value: "00" is not missing and goes on to the count as a width of
// zero.
bool IsMissing(const std::string& text) { return text.empty() || text == "0"; }

}  // namespace

void ModelLoad(MemoryTableWindow& window, std::string_view bytes) {
    if (bytes.size() > std::size_t{64} * 1024 * 1024) {
        throw EInOutError(223);
    }
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 8; ++col) {
            window.SetCellText(col, row, "");
        }
    }
    const std::vector<std::string> lines = ModelLines(bytes);
    const std::string master = lines.empty() ? std::string() : lines.front();
    if (const std::size_t comma = master.find(','); comma != std::string::npos) {
        window.SetEditWeightText(master.substr(0, comma));
        window.SetEditWidthText(master.substr(comma + 1));
    }
    // Read back from the window, so the start value also replaces an empty or "0" text that was
    // there before a file without a usable master line.
    if (IsMissing(window.EditWeightText())) {
        window.SetEditWeightText(kStartMasterWeightText);
    }
    if (IsMissing(window.EditWidthText())) {
        window.SetEditWidthText(kStartMasterWidthText);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::size_t comma = lines[i].find(',');
        std::string width = comma == std::string::npos ? "" : lines[i].substr(0, comma);
        const std::string weight =
            comma == std::string::npos ? lines[i] : lines[i].substr(comma + 1);
        if (IsMissing(width)) {
            width = kDefaultWidthText;
        }
        // Rows past the fifth are not written, but their count is still worked out below and can
        // still throw.
        if (row <= 5) {
            window.SetRow(row, width, weight);
        }
        const Extended weightValue = ParseNumberTextOr(weight, 0);
        const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
        const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
        const Extended widthValue = ParseNumberText(width);
        const std::int32_t count =
            TheoreticalCount(weightValue, masterWidth, widthValue, masterWeight);
        if (row <= 5) {
            window.SetCellText(3, row, IntText(count));
        }
    }
}

}  // namespace slivra::test
