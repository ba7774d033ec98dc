#pragma once

#include <QDialog>
#include <chrono>

class QLabel;
class QProgressBar;
class QPushButton;

namespace slivra {

// The small window over the main window while a long plan search runs: titled "正在计算",
// the text "正在计算方案…", a progress bar showing the figure in percent with two decimals,
// the time the search has run beside it ("已用时间 0:15") and the button "取消". The button, Escape
// and the window's close box all reject it, which is how the search is cancelled. Created hidden;
// it takes the main window's font.
class SearchProgressWindow : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kBarSteps = 10000;

    explicit SearchProgressWindow(QWidget* mainWindow);

    // Shows a progress figure from 0 to 1 on the bar, and the time the search has run.
    void SetProgress(double figure, std::chrono::seconds elapsed);

    QLabel* Text() const { return m_text; }
    QProgressBar* Bar() const { return m_bar; }
    QLabel* Elapsed() const { return m_elapsed; }
    QPushButton* CancelButton() const { return m_cancel; }

  private:
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_elapsed = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace slivra
