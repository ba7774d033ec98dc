#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace slivra {

bool LoadQtChineseTranslation(QCoreApplication& application) {
    // Loaded once: a second call finds the translator already installed.
    if (application.findChild<QTranslator*>("QtChineseTranslation")) {
        return true;
    }
    auto* translator = new QTranslator(&application);
    translator->setObjectName("QtChineseTranslation");
    if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    application.installTranslator(translator);
    return true;
}

}  // namespace slivra
