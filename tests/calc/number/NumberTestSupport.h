#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/ScopedDecimalSeparator.h"

namespace slivra {

// Runs the call and gives the kind-checked message of what it threw, or "" when it threw
// nothing.
template <typename Error, typename Call>
std::string MessageOf(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

}  // namespace slivra
