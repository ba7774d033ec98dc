#pragma once

#include <stdexcept>
#include <string>

namespace slivra {

// The error kinds a handler can raise. Each carries the exact message the user sees; the
// error dialog adds its full stop (ErrorDialogText).
//   EConvertError(std::string("'1\0' is not a valid integer value", 33)).Message()
//     -> all 33 bytes, where what() stops at the NUL
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), m_message(message) {}

    // The whole message, bytes after a NUL included (a text quoted in it may hold one).
    const std::string& Message() const { return m_message; }

  private:
    std::string m_message;
};

// A text that is not a valid integer or number.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A floating-point division of a non-zero value by zero.
class EZeroDivide : public Exception {
  public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

// 0 / 0 and other invalid operations; a conversion to an integer out of range.
class EInvalidOp : public Exception {
  public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A result beyond the extended range, or beyond the double range where it is stored as one.
class EOverflow : public Exception {
  public:
    EOverflow() : Exception("Floating point overflow") {}
};

// The file layer's own codes, each with its message; any other code is the host's.
enum class InOutCode {
    FileNotFound = 2,           // "File not found"
    InvalidFilename = 3,        // "Invalid filename"
    TooManyOpenFiles = 4,       // "Too many open files"
    FileAccessDenied = 5,       // "File access denied"
    ReadBeyondEndOfFile = 100,  // "Read beyond end of file"
    DiskFull = 101,             // "Disk full"
    InvalidNumericInput = 106,  // "Invalid numeric input"
    FileTooLarge = 223,         // "File too large to be a table file"
};

// Whether code is one of the file layer's own codes above.
//   IsFileLayerCode(100) -> true     IsFileLayerCode(1117) -> false
bool IsFileLayerCode(int code);

// A failed file operation, with its code:
//   EInOutError(2).what() -> "File not found"
//   EInOutError(28).what() -> "I/O error 28"
class EInOutError : public Exception {
  public:
    explicit EInOutError(int code);
    explicit EInOutError(InOutCode code) : EInOutError(static_cast<int>(code)) {}
    int Code() const { return m_code; }
    static std::string MessageFor(int code);

  private:
    int m_code;
};

// Discards a key in the key filters; never shown to the user.
class EAbort : public Exception {
  public:
    EAbort() : Exception("Operation aborted") {}
};

}  // namespace slivra
