#include "app/desktop/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace slivra {
namespace {

class QtShellOpen : public ShellOpen {
  public:
    void Open(const std::string& target) override {
        // An empty or malformed target gives an invalid address, which openUrl refuses
        // without doing anything.
        QDesktopServices::openUrl(QUrl(QString::fromStdString(target), QUrl::StrictMode));
    }
};

}  // namespace

std::shared_ptr<ShellOpen> DesktopShellOpen() { return std::make_shared<QtShellOpen>(); }

}  // namespace slivra
