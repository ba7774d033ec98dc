#include "app/job/JobOutput.h"

#include <cstdio>

#include "app/desktop/ErrorDialogText.h"
#include "calc/number/ErrorKind.h"
#include "calc/table/SpecTable.h"

namespace slivra {

std::vector<std::string> ReportLines(const std::string& memo) {
    std::vector<std::string> lines;
    if (memo.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = memo.find("\r\n", start);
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

std::string JobJson(const WindowState& state, const std::exception* error) {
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
    json += "\n  ],\n  \"memo\": " + JsonString(state.MemoText()) + "\n}\n";
    return json;
}

}  // namespace slivra
