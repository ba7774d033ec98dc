#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace slivra {

// The window's job commands around its specified controls, each an action with its text and
// shortcut: 保存规格表… (Ctrl+S), 装载规格表… (Ctrl+O) and 清空规格表. The shortcuts work
// wherever the focus is in the window, a grid cell's editor included. The grid's context menu
// holds them all. The window connects the actions to its handlers.
class JobMenus : public QObject {
    Q_OBJECT

  public:
    // Adds the actions to window (for their shortcuts) and the context menu to grid.
    JobMenus(QWidget& window, QWidget& grid);

    QAction* SaveTable() const { return m_saveTable; }
    QAction* LoadTable() const { return m_loadTable; }
    QAction* ClearTable() const { return m_clearTable; }

    // The grid's context menu, shown at a right click on the grid (or the menu key).
    QMenu* GridMenu() const { return m_gridMenu; }

  private:
    QAction* m_saveTable;
    QAction* m_loadTable;
    QAction* m_clearTable;
    QMenu* m_gridMenu;
};

}  // namespace slivra
