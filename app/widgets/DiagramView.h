#pragma once

#include <QWidget>

#include "diagram/RasterCoilImage.h"

namespace slivra {

// A diagram view (Image_11 to Image_52): shows its raster diagram's picture, unscaled and
// centred, or nothing but the page while the diagram has no picture. A canvas created by the
// next drawing takes the view's size and its screen's device pixel ratio at that moment, so
// that the picture is sharp on a scaled screen.
class DiagramView : public QWidget {
    Q_OBJECT

  public:
    DiagramView(const QImage& background, QWidget* parent = nullptr);

    // Moves and sizes the view, and gives a canvas created from now on that size even while
    // the view is hidden (a hidden widget gets its resize event only when shown).
    void Place(const QRect& geometry);

    RasterCoilImage& Image() { return m_image; }
    const RasterCoilImage& Image() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    RasterCoilImage m_image;
};

}  // namespace slivra
