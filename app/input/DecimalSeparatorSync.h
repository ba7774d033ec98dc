#pragma once

#include <QObject>
#include <QString>

class QEvent;

namespace slivra {

// The decimal separator a locale's decimal point gives: its one character when that is a
// single ASCII character, "." otherwise (a locale that gives none or a non-ASCII sign).
//   SeparatorFromDecimalPoint(",") -> ','     SeparatorFromDecimalPoint("٫") -> '.'
char SeparatorFromDecimalPoint(const QString& decimalPoint);

// Sets the calculation's decimal separator from the system locale. The window calls it at
// start-up, before any number is parsed or formatted, and on every locale change.
void SyncDecimalSeparator();

// Calls SyncDecimalSeparator when the watched object (the application or the window)
// receives QEvent::LocaleChange, so the new separator holds from the next event on.
// Install with watched->installEventFilter(&sync); it never filters an event out.
class DecimalSeparatorSync : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace slivra
