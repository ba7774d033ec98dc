#pragma once

#include <memory>
#include <string>

class QImage;

namespace slivra {

// The system clipboard as the window writes to it.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;  // UTF-8
    virtual void SetImage(const QImage& image) = 0;
};

// The real clipboard (QClipboard).
std::shared_ptr<Clipboard> DesktopClipboard();

}  // namespace slivra
