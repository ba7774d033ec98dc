/*
 * Turns a job's results into text for other programs: the memo as plain lines, and the whole state
 * with its plans as JSON. JobJson puts the object together, taking each plan from PlanJson, while
 * JsonString and JsonNumber keep single values valid. The JSON is joined by hand, so every list
 * writes its separator before each element but the first.
 */
#include "app/job/JobOutput.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/desktop/ErrorDialogText.h"
#include "calc/number/ErrorKind.h"
#include "calc/number/NumberText.h"
#include "calc/table/MasterCoil.h"
#include "calc/table/SpecTable.h"

namespace slivra {

std::vector<std::string> ReportLines(const std::string& memo) {
    std::vector<std::string> lines;
    if (memo.empty()) {
        return lines;
    }
    // For "a\r\n" the break is found at 1, "a" is added and start becomes 3, the end of the text.
    // The next search finds nothing and the empty rest is added as the last line. A lone "\n" is
    // no break and stays inside its line.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = memo.find("\r\n", start);
        // npos as the length takes everything up to the end of the text.
        lines.push_back(memo.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 2;
    }
}

std::string ReportText(const std::string& memo) {
    std::string text;
    for (const std::string& line : ReportLines(memo)) {
        text += line + "\n";
    }
    return text;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                // The cast matters where char is signed: the bytes of a Chinese character would be
                // negative there and be taken for control characters. Bytes from 0x80 up are
                // copied unchanged, which keeps UTF-8 sequences whole.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

namespace {

std::string JsonNumber(Extended value) {
    const auto number = static_cast<double>(value);
    // Tested after the conversion to double, so that a value that becomes infinite there is caught
    // too. JSON has no text for infinity or NaN.
    if (!std::isfinite(number)) {
        return "null";
    }
    char text[32];
    // to_chars without a precision writes the shortest text that reads back as the same double,
    // with a point in every locale. A double needs at most 24 characters, and no closing zero is
    // written, hence the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

}  // namespace

// The plan number is only printed, not used to look anything up. The usable width comes from the
// master width alone, so it is the same for each coil of the plan.
std::string PlanJson(int plan, const PlanFigures& figures, std::int32_t masterWidth) {
    std::string json = "{\"plan\": " + std::to_string(plan) + ", \"coils\": [";
    for (std::size_t c = 0; c < figures.Coils.size(); ++c) {
        const CoilFigures& coil = figures.Coils[c];
        json += (c == 0 ? "" : ", ");
        json += "{\"coil\": " + std::to_string(c + 1) +
                ", \"utilisation\": " + JsonNumber(coil.Utilisation) +
                ", \"edgeTrim\": " + JsonNumber(coil.EdgeTrim) +
                ", \"stripsWidth\": " + JsonNumber(coil.StripsWidth) +
                ", \"usableWidth\": " + std::to_string(UsableWidth(masterWidth)) +
                ", \"fits\": " + (coil.Fits ? "true" : "false") + ", \"strips\": [";
        for (std::size_t s = 0; s < coil.Strips.size(); ++s) {
            const StripFigures& strips = coil.Strips[s];
            json += (s == 0 ? "" : ", ");
            // Rows count from 1: row 3 gives 'A' + 3 - 1, which is 'C'.
            json += "{\"row\": \"" + std::string(1, static_cast<char>('A' + strips.Row - 1)) +
                    "\", \"width\": " + JsonNumber(strips.Width) +
                    ", \"count\": " + std::to_string(strips.Count) +
                    ", \"weight\": " + JsonNumber(strips.Weight) + "}";
        }
        json += "]}";
    }
    return json + "]}";
}

// A null error pointer means success. The cells and the memo are written in either case, so after
// an error the output still has what the state holds.
std::string JobJson(const WindowState& state, const std::exception* error,
                    const std::vector<PlanFigures>& plans) {
    std::string json = "{\n  \"error\": ";
    if (error) {
        json += "{\"kind\": " + JsonString(ErrorKind(*error)) +
                ", \"message\": " + JsonString(ErrorDialogText(*error)) + "}";
    } else {
        json += "null";
    }
    json += ",\n  \"cells\": [";
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        json += row == kFirstSpecRow ? "\n    [" : ",\n    [";
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            json += (col == kWidthColumn ? "" : ", ") + JsonString(state.CellText(col, row));
        }
        json += "]";
    }
    json += "\n  ],\n  \"memo\": " + JsonString(state.MemoText()) + ",\n  \"plans\": [";
    // The width the plans were cut from; the plans are there only after a calculation that
    // read it.
    const std::int32_t masterWidth = plans.empty() ? 0 : ParseIntText(state.EditWidthText());
    for (std::size_t p = 0; p < plans.size(); ++p) {
        json += (p == 0 ? "\n    " : ",\n    ") +
                PlanJson(static_cast<int>(p) + 1, plans[p], masterWidth);
    }
    // An empty list closes on its own line as "plans": [], a filled one on a new line.
    json += plans.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

}  // namespace slivra
