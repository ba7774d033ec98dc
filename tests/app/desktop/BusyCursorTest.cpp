/*
 * Checks that a BusyCursor makes the wait cursor Qt's application-wide override while it lives,
 * and that the override is gone once its scope ends, normally or by an exception.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "app/desktop/BusyCursor.h"

namespace slivra {
namespace {

// Without an override this gives BlankCursor, so a comparison with WaitCursor fails cleanly
// instead of following a null pointer.
Qt::CursorShape OverrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;
}

TEST(BusyCursor, ShowsTheWaitCursorForItsScopeOnly) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const BusyCursor busy;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BusyCursor, IsRestoredWhenAnErrorEndsTheScope) {
    EXPECT_THROW(
        {
            const BusyCursor busy;
            throw std::runtime_error("search failed");
        },
        std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace slivra
