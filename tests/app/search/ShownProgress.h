#pragma once

// What the progress window showed: the bar's text and the time beside it each time the bar was
// painted, the last of them being what the window showed as it closed.

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/search/SearchProgressWindow.h"

namespace slivra::test {

class ShownProgress : public QObject {
  public:
    struct Shown {
        QString Bar;
        QString Elapsed;
    };

    // Watches the progress window over window from now on, where there is one; called often
    // while a calculation runs.
    void Watch(QWidget& window) {
        auto* progress = window.findChild<SearchProgressWindow*>();
        if (progress && progress != m_watched) {
            m_watched = progress;
            progress->Bar()->installEventFilter(this);
        }
    }

    const std::vector<Shown>& Painted() const { return m_painted; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_watched && receiver == m_watched->Bar()) {
            m_painted.push_back({m_watched->Bar()->text(), m_watched->Elapsed()->text()});
        }
        return false;
    }

  private:
    QPointer<SearchProgressWindow> m_watched;
    std::vector<Shown> m_painted;
};

}  // namespace slivra::test
