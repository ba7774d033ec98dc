/*
 * Writes text and images to the clipboard of the running QGuiApplication, which must exist by
 * then.
 */
#include "app/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace slivra {
namespace {

class QtClipboard : public Clipboard {
  public:
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    void SetImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
};

}  // namespace

// The object holds no state, so separate instances write to the same clipboard.
std::shared_ptr<Clipboard> DesktopClipboard() { return std::make_shared<QtClipboard>(); }

}  // namespace slivra
