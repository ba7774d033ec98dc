#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

class QPainter;

#include "app/widgets/TabRows.h"

namespace slivra {

// A page control whose tabs wrap onto several rows over a stack of pages (one page shows at
// a time). A click on a tab, or Left and Right while the control has the focus, picks the
// page; nothing else changes it.
class PageControl : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTabRowHeight = 20;
    static constexpr int kPageMargin = 4;      // between the frame's outer edge and a page
    static constexpr int kCurrentTabRise = 2;  // how far the current tab stands out of its row

    explicit PageControl(QWidget* parent = nullptr);
    ~PageControl() override;

    // Adds a page with its tab caption; the first page added is the current one.
    void AddPage(QWidget* page, const QString& caption);

    int Count() const { return m_stack->count(); }
    int CurrentIndex() const { return m_stack->currentIndex(); }
    QWidget* CurrentPage() const { return m_stack->currentWidget(); }
    QWidget* Page(int index) const { return m_stack->widget(index); }
    void SetCurrentIndex(int index);

    QRect TabRect(int index) const;  // in this widget's coordinates
    // Where the tab is painted: the current one raised out of its row, wider and joined to
    // the pages, the others set back below their row's top.
    QRect PaintedTabRect(int index) const;
    int TabRowCount() const { return m_layout.RowCount; }
    QRect PageRect() const;  // where every page lies, for the current tab rows
    QSize PageSize() const { return PageRect().size(); }

  signals:
    void CurrentChanged(int index);
    // Every page has been given the size; a page that is hidden gets its resize event only
    // when it is shown, so whatever must know its size now listens here.
    void PagesResized(QSize pageSize);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void LayOut();
    void PaintTab(QPainter& painter, int index) const;
    int TabAt(const QPoint& pos) const;

    QStackedWidget* m_stack;
    QStringList m_captions;
    TabRowsLayout m_layout;
};

}  // namespace slivra
