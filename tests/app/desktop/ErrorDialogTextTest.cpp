/*
 * Checks the wording of errors from the exception up to the text shown to the user. A table of
 * plain messages fixes when a closing full stop is added. Real errors thrown by the number parsers
 * then show that the dialog text is the exception's message put through that same rule, even with
 * a NUL byte inside. The last tests pin the messages by I/O code and the common base class that
 * lets one handler catch every kind tried here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/ErrorDialogText.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "tests/support/CaseName.h"

namespace slivra {
namespace {

struct DialogCase {
    std::string Message;
    std::string Text;
};

// GoogleTest finds this by argument-dependent lookup and prints the message in failures instead of
// the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << '"' << c.Message << '"'; }

class ErrorDialogTextOf : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ErrorDialogTextOf, AppendsAFullStopAfterASignAboveThePoint) {
    EXPECT_EQ(ErrorDialogText(GetParam().Message), GetParam().Text);
}

// The last byte decides: a stop is added when it sorts above '.'. So '!', ')', the quote, ',',
// '-', blank and newline get none, while '/', which directly follows '.', gets one. Chinese text
// ends in a UTF-8 byte outside ASCII and counts as above, so even "完成。" gains a second stop. An
// empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorDialogTextOf,
    ::testing::Values(DialogCase{"File not found", "File not found."}, DialogCase{"Done.", "Done."},
                      DialogCase{"", ""}, DialogCase{"Sure?", "Sure?."},
                      DialogCase{"Stop!", "Stop!"}, DialogCase{"a-", "a-"}, DialogCase{"a,", "a,"},
                      DialogCase{"trailing ", "trailing "}, DialogCase{"line\n", "line\n"},
                      DialogCase{"a/", "a/."}, DialogCase{"value 0", "value 0."},
                      DialogCase{"'1.2.3'", "'1.2.3'"}, DialogCase{"(x)", "(x)"},
                      DialogCase{"I/O error 28", "I/O error 28."},
                      DialogCase{"文件不存在", "文件不存在."}, DialogCase{"完成。", "完成。."},
                      DialogCase{"10×6＋", "10×6＋."}),
    test::NamedBy([](const DialogCase& c) { return c.Message; }));

TEST(ErrorDialogTextOfError, UsesTheMessage) {
    EXPECT_EQ(ErrorDialogText(EInOutError(2)), "File not found.");
    EXPECT_EQ(ErrorDialogText(EZeroDivide()), "Floating point division by zero.");
    try {
        ParseNumberText("1.2.3");
        FAIL() << "1.2.3 was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(ErrorDialogText(error), "'1.2.3' is not a valid floating point value.");
    }
}

TEST(ErrorDialogTextOfError, CarriesATextWithANulByteWhole) {
    // The literal is split because "\02" would be read as one octal escape. The length 3 is needed
    // too, as the constructor from a plain C string would stop at the NUL.
    const std::string text(
        "1\0"
        "2",
        3);
    const std::string quoted = "'" + text + "'";
    const auto expectWhole = [&](const Exception& error, const std::string& rest) {
        // Message() is compared rather than what(), because a C string comparison would end at the
        // NUL and miss a cut-off text.
        EXPECT_EQ(error.Message(), quoted + rest);
        EXPECT_EQ(ErrorDialogText(error), quoted + rest + ".");
    };
    try {
        ParseIntText(text);
        // Unlike FAIL, this does not leave the test, so the number parser is still tried when the
        // integer parser wrongly accepts the text.
        ADD_FAILURE() << "a NUL byte was accepted in an integer";
    } catch (const EConvertError& error) {
        expectWhole(error, " is not a valid integer value");
    }
    try {
        ParseNumberText(text);
        ADD_FAILURE() << "a NUL byte was accepted in a number";
    } catch (const EConvertError& error) {
        expectWhole(error, " is not a valid floating point value");
    }
}

TEST(InOutErrorMessage, ByCode) {
    // Codes without a wording of their own, 0 and negative ones included, fall back to "I/O error"
    // and the number.
    const std::pair<int, std::string> table[] = {{2, "File not found"},
                                                 {3, "Invalid filename"},
                                                 {4, "Too many open files"},
                                                 {5, "File access denied"},
                                                 {100, "Read beyond end of file"},
                                                 {101, "Disk full"},
                                                 {106, "Invalid numeric input"},
                                                 {28, "I/O error 28"},
                                                 {0, "I/O error 0"},
                                                 {-1, "I/O error -1"},
                                                 {32, "I/O error 32"}};
    for (const auto& [code, message] : table) {
        const EInOutError error(code);
        EXPECT_EQ(error.Code(), code);
        EXPECT_STREQ(error.what(), message.c_str());
        EXPECT_EQ(EInOutError::MessageFor(code), message);
    }
}

TEST(ErrorKinds, CarryTheirMessagesAndShareTheBase) {
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    // EXPECT_THROW also accepts a derived class, so these lines prove that a handler for Exception
    // catches both.
    EXPECT_THROW(throw EAbort(), Exception);
    EXPECT_THROW(throw EInOutError(5), Exception);
}

}  // namespace
}  // namespace slivra
