#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slivra::plan {

// A JSON value as read: numbers keep the text they were written as, so a job's figures are
// read exactly (never through a double). Objects keep their members in the order written.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind Kind = Kind::Null;
    bool Bool = false;
    std::string Text;  // a number's text as written, or a string's value (UTF-8)
    std::vector<JsonValue> Items;
    std::vector<std::pair<std::string, JsonValue>> Members;
    int Line = 1;  // where the value starts

    // The member of that name, or nullptr.
    const JsonValue* Find(std::string_view name) const;
};

// Reads one JSON text (RFC 8259; UTF-8, a byte order mark allowed before it). Throws JobError
// of kind "malformed" naming the line where it is not JSON:
//   ParseJson(R"({"a": [1, 2.50]})") -> object a: array of numbers "1", "2.50"
//   ParseJson("{\"a\": 1,}") -> throws "line 1: a member's name expected, in quotes"
// Nesting deeper than 64 levels and a text of more than 64 MiB are refused too.
JsonValue ParseJson(std::string_view text);

// The text of a JSON string for value: quotes and escapes added.
//   JsonQuote("a\"b\n") -> "\"a\\\"b\\n\""
std::string JsonQuote(std::string_view value);

}  // namespace slivra::plan
