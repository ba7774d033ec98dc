/*
 * Builds a fixed-size dialog with a message, a bar, the elapsed time and a cancel button. It has
 * no timer of its own: its owner pushes each figure in through SetProgress. A cancel reaches the
 * owner as the dialog's rejected signal.
 */
#include "app/search/SearchProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/search/ProgressTexts.h"

namespace slivra {

SearchProgressWindow::SearchProgressWindow(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("SearchProgressWindow");
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(tr("正在计算"));

    m_text = new QLabel(tr("正在计算方案…"), this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    m_elapsed = new QLabel(this);
    m_cancel = new QPushButton(tr("取消"), this);
    // The button takes the same reject path as Escape and the close box, so one rejected signal
    // covers all three.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_bar, 1);
    bar->addWidget(m_elapsed);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    SetProgress(0, std::chrono::seconds(0));
    // Comes after SetProgress has filled the elapsed label, so that the height hint counts its
    // text.
    setFixedSize(320, sizeHint().height());
    m_cancel->setFocus(Qt::OtherFocusReason);
}

void SearchProgressWindow::SetProgress(double figure, std::chrono::seconds elapsed) {
    const double clamped = std::clamp(std::isnan(figure) ? 0.0 : figure, 0.0, 1.0);
    // The cast drops any part of a step; the two-decimal text is set as the format, in place of
    // the bar's own whole percentage.
    m_bar->setValue(static_cast<int>(clamped * kBarSteps));
    m_bar->setFormat(QString::fromStdString(PercentText(clamped)));
    m_elapsed->setText(tr("已用时间 %1").arg(QString::fromStdString(ElapsedText(elapsed))));
}

}  // namespace slivra
