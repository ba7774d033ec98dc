#pragma once

#include <QLocale>
#include <optional>
#include <string>
#include <vector>

class QCoreApplication;

namespace slivra {

// The language of the program's own texts and of Qt's. Chinese is the language the texts are
// written in; English comes from the program's translation (slivra_en.qm, made from
// app/translations/slivra_en.ts). Only the texts the program adds beyond the window's fixed
// ones are translated: the labels, buttons, tabs and hints of the window, the grid's headers
// and row letters, the report, the plan cells, the diagrams' titles and the table file's
// messages stay Chinese in every language, as table files, the JSON and other programs carry
// them.
enum class Language { Chinese, English };

// The system's language: zh_CN, zh_TW, ... -> Chinese; anything else -> English.
Language LanguageOfLocale(const QLocale& locale);

// The language a --lang value names: "zh" -> Chinese, "en" -> English, else none.
std::optional<Language> LanguageNamed(const std::string& name);

// The language the arguments ask for with --lang VALUE or --lang=VALUE (the last one that names
// a language, before a "--"), else the system's. Never throws: a bad value is the command
// line's usage error (ParseCommandLine), reported in the language this gives.
Language LanguageAsked(const std::vector<std::string>& args,
                       const QLocale& system = QLocale::system());

// Installs the texts of language in the application, replacing what an earlier call installed:
// for Chinese Qt's own Chinese texts (LoadQtChineseTranslation); for English the program's
// translation and Qt's own English. Texts made afterwards read in that language.
// Returns false when a translation it needs is not there (its source texts then stay).
bool InstallLanguage(QCoreApplication& application, Language language);

}  // namespace slivra
