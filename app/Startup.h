#pragma once

#include <QIcon>

class QApplication;

namespace slivra {

// Sets up the application before its window is created: the title "Slivra" (task bar and
// message boxes), the program icon, and the decimal separator from the system locale, read
// again on every locale change.
void SetUpApplication(QApplication& application);

// The program icon: a coil with slit strips, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace slivra
