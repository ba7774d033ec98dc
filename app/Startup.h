#pragma once

#include <QIcon>

#include "app/Language.h"

class QApplication;

namespace slivra {

// Sets up the application before its window is created: the title "Slivra" (task bar and
// message boxes), the program icon, its texts and Qt's own in language (InstallLanguage),
// and the decimal separator of the regional settings, followed again on every change of them.
void SetUpApplication(QApplication& application, Language language);

// Checks that the program's pictures load (UnreadablePictures). When they do not, says so on
// standard error and in the error dialog, and returns false: the window would show blank
// diagrams and write blank cutting sheets.
bool PicturesLoadOrSaySo();

// The program icon: a coil with slit strips, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace slivra
