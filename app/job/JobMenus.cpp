/*
 * Builds the job actions and the two context menus that offer them. The window's actions are
 * shared between their shortcuts and the grid's menu, so one connection serves both. The diagram
 * actions are shared by all views, so opening the menu records which view it belongs to before an
 * action can run.
 */
#include "app/job/JobMenus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "app/widgets/DiagramView.h"

namespace slivra {

namespace {

// The action is added to the window as well as owned by it, because a shortcut works only for an
// action that belongs to some widget. An empty key sequence means no shortcut.
QAction* MakeAction(QWidget& window, const QString& text, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(text, &window);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

}  // namespace

// The two diagram actions are made without MakeAction: they have no shortcut and need a view,
// which only the diagram menu supplies.
JobMenus::JobMenus(QWidget& window, QWidget& grid, const std::vector<DiagramView*>& views)
    : QObject(&window),
      m_saveTable(MakeAction(window, tr("保存规格表…"), QKeySequence(Qt::CTRL | Qt::Key_S))),
      m_loadTable(MakeAction(window, tr("装载规格表…"), QKeySequence(Qt::CTRL | Qt::Key_O))),
      m_clearTable(MakeAction(window, tr("清空规格表"))),
      m_printSheet(MakeAction(window, tr("打印方案…"), QKeySequence(Qt::CTRL | Qt::Key_P))),
      m_exportPdf(MakeAction(window, tr("导出PDF…"))),
      m_saveDiagram(new QAction(tr("保存图片…"), &window)),
      m_copyDiagram(new QAction(tr("复制图片"), &window)),
      m_gridMenu(new QMenu(&grid)),
      m_diagramMenu(new QMenu(&window)) {
    m_gridMenu->setObjectName("GridMenu");
    m_gridMenu->addAction(m_saveTable);
    m_gridMenu->addAction(m_loadTable);
    m_gridMenu->addAction(m_clearTable);
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(m_printSheet);
    m_gridMenu->addAction(m_exportPdf);
#ifdef SLIVRA_STOCK_PLANNING
    m_stockPlan = MakeAction(window, tr("按库存排刀…"), QKeySequence(Qt::CTRL | Qt::Key_M));
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(m_stockPlan);
#endif

    // A scroll area reports the place in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(&grid);
    // Mapping the position from the grid itself would shift the menu by the frame around the
    // viewport.
    QWidget* origin = area ? area->viewport() : &grid;
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, origin](const QPoint& pos) { m_gridMenu->popup(origin->mapToGlobal(pos)); });

    m_diagramMenu->setObjectName("DiagramMenu");
    m_diagramMenu->addAction(m_saveDiagram);
    m_diagramMenu->addAction(m_copyDiagram);
    for (DiagramView* view : views) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            // Recorded before the menu opens; the handlers read it through DiagramMenuView.
            m_diagramMenuView = view;
            // Set at each opening, since a view can gain or lose its picture in between and the
            // last opening may have been on another view.
            m_saveDiagram->setEnabled(view->Image().HasPicture());
            m_copyDiagram->setEnabled(view->Image().HasPicture());
            m_diagramMenu->popup(view->mapToGlobal(pos));
        });
    }
}

}  // namespace slivra
