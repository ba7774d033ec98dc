// The contact area: the logo and its label open the maker's website through the shell, the
// envelope makes the shell's open call with an empty target and changes nothing.
#include <QLabel>
#include <QUrl>

#include "app/desktop/WebsiteAddress.h"
#include "app/widgets/ClickableLabel.h"
#include "app/widgets/PictureControl.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using WindowLinks = WindowFixture<>;

TEST_F(WindowLinks, LogoAndLabelBothOpenTheWebsite) {
    Click(Window().Image_Velmora());
    Click(Window().Label_Velmora());
    EXPECT_EQ(m_shell->Targets, (std::vector<std::string>{WebsiteAddress(), WebsiteAddress()}));
    const QUrl address(QString::fromStdString(WebsiteAddress()), QUrl::StrictMode);
    EXPECT_TRUE(address.isValid());
    EXPECT_TRUE(address.scheme() == "https" || address.scheme() == "http");
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(WindowLinks, LetterMakesAnEmptyOpenCallAndChangesNothing) {
    TypeIntoCell(1, 2, "25");
    QWidget* focus = QApplication::focusWidget();
    const QImage before = Window().grab().toImage();
    Click(Window().Image_Letter());
    EXPECT_EQ(m_shell->Targets, std::vector<std::string>{""});
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(Cell(1, 2), "25");
    EXPECT_EQ(Window().grab().toImage(), before);
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(WindowLinks, ClickOutsideOrWithTheRightButtonOpensNothing) {
    QTest::mouseClick(Window().Image_Velmora(), Qt::RightButton);
    QTest::mousePress(Window().Label_Velmora(), Qt::LeftButton);
    QTest::mouseRelease(Window().Label_Velmora(), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_TRUE(m_shell->Targets.empty());
}

}  // namespace
}  // namespace slivra::test
