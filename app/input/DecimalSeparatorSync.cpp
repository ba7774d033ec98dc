/*
 * Reads the system locale's decimal point, reduces it to one usable char and sets it for the
 * calculation, at a direct call or on a LocaleChange event.
 */
#include "app/input/DecimalSeparatorSync.h"

#include <QEvent>
#include <QLocale>

#include "calc/number/DecimalSeparator.h"

namespace slivra {

char SeparatorFromDecimalPoint(const QString& decimalPoint) {
    if (decimalPoint.size() != 1 || decimalPoint.at(0).unicode() > 0x7F) {
        return '.';
    }
    const char separator = decimalPoint.at(0).toLatin1();
    // Control characters, the blank and DEL are ASCII too, but give '.' here.
    return separator > ' ' && separator < 0x7F ? separator : '.';
}

void SyncDecimalSeparator() {
    SetDecimalSeparator(SeparatorFromDecimalPoint(QLocale::system().decimalPoint()));
}

bool DecimalSeparatorSync::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        SyncDecimalSeparator();
    }
    // The event is passed on after the sync, so the watched object still handles it.
    return QObject::eventFilter(watched, event);
}

}  // namespace slivra
