/*
 * Reads JSON text into a tree of JsonValue in a single pass, and quotes strings for writing JSON.
 * ParseJson checks the size and starts a Reader, whose Value looks at one character to choose what
 * to read and calls itself for members and items. All its methods share one position that only
 * moves forward, and each leaves it just past what it has read. Any error is thrown with the
 * current line number, so a tree is returned only for a text read to its end.
 */
#include "plan/Json.h"

#include <cstdint>
#include <tuple>

#include "plan/JobError.h"
#include "plan/Utf8.h"

namespace slivra::plan {

namespace {

// Value calls itself for each level, so this limit bounds how much stack a text can use.
constexpr int kDeepest = 64;
constexpr std::size_t kLongest = 64u << 20;

// Holds a view of the text, which must stay alive during the reading; the values it builds own
// their strings.
class Reader {
  public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonValue Document() {
        // Skips a UTF-8 byte order mark; a text shorter than three bytes simply does not match.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") {
            m_at = 3;
        }
        Space();
        JsonValue value = Value(0);
        Space();
        // Without this test, text such as "{} x" would be accepted and its end dropped unseen.
        if (m_at != m_text.size()) {
            Fail("text after the end of the JSON value");
        }
        return value;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw JobError("malformed", "line " + std::to_string(m_line) + ": " + what);
    }

    bool AtEnd() const { return m_at >= m_text.size(); }
    // The zero returned at the end matches none of the characters the callers look for, so they
    // need no end test of their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }

    void Space() {
        while (!AtEnd()) {
            const char c = m_text[m_at];
            if (c == '\n') {
                // Lines are counted only here. That is enough because a raw line break can stand
                // only between tokens: inside a string it is refused.
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++m_at;
        }
    }

    void Expect(char c, const char* what) {
        Space();
        if (Peek() != c) {
            Fail(what);
        }
        ++m_at;
    }

    // The outermost value has depth 0, so one at depth 64 is still read and one at 65 is refused.
    JsonValue Value(int depth) {
        if (depth > kDeepest) {
            Fail("nested more than 64 levels deep");
        }
        Space();
        JsonValue value;
        // Taken after the spaces are skipped, so it is the line of the value's first character.
        value.Line = m_line;
        const char c = Peek();
        if (c == '{') {
            value.Kind = JsonValue::Kind::Object;
            ++m_at;
            Space();
            // The empty object is handled apart, because the loop below demands a name at every
            // turn; that is also what refuses a comma before the closing brace.
            if (Peek() == '}') {
                ++m_at;
                return value;
            }
            while (true) {
                Space();
                if (Peek() != '"') {
                    Fail("a member's name expected, in quotes");
                }
                std::string name = String();
                Expect(':', "':' expected after a member's name");
                // Members are added as they come, duplicates included, and Find later returns the
                // first of that name.
                value.Members.emplace_back(std::move(name), Value(depth + 1));
                Space();
                if (Peek() == ',') {
                    ++m_at;
                    continue;
                }
                Expect('}', "',' or '}' expected in an object");
                return value;
            }
        }
        if (c == '[') {
            value.Kind = JsonValue::Kind::Array;
            ++m_at;
            Space();
            if (Peek() == ']') {
                ++m_at;
                return value;
            }
            while (true) {
                // After a comma a value must follow, so "[1,]" fails inside this call, at the
                // bracket.
                value.Items.push_back(Value(depth + 1));
                Space();
                if (Peek() == ',') {
                    ++m_at;
                    continue;
                }
                Expect(']', "',' or ']' expected in an array");
                return value;
            }
        }
        if (c == '"') {
            value.Kind = JsonValue::Kind::String;
            value.Text = String();
            return value;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            value.Kind = JsonValue::Kind::Number;
            // Only the text is stored; turning it into a figure is left to the caller.
            value.Text = Number();
            return value;
        }
        for (const auto& [word, kind, truth] : {std::tuple{"true", JsonValue::Kind::Bool, true},
                                                std::tuple{"false", JsonValue::Kind::Bool, false},
                                                std::tuple{"null", JsonValue::Kind::Null, false}}) {
            const std::string_view w(word);
            // Only the word itself is compared. In "truex" the word is taken and the x is refused
            // by whoever reads on.
            if (m_text.substr(m_at, w.size()) == w) {
                m_at += w.size();
                value.Kind = kind;
                value.Bool = truth;
                return value;
            }
        }
        // A text that breaks off gets its own message, since no character is there to blame.
        if (AtEnd()) {
            Fail("the text ends where a value is expected");
        }
        Fail("a value expected (an object, array, string, number, true, false or null)");
    }

    // Checks the number's form and returns its text unchanged, sign included. A leading plus or
    // point does not get this far, because Value calls it only on a minus or a digit.
    std::string Number() {
        const std::size_t from = m_at;
        const auto digits = [&] {
            const std::size_t start = m_at;
            while (Peek() >= '0' && Peek() <= '9') {
                ++m_at;
            }
            return m_at - start;
        };
        if (Peek() == '-') {
            ++m_at;
        }
        const std::size_t whole = m_at;
        // digits() runs first and moves the position, so the second half can compare lengths: "0"
        // and "0.5" pass, "007" has three digits after a leading zero and is refused, and a lone
        // "-" has none.
        if (digits() == 0 || (m_text[whole] == '0' && m_at - whole > 1)) {
            Fail("a number is not written as JSON writes numbers");
        }
        if (Peek() == '.') {
            ++m_at;
            if (digits() == 0) {
                Fail("a number has no digits after its point");
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            if (Peek() == '+' || Peek() == '-') {
                ++m_at;
            }
            if (digits() == 0) {
                Fail("a number has no digits in its exponent");
            }
        }
        return std::string(m_text.substr(from, m_at - from));
    }

    // Each digit shifts the earlier ones up by four bits: 4E2D builds 4, 4E, 4E2, 4E2D. Moving on
    // before the check does no harm at the end of the text, since the zero from Peek then fails.
    unsigned Hex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            ++m_at;
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                Fail("\\u needs four hexadecimal digits");
            }
        }
        return code;
    }

    // Writes a code in one to four bytes, the first telling the length and the others holding six
    // bits each: 0x4E2D becomes E4 B8 AD. String refuses halves of a surrogate pair beforehand, so
    // none reaches this.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One UTF-8 character copied whole; a byte sequence that is not UTF-8 fails.
    void CopyCharacter(std::string& out) {
        const std::size_t length = Utf8Length(m_text, m_at);
        if (length == 0) {
            Fail("a string is not UTF-8");
        }
        out.append(m_text.substr(m_at, length));
        // Moving by the whole length keeps the position on the first byte of a character.
        m_at += length;
    }

    std::string String() {
        ++m_at;  // the opening quote
        std::string out;
        while (true) {
            if (AtEnd()) {
                Fail("a string has no closing quote");
            }
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return out;
            }
            // The cast matters where char is signed: bytes of 0x80 and above would be negative and
            // be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a string holds a control character (a line break?) unescaped");
            }
            if (c != '\\') {
                CopyCharacter(out);
                continue;
            }
            ++m_at;
            // A backslash at the very end gives zero here and falls to the unknown escape.
            const char e = Peek();
            ++m_at;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = Hex4();
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (m_text.substr(m_at, 2) != "\\u") {
                            Fail("a \\u escape of half a character");
                        }
                        m_at += 2;
                        const unsigned low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) {
                            Fail("a \\u escape of half a character");
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        Fail("a \\u escape of half a character");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    Fail("an unknown escape in a string");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
};

}  // namespace

// Searches in the order written. A value that is not an object has no members and gives nullptr.
// The pointer leads into this value, so it holds only while the value lives and its members are
// unchanged.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& [key, value] : Members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

JsonValue ParseJson(std::string_view text) {
    // Tested before reading starts; a text of exactly 64 MiB still passes.
    if (text.size() > kLongest) {
        throw JobError("malformed", "the file is larger than 64 MiB");
    }
    return Reader(text).Document();
}

// Escapes only what JSON requires inside quotes. Other bytes are copied as they are, so UTF-8 text
// stays readable; whether value is valid UTF-8 is not checked.
std::string JsonQuote(std::string_view value) {
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xF];
                    out += hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace slivra::plan
