#pragma once

#include <stdexcept>
#include <string>

namespace slivra {

// The error kinds a handler can raise. Each carries the exact message the user sees; the
// error dialog adds its full stop (ErrorDialogText).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// A failed file operation, with its code:
//   EInOutError(2).what() -> "File not found"
//   EInOutError(28).what() -> "I/O error 28"
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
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
