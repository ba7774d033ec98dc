#include "app/Startup.h"

#include <QApplication>

#include "app/ApplicationTitle.h"
#include "app/DecimalSeparatorSync.h"
#include "app/QtTranslation.h"

namespace slivra {

void SetUpApplication(QApplication& application) {
    application.setApplicationName(kApplicationTitle);
    application.setApplicationDisplayName(kApplicationTitle);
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
