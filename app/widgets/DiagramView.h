#pragma once

#include <QWidget>

#include "diagram/RasterCoilImage.h"
#include "diagram/RecordedCoilImage.h"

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

    // The view as the calculation draws on it: each drawing goes to the picture shown and to
    // a record of it in the view's size, so that the cutting sheet can draw exactly what the
    // view shows, at the printer's resolution.
    CoilImage& Drawing() { return m_drawing; }
    const RecordedCoilImage& Record() const { return m_drawing.Record; }
    // Shows a drawing made elsewhere in the view's size: the record becomes that drawing and
    // the picture is drawn afresh from it, as if the drawing had been made on the view.
    void ShowDrawing(const RecordedCoilImage& drawing);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Draws on the view's picture and on its record alike.
    struct BothImages : CoilImage {
        BothImages(RasterCoilImage& shown, QSize viewSize, const QImage& background)
            : Shown(shown), Record(viewSize, background) {}
        void ClearPicture() override;
        void BeginCoilDiagram() override;
        void DrawCoilTitle(int plan, int coil) override;
        std::int32_t DrawStripGroup(const StripGroup& group) override;

        RasterCoilImage& Shown;
        RecordedCoilImage Record;
    };

    RasterCoilImage m_image;
    BothImages m_drawing;
};

}  // namespace slivra
