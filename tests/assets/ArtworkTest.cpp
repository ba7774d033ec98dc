// The embedded artwork decodes through Qt's own image readers at the sizes the window and the
// diagrams rely on, and the background's flat sheet lies exactly where the cut positions map.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/CaseName.h"

namespace {

// The image format plugins (JPEG, GIF) are loaded through the application object.
class GuiEnvironment : public testing::Environment {
  public:
    void SetUp() override { m_app = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

  private:
    int m_argc = 1;
    char m_name[14] = "assets_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] testing::Environment* const guiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

struct Picture {
    const char* Path;
    const char* Format;
    QSize Size;
    bool Opaque;  // the program icon is 24-bit colour
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.Path; }

class ArtworkDecodes : public testing::TestWithParam<Picture> {};

TEST_P(ArtworkDecodes, ThroughItsOwnReaderAtItsSize) {
    const Picture& p = GetParam();
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains(p.Format))
        << "Qt has no reader for " << p.Format;
    EXPECT_EQ(QImageReader::imageFormat(QString::fromLatin1(p.Path)), QByteArray(p.Format))
        << "the file's content is not " << p.Format;

    QImageReader reader(QString::fromLatin1(p.Path), p.Format);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << p.Path << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), p.Size);
    if (p.Opaque) {
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_GE(image.depth(), 24);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ArtworkDecodes,
    testing::Values(Picture{":/slivra/background.jpg", "jpeg", {400, 200}, true},
                    Picture{":/slivra/icon16.png", "png", {16, 16}, true},
                    Picture{":/slivra/icon32.png", "png", {32, 32}, true},
                    Picture{":/slivra/letter.gif", "gif", {32, 32}, false},
                    Picture{":/slivra/logo.jpg", "jpeg", {30, 20}, true}),
    slivra::test::NamedBy([](const Picture& p) { return std::string(p.Path).substr(9); }));

QImage Background() {
    QImageReader reader(QStringLiteral(":/slivra/background.jpg"), "jpeg");
    return reader.read();
}

int ChannelDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

const QColor kSheetGrey(197, 201, 204);
const QColor kGroundBlue(85, 173, 221);

struct Probe {
    const char* Name;
    QPoint Point;
    QColor Colour;
    int Tolerance;
};

void PrintTo(const Probe& p, std::ostream* os) { *os << p.Name; }

class BackgroundPixel : public testing::TestWithParam<Probe> {};

TEST_P(BackgroundPixel, HasItsColour) {
    const QImage image = Background();
    ASSERT_EQ(image.size(), QSize(400, 200));
    const Probe& p = GetParam();
    const QColor seen = image.pixelColor(p.Point);
    EXPECT_LE(ChannelDistance(seen, p.Colour), p.Tolerance)
        << p.Name << " at (" << p.Point.x() << ", " << p.Point.y() << ") is RGB(" << seen.red()
        << ", " << seen.green() << ", " << seen.blue() << ")";
}

// Four pixels inside each corner of the sheet, along the corner's bisector; the sheet's colour
// survives the JPEG coding to within a few steps even at its acute corners.
INSTANTIATE_TEST_SUITE_P(
    SheetAndGround, BackgroundPixel,
    testing::Values(Probe{"inside front left (4, 174)", {8, 173}, kSheetGrey, 12},
                    Probe{"inside front right (257, 199)", {256, 195}, kSheetGrey, 12},
                    Probe{"inside back right (336, 151)", {332, 152}, kSheetGrey, 12},
                    Probe{"inside back left (91, 121)", {92, 125}, kSheetGrey, 12},
                    Probe{"sheet centre", {172, 161}, kSheetGrey, 8},
                    Probe{"ground upper left", {20, 20}, kGroundBlue, 16},
                    Probe{"ground lower right", {390, 190}, kGroundBlue, 16}),
    slivra::test::NamedBy([](const Probe& p) { return p.Name; }));

// Three pixels outside the corners the picture shows from outside, the sheet has ended: its
// corners sit where the cut positions map, not a few pixels further out.
TEST(BackgroundSheet, EndsAtItsCorners) {
    const QImage image = Background();
    ASSERT_EQ(image.size(), QSize(400, 200));
    for (const QPoint outside : {QPoint(1, 175), QPoint(339, 150), QPoint(90, 118)}) {
        EXPECT_GT(ChannelDistance(image.pixelColor(outside), kSheetGrey), 40)
            << "(" << outside.x() << ", " << outside.y() << ")";
    }
}

}  // namespace
