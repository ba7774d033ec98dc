// The real message boxes and file dialogs, as the window asks for them: each is inspected
// and answered from a timer while it waits modally, so no test waits for a user.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/desktop/FileDialogs.h"
#include "app/desktop/MessageBoxes.h"

namespace slivra {
namespace {

// Runs check on the modal widget of type Modal once it is open, then makes sure it closes, so
// that a failing check cannot leave the test waiting.
template <class Modal>
void WhenModalOpens(std::function<void(Modal*)> check, int triesLeft = 200) {
    // The timer fires from the event loop that the dialog itself runs, so this must be called
    // before the blocking Show or Ask call. The lambda owns copies of check and triesLeft, because
    // the function has returned long before the timer fires.
    QTimer::singleShot(10, [check, triesLeft] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal) {
            // No modal widget yet, or one of another type, means another poll. With the default of
            // 200 the last poll comes after about 201 x 10 ms, roughly two seconds, and then the
            // failure is recorded.
            if (triesLeft > 0) {
                WhenModalOpens(check, triesLeft - 1);
            } else {
                ADD_FAILURE() << "no modal dialog opened";
            }
            return;
        }
        check(modal);
        // A check is expected to answer the dialog itself. One still visible would keep the
        // caller's modal loop running, so it is reported and closed here.
        if (modal->isVisible()) {
            ADD_FAILURE() << "the check left the dialog open";
            modal->close();
        }
    });
}

TEST(DesktopMessageBoxes, ErrorBoxHasCaptionStopIconAndOneOkButton) {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Capturing the locals by reference works because Show blocks in this same scope until the
    // timer has run the check, so they outlive it.
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    MessageBoxRequest request;
    request.Text = "'1.2.3' is not a valid floating point value.";
    request.Caption = "Slivra";
    // The request sets neither icon nor buttons, so the stop icon and the single OK button checked
    // below come from the defaults of MessageBoxRequest.
    EXPECT_EQ(DesktopMessageBoxes()->Show(nullptr, request), MessageBoxRequest::Answer::Ok);
    EXPECT_EQ(caption, "Slivra");
    EXPECT_EQ(text, "'1.2.3' is not a valid floating point value.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(DesktopMessageBoxes, QuestionAnswersTheButtonChosenWithNoAsDefault) {
    // Both answers are run, since an implementation returning one fixed answer would pass a single
    // round.
    for (auto [press, answer] : {std::pair{QMessageBox::Yes, MessageBoxRequest::Answer::Yes},
                                 std::pair{QMessageBox::No, MessageBoxRequest::Answer::No}}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QPushButton* defaultButton = nullptr;
        QAbstractButton* noButton = nullptr;
        // The init capture gives the lambda its own copy of press; before C++20 a structured
        // binding cannot be captured by the default [&].
        WhenModalOpens<QMessageBox>([&, press = press](QMessageBox* box) {
            icon = box->icon();
            defaultButton = box->defaultButton();
            noButton = box->button(QMessageBox::No);
            box->button(press)->click();
        });
        MessageBoxRequest request;
        request.Text = "文件已经存在，是否覆盖这个文件？";
        request.Caption = "询问";
        request.BoxIcon = MessageBoxRequest::Icon::Question;
        request.BoxButtons = MessageBoxRequest::Buttons::YesNo;
        request.DefaultButton = MessageBoxRequest::Answer::No;
        EXPECT_EQ(DesktopMessageBoxes()->Show(nullptr, request), answer);
        EXPECT_EQ(icon, QMessageBox::Question);
        // The cast brings both pointers to one type for the comparison. Only the addresses are
        // compared, as the box may be gone once Show has returned.
        EXPECT_EQ(static_cast<QAbstractButton*>(defaultButton), noButton);
    }
}

TEST(DesktopMessageBoxes, CaptionsStandAsTheWindowGivesThem) {
    // No display name of the application's own: the platform would append it to every
    // caption that does not end in it ("询问 — Slivra"). Unset, it follows the name.
    const QString name = QGuiApplication::applicationName();
    // The application name is global to the process, so it is put back right after the check and
    // before any caption is tested.
    QGuiApplication::setApplicationName("renamed");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "renamed");
    QGuiApplication::setApplicationName(name);

    for (const char* caption : {"Slivra", "询问", "提示"}) {
        QString title;
        QString windowTitle;
        WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            // The platform's suffix would appear on the native window, not in the widget's own
            // title, so both are read. Without a native window the empty string fails the
            // comparison below.
            windowTitle = box->windowHandle() ? box->windowHandle()->title() : QString();
            box->button(QMessageBox::Ok)->click();
        });
        MessageBoxRequest request;
        request.Text = "文件已经保存！";
        request.Caption = caption;
        request.BoxIcon = MessageBoxRequest::Icon::Information;
        DesktopMessageBoxes()->Show(nullptr, request);
        EXPECT_EQ(title.toStdString(), caption);
        EXPECT_EQ(windowTitle.toStdString(), caption);
    }
}

TEST(DesktopFileDialogs, SaveDialogIsSetUpAndCancelGivesNoName) {
    // The starting values are the opposite of what is expected, or a marker such as "unset", so a
    // check that never ran cannot pass for a correct set-up.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = true;
    QString filter;
    QString folder;
    QString proposed;
    QString suffix = "unset";
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        mode = dialog->acceptMode();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        filter = dialog->selectedNameFilter();
        folder = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles().value(0);
        suffix = dialog->defaultSuffix();
        // Rejecting stands for the user's Cancel, which must come back as an absent name and not
        // as an empty string.
        dialog->reject();
    });
    FileDialogSetup setup;
    setup.InitialFolder = QDir::tempPath().toStdString();
    setup.FilterDescription = "规格表文件(*.tbl)";
    setup.FilterPattern = "*.tbl";
    setup.ProposedName = "510×305.tbl";
    EXPECT_EQ(DesktopFileDialogs()->AskSaveName(nullptr, setup), std::nullopt);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(confirmsOverwrite);
    EXPECT_EQ(filter, "规格表文件(*.tbl)");
    EXPECT_EQ(folder, QDir(QDir::tempPath()).absolutePath());
    // selectedFiles gives full paths, so only the end is compared with the proposed name.
    EXPECT_TRUE(proposed.endsWith("510×305.tbl")) << proposed.toStdString();
    // With a default suffix Qt would add an extension to a typed name that has none; an empty one
    // leaves the name as typed.
    EXPECT_TRUE(suffix.isEmpty());
}

TEST(DesktopFileDialogs, OpenDialogTakesANameOfAFileThatDoesNotExist) {
    const QString missing = QDir(QDir::tempPath()).filePath("no such table.tbl");
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        fileMode = dialog->fileMode();
        dialog->selectFile(missing);
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own acceptance logic still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogSetup setup;
    setup.InitialFolder = QDir::tempPath().toStdString();
    setup.FilterDescription = "规格表文件";
    setup.FilterPattern = "*.tbl";
    const std::optional<std::string> name = DesktopFileDialogs()->AskOpenName(nullptr, setup);
    // In ExistingFile mode Qt would refuse the missing name with a warning and stay open; AnyFile
    // lets it through.
    EXPECT_EQ(fileMode, QFileDialog::AnyFile);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, QDir::toNativeSeparators(missing).toStdString());
}

}  // namespace
}  // namespace slivra
