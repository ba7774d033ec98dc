// The program's pictures at start-up: they all load here, and a program whose Qt lacks its
// image format plug-ins says so and fails instead of drawing blank diagrams.
#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "app/ProgramPictures.h"

namespace slivra {
namespace {

TEST(ProgramPictures, AllLoadWithQtsPlugins) {
    EXPECT_EQ(UnreadablePictures(), std::vector<std::string>{});
    EXPECT_NO_THROW(CheckPicturesLoad());
}

// The program copied into a folder whose qt.conf points Qt's plug-ins at an empty folder, so
// that no image format plug-in is found; the platform plug-ins stay reachable on their own path.
class ProgramWithoutImagePlugins : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "the Windows program has its plug-ins linked in: none can be missing";
#endif
        ASSERT_TRUE(m_folder.isValid());
        m_program = m_folder.filePath("slivra");
        ASSERT_TRUE(QFile::copy(SLIVRA_PROGRAM, m_program));
        QFile conf(m_folder.filePath("qt.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins = " + m_folder.filePath("no-plugins").toUtf8() + "\n");
        conf.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_PLUGIN_PATH");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_PLATFORM_PLUGIN_PATH",
                           QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        m_process.setProcessEnvironment(environment);
    }

    QTemporaryDir m_folder;
    QString m_program;
    QProcess m_process;
};

TEST_F(ProgramWithoutImagePlugins, CommandLinePdfFailsAndNamesThePictures) {
    const QString pdf = m_folder.filePath("sheet.pdf");
    m_process.start(m_program, {"--pdf", pdf, SLIVRA_TEST_DATA_DIR "/two-coil.tbl"});
    ASSERT_TRUE(m_process.waitForFinished(60000));
    const std::string err = m_process.readAllStandardError().toStdString();
    EXPECT_EQ(m_process.exitCode(), kExitJobError) << err;
    EXPECT_NE(err.find(":/slivra/background.jpg: "), std::string::npos) << err;
    EXPECT_NE(err.find(":/slivra/letter.gif: "), std::string::npos) << err;
    EXPECT_NE(err.find("JPEG"), std::string::npos) << err;
    EXPECT_EQ(err.find("icon16.png"), std::string::npos) << err;  // PNG is built into Qt
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ProgramWithoutImagePlugins, ReportNeedsNoPicture) {
    m_process.start(m_program, {"--report", SLIVRA_TEST_DATA_DIR "/two-coil.tbl"});
    ASSERT_TRUE(m_process.waitForFinished(60000));
    EXPECT_EQ(m_process.exitCode(), kExitSuccess);
    EXPECT_NE(m_process.readAllStandardOutput().indexOf("方案1"), -1);
}

// The window says so on standard error before its error dialog, which waits for a click.
TEST_F(ProgramWithoutImagePlugins, WindowSaysSoBeforeShowing) {
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start(m_program, QStringList{});
    QByteArray err;
    while (!err.contains("background.jpg") && m_process.waitForReadyRead(30000)) {
        err += m_process.readAllStandardError();
    }
    m_process.kill();
    m_process.waitForFinished();
    EXPECT_TRUE(err.contains("slivra: ")) << err.toStdString();
    EXPECT_TRUE(err.contains(":/slivra/background.jpg: ")) << err.toStdString();
}

}  // namespace
}  // namespace slivra
