#include "calc/number/Arithmetic.h"

#include <cmath>

#include "calc/number/Errors.h"

namespace slivra {

namespace {

// No calculation holds an infinity or a NaN; an operand that is one comes from a fault that
// was not checked, and the operation is invalid.
void CheckOperands(Extended a, Extended b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        throw EInvalidOp();
    }
}

Extended CheckedResult(Extended result) {
    if (std::isnan(result)) {
        throw EInvalidOp();
    }
    if (std::isinf(result)) {
        throw EOverflow();
    }
    return result;
}

}  // namespace

Extended Add(Extended a, Extended b) {
    CheckOperands(a, b);
    return CheckedResult(a + b);
}

Extended Sub(Extended a, Extended b) {
    CheckOperands(a, b);
    return CheckedResult(a - b);
}

Extended Mul(Extended a, Extended b) {
    CheckOperands(a, b);
    return CheckedResult(a * b);
}

Extended Div(Extended a, Extended b) {
    CheckOperands(a, b);
    if (b == 0) {
        if (a == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return CheckedResult(a / b);
}

double StoreDouble(Extended value) {
    if (!std::isfinite(value)) {
        throw EInvalidOp();
    }
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw EOverflow();
    }
    return stored;
}

}  // namespace slivra
