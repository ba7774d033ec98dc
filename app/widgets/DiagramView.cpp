#include "app/widgets/DiagramView.h"

#include <QEvent>
#include <QPainter>

#include "app/widgets/PictureControl.h"

namespace slivra {

DiagramView::DiagramView(const QImage& background, QWidget* parent)
    : QWidget(parent), m_image(size(), background) {}

void DiagramView::Place(const QRect& geometry) {
    setGeometry(geometry);
    m_image.SetViewSize(geometry.size());
    m_image.SetDevicePixelRatio(devicePixelRatioF());
}

void DiagramView::paintEvent(QPaintEvent*) {
    if (!m_image.HasPicture()) {
        return;
    }
    // The picture carries its device pixel ratio: drawn at its logical size, a picture made
    // for this screen's ratio lands pixel for pixel.
    const QImage& picture = m_image.Picture();
    const QSize logical = picture.deviceIndependentSize().toSize();
    QPainter painter(this);
    painter.drawImage(CentredRect(logical, size()).topLeft(), picture);
}

void DiagramView::resizeEvent(QResizeEvent*) {
    m_image.SetViewSize(size());
    m_image.SetDevicePixelRatio(devicePixelRatioF());
}

void DiagramView::changeEvent(QEvent* event) {
    // The window moved to a screen of another ratio: the next drawing takes it.
    if (event->type() == QEvent::ScreenChangeInternal) {
        m_image.SetDevicePixelRatio(devicePixelRatioF());
    }
    QWidget::changeEvent(event);
}

}  // namespace slivra
