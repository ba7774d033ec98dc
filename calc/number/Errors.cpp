/*
 * Turns file error codes into message texts and tells the listed codes from the rest. The message
 * is built before the base class is constructed, which is why MessageFor is static. MessageFor and
 * IsFileLayerCode each list the codes, so a new one belongs in both.
 */
#include "calc/number/Errors.h"

namespace slivra {

EInOutError::EInOutError(int code) : Exception(MessageFor(code)), m_code(code) {}

std::string EInOutError::MessageFor(int code) {
    // InOutCode has int as its underlying type, so the cast is valid for an unlisted code: 28
    // reaches the default and gives "I/O error 28".
    switch (static_cast<InOutCode>(code)) {
        case InOutCode::FileNotFound:
            return "File not found";
        case InOutCode::InvalidFilename:
            return "Invalid filename";
        case InOutCode::TooManyOpenFiles:
            return "Too many open files";
        case InOutCode::FileAccessDenied:
            return "File access denied";
        case InOutCode::ReadBeyondEndOfFile:
            return "Read beyond end of file";
        case InOutCode::DiskFull:
            return "Disk full";
        case InOutCode::InvalidNumericInput:
            return "Invalid numeric input";
        case InOutCode::FileTooLarge:
            return "File too large to be a table file";
        default:
            return "I/O error " + std::to_string(code);
    }
}

bool IsFileLayerCode(int code) {
    switch (static_cast<InOutCode>(code)) {
        case InOutCode::FileNotFound:
        case InOutCode::InvalidFilename:
        case InOutCode::TooManyOpenFiles:
        case InOutCode::FileAccessDenied:
        case InOutCode::ReadBeyondEndOfFile:
        case InOutCode::DiskFull:
        case InOutCode::InvalidNumericInput:
        case InOutCode::FileTooLarge:
            return true;
    }
    return false;
}

}  // namespace slivra
