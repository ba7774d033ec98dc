// The program's language: chosen by --lang or the system's locale; in English the texts the
// program adds read in English (menus, questions, dialogs' filters, the progress window, the
// cutting sheet's headings, Qt's own buttons), while the window's fixed texts, the report and
// the plan cells stay Chinese.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/search/SearchProgressWindow.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/EnglishTexts.h"

namespace slivra::test {
namespace {

// A std::string rather than the bare macro, so that a file name can be appended with +.
const std::string kData = SLIVRA_TEST_DATA_DIR;

TEST(Language, FromTheLocaleAndFromLang) {
    EXPECT_EQ(LanguageOfLocale(QLocale("zh_CN")), Language::Chinese);
    // The territory does not matter: the traditional script's locale gives Chinese just as zh_CN
    // does.
    EXPECT_EQ(LanguageOfLocale(QLocale("zh_TW")), Language::Chinese);
    EXPECT_EQ(LanguageOfLocale(QLocale("en_GB")), Language::English);
    EXPECT_EQ(LanguageOfLocale(QLocale("de_DE")), Language::English);
    EXPECT_EQ(LanguageOfLocale(QLocale::c()), Language::English);

    const QLocale chinese("zh_CN");
    EXPECT_EQ(LanguageAsked({}, chinese), Language::Chinese);
    EXPECT_EQ(LanguageAsked({"--lang", "en"}, chinese), Language::English);
    EXPECT_EQ(LanguageAsked({"--lang=en", "a.tbl"}, chinese), Language::English);
    // The last --lang wins when it is given twice.
    EXPECT_EQ(LanguageAsked({"--lang", "en", "--lang", "zh"}, chinese), Language::Chinese);
    // LanguageAsked does not throw on a bad value but falls back to the locale, here Chinese;
    // ParseCommandLine throws UsageError for the same arguments in the next test.
    EXPECT_EQ(LanguageAsked({"--lang", "fr"}, chinese), Language::Chinese);  // a usage error
    // After "--" the arguments are no longer options, so "--lang=en" counts as a file name and the
    // locale decides.
    EXPECT_EQ(LanguageAsked({"--", "--lang=en"}, chinese), Language::Chinese);
    EXPECT_EQ(LanguageAsked({}, QLocale("en_US")), Language::English);
}

TEST(Language, LangOnTheCommandLine) {
    EXPECT_EQ(ParseCommandLine({"--lang", "en"}).Lang, Language::English);
    EXPECT_EQ(ParseCommandLine({"--lang=zh", "a.tbl"}).Lang, Language::Chinese);
    // An empty optional keeps "not asked" apart from either language, which leaves the choice to
    // the locale.
    EXPECT_EQ(ParseCommandLine({"a.tbl"}).Lang, std::nullopt);
    EXPECT_TRUE(ParseCommandLine({"--lang", "en", "a.tbl"}).OpensWindow());
    // The value may be neither absent, empty nor unknown, and its case counts: "EN" is refused
    // although "en" is taken. The last argument is printed to tell which case failed.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--lang"}, {"--lang", "fr"}, {"--lang="}, {"--lang=EN"}}) {
        EXPECT_THROW(ParseCommandLine(bad), UsageError) << bad.back();
    }
    // --lang alone keeps the window; with a command it goes without one.
    EXPECT_FALSE(AsksForNoWindow({"--lang", "en"}));
    EXPECT_FALSE(AsksForNoWindow({"--lang=en", "a.tbl"}));
    EXPECT_FALSE(AsksForNoWindow({"--lang", "--report"}));  // --report is its (bad) value
    EXPECT_TRUE(AsksForNoWindow({"--lang", "en", "--report", "a.tbl"}));
}

// The window's fixed texts: Chinese in every language.
const QSet<QString> kFixedTexts = {"单卷重：",   "单卷宽：",       "方案列表：", "联系作者：",
                                   "分条计算",   "复制方案",       "保存规格表", "装载规格表",
                                   "给作者写信", "访问Velmora网站"};

// Base classes are constructed in the order written and destroyed in reverse, so EnglishTexts is
// in place before the window fixture is constructed and outlasts it. Swapping the two would change
// that.
class WindowInEnglish : protected EnglishTexts, public WindowFixture<> {};

TEST_F(WindowInEnglish, EveryTextItAddsReadsInEnglish) {
    // A text passes if it has no Chinese at all or is exactly one of the fixed texts; a fixed text
    // with anything added to it fails.
    for (const QString& text : ReadableTexts(Window())) {
        EXPECT_TRUE(!HasChinese(text) || kFixedTexts.contains(text))
            << "not translated: " << text.toStdString();
    }
    QStringList actions;
    for (const QAction* action : Window().findChildren<QMenu*>("GridMenu").front()->actions()) {
        // Separators carry no text to compare; they would put extra entries into a list that must
        // match exactly.
        if (!action->isSeparator()) {
            actions << action->text();
        }
    }
    QStringList expected{"Save Table…", "Load Table…", "Clear Table", "Print Plans…",
                         "Export PDF…"};
#ifdef SLIVRA_STOCK_PLANNING
    // The last entry exists only in builds with stock planning, so the expected list grows under
    // the same macro.
    expected << "Plan from Stock…";
#endif
    EXPECT_EQ(actions, expected);
}

TEST_F(WindowInEnglish, FixedTextsStayChinese) {
    EXPECT_EQ(Window().findChild<QLabel*>("Label1")->text(), "单卷重：");
    EXPECT_EQ(Window().findChild<QPushButton*>("Button_Calc")->text(), "分条计算");
    EXPECT_EQ(Cell(1, 0), "要求宽");
    EXPECT_EQ(Cell(0, 1), " A");
    Window().Edit_Weight()->setText("510");
    // Cell arguments are column, then row. Column 1 is the required width and column 2 the
    // required weight, so row A asks for width 10 and weight 100. The first plan's result is then
    // read from column 4 of the same row.
    Grid().SetCellText(1, 1, "10");
    Grid().SetCellText(2, 1, "100");
    Click(Window().findChild<QPushButton*>("Button_Calc"));
    EXPECT_NE(Cell(4, 1).find('|'), std::string::npos) << Cell(4, 1);
    EXPECT_TRUE(HasChinese(Window().Memo1()->toPlainText()));
}

TEST_F(WindowInEnglish, QuestionsReadInEnglishUnderTheirChineseCaption) {
    QAction* clear = nullptr;
    // The action is looked up by its English text, so a missing translation leaves the pointer
    // null and stops the test at the assertion below, before trigger() would use it.
    for (QAction* action : Window().findChildren<QAction*>()) {
        if (action->text() == "Clear Table") {
            clear = action;
        }
    }
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    // Fatal on purpose: Shown[0] is read next and must exist. Exactly one question may have been
    // asked.
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "Clear the specification table?");
    EXPECT_EQ(m_boxes->Shown[0].Caption, "询问");
}

TEST_F(WindowInEnglish, QtsOwnTextsAndTheProgressWindow) {
    QMessageBox box(QMessageBox::Question, "询问", "?", QMessageBox::Yes | QMessageBox::Cancel);
    // Qt marks a button's mnemonic with '&', so a text such as "&Yes" is compared as "Yes".
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Yes");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Cancel");

    SearchProgressWindow progress(&Window());
    EXPECT_EQ(progress.windowTitle(), "Calculating");
    EXPECT_EQ(progress.Text()->text(), "Calculating the plans…");
    EXPECT_EQ(progress.CancelButton()->text(), "Cancel");
    for (const QString& text : ReadableTexts(progress)) {
        EXPECT_FALSE(HasChinese(text)) << text.toStdString();
    }
}

// The real program: --lang and the system's locale choose the sheet's headings.
class ProgramLanguage : public ::testing::Test {
  protected:
    // Runs the program in a process of its own under the given LANG, lets it write a PDF of the
    // two-coil table and returns the text of the first page. The checks are EXPECT and not ASSERT
    // because GoogleTest's fatal assertions need a function returning void; after a failed check
    // the function therefore still goes on and returns what text it has.
    std::string SheetText(const QString& lang, const QStringList& args) {
        const QString pdf = m_folder.filePath("sheet.pdf");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES take precedence over LANG, and LANGUAGE can override the choice
        // of messages. Any of them inherited from the tester's session could hide the LANG set
        // below.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            environment.remove(name);
        }
        environment.insert("LANG", lang);
        program.setProcessEnvironment(environment);
        program.start(SLIVRA_PROGRAM, QStringList(args)
                                          << "--pdf" << pdf
                                          << QString::fromStdString(kData + "/two-coil.tbl"));
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), kExitSuccess) << program.readAllStandardError().toStdString();
        QProcess text;
        // The options -f 1 -l 1 limit the extraction to the first page, and "-" sends the text to
        // standard output, where it is read below.
        text.start("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(60000));
        return text.readAllStandardOutput().toStdString();
    }
    QTemporaryDir m_folder;
};

TEST_F(ProgramLanguage, SheetHeadingsFollowTheLocaleAndLang) {
#ifdef _WIN32
    GTEST_SKIP() << "LANG is no Windows setting, and poppler cannot read the sheet here";
#endif
    const std::string date = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    // Three ways to English: the C locale, which is not Chinese; a Chinese locale overridden by
    // --lang; and German, which has no texts of its own and gets the English ones.
    for (const auto& [lang, args] : std::vector<std::pair<QString, QStringList>>{
             {"C.UTF-8", {}}, {"zh_CN.UTF-8", {"--lang", "en"}}, {"de_DE.UTF-8", {}}}) {
        const std::string text = SheetText(lang, args);
        EXPECT_NE(text.find("Slivra slitting plans"), std::string::npos) << lang.toStdString();
        EXPECT_NE(text.find("Date: " + date), std::string::npos) << lang.toStdString();
        EXPECT_NE(text.find("Page 1 of 2"), std::string::npos) << lang.toStdString();
        // What the sheet copies from the window stays Chinese.
        EXPECT_NE(text.find("单卷重：510"), std::string::npos) << lang.toStdString();
        EXPECT_NE(text.find("方案1：第1卷利用率："), std::string::npos) << lang.toStdString();
    }
    // The reverse cases: a Chinese locale by itself, --lang=zh over the C locale, and the Taiwan
    // locale, which reads the same heading as zh_CN.
    for (const auto& [lang, args] : std::vector<std::pair<QString, QStringList>>{
             {"zh_CN.UTF-8", {}}, {"C.UTF-8", {"--lang=zh"}}, {"zh_TW.UTF-8", {}}}) {
        const std::string text = SheetText(lang, args);
        EXPECT_NE(text.find("Slivra 分条方案"), std::string::npos) << lang.toStdString();
        EXPECT_NE(text.find("第 1 / 2 页"), std::string::npos) << lang.toStdString();
    }
}

TEST(ProgramHelp, ReadsInTheLanguageAsked) {
    for (const auto& [lang, first] :
         std::vector<std::pair<QString, std::string>>{{"en", "Usage:\n"}, {"zh", "用法：\n"}}) {
        QProcess program;
        program.start(SLIVRA_PROGRAM, {"--lang", lang, "--help"});
        ASSERT_TRUE(program.waitForFinished(60000));
        const std::string help = program.readAllStandardOutput().toStdString();
        EXPECT_EQ(program.exitCode(), kExitSuccess);
        // With a start position of 0, rfind can match only at the very beginning, so a result of 0
        // means that the help starts with this line.
        EXPECT_EQ(help.rfind(first, 0), 0u) << help;
        // Checks both ways: the Chinese help must contain Chinese, and the English help must not
        // contain a single Chinese character.
        EXPECT_EQ(HasChinese(QString::fromStdString(help)), lang == "zh") << help;
        // Option names are not translated, so the same list must be found in both languages.
        for (const char* option :
             {"--report", "--json", "--pdf OUT.pdf", "--lang zh|en", "--version", "-h, --help"}) {
            EXPECT_NE(help.find(option), std::string::npos) << option;
        }
    }
}

}  // namespace
}  // namespace slivra::test
