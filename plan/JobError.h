#pragma once

#include <stdexcept>
#include <string>

namespace slivra::plan {

// A job that cannot be planned as given, or a file that is not a job. Kind is a short stable
// word for programs ("no_stock", "bad_value", "order_too_wide", "too_large", "malformed",
// "check_failed"); what() is the message for the user and names the row.
//   JobError("bad_value", "order 3: the width 0 is not above zero")
class JobError : public std::runtime_error {
  public:
    JobError(std::string kind, const std::string& message)
        : std::runtime_error(message), m_kind(std::move(kind)) {}
    const std::string& Kind() const { return m_kind; }

  private:
    std::string m_kind;
};

}  // namespace slivra::plan
