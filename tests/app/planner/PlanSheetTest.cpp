// The cutting sheet of a plan: written as PDF from the stock planning window and printed,
// read back with poppler's pdftotext: every knife position of every pattern, the coils and the
// proof are on it.
#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/planner/PlanSheet.h"
#include "tests/app/planner/PlannerFixture.h"

namespace slivra::test {
namespace {

std::string PdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

using ThreadedPlanSheetTest = PlannerFixture;

TEST_F(ThreadedPlanSheetTest, ThePdfHoldsEveryKnifePositionOfEveryPattern) {
    const PlannerTexts texts = ThreeSizesFourOrders();
    Window().SetTexts(texts);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    ASSERT_TRUE(Window().ShownPlan());
    const plan::Plan& plan = *Window().ShownPlan();
    ASSERT_FALSE(plan.Patterns.empty());

    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    m_dialogs->SaveName = folder.filePath("sheet").toStdString();  // the extension is added
    ASSERT_TRUE(Window().ExportPdfAction()->isEnabled());
    Window().ExportPdfAction()->trigger();
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "文件已经保存！");

    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Slivra 排刀裁切单"), std::string::npos);
    EXPECT_NE(text.find(PlanTotalsLines(plan)[0]), std::string::npos) << text;
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        for (const std::string& line : PatternSheetLines(*Window().PlannedJob(), plan, p)) {
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        }
        // Every knife, as a number on the sheet.
        std::size_t from = text.find("花式" + std::to_string(p + 1));
        ASSERT_NE(from, std::string::npos);
        for (const plan::Decimal& knife : plan.Patterns[p].Knives) {
            from = text.find(knife.Text(), from);
            EXPECT_NE(from, std::string::npos) << "pattern " << p + 1 << " knife " << knife.Text();
        }
    }

    // Printed, it is the same sheet.
    Window().PrintAction()->trigger();
    ASSERT_EQ(m_printer->Printed.size(), 1u);
    EXPECT_TRUE(m_printer->Printed[0].startsWith("%PDF"));
}

}  // namespace
}  // namespace slivra::test
