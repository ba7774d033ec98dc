#pragma once

#include <QLabel>

namespace slivra {

// A label that answers a left click (press and release inside it) with Clicked.
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace slivra
