/*
 * Puts UTF-8 text on the system clipboard through Qt, behind the Clipboard interface; the
 * QGuiApplication must exist before SetText is called.
 */
#include "app/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace slivra {
namespace {

class QtClipboard : public Clipboard {
  public:
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
};

}  // namespace

std::shared_ptr<Clipboard> DesktopClipboard() { return std::make_shared<QtClipboard>(); }

}  // namespace slivra
