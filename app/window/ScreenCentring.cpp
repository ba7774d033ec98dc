#include "app/window/ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace slivra {

QPoint CentredFramePosition(const QRect& screenArea, QSize frameSize) {
    return {screenArea.left() + (screenArea.width() - frameSize.width()) / 2,
            screenArea.top() + (screenArea.height() - frameSize.height()) / 2};
}

ScreenCentring::ScreenCentring(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            if (!m_shownFor.isValid()) {
                m_shownFor.start();
                Centre();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // The frame a window manager adds comes within moments of the first showing;
            // a later change of the frame leaves the window where the user may have put it.
            if (m_shownFor.isValid() && m_shownFor.elapsed() < kFrameArrivalMs &&
                m_window->frameGeometry().size() != m_frameSize) {
                Centre();
            }
            break;
        default:
            break;
    }
    return false;
}

void ScreenCentring::Centre() {
    const QScreen* shown =
        m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!shown) {
        return;
    }
    m_frameSize = m_window->frameGeometry().size();
    // A window's position is that of its frame.
    m_window->move(CentredFramePosition(shown->geometry(), m_frameSize));
}

}  // namespace slivra
