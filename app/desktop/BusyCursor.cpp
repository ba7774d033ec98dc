/*
 * Pushes a wait cursor onto Qt's stack of override cursors and pops it on destruction, so
 * instances can nest.
 */
#include "app/desktop/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace slivra {

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace slivra
