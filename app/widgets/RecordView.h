#pragma once

#include <QWidget>
#include <optional>

#include "diagram/CanvasRecord.h"

namespace slivra {

// Shows a coil diagram kept as a record, drawn afresh on every paint through the painter at
// the screen's own resolution: sharp at every scale factor. Its size is the diagram's.
class RecordView : public QWidget {
    Q_OBJECT

  public:
    RecordView(CanvasRecord record, QSize diagramSize, QWidget* parent = nullptr);

    const CanvasRecord& Record() const { return m_record; }
    QSize sizeHint() const override { return m_diagramSize; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CanvasRecord m_record;
    QSize m_diagramSize;
};

}  // namespace slivra
