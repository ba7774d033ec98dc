/*
 * Paints a diagram's picture centred in the widget and keeps the image's view size equal to the
 * widget's.
 */
#include "app/DiagramView.h"

#include <QPainter>

#include "app/PictureControl.h"

namespace slivra {

DiagramView::DiagramView(const QImage& background, QWidget* parent)
    : QWidget(parent), m_image(size(), background) {}

void DiagramView::Place(const QRect& geometry) {
    setGeometry(geometry);
    // Qt holds back the resize event of a hidden widget, so the size is passed on here at once.
    m_image.SetViewSize(geometry.size());
}

void DiagramView::paintEvent(QPaintEvent*) {
    if (!m_image.HasPicture()) {
        return;
    }
    const QImage& picture = m_image.Picture();
    QPainter painter(this);
    painter.drawImage(CentredRect(picture.size(), size()), picture);
}

void DiagramView::resizeEvent(QResizeEvent*) { m_image.SetViewSize(size()); }

}  // namespace slivra
