/*
 * Picks the language from the arguments or the system locale, and swaps the application's
 * translators to match. Translators are found again by object name, so no pointer is kept between
 * calls.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/QtTranslation.h"

namespace slivra {

namespace {

const char* const kProgramTranslator = "SlivraTranslation";

}  // namespace

Language LanguageOfLocale(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? Language::Chinese : Language::English;
}

std::optional<Language> LanguageNamed(const std::string& name) {
    if (name == "zh") {
        return Language::Chinese;
    }
    if (name == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Language LanguageAsked(const std::vector<std::string>& args, const QLocale& system) {
    std::optional<Language> asked;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        std::optional<Language> named;
        if (args[i] == "--lang" && i + 1 < args.size()) {
            // The value is consumed here, so it is not scanned as an option itself.
            named = LanguageNamed(args[++i]);
        } else if (args[i].rfind("--lang=", 0) == 0) {
            named = LanguageNamed(args[i].substr(7));
        }
        // An unknown value keeps the earlier choice: --lang en --lang=fr gives English.
        if (named) {
            asked = named;
        }
    }
    return asked.value_or(LanguageOfLocale(system));
}

bool InstallLanguage(QCoreApplication& application, Language language) {
    // Both old translators go before anything is loaded, so repeated calls never stack them.
    if (auto* translator = application.findChild<QTranslator*>(kProgramTranslator)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    UnloadQtChineseTranslation(application);
    // The source texts are already Chinese, so only Qt's own need a translator.
    if (language == Language::Chinese) {
        return LoadQtChineseTranslation(application);
    }
    auto* translator = new QTranslator(&application);
    translator->setObjectName(kProgramTranslator);
    if (!translator->load(":/slivra/i18n/slivra_en.qm")) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace slivra
