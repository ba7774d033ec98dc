#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "calc/report/PlanFigures.h"
#include "calc/table/WindowState.h"

namespace slivra {

// The report's lines: the memo's text cut at its CR LF line breaks; no lines when it is empty.
//   "a\r\nb" -> {"a", "b"}     "" -> {}     "a\r\n" -> {"a", ""}
std::vector<std::string> ReportLines(const std::string& memo);

// The report as text for a terminal: each line followed by "\n".
//   "a\r\nb" -> "a\nb\n"     "" -> ""
std::string ReportText(const std::string& memo);

// A job's results as one JSON object, for other programs:
//   {"error": null or {"kind": "EConvertError", "message": the error dialog's text},
//    "cells": 5 arrays of the 8 texts of grid columns 1 to 8, rows A to E,
//    "memo": the memo's text exactly, CR LF kept,
//    "plans": each reported plan as numbers (PlanJson)}
// followed by "\n". Texts are UTF-8; quotes, backslashes and control characters are escaped.
std::string JobJson(const WindowState& state, const std::exception* error,
                    const std::vector<PlanFigures>& plans = {});

// A plan's figures as JSON, each coil with its utilisation and edge trim (as the report gives
// them), the width its strips take, the usable width, whether they fit and the strips:
//   {"plan": 1, "coils": [{"coil": 1, "utilisation": 0.9836, "edgeTrim": 5.002,
//     "stripsWidth": 300, "usableWidth": 303, "fits": true,
//     "strips": [{"row": "A", "width": 10, "count": 6, "weight": 100.327868852459}, ...]}, ...]}
// Numbers are the shortest text that reads back as the same double; null where a figure is
// no finite number.
std::string PlanJson(int plan, const PlanFigures& figures, std::int32_t masterWidth);

// A text as a JSON string, quotes included.
//   "a\"b\r\n" -> "\"a\\\"b\\r\\n\""
std::string JsonString(const std::string& text);

}  // namespace slivra
