// A whole calculation driven through the window: typed rows, a click on the calculate
// button, then the report, the plan cells, the diagrams on their tabs, copying the report,
// and the error dialog of a calculation that fails.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/widgets/DiagramView.h"
#include "app/widgets/PageControl.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

// Master coil 510 / 305 with rows A 10/100, B 20/300, C 30/400: theoretical counts 6, 9, 8,
// 1000 in all, beyond the usable 506.6557, so two coils. The widest fitting first coil is
// 300 of the usable 303; of the combinations that make 300 the last one met, 6, 9, 2, takes
// slot 1, since rounding 300 / 305 to a double lowers it. Coil 2 keeps 6 strips of 30:
// 180 / 305 = 0.5902, trim 305 - 180 = 125.
const std::vector<std::string> kPlan1Block = {
    "方案1：第1卷利用率：0.9836；边料：5.0020",
    "       第1卷=10×6＋20×9＋30×2",
    "       第2卷利用率：0.5902；边料：125.0000",
    "       第2卷=30×6",
};

class WindowCalc : public WindowFixture<> {
  protected:
    void TypeThreeRows() {
        const std::vector<std::pair<QString, QString>> rows = {
            {"10", "100"}, {"20", "300"}, {"30", "400"}};
        for (int row = 1; row <= 3; ++row) {
            TypeIntoCell(1, row, rows[row - 1].first);
            TypeIntoCell(2, row, rows[row - 1].second);
        }
    }

    std::vector<std::string> MemoLines() {
        std::vector<std::string> lines;
        for (const QString& line : Window().Memo1()->toPlainText().split('\n')) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }

    // What the view shows on screen, in the picture's format.
    static QImage Shown(DiagramView* view) {
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static int DarkPixels(const QImage& image, QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            }
        }
        return dark;
    }
};

TEST_F(WindowCalc, ClickWritesReportPlanCellsAndCounts) {
    TypeThreeRows();
    Click(Window().Button_Calc());

    EXPECT_TRUE(m_boxes->Shown.empty());
    const std::vector<std::string> lines = MemoLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), kPlan1Block);
    EXPECT_EQ(lines.size() % 4, 0u);
    const int plans = static_cast<int>(lines.size()) / 4;
    EXPECT_EQ(plans, 5);

    EXPECT_EQ(Cell(3, 1), "6");
    EXPECT_EQ(Cell(3, 2), "9");
    EXPECT_EQ(Cell(3, 3), "8");
    EXPECT_EQ(Cell(4, 1), "6|100.33");
    EXPECT_EQ(Cell(4, 2), "9|300.98");
    EXPECT_EQ(Cell(4, 3), "2|100.33");
    for (int plan = 1; plan <= plans; ++plan) {
        EXPECT_EQ(lines[static_cast<std::size_t>(plan - 1) * 4].rfind(
                      "方案" + std::to_string(plan) + "：", 0),
                  0u);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_NE(Cell(plan + 3, row).find('|'), std::string::npos) << plan << "," << row;
        }
        EXPECT_EQ(Cell(plan + 3, 4), "");
    }
}

TEST_F(WindowCalc, DiagramsShowOnTheirTabsAfterTheClick) {
    DiagramView* first = Window().Image(1, 1);
    const QImage before = Shown(first);
    TypeThreeRows();
    Click(Window().Button_Calc());
    QApplication::processEvents();

    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            ASSERT_TRUE(Window().Image(plan, coil)->Image().HasPicture()) << plan << coil;
            EXPECT_EQ(Window().Image(plan, coil)->Image().Picture().size(), QSize(424, 198));
        }
    }
    // The first tab shows plan 1, coil 1: the picture as drawn, the background's blue at
    // the top left, the white band right of the 400-pixel background, and the title's text.
    const QImage shown = Shown(first);
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, first->Image().Picture().convertToFormat(QImage::Format_RGB32));
    const QColor ground = shown.pixelColor(2, 190);
    EXPECT_GT(ground.blue(), ground.red() + 60);
    EXPECT_EQ(shown.pixelColor(410, 100), QColor(Qt::white));
    EXPECT_GT(DarkPixels(shown, QRect(10, 15, 60, 12)), 10);

    // Another tab, picked by a click on its caption, shows its own diagram.
    PageControl* pages = Window().PageControl1();
    QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->TabRect(3).center());
    EXPECT_EQ(pages->CurrentPage(), Window().TabSheet(4));
    DiagramView* other = Window().Image(2, 2);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(Shown(other), other->Image().Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(Shown(other), shown);
}

TEST_F(WindowCalc, NextCalculationClearsDiagramsItDoesNotDraw) {
    TypeThreeRows();
    Click(Window().Button_Calc());
    ASSERT_TRUE(Window().Image(5, 2)->Image().HasPicture());
    // Row C emptied: rows A and B fit on one coil, which draws Image_11 alone.
    ClickCell(1, 3);
    Grid().SetCellText(1, 3, "");
    Grid().SetCellText(2, 3, "");
    Click(Window().Button_Calc());
    EXPECT_EQ(Window().Memo1()->toPlainText().toStdString(),
              "共1卷：利用率为: 0.7843；边料：65.7843");
    EXPECT_TRUE(Window().Image(1, 1)->Image().HasPicture());
    EXPECT_FALSE(Window().Image(1, 2)->Image().HasPicture());
    EXPECT_FALSE(Window().Image(5, 2)->Image().HasPicture());
    EXPECT_EQ(Cell(3, 3), "");
}

TEST_F(WindowCalc, CopyPutsTheWholeReportOnTheClipboard) {
    Click(Window().Button_Copy());
    EXPECT_TRUE(m_clipboard->Texts.empty()) << "an empty report copies nothing";

    TypeThreeRows();
    Click(Window().Button_Calc());
    Click(Window().Button_Copy());
    ASSERT_EQ(m_clipboard->Texts.size(), 1u);
    const std::string& copied = m_clipboard->Texts[0];
    EXPECT_EQ(copied.rfind(kPlan1Block[0] + "\r\n" + kPlan1Block[1] + "\r\n", 0), 0u);
    QString lf = QString::fromStdString(copied);
    lf.replace("\r\n", "\n");
    EXPECT_EQ(lf, Window().Memo1()->toPlainText());
    EXPECT_NE(copied.substr(copied.size() - 2), "\r\n");
    EXPECT_EQ(Window().Memo1()->textCursor().selectedText().size(),
              Window().Memo1()->toPlainText().size());
}

TEST_F(WindowCalc, BadWidthShowsTheErrorDialogAndKeepsWhatWasWritten) {
    Window().Memo1()->setPlainText("earlier report");
    TypeIntoCell(1, 1, "1.2.3");
    Click(Window().Button_Calc());

    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    const MessageBoxRequest& box = m_boxes->Shown[0];
    EXPECT_EQ(box.Text, "'1.2.3' is not a valid floating point value.");
    EXPECT_EQ(box.Caption, "Slivra");
    EXPECT_EQ(box.BoxIcon, MessageBoxRequest::Icon::Stop);
    EXPECT_EQ(box.BoxButtons, MessageBoxRequest::Buttons::Ok);
    EXPECT_EQ(Cell(1, 1), "1.2.3");
    EXPECT_EQ(Cell(2, 1), "100") << "the default written before the error stays";
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Window().Memo1()->toPlainText(), "earlier report");

    // The window stays usable: mended, the same click calculates.
    TypeIntoCell(1, 1, "10");
    Click(Window().Button_Calc());
    EXPECT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(Cell(3, 1), "6");
}

TEST_F(WindowCalc, BadMasterWeightShowsItsMessage) {
    Window().Edit_Weight()->setText("5x");
    Click(Window().Button_Calc());
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "'5x' is not a valid integer value.");
}

// The click shows the wait cursor while it runs; the cursor is back before an error dialog
// shows and after every click.
TEST_F(WindowCalc, WaitCursorLastsOnlyAsLongAsTheCalculation) {
    TypeIntoCell(1, 1, "1.2.3");
    Click(Window().Button_Calc());
    ASSERT_EQ(m_boxes->BusyWhenShown.size(), 1u);
    EXPECT_FALSE(m_boxes->BusyWhenShown[0]);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    TypeIntoCell(1, 1, "10");
    Click(Window().Button_Calc());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace slivra::test
