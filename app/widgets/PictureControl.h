#pragma once

#include <QImage>
#include <QWidget>

namespace slivra {

// An image control with a fixed picture: drawn stretched into the control, or unscaled and
// centred. A left click (press and release inside) emits Clicked.
class PictureControl : public QWidget {
    Q_OBJECT

  public:
    enum class Fit { Stretch, Centre };

    PictureControl(QImage picture, Fit fit, QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }

  signals:
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage m_picture;
    Fit m_fit;
};

// Where a picture of a size lies centred in an area, clipped on both sides when larger.
//   CentredRect({100, 50}, {424, 198}) -> (162, 74, 100, 50)
QRect CentredRect(QSize picture, QSize area);

}  // namespace slivra
