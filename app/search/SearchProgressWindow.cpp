#include "app/search/SearchProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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
    m_cancel = new QPushButton(tr("取消"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    setFixedSize(260, sizeHint().height());
    m_cancel->setFocus(Qt::OtherFocusReason);
}

void SearchProgressWindow::SetProgress(double figure) {
    const double clamped = std::clamp(std::isnan(figure) ? 0.0 : figure, 0.0, 1.0);
    m_bar->setValue(static_cast<int>(clamped * kBarSteps));
}

}  // namespace slivra
