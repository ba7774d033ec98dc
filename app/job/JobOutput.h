#pragma once

#include <exception>
#include <string>
#include <vector>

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
//    "memo": the memo's text exactly, CR LF kept}
// followed by "\n". Texts are UTF-8; quotes, backslashes and control characters are escaped.
std::string JobJson(const WindowState& state, const std::exception* error);

// A text as a JSON string, quotes included.
//   "a\"b\r\n" -> "\"a\\\"b\\r\\n\""
std::string JsonString(const std::string& text);

}  // namespace slivra
