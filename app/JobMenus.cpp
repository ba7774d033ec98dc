/*
 * Makes the job actions and offers each of them in the grid's context menu, two of them by
 * shortcut as well. The member order in the class matters, since the initialiser list creates the
 * actions before the constructor body puts them in the menu.
 */
#include "app/JobMenus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace slivra {

namespace {

QAction* MakeAction(QWidget& window, const char* text, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(QString::fromUtf8(text), &window);
    action->setShortcut(shortcut);
    // Takes effect only because the action is added to the window below; the default empty
    // shortcut leaves an action to the menu alone.
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

}  // namespace

JobMenus::JobMenus(QWidget& window, QWidget& grid)
    : QObject(&window),
      m_saveTable(MakeAction(window, "保存规格表…", QKeySequence(Qt::CTRL | Qt::Key_S))),
      m_loadTable(MakeAction(window, "装载规格表…", QKeySequence(Qt::CTRL | Qt::Key_O))),
      m_clearTable(MakeAction(window, "清空规格表")),
      m_gridMenu(new QMenu(&grid)) {
    m_gridMenu->setObjectName("GridMenu");
    m_gridMenu->addAction(m_saveTable);
    m_gridMenu->addAction(m_loadTable);
    m_gridMenu->addAction(m_clearTable);

    // A scroll area reports the place in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(&grid);
    // Mapping from the grid itself would shift the popup by whatever surrounds the viewport.
    QWidget* origin = area ? area->viewport() : &grid;
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, origin](const QPoint& pos) { m_gridMenu->popup(origin->mapToGlobal(pos)); });
}

}  // namespace slivra
