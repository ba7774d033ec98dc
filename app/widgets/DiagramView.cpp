#include "app/widgets/DiagramView.h"

#include <QEvent>
#include <QPainter>

#include "app/widgets/PictureControl.h"

namespace slivra {

DiagramView::DiagramView(const QImage& background, QWidget* parent)
    : QWidget(parent), m_image(size(), background), m_drawing(m_image, size(), background) {}

void DiagramView::Place(const QRect& geometry) {
    setGeometry(geometry);
    m_image.SetViewSize(geometry.size());
    m_image.SetDevicePixelRatio(devicePixelRatioF());
    m_drawing.Record.SetViewSize(geometry.size());
}

void DiagramView::ShowDrawing(const RecordedCoilImage& drawing) {
    m_drawing.Record = drawing;
    m_image.ClearPicture();
    if (drawing.HasPicture()) {
        m_image.DrawRecord(drawing.Record());
    }
    update();
}

void DiagramView::BothImages::ClearPicture() {
    Shown.ClearPicture();
    Record.ClearPicture();
}

void DiagramView::BothImages::BeginCoilDiagram() {
    Shown.BeginCoilDiagram();
    Record.BeginCoilDiagram();
}

void DiagramView::BothImages::DrawCoilTitle(int plan, int coil) {
    Shown.DrawCoilTitle(plan, coil);
    Record.DrawCoilTitle(plan, coil);
}

// Both draw the same group in the same geometry, so both fail alike where one does.
std::int32_t DiagramView::BothImages::DrawStripGroup(const StripGroup& group) {
    Record.DrawStripGroup(group);
    return Shown.DrawStripGroup(group);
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
    m_drawing.Record.SetViewSize(size());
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
