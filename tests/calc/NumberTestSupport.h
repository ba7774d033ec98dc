#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/DecimalSeparator.h"

namespace slivra {

// The decimal separator is the one process-wide setting: a test that changes it restores it.
class DecimalSeparatorFixture : public ::testing::Test {
  protected:
    void SetUp() override { m_saved = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(m_saved); }

  private:
    char m_saved = '.';
};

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
