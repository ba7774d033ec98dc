// The cutting sheet: printed from the window (Ctrl+P and the grid's menu), exported as PDF
// from the window and the command line, read back with poppler's pdftotext and pdfinfo; and
// the diagrams' context menu that saves or copies a picture.
#include <sys/stat.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/desktop/WholeFile.h"
#include "app/job/CuttingSheet.h"
#include "app/job/Job.h"
#include "app/job/JobMenus.h"
#include "app/widgets/DiagramView.h"
#include "calc/number/Errors.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

const std::string kData = SLIVRA_TEST_DATA_DIR;

// Whether the sheets can be read back with poppler's tools: a Windows test program under Wine
// cannot run the host's programs, so there the tests stop where the reading would begin.
#ifdef _WIN32
constexpr bool kReadsSheetsBack = false;
#else
constexpr bool kReadsSheetsBack = true;
#endif
#define SLIVRA_SKIP_WITHOUT_POPPLER()                                        \
    if (!kReadsSheetsBack) {                                                 \
        GTEST_SKIP() << "the sheet is written; poppler cannot read it here"; \
    }

// A poppler tool's standard output for the file.
std::string Poppler(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString() << " did not run";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

int PageCount(const QString& pdf) {
    const QString info = QString::fromStdString(Poppler("pdfinfo", {pdf}));
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The text of one page, each line trimmed of the blanks around it.
std::vector<std::string> PageLines(const QString& pdf, int page) {
    const QString text = QString::fromStdString(
        Poppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
    std::vector<std::string> lines;
    for (const QString& line : text.split('\n')) {
        if (!line.trimmed().isEmpty()) {
            lines.push_back(line.trimmed().toStdString());
        }
    }
    return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Report line 1 of plan p of the worked two-coil example; all five share the figures.
std::string PlanLine(int plan) {
    return "方案" + std::to_string(plan) + "：第1卷利用率：0.9836；边料：5.0020";
}

class SheetPdf : public ::testing::Test {
  protected:
    QString Write(const std::string& table) {
        QString pdf = m_folder.filePath("sheet.pdf");
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunWithoutWindow(
            ParseCommandLine({"--pdf", pdf.toStdString(), kData + "/" + table}), out, err);
        EXPECT_EQ(status, kExitSuccess) << err.str();
        EXPECT_EQ(out.str(), "");
        return pdf;
    }
    QTemporaryDir m_folder;
};

TEST_F(SheetPdf, TwoCoilExampleHoldsItsReportLinesOnePageAPlanGroup) {
    const QString pdf = Write("two-coil.tbl");
    Job job;
    job.Load(kData + "/two-coil.tbl");
    job.Calculate();
    const std::vector<std::vector<int>> groups = SheetPages(job);
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1, 2}, {3, 4, 5}}));
    SLIVRA_SKIP_WITHOUT_POPPLER();
    ASSERT_EQ(PageCount(pdf), 2);

    const std::vector<std::string> first = PageLines(pdf, 1);
    EXPECT_EQ(first.front().rfind("Slivra 分条方案", 0), 0u) << first.front();
    // The date, the master coil and the specification rows, cell by cell under the headers.
    EXPECT_TRUE(Holds(first, "日期：" + QDate::currentDate().toString("yyyy-MM-dd").toStdString()));
    EXPECT_TRUE(Holds(first, "单卷重：510"));
    EXPECT_TRUE(Holds(first, "单卷宽：305"));
    const std::vector<std::string> table = {
        "序号", "要求宽", "要求重", "理论条数", "A",  "10",  "100", "6",         "B",
        "20",   "300",    "9",      "C",        "30", "400", "8",   "方案列表："};
    const auto start = std::find(first.begin(), first.end(), "序号");
    ASSERT_GE(first.end() - start, static_cast<long>(table.size()));
    EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(table.size())), table);
    for (const std::string& line :
         {PlanLine(1), std::string("第1卷=10×6＋20×9＋30×2"),
          std::string("第2卷利用率：0.5902；边料：125.0000"), std::string("第2卷=30×6"),
          PlanLine(2), std::string("第1卷=10×6＋20×6＋30×4"), std::string("第2卷=20×3＋30×4"),
          std::string("第 1 / 2 页")}) {
        EXPECT_TRUE(Holds(first, line)) << line;
    }
    EXPECT_FALSE(Holds(first, PlanLine(3)));

    const std::vector<std::string> second = PageLines(pdf, 2);
    for (const std::string& line :
         {PlanLine(3), PlanLine(4), PlanLine(5), std::string("第1卷=10×5＋20×5＋30×5"),
          std::string("第2卷=10×1＋20×4＋30×3"), std::string("第 2 / 2 页")}) {
        EXPECT_TRUE(Holds(second, line)) << line;
    }
    // The drawings are text too: each coil's title and legend.
    const std::string text = Poppler("pdftotext", {pdf, "-"});
    for (const char* drawn : {"方案1:第1卷", "方案1:第2卷", "方案5:第2卷", "C=30×6"}) {
        EXPECT_NE(text.find(drawn), std::string::npos) << drawn;
    }
}

TEST_F(SheetPdf, OneCoilResultGetsItsLineAndItsDrawing) {
    const QString pdf = Write("one-coil.tbl");
    SLIVRA_SKIP_WITHOUT_POPPLER();
    ASSERT_EQ(PageCount(pdf), 1);
    const std::vector<std::string> lines = PageLines(pdf, 1);
    EXPECT_TRUE(Holds(lines, "共1卷：利用率为: 0.7843；边料：65.7843"));
    const std::string text = Poppler("pdftotext", {pdf, "-"});
    EXPECT_NE(text.find("A=10×6"), std::string::npos);
    EXPECT_NE(text.find("B=20×9"), std::string::npos);
    EXPECT_EQ(text.find("方案1:第1卷"), std::string::npos);  // no title on one coil
}

TEST_F(SheetPdf, AnUnwritableFileOrAFailedCalculationWritesNoSheet) {
    std::ostringstream out;
    std::ostringstream err;
    const std::string missingFolder = m_folder.filePath("gone/sheet.pdf").toStdString();
    EXPECT_EQ(RunWithoutWindow(ParseCommandLine({"--pdf", missingFolder, kData + "/two-coil.tbl"}),
                               out, err),
              kExitJobError);
    EXPECT_EQ(err.str(), "slivra: " + missingFolder + ": Invalid filename.\n");

    std::ofstream(m_folder.filePath("bad.tbl").toStdString(), std::ios::binary)
        << "510,305\r\n,\r\n10,abc\r\n";
    const std::string pdf = m_folder.filePath("bad.pdf").toStdString();
    EXPECT_EQ(
        RunWithoutWindow(
            ParseCommandLine({"--pdf", pdf, m_folder.filePath("bad.tbl").toStdString()}), out, err),
        kExitJobError);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

#ifndef _WIN32
// The sheet's PDF and a diagram's PNG are written as a table file is saved: what is no regular
// file is refused and left as it is, and a replaced file keeps its mode (POSIX: FIFOs and mode
// bits).
TEST_F(SheetPdf, NoRegularFileIsReplacedAndAReplacedFileKeepsItsMode) {
    const std::string fifo = m_folder.filePath("pipe.pdf").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        RunWithoutWindow(ParseCommandLine({"--pdf", fifo, kData + "/two-coil.tbl"}), out, err),
        kExitJobError);
    EXPECT_EQ(err.str(), "slivra: " + fifo + ": File access denied.\n");
    struct stat status {};
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(QDir(m_folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"pipe.pdf"});

    const std::string png = m_folder.filePath("diagram.png").toStdString();
    std::ofstream(png) << "old";
    ASSERT_EQ(::chmod(png.c_str(), 0640), 0);
    WriteWholeFile(png, QByteArray("\x89PNG new", 9));
    ASSERT_EQ(::stat(png.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(QFile(QString::fromStdString(png)).size(), 9);
    EXPECT_THROW(WriteWholeFile(fifo, QByteArray("x")), EInOutError);
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
#endif

class SheetWindowTest : public WindowFixture<> {
  protected:
    SheetWindowTest() = default;
    explicit SheetWindowTest(PlanSearchFunction search) : WindowFixture<>(std::move(search)) {}

    void TypeTwoCoilRows() {
        Grid().SetCellText(1, 1, "10");
        Grid().SetCellText(2, 1, "100");
        Grid().SetCellText(1, 2, "20");
        Grid().SetCellText(2, 2, "300");
        Grid().SetCellText(1, 3, "30");
        Grid().SetCellText(2, 3, "400");
    }
    // The last print as a PDF file.
    QString LastPrinted() {
        const QString pdf = m_folder.filePath("printed.pdf");
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_FALSE(m_printer->Printed.empty());
        if (!m_printer->Printed.empty()) {
            file.write(m_printer->Printed.back());
        }
        return pdf;
    }
    QTemporaryDir m_folder;
};

TEST_F(SheetWindowTest, PrintShortcutPrintsTheSheetOfTheInputsAndLeavesTheWindow) {
    TypeTwoCoilRows();
    TypeIntoCell(1, 1, "10");  // retyped in the cell's editor, which keeps the focus
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    QTest::keyClick(Grid().OpenEditor(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(m_printer->Printed.size(), 1u);
    const QString pdf = LastPrinted();
    SLIVRA_SKIP_WITHOUT_POPPLER();
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_TRUE(Holds(PageLines(pdf, 1), PlanLine(1)));
    // The window is not calculated by printing.
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_TRUE(Window().Memo1()->toPlainText().isEmpty());
    EXPECT_TRUE(m_boxes->Shown.empty());
}

// After the table is emptied or another is loaded, neither the report nor the diagrams show the
// plans of the earlier table.
TEST_F(SheetWindowTest, ClearingOrLoadingDropsTheEarlierResults) {
    const auto showsNothing = [this] {
        EXPECT_TRUE(Window().Memo1()->toPlainText().isEmpty());
        for (int plan = 1; plan <= 5; ++plan) {
            for (int coil = 1; coil <= 2; ++coil) {
                EXPECT_FALSE(Window().Image(plan, coil)->Image().HasPicture()) << plan << coil;
            }
        }
    };
    TypeTwoCoilRows();
    Click(Window().Button_Calc());
    ASSERT_TRUE(Window().Image(5, 2)->Image().HasPicture());
    m_boxes->Answers = {MessageBoxRequest::Answer::Yes};
    Window().Menus()->ClearTable()->trigger();
    showsNothing();

    TypeTwoCoilRows();
    Click(Window().Button_Calc());
    ASSERT_FALSE(Window().Memo1()->toPlainText().isEmpty());
    Window().LoadTable(kData + "/one-coil.tbl");
    showsNothing();

    // A file whose line fails still replaced the table: the results go too.
    Click(Window().Button_Calc());
    const QString bad = m_folder.filePath("bad.tbl");
    std::ofstream(bad.toStdString(), std::ios::binary) << "510,305\r\nx,100\r\n";
    EXPECT_THROW(Window().LoadTable(bad.toStdString()), EConvertError);
    showsNothing();
}

// A plan whose coil 2 needs more than the usable width (one row 10 / 1500: 60 strips of 10 on a
// coil of 303 usable) is marked in its plan column and on the sheet; the report stays as it is.
TEST_F(SheetWindowTest, APlanThatCannotBeCutIsMarked) {
    Grid().SetCellText(1, 1, "10");
    Grid().SetCellText(2, 1, "1500");
    Click(Window().Button_Calc());
    const QStringList memo = Window().Memo1()->toPlainText().split('\n');
    ASSERT_GE(memo.size(), 4);
    EXPECT_EQ(memo[2].toStdString(), "       第2卷利用率：1.9672；边料：-295.0000");
    const QTableWidgetItem* cell = Grid().item(1, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Grid().HasCellMark(4, 1));
    EXPECT_FALSE(cell->toolTip().isEmpty());
    EXPECT_EQ(Cell(4, 1), "30|501.64");  // the specified text, unchanged
    EXPECT_FALSE(Grid().HasCellMark(3, 1));

    Window().Menus()->PrintSheet()->trigger();
    ASSERT_EQ(m_printer->Printed.size(), 1u);
    const QString pdf = LastPrinted();
    if (kReadsSheetsBack) {
        EXPECT_TRUE(Holds(PageLines(pdf, 1), "无法分切：第2卷的条宽合计 600 超出可用宽度 303"));
    }

    // Plans that fit carry no mark, and the marks of the earlier plans go.
    TypeTwoCoilRows();
    Click(Window().Button_Calc());
    for (int col = 4; col <= 8; ++col) {
        EXPECT_FALSE(Grid().HasCellMark(col, 1)) << col;
    }
}

TEST_F(SheetWindowTest, ACalculationErrorShowsAndPrintsNothing) {
    Grid().SetCellText(1, 1, "1.2.3");
    Window().Menus()->PrintSheet()->trigger();
    EXPECT_TRUE(m_printer->Printed.empty());
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "'1.2.3' is not a valid floating point value.");
    Window().Menus()->ExportPdf()->trigger();
    EXPECT_TRUE(m_dialogs->SaveSetups.empty());
}

TEST_F(SheetWindowTest, ExportWritesThePdfChosenInTheSaveDialog) {
    TypeTwoCoilRows();
    Window().Menus()->ExportPdf()->trigger();  // cancelled
    ASSERT_EQ(m_dialogs->SaveSetups.size(), 1u);
    EXPECT_EQ(m_dialogs->SaveSetups[0].FilterPattern, "*.pdf");
    EXPECT_EQ(m_dialogs->SaveSetups[0].ProposedName, "510×305.pdf");
    EXPECT_TRUE(m_boxes->Shown.empty());

    m_dialogs->SaveName = m_folder.filePath("job").toStdString();  // typed without ".pdf"
    Window().Menus()->ExportPdf()->trigger();
    const QString pdf = m_folder.filePath("job.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    if (kReadsSheetsBack) {
        EXPECT_EQ(PageCount(pdf), 2);
    }
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "文件已经保存！");

    // Again on the same name: the overwrite question, answered No, leaves the file.
    QFile::resize(pdf, 10);
    Window().Menus()->ExportPdf()->trigger();
    ASSERT_EQ(m_boxes->Shown.size(), 2u);
    EXPECT_EQ(m_boxes->Shown[1].Text, "文件已经存在，是否覆盖这个文件？");
    EXPECT_EQ(QFileInfo(pdf).size(), 10);
}

TEST_F(SheetWindowTest, DiagramMenuSavesAndCopiesThePicture) {
    DiagramView* view = Window().Image(1, 1);
    JobMenus& menus = *Window().Menus();
    emit view->customContextMenuRequested(view->rect().center());
    EXPECT_TRUE(menus.DiagramMenu()->isVisible());
    EXPECT_FALSE(menus.SaveDiagram()->isEnabled());  // nothing drawn yet
    menus.DiagramMenu()->close();

    TypeTwoCoilRows();
    Click(Window().Button_Calc());
    view = Window().Image(1, 2);
    emit view->customContextMenuRequested(view->rect().center());
    menus.DiagramMenu()->close();
    ASSERT_TRUE(menus.SaveDiagram()->isEnabled());

    menus.CopyDiagram()->trigger();
    ASSERT_EQ(m_clipboard->Images.size(), 1u);
    EXPECT_EQ(m_clipboard->Images[0], view->Image().Picture());

    m_dialogs->SaveName = m_folder.filePath("coil.png").toStdString();
    menus.SaveDiagram()->trigger();
    ASSERT_EQ(m_dialogs->SaveSetups.size(), 1u);
    EXPECT_EQ(m_dialogs->SaveSetups[0].ProposedName, "方案1_卷2.png");
    const QImage saved(m_folder.filePath("coil.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), view->size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              view->Image().Picture().convertToFormat(QImage::Format_RGB32));
}

// The window's calculation keeps one plan of the five (a search of its own): what the window
// shows is what the sheet prints while the inputs stay as they were calculated.
class SheetOfTheWindowTest : public SheetWindowTest {
  protected:
    SheetOfTheWindowTest()
        : SheetWindowTest([](const PlanSearchInput& input, const SearchControl& control) {
              PlanRanking ranking = SearchPlans(input, control);
              for (std::size_t slot = 1; slot < ranking.Slots.size(); ++slot) {
                  ranking.Slots[slot] = PlanSlot{};
              }
              return ranking;
          }) {}

    std::vector<std::string> PrintedFirstPage() { return PageLines(LastPrinted(), 1); }
};

TEST_F(SheetOfTheWindowTest, PrintsWhatTheWindowShowsUntilTheInputsChange) {
    TypeTwoCoilRows();
    Click(Window().Button_Calc());
    const std::string shown = Window().Memo1()->toPlainText().split('\n')[0].toStdString();
    ASSERT_EQ(shown.rfind("方案1：", 0), 0u);
    Window().Menus()->PrintSheet()->trigger();
    ASSERT_EQ(m_printer->Printed.size(), 1u);
    SLIVRA_SKIP_WITHOUT_POPPLER();
    const std::vector<std::string> page = PrintedFirstPage();
    EXPECT_TRUE(Holds(page, shown));
    EXPECT_FALSE(Holds(page, PlanLine(2)));  // only the plan the window shows

    // Inputs changed since: the sheet is of the inputs as they stand, calculated afresh.
    Grid().SetCellText(2, 1, "100");  // the same text typed again: unchanged
    Window().Menus()->PrintSheet()->trigger();
    EXPECT_FALSE(Holds(PrintedFirstPage(), PlanLine(2)));
    Grid().SetCellText(2, 3, "401");
    Window().Menus()->PrintSheet()->trigger();
    EXPECT_TRUE(Holds(PrintedFirstPage(), PlanLine(2)));
}

}  // namespace
}  // namespace slivra::test
