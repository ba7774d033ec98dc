#pragma once

#include <QFont>
#include <QString>

namespace slivra {

// The font in which a text fits a width: the font itself when the text fits in it, else the
// same face narrowed (a horizontal stretch below 100) just enough for it to fit, so that a
// figure shows whole in a narrow cell rather than losing its last digits.
//   FittedFont(song12, "6|100.33", 48) -> song12 (48 pixels wide)
//   FittedFont(song12, "9999|100000.00", 48) -> song12 narrowed to 57 %, 48 pixels or less
// A width of 0 or less gives the narrowest stretch Qt allows.
QFont FittedFont(const QFont& font, const QString& text, int width);

}  // namespace slivra
