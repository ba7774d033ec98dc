// The plan texts fit their columns: the grid's font has half-width figures, a cell's text
// starts two pixels in, and a text too long for its column is narrowed to fit. The memo's
// seven-blank indents line up under the first line's "第1卷".
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using PlanTextFit = WindowFixture<>;

constexpr int kFirstPlanCol = 4;
constexpr int kLastPlanCol = 8;

// The one-digit plan texts of the worked examples: one coil, two coils with three rows.
const char* const kWorkedTexts[] = {"6|100.33", "9|300.98", "6|200.66",
                                    "4|200.66", "5|167.21", "0|0.00"};
// Longer ones: the one-row example's 30 strips, up to four count digits, weights up to
// 100000.00.
const char* const kLongTexts[] = {"30|501.64",   "999|9999.99",    "1234|1000.00", "9999|9999.99",
                                  "1|100000.00", "9999|100000.00", "88|88888.88",  "2147|65536.00"};

int Advance(const QFont& font, const std::string& text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

TEST_F(PlanTextFit, WorkedExampleTextsFitEveryPlanColumnInTheGridFont) {
    EXPECT_EQ(Advance(Grid().font(), "0123456789|.") * 2, 12 * Grid().font().pixelSize())
        << "figures half a Chinese glyph wide, in "
        << QFontInfo(Grid().font()).family().toStdString();
    for (int col = kFirstPlanCol; col <= kLastPlanCol; ++col) {
        for (const char* text : kWorkedTexts) {
            Grid().SetCellText(col, 2, text);
            EXPECT_LE(Advance(Grid().font(), text), Grid().ColWidth(col) - StringGrid::kTextLeft)
                << text << " in column " << col;
            EXPECT_EQ(Grid().CellTextFont(col, 2), Grid().font()) << text << " narrowed";
        }
    }
}

TEST_F(PlanTextFit, LongerTextsAreNarrowedUntilTheyFit) {
    for (int col = kFirstPlanCol; col <= kLastPlanCol; ++col) {
        const int room = Grid().ColWidth(col) - StringGrid::kTextLeft;
        for (const char* text : kLongTexts) {
            Grid().SetCellText(col, 3, text);
            const QFont font = Grid().CellTextFont(col, 3);
            EXPECT_LE(Advance(font, text), room) << text << " in column " << col;
            EXPECT_EQ(font.pixelSize(), Grid().font().pixelSize()) << text;
            // Narrowed only as far as needed: one step wider would not fit.
            if (font != Grid().font()) {
                QFont wider = font;
                wider.setStretch(font.stretch() + 1);
                EXPECT_GT(Advance(wider, text), room) << text << " in column " << col;
            }
        }
    }
    // A user who widens the column sees the text at full width again.
    Grid().SetCellText(5, 3, "9999|100000.00");
    Grid().SetColWidth(5, 90);
    EXPECT_EQ(Grid().CellTextFont(5, 3), Grid().font());
}

TEST_F(PlanTextFit, CellShowsItsWholeTextTwoPixelsIn) {
    const int col = 5;
    const int row = 2;
    Grid().SetCellText(col, row, "6|100.33");
    const QRect cell = Grid().CellRect(col, row);
    const QImage shown =
        Grid().viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);

    QImage expected(cell.size(), QImage::Format_RGB32);
    expected.fill(shown.pixel(0, 0));
    QPainter painter(&expected);
    painter.setFont(Grid().font());
    painter.setPen(Grid().palette().color(QPalette::Text));
    painter.drawText(QRect(QPoint(StringGrid::kTextLeft, 0), cell.size()),
                     Qt::AlignLeft | Qt::AlignVCenter, "6|100.33");
    painter.end();
    EXPECT_EQ(shown, expected);
}

TEST_F(PlanTextFit, MemoIndentsLineUpUnderTheFirstLine) {
    const QFont memo = Window().Memo1()->font();
    for (const char* first : {"方案1：", "方案2：", "方案5："}) {
        EXPECT_EQ(Advance(memo, "       "), Advance(memo, first)) << first;
        EXPECT_EQ(Advance(memo, "       第1卷"), Advance(memo, std::string(first) + "第1卷"))
            << first;
    }
}

}  // namespace
}  // namespace slivra::test
