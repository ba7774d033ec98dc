#include "app/widgets/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace slivra {
namespace {

constexpr int kCaptionPadding = 6;   // each side of a tab's caption
constexpr int kGridOverlap = 1;      // how far the current tab reaches over the frame's edge
constexpr int kOtherTabShade = 112;  // the other tabs' background: the page's, this % darker

}  // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent), m_stack(new QStackedWidget(this)) {
    setFocusPolicy(Qt::StrongFocus);
    connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
        LayOut();
        emit CurrentChanged(index);
    });
}

PageControl::~PageControl() {
    // The pages are deleted after this part of the control; their removal must not lay it out.
    disconnect(m_stack, nullptr, this, nullptr);
}

void PageControl::AddPage(QWidget* page, const QString& caption) {
    m_captions << caption;
    m_stack->addWidget(page);
    LayOut();
}

void PageControl::SetCurrentIndex(int index) {
    if (index >= 0 && index < Count()) {
        m_stack->setCurrentIndex(index);
    }
}

QRect PageControl::TabRect(int index) const {
    if (index < 0 || index >= static_cast<int>(m_layout.TabRects.size())) {
        return {};
    }
    return m_layout.TabRects[index];
}

QRect PageControl::PageRect() const {
    const int top = m_layout.Height + kPageMargin / 2;
    return QRect(kPageMargin, top, width() - 2 * kPageMargin, height() - top - kPageMargin / 2);
}

void PageControl::LayOut() {
    std::vector<int> widths;
    const QFontMetrics metrics(font());
    for (const QString& caption : m_captions) {
        widths.push_back(metrics.horizontalAdvance(caption) + 2 * kCaptionPadding);
    }
    m_layout = LayOutTabRows(widths, width(), kTabRowHeight, CurrentIndex());
    const QRect pages = PageRect();
    m_stack->setGeometry(pages);
    const QRect page(QPoint(0, 0), pages.size());
    for (int i = 0; i < Count(); ++i) {
        m_stack->widget(i)->setGeometry(page);
    }
    update();
    emit PagesResized(pages.size());
}

int PageControl::TabAt(const QPoint& pos) const {
    for (int i = 0; i < static_cast<int>(m_layout.TabRects.size()); ++i) {
        if (m_layout.TabRects[i].contains(pos)) {
            return i;
        }
    }
    return -1;
}

void PageControl::paintEvent(QPaintEvent*) {
    // Drawn as raised 3D edges in the palette's colours: a light edge to the left and top,
    // shadows to the right and bottom. The whole rectangle is painted, the strip above the
    // lower tabs included, so that nothing behind the control shows through.
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor page = colours.color(QPalette::Window);
    painter.fillRect(rect(), page);

    const QRect frame(0, m_layout.Height, width(), height() - m_layout.Height);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(frame.topRight() + QPoint(-1, 1), frame.bottomRight() + QPoint(-1, -1));
    painter.drawLine(frame.bottomLeft() + QPoint(1, -1), frame.bottomRight() + QPoint(-1, -1));

    // The other tabs first, set back in a shade darker than the page; the current tab last,
    // over its neighbours.
    const int current = CurrentIndex();
    for (int i = 0; i < Count(); ++i) {
        if (i != current) {
            PaintTab(painter, i);
        }
    }
    if (current >= 0 && current < Count()) {
        PaintTab(painter, current);
    }
}

QRect PageControl::PaintedTabRect(int index) const {
    const QRect tab = TabRect(index);
    // The current tab stands kCurrentTabRise pixels out of its row and as much to either side,
    // and reaches down over the frame's top edge, so that it opens onto the pages.
    return (index == CurrentIndex()
                ? tab.adjusted(-kCurrentTabRise, 0, kCurrentTabRise, kGridOverlap)
                : tab.adjusted(0, kCurrentTabRise, 0, 0))
        .intersected(rect());
}

void PageControl::PaintTab(QPainter& painter, int index) const {
    const QPalette& colours = palette();
    const bool selected = index == CurrentIndex();
    const QRect tab = PaintedTabRect(index);
    const QColor page = colours.color(QPalette::Window);
    painter.fillRect(tab, selected ? page : page.darker(kOtherTabShade));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(tab.left(), tab.bottom(), tab.left(), tab.top() + 2);
    painter.drawLine(tab.left() + 1, tab.top() + 1, tab.left() + 1, tab.top() + 1);
    painter.drawLine(tab.left() + 2, tab.top(), tab.right() - 2, tab.top());
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(tab.right() - 1, tab.top() + 1, tab.right() - 1, tab.top() + 1);
    painter.drawLine(tab.right(), tab.top() + 2, tab.right(), tab.bottom());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(tab.right() - 1, tab.top() + 2, tab.right() - 1, tab.bottom());
    if (!selected) {
        // A tab set back stands on the light top edge of the row below it or of the frame.
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(tab.left(), tab.bottom(), tab.right(), tab.bottom());
    }
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(tab, Qt::AlignCenter, m_captions[index]);
    if (selected && hasFocus()) {
        const QRect caption = painter.boundingRect(tab, Qt::AlignCenter, m_captions[index]);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-2, 0, 2, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void PageControl::mousePressEvent(QMouseEvent* event) {
    const int tab = event->button() == Qt::LeftButton ? TabAt(event->position().toPoint()) : -1;
    if (tab < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    SetCurrentIndex(tab);
}

void PageControl::keyPressEvent(QKeyEvent* event) {
    const int current = CurrentIndex();
    if (event->key() == Qt::Key_Left && current > 0) {
        SetCurrentIndex(current - 1);
    } else if (event->key() == Qt::Key_Right && current + 1 < Count()) {
        SetCurrentIndex(current + 1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PageControl::resizeEvent(QResizeEvent*) { LayOut(); }

void PageControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        LayOut();
    }
    QWidget::changeEvent(event);
}

}  // namespace slivra
