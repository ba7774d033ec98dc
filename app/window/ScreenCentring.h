#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace slivra {

// Where a window's frame of a size lies centred on a screen area (halves toward zero).
//   CentredFramePosition({0, 0, 1024, 768}, {440, 640}) -> (292, 64)
QPoint CentredFramePosition(const QRect& screenArea, QSize frameSize);

// Keeps a top-level window centred on its screen with its frame, title bar included: centred
// when first shown, and again when the frame's size changes within the first moments after
// that (a window manager adds its frame only once the window is shown, so the first centring
// knows the client area alone). Later the window stays where the user puts it. Belongs to the
// window it centres.
class ScreenCentring : public QObject {
  public:
    static constexpr int kFrameArrivalMs = 2000;

    explicit ScreenCentring(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Centre();

    QWidget* m_window;
    QElapsedTimer m_shownFor;  // since the first showing
    QSize m_frameSize;         // the frame's size at the last centring
};

}  // namespace slivra
