/*
 * Replays its stored record through a PainterCanvas on each paint, in a widget fixed to the
 * diagram's size.
 */
#include "app/widgets/RecordView.h"

#include <QPainter>

#include "diagram/PainterCanvas.h"

namespace slivra {

RecordView::RecordView(CanvasRecord record, QSize diagramSize, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_diagramSize(diagramSize) {
    setFixedSize(diagramSize);
}

void RecordView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterCanvas canvas(painter, m_diagramSize);
    m_record.DrawOn(canvas);
}

}  // namespace slivra
