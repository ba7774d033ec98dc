#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace slivra::test {

// A parameterised case's name for GoogleTest and CTest: the letters and digits of a description
// as they stand, every other character as a word (or its byte code) between underscores, so
// that different descriptions give different names and `ctest -R` can pick a case.
//   CaseName("510 ") -> "510_Blank"     CaseName("-$10") -> "Minus_Dollar_10"
//   CaseName("") -> "Empty"             CaseName("０") -> "xEF_xBC_x90"
inline std::string CaseName(std::string_view description) {
    if (description.empty()) {
        return "Empty";
    }
    std::string name;
    const auto word = [&name](std::string_view spelled) {
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
        name += spelled;
        name += '_';
    };
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += c;
            continue;
        }
        switch (c) {
            case ' ':
                word("Blank");
                break;
            case '.':
                word("Point");
                break;
            case ',':
                word("Comma");
                break;
            case '+':
                word("Plus");
                break;
            case '-':
                word("Minus");
                break;
            case '$':
                word("Dollar");
                break;
            case '_':
                word("Underscore");
                break;
            case '\t':
                word("Tab");
                break;
            case '\b':
                word("Backspace");
                break;
            case '\r':
                word("CR");
                break;
            case '\n':
                word("LF");
                break;
            case '\0':
                word("Nul");
                break;
            case '\'':
                word("Quote");
                break;
            case '"':
                word("DoubleQuote");
                break;
            case '/':
                word("Slash");
                break;
            case ':':
                word("Colon");
                break;
            case '|':
                word("Bar");
                break;
            case '=':
                word("Equals");
                break;
            case '(':
                word("Open");
                break;
            case ')':
                word("Close");
                break;
            default: {
                char code[4];
                std::snprintf(code, sizeof code, "x%02X", byte);
                word(code);
            }
        }
    }
    if (name.back() == '_') {
        name.pop_back();
    }
    return name;
}

// A number as a case's description: up to 21 significant digits, enough to tell apart any two
// extended values, with no trailing zeros.
//   NumberText(0.5L) -> "0.5"     NumberText(-0.0L) -> "-0"     NumberText(1e300L) -> "1e+300"
inline std::string NumberText(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case by CaseName of what
// describe gives for its parameter.
//   INSTANTIATE_TEST_SUITE_P(Texts, ParseIntRefuses, Values(...), NamedBy([](auto& t) { return t;
//   }))
template <typename Describe>
auto NamedBy(Describe describe) {
    return [describe](const auto& info) { return CaseName(describe(info.param)); };
}

}  // namespace slivra::test
