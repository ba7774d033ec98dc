#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace slivra {

namespace {

const char* const kTranslatorName = "QtChineseTranslation";

}  // namespace

bool LoadQtChineseTranslation(QCoreApplication& application) {
    // Loaded once: a second call finds the translator already installed.
    if (application.findChild<QTranslator*>(kTranslatorName)) {
        return true;
    }
    auto* translator = new QTranslator(&application);
    translator->setObjectName(kTranslatorName);
    // Beside the program first, where the Windows program ships it, then Qt's own folder.
    if (!translator->load("qtbase_zh_CN", QCoreApplication::applicationDirPath()) &&
        !translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    application.installTranslator(translator);
    return true;
}

void UnloadQtChineseTranslation(QCoreApplication& application) {
    if (auto* translator = application.findChild<QTranslator*>(kTranslatorName)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace slivra
