#pragma once

// The window on the offscreen platform with recording stand-ins for the desktop: message
// boxes answer from a script, file dialogs return scripted names, the clipboard and the shell
// record what they get. Helpers drive the controls with real mouse and key events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/StringGrid.h"
#include "app/window/FormSlivra.h"

namespace slivra::test {

class RecordingMessageBoxes : public MessageBoxes {
  public:
    MessageBoxRequest::Answer Show(QWidget*, const MessageBoxRequest& request) override {
        Shown.push_back(request);
        BusyWhenShown.push_back(QGuiApplication::overrideCursor() != nullptr);
        if (!Answers.empty()) {
            const MessageBoxRequest::Answer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return request.BoxButtons == MessageBoxRequest::Buttons::Ok ? MessageBoxRequest::Answer::Ok
                                                                    : MessageBoxRequest::Answer::No;
    }

    std::vector<MessageBoxRequest> Shown;
    std::vector<bool> BusyWhenShown;  // whether a wait cursor was still up at each box
    std::deque<MessageBoxRequest::Answer> Answers;  // then Ok for Ok, No otherwise
};

class ScriptedFileDialogs : public FileDialogs {
  public:
    std::optional<std::string> AskSaveName(QWidget*, const FileDialogSetup& setup) override {
        SaveSetups.push_back(setup);
        return SaveName;
    }
    std::optional<std::string> AskOpenName(QWidget*, const FileDialogSetup& setup) override {
        OpenSetups.push_back(setup);
        return OpenName;
    }

    std::vector<FileDialogSetup> SaveSetups;
    std::vector<FileDialogSetup> OpenSetups;
    std::optional<std::string> SaveName;  // none: the user cancels
    std::optional<std::string> OpenName;
};

class RecordingClipboard : public Clipboard {
  public:
    void SetText(const std::string& text) override { Texts.push_back(text); }
    void SetImage(const QImage& image) override { Images.push_back(image); }
    std::vector<std::string> Texts;
    std::vector<QImage> Images;
};

// Paints each print on a PDF writer, as a printer would, and keeps the pages.
class RecordingPrinter : public SheetPrinter {
  public:
    void Print(QWidget*, const std::function<void(QPagedPaintDevice&)>& paint) override {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            paint(writer);
        }
        Printed.push_back(buffer.data());
    }
    std::vector<QByteArray> Printed;  // each print as PDF
};

class RecordingShell : public ShellOpen {
  public:
    void Open(const std::string& target) override { Targets.push_back(target); }
    std::vector<std::string> Targets;
};

// A shown, active window of class Form with the recording services, and the plan search and
// the report given (the real ones unless a test slows them down).
template <class Form = FormSlivra>
class WindowFixture : public ::testing::Test {
  protected:
    explicit WindowFixture(PlanSearchFunction planSearch = {}, ReportFunction report = {}) {
        WindowServices services;
        services.Boxes = m_boxes;
        services.Dialogs = m_dialogs;
        services.ClipboardText = m_clipboard;
        services.Shell = m_shell;
        services.Printer = m_printer;
        if (planSearch) {
            services.PlanSearch = std::move(planSearch);
        }
        if (report) {
            services.Report = std::move(report);
        }
        m_window = std::make_unique<Form>(services);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    Form& Window() { return *m_window; }
    StringGrid& Grid() { return *m_window->StringGrid1(); }

    std::string Cell(int col, int row) { return Grid().CellText(col, row); }

    void Click(QWidget* widget, QPoint pos = QPoint()) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                          pos.isNull() ? widget->rect().center() : pos);
    }

    void ClickCell(int col, int row) {
        Click(Grid().viewport(), Grid().CellRect(col, row).center());
    }

    // Types each character to whichever control has the focus, as the keyboard does.
    static void TypeText(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }

    // Clicks the cell and types the text on it: the first character opens its editor.
    void TypeIntoCell(int col, int row, const QString& text) {
        ClickCell(col, row);
        TypeText(text);
    }

    // Replaces a box's text by typing: the whole text selected, then the new characters.
    void TypeIntoBox(QLineEdit* box, const QString& text) {
        Click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(text);
    }

    std::shared_ptr<RecordingMessageBoxes> m_boxes = std::make_shared<RecordingMessageBoxes>();
    std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<RecordingClipboard> m_clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<RecordingShell> m_shell = std::make_shared<RecordingShell>();
    std::shared_ptr<RecordingPrinter> m_printer = std::make_shared<RecordingPrinter>();
    std::unique_ptr<Form> m_window;
};

}  // namespace slivra::test
