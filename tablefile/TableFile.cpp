/*
 * Writes the specification table and the two master coil boxes as comma-separated lines in code
 * page 936, and reads such lines back into the window. Saving encodes the lines first and opens
 * the output afterwards, so a text that cannot be encoded leaves the target alone. Loading from a
 * path and from bytes in memory share one routine, which clears the cells, fills the boxes and
 * then takes one row per line, working out the count from the boxes as they stand by then.
 */
#include "tablefile/TableFile.h"

#include <cstdint>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/number/TextOps.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/Normalisation.h"
#include "calc/table/SpecTable.h"
#include "tablefile/CodePage936.h"
#include "tablefile/ReplacingTextFile.h"
#include "tablefile/TextFileReader.h"

namespace slivra {

namespace {

// The text before the first comma and the text after it; found is false without a comma.
struct CommaSplit {
    bool Found;
    std::string Before;
    std::string After;
};

CommaSplit SplitAtFirstComma(const std::string& line) {
    const std::size_t comma = Find(",", line);
    // Positions count from 1, so 0 means no comma. "10,5,7" splits into "10" and "5,7"; "abc"
    // gives "" and "abc".
    if (comma == 0) {
        return {false, "", line};
    }
    const auto position = static_cast<long long>(comma);
    return {true, SubText(line, 1, position - 1),
            SubText(line, position + 1, static_cast<long long>(line.size()))};
}

std::string EncodedLine(const std::string& first, const std::string& second) {
    const std::string line = first + "," + second;
    if (const auto bytes = ToCodePage936(line)) {
        return *bytes;
    }
    // Reached only when the joined line failed: if first encodes by itself, second is to blame,
    // and the message quotes that one text.
    const std::string& culprit = ToCodePage936(first) ? second : first;
    throw EConvertError("'" + culprit + "' cannot be written in a table file");
}

// A loaded row's theoretical count, with the weight parsed leniently and both edit boxes
// read afresh for the row. The texts are read in the order of (W × weight) / (G × width), so
// of two bad texts the master width's error shows first, then the master weight's, then the
// width's.
std::int32_t LoadedRowCount(const TableFileWindow& window, const std::string& widthText,
                            const std::string& weightText) {
    const Extended weight = ParseNumberTextOr(weightText, 0);
    const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
    const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
    const Extended width = ParseNumberText(widthText);
    return TheoreticalCount(weight, masterWidth, width, masterWeight);
}

}  // namespace

void SaveTableFile(const TableFileWindow& window, const std::string& path) {
    std::vector<std::string> lines{EncodedLine(window.EditWeightText(), window.EditWidthText())};
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        const std::string width = window.CellText(kWidthColumn, row);
        const std::string weight = window.CellText(kWeightColumn, row);
        // A row with one filled cell is still written; rows below the first empty one are not
        // saved.
        if (width.empty() && weight.empty()) {
            break;
        }
        lines.push_back(EncodedLine(width, weight));
    }
    ReplacingTextFile file(path);
    for (const std::string& line : lines) {
        file.WriteLine(line);
    }
    file.Close();
}

namespace {

void LoadTable(TableFileWindow& window, TextFileReader& file) {
    CodePage936Decoder decoder;
    // Rows the file does not reach would otherwise keep the previous table's texts and counts.
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            window.SetCellText(col, row, "");
        }
    }

    const CommaSplit master = SplitAtFirstComma(decoder.Decode(file.ReadLine()));
    if (master.Found) {
        window.SetEditWeightText(master.Before);
        window.SetEditWidthText(master.After);
    }
    // Checked even when the master line had no comma, so a box left as it was can still get its
    // default. This must come before the row loop, because LoadedRowCount reads both boxes.
    if (NeedsDefault(window.EditWeightText())) {
        window.SetEditWeightText(kStartMasterWeightText);
    }
    if (NeedsDefault(window.EditWidthText())) {
        window.SetEditWidthText(kStartMasterWidthText);
    }

    for (int row = kFirstSpecRow; !file.AtEnd(); ++row) {
        const CommaSplit line = SplitAtFirstComma(decoder.Decode(file.ReadLine()));
        const std::string width =
            NeedsDefault(line.Before) ? std::string(kDefaultWidthText) : line.Before;
        const bool kept = row <= kLastSpecRow;
        if (kept) {
            window.SetCellText(kWidthColumn, row, width);
            window.SetCellText(kWeightColumn, row, line.After);
        }
        // Called for lines past the last row too, so a bad number there still ends the load with
        // its error.
        const std::int32_t count = LoadedRowCount(window, width, line.After);
        if (kept) {
            window.SetCellText(kCountColumn, row, IntText(count));
        }
    }
}

}  // namespace

void LoadTableFile(TableFileWindow& window, const std::string& path) {
    TextFileReader file(path);
    LoadTable(window, file);
}

void LoadTableBytes(TableFileWindow& window, std::string bytes) {
    TextFileReader file(TextFileReader::Contents{std::move(bytes)});
    LoadTable(window, file);
}

}  // namespace slivra
