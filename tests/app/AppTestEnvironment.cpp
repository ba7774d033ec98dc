// The window tests need one QApplication for the whole test program, made before the first
// test and destroyed after the last, on the offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/Startup.h"
#include "calc/DecimalSeparator.h"

namespace {

class AppTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        slivra::SetUpApplication(*m_application);
        // The tests type their numbers with a point, whatever the machine's settings.
        slivra::SetDecimalSeparator('.');
    }
    void TearDown() override { m_application.reset(); }

  private:
    char m_name[10] = "app_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

}  // namespace
