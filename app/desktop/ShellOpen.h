#pragma once

#include <memory>
#include <string>

namespace slivra {

// The desktop shell's open operation: hands a target (a web address) to the program the
// desktop chooses for it, the default browser for a web address. Its result is not examined:
// a target that cannot be opened, the empty one included, leaves everything as it was.
class ShellOpen {
  public:
    virtual ~ShellOpen() = default;
    virtual void Open(const std::string& target) = 0;  // UTF-8
};

// The real shell (QDesktopServices::openUrl).
std::shared_ptr<ShellOpen> DesktopShellOpen();

}  // namespace slivra
