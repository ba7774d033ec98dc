/*
 * Checks that the program's decimal separator follows the system locale. One test covers turning a
 * locale's decimal point into a single char, one a direct sync, and one a sync set off by an event
 * passing through a filter. The separator is shared state, so the fixture puts '#' there before
 * each test and '.' back afterwards. No conversion tested here yields '#', so finding it still
 * there means that no sync ran.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <memory>

#include "app/DecimalSeparatorSync.h"
#include "calc/DecimalSeparator.h"

namespace slivra {
namespace {

class DecimalSeparatorSyncTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDecimalSeparator('#'); }
    void TearDown() override { SetDecimalSeparator('.'); }

    static char SystemSeparator() {
        return SeparatorFromDecimalPoint(QLocale::system().decimalPoint());
    }
};

TEST_F(DecimalSeparatorSyncTest, TakesASingleAsciiDecimalPointElseThePoint) {
    EXPECT_EQ(SeparatorFromDecimalPoint("."), '.');
    EXPECT_EQ(SeparatorFromDecimalPoint(","), ',');
    EXPECT_EQ(SeparatorFromDecimalPoint(""), '.');
    // A single character, U+066B, so its length alone would not rule it out; it gives the point
    // because it is not ASCII.
    EXPECT_EQ(SeparatorFromDecimalPoint(QString::fromUtf8("\xD9\xAB")), '.');  // Arabic
    EXPECT_EQ(SeparatorFromDecimalPoint(",,"), '.');
    EXPECT_EQ(SeparatorFromDecimalPoint(" "), '.');
}

TEST_F(DecimalSeparatorSyncTest, SyncReadsTheSystemLocale) {
    SyncDecimalSeparator();
    EXPECT_EQ(DecimalSeparator(), SystemSeparator());
    EXPECT_NE(DecimalSeparator(), '#');
}

TEST_F(DecimalSeparatorSyncTest, ALocaleChangeEventSyncsOtherEventsDoNot) {
    // Event filters run only under an application object.
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // Created only if the test runner has none, as Qt allows one application object at a time. It
    // keeps references to argc and argv, hence the statics above.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    QObject watched;
    DecimalSeparatorSync sync;
    watched.installEventFilter(&sync);

    QEvent other(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&watched, &other);
    EXPECT_EQ(DecimalSeparator(), '#');

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&watched, &change);
    EXPECT_EQ(DecimalSeparator(), SystemSeparator());
}

}  // namespace
}  // namespace slivra
