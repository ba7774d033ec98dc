// The page control as it is painted: the current tab raised, joined to the pages and in the
// pages' background, the other tabs set back in a darker shade; the whole rectangle painted,
// so nothing behind shows through. And the window centred with its frame.
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>

#include "app/widgets/PageControl.h"
#include "app/window/ScreenCentring.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using PageControlPaint = WindowFixture<>;

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST_F(PageControlPaint, CurrentTabIsRaisedJoinedAndInThePagesBackground) {
    PageControl& pages = *Window().PageControl1();
    const QColor page = pages.palette().color(QPalette::Window);
    const QColor light = pages.palette().color(QPalette::Light);
    const int frameTop = pages.TabRowCount() * PageControl::kTabRowHeight;
    for (const auto& [current, other] : {std::pair{0, 1}, std::pair{6, 7}, std::pair{9, 8}}) {
        pages.SetCurrentIndex(current);
        const QImage shown = pages.grab().toImage();
        const QRect tab = pages.TabRect(current);
        const QRect otherTab = pages.TabRect(other);
        ASSERT_EQ(tab.top(), otherTab.top()) << "the same row";
        ASSERT_EQ(tab.bottom(), frameTop - 1) << "the current row lies next to the pages";

        // Its own background: the pages' colour, the other tab's a darker one.
        EXPECT_EQ(At(shown, tab.left() + 4, tab.top() + 4), page) << current;
        EXPECT_NE(At(shown, otherTab.left() + 4, otherTab.top() + 4), page) << current;
        // Joined: no edge between the current tab and the pages, an edge under the other.
        EXPECT_EQ(At(shown, tab.center().x(), frameTop), page) << current;
        EXPECT_EQ(At(shown, otherTab.center().x(), frameTop), light) << current;
        // Raised: its top edge stands above the other tab's, and wider than its own slot.
        EXPECT_EQ(At(shown, tab.center().x(), tab.top()), light) << current;
        EXPECT_EQ(At(shown, otherTab.center().x(), otherTab.top()), page) << current;
        EXPECT_EQ(pages.PaintedTabRect(current).top(), tab.top());
        EXPECT_EQ(pages.PaintedTabRect(other).top(), tab.top() + PageControl::kCurrentTabRise);
        if (tab.right() + PageControl::kCurrentTabRise < pages.width()) {
            EXPECT_EQ(pages.PaintedTabRect(current).right(),
                      tab.right() + PageControl::kCurrentTabRise);
        }
    }
}

TEST_F(PageControlPaint, PaintsItsWholeRectangleOverTheMemo) {
    PageControl& pages = *Window().PageControl1();
    Window().Memo1()->setStyleSheet("background: rgb(255, 0, 0);");  // a memo that shows
    ASSERT_TRUE(Window().Memo1()->geometry().intersects(pages.geometry()));
    const QImage shown = Window().grab().toImage();
    const QColor page = pages.palette().color(QPalette::Window);
    // The strip above the set-back tabs of the upper row, where the memo lies beneath.
    const QRect upper = pages.TabRect(9).translated(pages.pos());
    for (int y = upper.top(); y < upper.top() + PageControl::kCurrentTabRise; ++y) {
        for (int x = 0; x < pages.width(); x += 7) {
            EXPECT_EQ(At(shown, x, y), page) << x << ", " << y;
        }
    }
}

TEST(ScreenCentring, FrameCentredOnTheScreen) {
    struct Case {
        QRect Screen;
        QSize Frame;
        QPoint Expected;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {432, 610}, {296, 79}},
        {{0, 0, 1024, 768}, {440, 640}, {292, 64}},        // the title bar counts
        {{1920, 0, 1280, 1024}, {441, 637}, {2339, 193}},  // a second screen, odd sizes
        {{0, 0, 400, 500}, {440, 640}, {-20, -70}},        // larger than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredFramePosition(c.Screen, c.Frame), c.Expected);
    }
}

TEST(ScreenCentring, CentresAWindowWithItsFrameWhenShown) {
    QWidget window;
    window.resize(300, 200);
    new ScreenCentring(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              CentredFramePosition(screen, window.frameGeometry().size()));
}

}  // namespace
}  // namespace slivra::test
