#include "app/search/SearchBesideWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

#include "app/search/SearchProgressWindow.h"
#include "app/search/WorkThread.h"

namespace slivra {
namespace {

// How often the waiting thread looks at the search: its end and its progress figure.
constexpr std::chrono::milliseconds kPollInterval{10};

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// The wait for one search. As the application's event filter it keeps user input from the
// window and from every other window open when it began (another of the program's windows
// could otherwise start work beside itself, whose wait would hold this one until it ended),
// and turns Escape in the window and the window's closing into a cancel. Windows that open
// meanwhile, such as a closing window's question, take their input. The progress window
// is not modal in the platform's sense: a modal window would keep the window manager from
// closing the main window.
class SearchWait : public QObject {
  public:
    SearchWait(QWidget& window, const WorkWatch& search)
        : m_window(window), m_search(search), m_progressWindow(&window) {
        m_blocked.emplace_back(&window);
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other != &m_progressWindow && other->isVisible()) {
                m_blocked.emplace_back(other);
            }
        }
        m_started.start();
        connect(&m_progressWindow, &QDialog::rejected, this, &SearchWait::Cancel);
        connect(&m_poll, &QTimer::timeout, this, &SearchWait::Poll);
        m_poll.start(kPollInterval);
        m_delay.setSingleShot(true);
        m_delay.setTimerType(Qt::PreciseTimer);
        connect(&m_delay, &QTimer::timeout, this, &SearchWait::ShowProgressWindow);
        m_delay.start(kProgressWindowDelay);
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~SearchWait() override {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_localeChanged) {
            QCoreApplication::postEvent(QCoreApplication::instance(),
                                        new QEvent(QEvent::LocaleChange));
        }
    }

    // Waits for the search's end or a cancel; true when cancelled or interrupted.
    bool Wait() {
        if (!m_search.Ended()) {
            m_loop.exec();
        }
        const bool cancelled = m_cancelled || !m_search.Ended();
        if (!cancelled && m_progressWindow.isVisible()) {
            // The end of the work, painted at once before the window goes: the result is
            // not held back for it.
            ShowProgress(1.0);
            m_progressWindow.repaint();
        }
        m_progressWindow.hide();
        return cancelled;
    }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver == &m_window && event->type() == QEvent::Close) {
            Cancel();
            return false;
        }
        // The search formats and parses its ratio texts with the decimal separator: a change
        // of the regional settings takes effect once it has ended.
        if (receiver == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
            m_localeChanged = true;
            return true;
        }
        if (!IsUserInput(event->type())) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget && widget->window() == &m_progressWindow) {
            return false;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && widget &&
            widget->window() == &m_window) {
            Cancel();
        }
        // Shortcuts reach their actions wherever these live: none may start anything now.
        return event->type() == QEvent::Shortcut || (widget && Blocked(*widget->window()));
    }

  private:
    bool Blocked(const QWidget& window) const {
        return std::any_of(m_blocked.begin(), m_blocked.end(),
                           [&](const QPointer<QWidget>& blocked) { return blocked == &window; });
    }

    void Poll() {
        if (m_search.Ended()) {
            m_loop.quit();
            return;
        }
        if (m_progressWindow.isVisible()) {
            ShowProgress();
        }
    }

    std::chrono::seconds Elapsed() const {
        return std::chrono::seconds(m_started.elapsed() / 1000);
    }

    void ShowProgressWindow() {
        if (m_cancelled || m_search.Ended()) {
            return;
        }
        ShowProgress();
        m_progressWindow.show();
        m_progressWindow.activateWindow();
    }

    void ShowProgress() { ShowProgress(m_search.Progress()); }

    void ShowProgress(double figure) {
        m_progressWindow.SetProgress(figure, Elapsed());
        if (m_search.Text) {
            m_progressWindow.Text()->setText(m_search.Text());
        }
    }

    void Cancel() {
        m_cancelled = true;
        m_search.Stop();
        m_loop.quit();
    }

    QWidget& m_window;
    // The windows that take no input while the search runs.
    std::vector<QPointer<QWidget>> m_blocked;
    const WorkWatch& m_search;
    SearchProgressWindow m_progressWindow;
    QEventLoop m_loop;
    QTimer m_poll;
    QTimer m_delay;
    QElapsedTimer m_started;
    bool m_cancelled = false;
    bool m_localeChanged = false;
};

}  // namespace

bool WaitBesideWindow(QWidget& window, const WorkWatch& work) {
    SearchWait wait(window, work);
    return wait.Wait();
}

bool RunBesideWindow(QWidget& window, const std::function<void(const SearchControl&)>& work) {
    std::atomic<double> progress{0};
    WorkThread thread([&work, &progress](std::stop_token stop) {
        work(SearchControl{std::move(stop), &progress});
    });
    const bool cancelled =
        WaitBesideWindow(window, {[&] { return thread.Ended(); },
                                  [&] { return progress.load(std::memory_order_relaxed); },
                                  [&] { thread.Stop(); }, nullptr});
    if (cancelled) {
        thread.Stop();
        try {
            thread.Wait();
        } catch (...) {
            // The user's cancel decides the outcome, not what the stopped work raised.
        }
        return true;
    }
    thread.Wait();
    return false;
}

}  // namespace slivra
