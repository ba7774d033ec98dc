// The raster canvas writes text, and Qt's fonts need a running QGuiApplication: one for the
// whole test program, made before the first test and destroyed after the last.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class QtGuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

  private:
    char m_name[14] = "diagram_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const kQtGui =
    ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment);

}  // namespace
