#pragma once

#include <QFont>

namespace slivra {

// The window's two faces at a pixel size: the Song face ("宋体", SimSun) of every control
// and the Hei face ("黑体", SimHei) of the title. Each asks for its face first and then for
// the faces on the machine that cover Chinese, closest in style first, so that every
// character has a glyph whichever of them is installed (on a Windows that is not Chinese,
// Microsoft YaHei or DengXian where installed). The Song font's digits, blank, point and bar
// are half a Chinese glyph wide (6 pixels at 12), from the first face that has them so where
// the machine has one.
//   SongFont(12).pixelSize() -> 12
//   QFontMetrics(SongFont(12)).horizontalAdvance("6|100.33") -> 48
QFont SongFont(int pixelSize);
QFont HeiFont(int pixelSize);

}  // namespace slivra
