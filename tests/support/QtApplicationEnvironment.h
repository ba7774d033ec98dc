#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace slivra::test {

// One Qt application (QGuiApplication or QApplication) for a whole test program, made before
// the first test and destroyed after the last, on the offscreen platform unless another is
// asked for. setUp runs on the new application before any test does. The program's settings
// (recent jobs, window sizes) live in a folder of its own, removed at the end: the test
// programs run side by side, and none may see another's settings or touch the user's.
template <class Application>
class QtApplicationEnvironment : public ::testing::Environment {
  public:
    explicit QtApplicationEnvironment(std::string programName,
                                      std::function<void(Application&)> setUp = {})
        : m_name(std::move(programName)), m_setUp(std::move(setUp)) {}

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#ifdef SLIVRA_TEST_FONT_DIR
        // The offscreen platform on Windows reads its fonts from one folder, and Wine does not
        // hand the host's QT_ variables on to the programs it runs.
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
            qputenv("QT_QPA_FONTDIR", SLIVRA_TEST_FONT_DIR);
        }
#endif
        if (m_settings.isValid()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        }
        m_argv[0] = m_name.data();
        m_application = std::make_unique<Application>(m_argc, m_argv);
        if (m_setUp) {
            m_setUp(*m_application);
        }
    }
    void TearDown() override { m_application.reset(); }

  private:
    std::string m_name;
    std::function<void(Application&)> m_setUp;
    char* m_argv[2] = {nullptr, nullptr};
    int m_argc = 1;
    QTemporaryDir m_settings;
    std::unique_ptr<Application> m_application;
};

}  // namespace slivra::test
