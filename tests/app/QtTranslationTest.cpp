// Qt's own texts in Chinese: the standard buttons of the message boxes and the context menus
// of the edit boxes and the memo, as the application sets them up at start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

#include "app/QtTranslation.h"

namespace slivra {
namespace {

// A button or menu text as it reads: without its mnemonic ("是(&Y)" reads "是") and without
// the shortcut after a tab.
QString AsRead(QString text) {
    text = text.section('\t', 0, 0);
    text.remove(QRegularExpression(R"(\(&.\))"));
    text.remove('&');
    return text;
}

TEST(QtTranslation, StandardButtonsReadInChinese) {
    ASSERT_TRUE(LoadQtChineseTranslation(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, "询问", "?",
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const std::pair<QMessageBox::StandardButton, const char*> expected[] = {
        {QMessageBox::Ok, "确定"},
        {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},
        {QMessageBox::Cancel, "取消"},
    };
    for (const auto& [button, text] : expected) {
        ASSERT_NE(box.button(button), nullptr) << text;
        EXPECT_EQ(AsRead(box.button(button)->text()).toStdString(), text);
    }
}

TEST(QtTranslation, EditAndMemoContextMenusReadInChinese) {
    QLineEdit edit;
    QPlainTextEdit memo;
    const std::unique_ptr<QMenu> menus[] = {
        std::unique_ptr<QMenu>(edit.createStandardContextMenu()),
        std::unique_ptr<QMenu>(memo.createStandardContextMenu())};
    for (const auto& menu : menus) {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << AsRead(action->text());
            }
        }
        EXPECT_TRUE(texts.contains("复制")) << texts.join(", ").toStdString();
        EXPECT_TRUE(texts.contains("全选")) << texts.join(", ").toStdString();
        EXPECT_FALSE(texts.contains("Copy")) << texts.join(", ").toStdString();
    }
}

TEST(QtTranslation, LoadingTwiceInstallsOneTranslator) {
    QCoreApplication& application = *QCoreApplication::instance();
    ASSERT_TRUE(LoadQtChineseTranslation(application));
    ASSERT_TRUE(LoadQtChineseTranslation(application));
    EXPECT_EQ(application.findChildren<QTranslator*>("QtChineseTranslation").size(), 1);
}

}  // namespace
}  // namespace slivra
