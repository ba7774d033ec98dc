#include "app/Startup.h"

#include <QApplication>
#include <iostream>

#include "app/ApplicationTitle.h"
#include "app/ProgramPictures.h"
#include "app/desktop/ErrorDialogText.h"
#include "app/desktop/MessageBoxes.h"
#include "app/input/DecimalSeparatorSync.h"

namespace slivra {

void SetUpApplication(QApplication& application, Language language) {
    // The title is the application name only: once a display name is set, the platform
    // appends it to every window caption that does not already end in it ("询问 — Slivra").
    // Unset, the display name reads as the application name.
    application.setApplicationName(kApplicationTitle);
    application.setWindowIcon(ProgramIcon());
    InstallLanguage(application, language);
    // The decimal separator from the regional settings, before any number is parsed, and
    // again whenever they change.
    SyncDecimalSeparator();
    application.installEventFilter(new DecimalSeparatorSync(&application));
}

bool PicturesLoadOrSaySo() {
    const std::vector<std::string> unreadable = UnreadablePictures();
    if (unreadable.empty()) {
        return true;
    }
    const std::string text = ErrorDialogText(UnreadablePicturesMessage(unreadable));
    std::cerr << "slivra: " << text << "\n";
    DesktopMessageBoxes()->Show(nullptr, {text, kApplicationTitle});
    return false;
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(":/slivra/icon16.png");
    icon.addFile(":/slivra/icon32.png");
    return icon;
}

}  // namespace slivra
