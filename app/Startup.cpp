#include "app/Startup.h"

#include <QApplication>

#include "app/ApplicationTitle.h"
#include "app/QtTranslation.h"
#include "app/input/DecimalSeparatorSync.h"

namespace slivra {

void SetUpApplication(QApplication& application) {
    // The title is the application name only: once a display name is set, the platform
    // appends it to every window caption that does not already end in it ("询问 — Slivra").
    // Unset, the display name reads as the application name.
    application.setApplicationName(kApplicationTitle);
    application.setWindowIcon(ProgramIcon());
    LoadQtChineseTranslation(application);
    // The decimal separator from the regional settings, before any number is parsed, and
    // again whenever they change.
    SyncDecimalSeparator();
    application.installEventFilter(new DecimalSeparatorSync(&application));
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(":/slivra/icon16.png");
    icon.addFile(":/slivra/icon32.png");
    return icon;
}

}  // namespace slivra
