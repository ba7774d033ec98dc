#pragma once

#include <QIcon>

class QApplication;

namespace slivra {

// Sets up the application before its window is created: the title "Slivra" (task bar and
// message boxes), the program icon, Qt's own texts in Chinese (LoadQtChineseTranslation),
// and the decimal separator of the regional settings, followed again on every change of them.
void SetUpApplication(QApplication& application);

// The program icon: a coil with slit strips, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace slivra
