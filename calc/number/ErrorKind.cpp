/*
 * Names an exception by trying dynamic_cast on one kind after another; the kinds are siblings,
 * none derived from another, so the order of the tests does not matter.
 */
#include "calc/number/ErrorKind.h"

#include "calc/number/Errors.h"

namespace slivra {

std::string ErrorKind(const std::exception& error) {
    if (dynamic_cast<const EConvertError*>(&error)) {
        return "EConvertError";
    }
    if (dynamic_cast<const EZeroDivide*>(&error)) {
        return "EZeroDivide";
    }
    if (dynamic_cast<const EInvalidOp*>(&error)) {
        return "EInvalidOp";
    }
    if (dynamic_cast<const EOverflow*>(&error)) {
        return "EOverflow";
    }
    if (dynamic_cast<const EInOutError*>(&error)) {
        return "EInOutError";
    }
    if (dynamic_cast<const EAbort*>(&error)) {
        return "EAbort";
    }
    // A plain Exception ends here too.
    return "Exception";
}

}  // namespace slivra
