#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace slivra {

class DiagramView;

// The window's job commands around its specified controls, each an action with its text and
// shortcut: 保存规格表… (Ctrl+S), 装载规格表… (Ctrl+O), 清空规格表, 打印方案… (Ctrl+P) and
// 导出PDF…, and where the build has stock planning 按库存排刀… (Ctrl+M). The shortcuts work
// wherever the focus is in the window, a grid cell's editor included. The grid's context menu holds
// them all. Each diagram view has a context menu with 保存图片… and 复制图片, enabled while the
// view shows a picture. The window connects the actions to its handlers.
class JobMenus : public QObject {
    Q_OBJECT

  public:
    // Adds the actions to window (for their shortcuts) and the context menus to grid and to
    // each of the diagram views.
    JobMenus(QWidget& window, QWidget& grid, const std::vector<DiagramView*>& views);

    QAction* SaveTable() const { return m_saveTable; }
    QAction* LoadTable() const { return m_loadTable; }
    QAction* ClearTable() const { return m_clearTable; }
    QAction* PrintSheet() const { return m_printSheet; }
    QAction* ExportPdf() const { return m_exportPdf; }
    // 按库存排刀… (Ctrl+M): the stock planning window, filled from the window's inputs;
    // nullptr in a build without stock planning.
    QAction* StockPlan() const { return m_stockPlan; }
    QAction* SaveDiagram() const { return m_saveDiagram; }
    QAction* CopyDiagram() const { return m_copyDiagram; }

    // The grid's context menu, shown at a right click on the grid (or the menu key).
    QMenu* GridMenu() const { return m_gridMenu; }
    // The diagrams' context menu, and the view it was last opened on (the view that its
    // actions act on); nullptr before it was ever opened.
    QMenu* DiagramMenu() const { return m_diagramMenu; }
    DiagramView* DiagramMenuView() const { return m_diagramMenuView; }

  private:
    QAction* m_saveTable;
    QAction* m_loadTable;
    QAction* m_clearTable;
    QAction* m_printSheet;
    QAction* m_exportPdf;
    QAction* m_stockPlan = nullptr;
    QAction* m_saveDiagram;
    QAction* m_copyDiagram;
    QMenu* m_gridMenu;
    QMenu* m_diagramMenu;
    DiagramView* m_diagramMenuView = nullptr;
};

}  // namespace slivra
