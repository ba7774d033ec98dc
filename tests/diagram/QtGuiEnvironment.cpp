// The raster canvas writes text, and Qt's fonts need a running QGuiApplication.
#include <QGuiApplication>

#include "tests/support/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kQtGui = ::testing::AddGlobalTestEnvironment(
    new slivra::test::QtApplicationEnvironment<QGuiApplication>("diagram_tests"));

}  // namespace
