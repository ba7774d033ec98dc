#include "app/Startup.h"

#include <QApplication>

#include "app/ApplicationTitle.h"
#include "app/DecimalSeparatorSync.h"

namespace slivra {

void SetUpApplication(QApplication& application) {
    application.setApplicationName(kApplicationTitle);
    application.setApplicationDisplayName(kApplicationTitle);
    application.setWindowIcon(ProgramIcon());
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
