/*
 * Emits Clicked when the left button is released inside the label, then lets QLabel handle the
 * release.
 */
#include "app/widgets/ClickableLabel.h"

#include <QMouseEvent>

namespace slivra {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace slivra
