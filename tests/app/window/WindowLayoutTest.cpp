// Every control at its place with its text, colours, fonts, hints and cursors; the window's
// size, border and title bar; the ten tabs and their diagram views.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/widgets/ClickableLabel.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/PageControl.h"
#include "app/widgets/PictureControl.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using WindowLayout = WindowFixture<>;

// One expected control. Name is the object name that findChild looks up, and Geometry is relative
// to the window, because the test also requires the window to be the parent.
struct Placed {
    const char* Name;
    QRect Geometry;
    const char* Text;  // nullptr for controls without one
};

// A row with "" still has its text compared, so Memo1 must start empty, while nullptr skips the
// comparison. Image_Src at y 1000 lies below the 610-pixel-high window, so it exists without being
// seen.
const Placed kControls[] = {
    {"Label1", {3, 54, 48, 12}, "单卷重："},
    {"Label2", {91, 54, 48, 12}, "单卷宽："},
    {"Label3", {4, 199, 60, 12}, "方案列表："},
    {"Label_Title", {-1, 0, 434, 40}, "Slivra"},
    {"Label6", {354, 5, 60, 12}, "联系作者："},
    {"Image_Letter", {412, 3, 16, 16}, nullptr},
    {"Image_Velmora", {352, 20, 29, 17}, nullptr},
    {"Label_Velmora", {381, 25, 52, 12}, "Velmora"},
    {"Image_Src", {346, 1000, 105, 105}, nullptr},
    {"Edit_Weight", {49, 49, 35, 20}, "510"},
    {"Edit_Width", {137, 49, 35, 20}, "305"},
    {"StringGrid1", {0, 72, 432, 118}, nullptr},
    {"Button_Calc", {359, 46, 72, 22}, "分条计算"},
    {"Memo1", {2, 213, 429, 157}, ""},
    {"Button_Copy", {359, 191, 72, 21}, "复制方案"},
    {"Button_SaveTable", {199, 46, 75, 22}, "保存规格表"},
    {"Button_LoadTable", {276, 46, 75, 22}, "装载规格表"},
    {"PageControl1", {0, 368, 432, 242}, nullptr},
};

// Tries each text-bearing widget class in turn, since they share no common text getter. Any other
// class yields a null string, which converts to "" and so fails against a row that expects words.
QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text();
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    return {};
}

TEST_F(WindowLayout, EveryControlSitsAtItsPlaceWithItsText) {
    for (const Placed& placed : kControls) {
        auto* control = Window().findChild<QWidget*>(placed.Name);
        // ASSERT ends the test here, because the lines below dereference the pointer. The checks
        // after it are EXPECTs, so one run can report several misplaced controls.
        ASSERT_NE(control, nullptr) << placed.Name;
        EXPECT_EQ(control->parentWidget(), &Window()) << placed.Name;
        EXPECT_EQ(control->geometry(), placed.Geometry) << placed.Name;
        if (placed.Text) {
            // toStdString() gives UTF-8, so the Chinese captions match only if the literals in
            // kControls are compiled as UTF-8 too.
            EXPECT_EQ(TextOf(control).toStdString(), placed.Text) << placed.Name;
        }
    }
    // Later controls lie over earlier ones: the contact area over the title band.
    const QList<QWidget*> children = Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The title band covers y 0 to 39 and Label6 starts at (354, 5) inside it, so with the order
    // reversed the filled band would hide the label.
    EXPECT_LT(children.indexOf(Window().Label_Title()), children.indexOf(Window().Label6()));
    EXPECT_LT(children.indexOf(Window().Label_Title()), children.indexOf(Window().Image_Velmora()));
}

TEST_F(WindowLayout, WindowIsFixedWithOnlyACloseBoxAndCentred) {
    EXPECT_EQ(Window().objectName(), "FormSlivra");
    EXPECT_EQ(Window().windowTitle(), "Slivra");
    EXPECT_EQ(Window().size(), QSize(432, 610));
    // Equal minimum and maximum sizes are what stop the window being resized; the size check alone
    // would also pass for a resizable one.
    EXPECT_EQ(Window().minimumSize(), QSize(432, 610));
    EXPECT_EQ(Window().maximumSize(), QSize(432, 610));
    const Qt::WindowFlags flags = Window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(Window().windowIcon().isNull());
    const QRect screen = Window().screen()->geometry();
    // The frame, title bar included, is centred on the whole screen, not on the area left by a
    // taskbar. One pixel of slack is needed because QRect::center() rounds to whole pixels: a
    // width of 432 starting at 0 has its centre at 215.
    EXPECT_LE(std::abs(Window().frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(Window().frameGeometry().center().y() - screen.center().y()), 1);
}

TEST_F(WindowLayout, ColoursOfTheLabelsAndTheTitleBand) {
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    const QColor band(185, 209, 234);
    for (QLabel* label : {Window().Label1(), Window().Label2(), Window().Label3()}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), blue);
    }
    EXPECT_EQ(Window().Label6()->palette().color(QPalette::WindowText), green);
    EXPECT_EQ(Window().Label_Velmora()->palette().color(QPalette::WindowText), green);
    // Without a fill of their own, these two labels let the title band beneath them show through.
    EXPECT_FALSE(Window().Label6()->autoFillBackground());
    EXPECT_FALSE(Window().Label_Velmora()->autoFillBackground());
    EXPECT_TRUE(Window().Label_Title()->autoFillBackground());
    EXPECT_EQ(Window().Label_Title()->palette().color(QPalette::Window), band);
    EXPECT_EQ(Window().Label_Title()->alignment(), Qt::AlignCenter);
    const QImage shown = Window().grab().toImage();
    // The grabbed image proves that the palette colours are really painted. (5, 30) is in the
    // band, left of its centred text; (200, 45) is below the band's last row, 39, and one pixel
    // above Button_SaveTable, so it shows the bare window.
    EXPECT_EQ(shown.pixelColor(5, 30), band);
    EXPECT_EQ(shown.pixelColor(200, 45), Window().palette().color(QPalette::Window));
}

TEST_F(WindowLayout, FontsCoverChineseAtTheirSizes) {
    const QFont window = Window().font();
    // pixelSize() returns -1 for a font set in points, so the check pins the unit as well as the
    // size.
    EXPECT_EQ(window.pixelSize(), 12);
    // SimSun is asked for; the figures' face, half a Chinese glyph wide, comes first.
    EXPECT_TRUE(window.families().contains("SimSun"));
    EXPECT_EQ(Window().Memo1()->font().pixelSize(), 14);
    const QFont title = Window().Label_Title()->font();
    EXPECT_EQ(title.pixelSize(), 24);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.families().first(), "SimHei");
    const QFont link = Window().Label_Velmora()->font();
    EXPECT_TRUE(link.bold());
    EXPECT_TRUE(link.underline());
    EXPECT_EQ(link.pixelSize(), 12);
    // Whatever face the machine gives, the Chinese captions have glyphs in it.
    for (const QFont& font : {window, title}) {
        const QFontMetrics metrics(font);
        // U+65B9 is the first character of the caption on Label3, taken as a sample of the Chinese
        // glyphs.
        EXPECT_TRUE(metrics.inFont(QChar(0x65B9))) << QFontInfo(font).family().toStdString();
    }
}

TEST_F(WindowLayout, LinksShowHandCursorsAndHints) {
    EXPECT_EQ(Window().Image_Letter()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Window().Image_Velmora()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Window().Label_Velmora()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Window().Image_Letter()->toolTip(), "给作者写信");
    EXPECT_EQ(Window().Image_Velmora()->toolTip(), "访问Velmora网站");
    EXPECT_EQ(Window().Label_Velmora()->toolTip(), "访问Velmora网站");
    // The pictures keep their own sizes, larger than the controls that show them: 32 by 32 in a 16
    // by 16 box, and 30 by 20 in one of 29 by 17.
    EXPECT_EQ(Window().Image_Letter()->Picture().size(), QSize(32, 32));
    EXPECT_EQ(Window().Image_Velmora()->Picture().size(), QSize(30, 20));
}

TEST_F(WindowLayout, MemoIsReadOnlyWithAVerticalScrollBarAndWraps) {
    QPlainTextEdit* memo = Window().Memo1();
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    Click(memo);
    QTest::keyClick(memo, '7');
    // The memo starts empty, so any text here could only have come from the key.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(WindowLayout, TenTabsOnRowsOverPagesOfTheDiagramSize) {
    PageControl* pages = Window().PageControl1();
    // The loop below indexes pages 0 to 9, so a wrong count must end the test first.
    ASSERT_EQ(pages->Count(), 10);
    EXPECT_GE(pages->TabRowCount(), 2);
    for (int number = 1; number <= 10; ++number) {
        // Each plan owns two neighbouring tabs, one per coil: tab 1 gives plan 1 coil 1, tab 2
        // plan 1 coil 2, tab 9 plan 5 coil 1 and tab 10 plan 5 coil 2.
        const int plan = (number + 1) / 2;
        const int coil = 2 - number % 2;
        QWidget* sheet = Window().TabSheet(number);
        EXPECT_EQ(sheet->objectName().toStdString(), "TabSheet" + std::to_string(number));
        // TabSheet counts from 1, Page and TabRect from 0.
        EXPECT_EQ(pages->Page(number - 1), sheet);
        DiagramView* view = Window().Image(plan, coil);
        EXPECT_EQ(view->objectName().toStdString(),
                  "Image_" + std::to_string(plan) + std::to_string(coil));
        EXPECT_EQ(view->parentWidget(), sheet);
        EXPECT_EQ(view->geometry(), QRect(0, 0, 424, 198)) << number;
        EXPECT_TRUE(pages->rect().contains(pages->TabRect(number - 1))) << number;
    }
    // The page area has the same 424 by 198 size as the views, so each view fills its page
    // exactly. Its origin is in the page control's coordinates, while a view's is in its sheet's.
    EXPECT_EQ(pages->PageRect(), QRect(4, 42, 424, 198));
}

TEST_F(WindowLayout, PickedTabComesToTheRowNextToThePages) {
    PageControl* pages = Window().PageControl1();
    // QRect::bottom() is top + height - 1, hence the - 1 for the last pixel line of the lowest tab
    // row.
    const int lowest = pages->TabRowCount() * PageControl::kTabRowHeight - 1;
    EXPECT_EQ(pages->TabRect(0).bottom(), lowest);
    EXPECT_LT(pages->TabRect(9).bottom(), lowest);
    // Picking a tab rearranges the rows, so a tab's rectangle holds only until the next pick and
    // is asked for afresh afterwards.
    QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->TabRect(9).center());
    EXPECT_EQ(pages->CurrentPage(), Window().TabSheet(10));
    // isVisible() is true only when every ancestor is visible too, so it tells whether the view's
    // sheet is the one on show. Tab 10 carries plan 5 coil 2.
    EXPECT_TRUE(Window().Image(5, 2)->isVisible());
    EXPECT_FALSE(Window().Image(1, 1)->isVisible());
    EXPECT_EQ(pages->TabRect(9).bottom(), lowest);
    EXPECT_LT(pages->TabRect(0).bottom(), lowest);
    EXPECT_EQ(QApplication::focusWidget(), pages);

    QTest::keyClick(pages, Qt::Key_Left);
    EXPECT_EQ(pages->CurrentIndex(), 8);
    QTest::keyClick(pages, Qt::Key_Right);
    // The first Right goes from index 8 to 9; the second must stay at the last tab and not wrap
    // round to 0.
    QTest::keyClick(pages, Qt::Key_Right);
    EXPECT_EQ(pages->CurrentIndex(), 9);
}

}  // namespace
}  // namespace slivra::test
