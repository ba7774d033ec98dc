#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "diagram/CanvasCoilImage.h"
#include "diagram/CanvasRecord.h"

namespace slivra {

// A diagram view of a given size whose drawing is kept as a record, to be drawn later at any
// resolution. No picture until the first drawing; ClearPicture drops it.
class RecordedCoilImage : public CanvasCoilImage {
  public:
    RecordedCoilImage(QSize viewSize, QImage background);

    QSize ViewSize() const { return m_viewSize; }
    // The size a record takes when it is created by the next drawing.
    void SetViewSize(QSize viewSize) { m_viewSize = viewSize; }
    bool HasPicture() const { return m_record.has_value(); }
    // The drawing; only while HasPicture.
    const CanvasRecord& Record() const { return *m_record; }

    void ClearPicture() override { m_record.reset(); }

  protected:
    Canvas& DrawingCanvas() override;

  private:
    QSize m_viewSize;
    std::optional<CanvasRecord> m_record;
};

}  // namespace slivra
