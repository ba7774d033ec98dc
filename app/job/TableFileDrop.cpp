/*
 * Filters drag events for a window and some of its controls, and hands the path of a dropped table
 * file to a callback.
 */
#include "app/job/TableFileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace slivra {

std::optional<std::string> DraggedTableFile(const QMimeData& data) {
    if (!data.hasUrls() || data.urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = data.urls().front();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".tbl", Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return url.toLocalFile().toStdString();
}

// The window owns this object as its QObject parent. Only controls that exist at this moment are
// covered; one added later needs the filter installed too.
TableFileDrop::TableFileDrop(QWidget& window, std::function<void(const std::string&)> load)
    : QObject(&window), m_load(std::move(load)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->acceptDrops()) {
            control->installEventFilter(this);
        }
    }
}

bool TableFileDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all three
    // types.
    auto* drag = static_cast<QDropEvent*>(event);
    const std::optional<std::string> path = DraggedTableFile(*drag->mimeData());
    if (!path) {
        return QObject::eventFilter(watched, event);
    }
    drag->acceptProposedAction();
    if (type == QEvent::Drop) {
        m_load(*path);
    }
    // Stops the event here, so an edit box does not insert the file's address as text.
    return true;
}

}  // namespace slivra
