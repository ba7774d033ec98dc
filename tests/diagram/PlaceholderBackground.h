#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "diagram/SheetQuad.h"

namespace slivra::test {

// A placeholder for the background artwork: 400 x 200, a light-blue ground with the flat
// sheet filled light grey at the SheetQuad corners, and the bottom two rows red so that a test
// can see them fall off a canvas 198 pixels high.
inline const QColor kPlaceholderGround{85, 173, 221};
inline const QColor kPlaceholderSheet{197, 201, 204};
inline const QColor kPlaceholderBottomRows{200, 0, 0};

inline QImage PlaceholderBackground() {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(kPlaceholderGround);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPlaceholderSheet);
    const auto corner = [](PixelPoint p) { return QPoint(p.X, p.Y); };
    painter.drawPolygon(QPolygon({corner(SheetQuad::FrontLeft), corner(SheetQuad::FrontRight),
                                  corner(SheetQuad::BackRight), corner(SheetQuad::BackLeft)}));
    painter.fillRect(0, 198, 400, 2, kPlaceholderBottomRows);
    return picture;
}

}  // namespace slivra::test
