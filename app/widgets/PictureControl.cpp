/*
 * Paints an image stretched over its control or centred in it, nothing for a null image, and
 * reports a left release inside the control as a click.
 */
#include "app/widgets/PictureControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace slivra {

// The spare space is halved on each axis and turns negative for a larger picture: 100 wide in 60
// gives a left edge of -20.
QRect CentredRect(QSize picture, QSize area) {
    return QRect(
        QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2),
        picture);
}

PictureControl::PictureControl(QImage picture, Fit fit, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_fit(fit) {}

void PictureControl::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    if (m_fit == Fit::Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        painter.drawImage(CentredRect(m_picture.size(), size()), m_picture);
    }
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace slivra
