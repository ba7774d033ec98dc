/*
 * Checks how the program's decimal separator follows the system locale. The conversion from a
 * locale's text to one character is tried directly, then through an explicit sync, then through
 * events sent to the application object. Each test starts from a marker separator, so a sync that
 * did nothing is noticed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include "app/input/DecimalSeparatorSync.h"
#include "calc/number/DecimalSeparator.h"
#include "tests/support/ScopedDecimalSeparator.h"

namespace slivra {
namespace {

class DecimalSeparatorSyncTest : public ::testing::Test {
  protected:
    // '#' can come from no conversion tested here, so finding it later means that no sync took
    // place.
    const test::ScopedDecimalSeparator m_separator{'#'};

    static char SystemSeparator() {
        return SeparatorFromDecimalPoint(QLocale::system().decimalPoint());
    }
};

TEST_F(DecimalSeparatorSyncTest, TakesASingleAsciiDecimalPointElseThePoint) {
    EXPECT_EQ(SeparatorFromDecimalPoint("."), '.');
    EXPECT_EQ(SeparatorFromDecimalPoint(","), ',');
    EXPECT_EQ(SeparatorFromDecimalPoint(""), '.');
    EXPECT_EQ(SeparatorFromDecimalPoint(QString::fromUtf8("\xD9\xAB")), '.');  // Arabic
    EXPECT_EQ(SeparatorFromDecimalPoint(",,"), '.');
    EXPECT_EQ(SeparatorFromDecimalPoint(" "), '.');
}

TEST_F(DecimalSeparatorSyncTest, SyncReadsTheSystemLocale) {
    SyncDecimalSeparator();
    EXPECT_EQ(DecimalSeparator(), SystemSeparator());
    EXPECT_NE(DecimalSeparator(), '#');
}

// The test program's application is set up as the program's own (AppTestEnvironment).
TEST_F(DecimalSeparatorSyncTest, TheApplicationFollowsLocaleChangesOnly) {
    QObject* application = QCoreApplication::instance();
    QEvent other(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the result can be read at once. The unrelated event
    // goes first, while the marker is still in place.
    QCoreApplication::sendEvent(application, &other);
    EXPECT_EQ(DecimalSeparator(), '#');

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(application, &change);
    EXPECT_EQ(DecimalSeparator(), SystemSeparator());
}

}  // namespace
}  // namespace slivra
