#pragma once

// For window tests in English: the language held for a scope, and every text a user can read
// on a window, to find one that did not go through the translation.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "app/Language.h"

namespace slivra::test {

// Installs English for the life of the object, and Chinese again after it: the application of
// the window tests is Chinese. Windows made meanwhile read in English.
class EnglishTexts {
  public:
    EnglishTexts() {
        EXPECT_TRUE(InstallLanguage(*QCoreApplication::instance(), Language::English));
    }
    ~EnglishTexts() { InstallLanguage(*QCoreApplication::instance(), Language::Chinese); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

// Whether the text holds a Chinese character or a full-width sign.
inline bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    });
}

// Every text a user can read on the widget and its children: window titles, labels, buttons,
// hints, menus and their actions.
inline QStringList ReadableTexts(const QWidget& top) {
    QStringList texts{top.windowTitle(), top.toolTip()};
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            texts << menu->title();
        }
    }
    for (const QAction* action : top.findChildren<QAction*>()) {
        texts << action->text() << action->toolTip();
    }
    texts.removeAll(QString());
    return texts;
}

}  // namespace slivra::test
