/*
 * Runs the stock planning window: tables and boxes of text on the left, the plan made from them on
 * the right. Solve reads the texts into a job, has it planned and keeps the plan together with
 * that job; ShowPlan, printing and the exports work from this pair, so later edits of the tables
 * do not disturb them. Loading goes the other way, through SetTexts, which also drops the old
 * plan. m_changed records unsaved input, and m_settingTexts holds it back while the window itself
 * fills the cells. Commands passed to Run show what they throw in an error box.
 */
#include "app/planner/PlannerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/ApplicationTitle.h"
#include "app/desktop/FileQuestions.h"
#include "app/desktop/WholeFile.h"
#include "app/job/PlanJobFiles.h"
#include "app/planner/JobFileText.h"
#include "app/planner/PatternDrawing.h"
#include "app/planner/PlanSheet.h"
#include "app/planner/PlanTables.h"
#include "app/planner/PlannerTable.h"
#include "app/widgets/RecordView.h"
#include "plan/JobCsv.h"
#include "plan/JobError.h"

namespace slivra {

namespace {

// The fewest rows each table keeps, also when a shorter job is loaded.
constexpr int kStartStockRows = 3;
constexpr int kStartOrderRows = 12;
const QSize kStartSize(1180, 760);

// Where the window keeps its size.
std::unique_ptr<QSettings> Settings() {
    // The recent jobs are kept here too. Each call makes a fresh object that lives to the end of
    // the calling statement, and QSettings writes its pending changes when it is destroyed.
    return std::make_unique<QSettings>(QSettings::UserScope, kApplicationTitle, kApplicationTitle);
}

// The header function is called with 0 to count - 1, so the labels stand in the order of the
// column enum.
QStringList Headers(QString (*header)(int), int count) {
    QStringList headers;
    for (int column = 0; column < count; ++column) {
        headers << header(column);
    }
    return headers;
}

QTableWidget* MakeResultTable(QWidget* parent, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    // The results are for reading only: they belong to a finished plan, and nothing reads these
    // cells back.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    return table;
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

PlannerWindow::PlannerWindow(PlannerServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)) {
    setObjectName("PlannerWindow");
    setWindowTitle(tr("按库存排刀") + " - " + kApplicationTitle);
    BuildControls();
    BuildMenus();
    // kStartSize serves until a size has been stored by a close.
    resize(Settings()->value(kSizeKey, kStartSize).toSize());
}

PlannerWindow::~PlannerWindow() = default;

// Builds both halves of the window; the Qt parents own the widgets. The tables and line boxes have
// to exist before any text changes, since the handlers read all of them through Texts().
void PlannerWindow::BuildControls() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    setCentralWidget(splitter);

    auto* input = new QWidget(splitter);
    auto* inputLayout = new QVBoxLayout(input);
    m_stock = new PlannerTable(Headers(StockHeader, kStockColumns), StockRowFaults, kStartStockRows,
                               input);
    m_stock->setObjectName("StockTable");
    m_orders = new PlannerTable(Headers(OrderHeader, kOrderColumns), OrderRowFaults,
                                kStartOrderRows, input);
    m_orders->setObjectName("OrdersTable");
    inputLayout->addWidget(Heading(tr("库存母卷"), input));
    inputLayout->addWidget(m_stock, 1);
    inputLayout->addWidget(Heading(tr("订单"), input));
    inputLayout->addWidget(m_orders, 3);

    auto* line = new QGroupBox(tr("生产线"), input);
    auto* lineLayout = new QGridLayout(line);
    for (int field = 0; field < kLineFields; ++field) {
        m_line[field] = new QLineEdit(line);
        m_line[field]->setPlaceholderText(LineFieldPlaceholder(field));
        // Two fields share a grid row, each taking a label column and a box column: field 3 goes
        // to row 1, its label in column 2 and its box in column 3.
        lineLayout->addWidget(new QLabel(LineFieldLabel(field), line), field / 2, field % 2 * 2);
        lineLayout->addWidget(m_line[field], field / 2, field % 2 * 2 + 1);
        connect(m_line[field], &QLineEdit::textChanged, this, [this] {
            // Once set, the mark stays until a save or a load clears it. Texts set by the window
            // itself do not count as a change, but they are still checked for faults.
            m_changed = m_changed || !m_settingTexts;
            MarkLineFaults();
        });
    }
    inputLayout->addWidget(line);

    auto* run = new QHBoxLayout;
    run->addWidget(new QLabel(tr("时间限制(秒)："), input));
    m_timeLimit = new QDoubleSpinBox(input);
    m_timeLimit->setDecimals(1);
    // The range comes before the value because a spin box clamps a value to the range in force,
    // and its default range ends at 99.99.
    m_timeLimit->setRange(0.1, 3600);
    // The planner's own time limit to start with.
    m_timeLimit->setValue(plan::PlanControl{}.TimeLimit.count());
    run->addWidget(m_timeLimit);
    run->addStretch();
    m_solve = new QPushButton(tr("排刀计算"), input);
    m_solve->setObjectName("SolveButton");
    run->addWidget(m_solve);
    inputLayout->addLayout(run);
    auto* keys =
        new QLabel(tr("Insert 加行，Ctrl+Delete 删行，Alt+↑/↓ 移行，Ctrl+V 粘贴电子表格"), input);
    keys->setWordWrap(true);
    inputLayout->addWidget(keys);

    auto* result = new QWidget(splitter);
    auto* resultLayout = new QVBoxLayout(result);
    m_totals = new QLabel(tr("尚未排刀"), result);
    m_totals->setObjectName("TotalsText");
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultLayout->addWidget(m_totals);
    m_patterns = MakeResultTable(result, PatternsHeaders());
    m_patterns->setObjectName("PatternsTable");
    m_made = MakeResultTable(result, MadeHeaders());
    m_made->setObjectName("MadeTable");
    resultLayout->addWidget(Heading(tr("花式"), result));
    resultLayout->addWidget(m_patterns, 2);
    resultLayout->addWidget(Heading(tr("订单产出"), result));
    resultLayout->addWidget(m_made, 2);
    resultLayout->addWidget(Heading(tr("花式图"), result));
    auto* scroll = new QScrollArea(result);
    m_drawings = new QWidget(scroll);
    m_drawings->setObjectName("DrawingsArea");
    m_drawingsLayout = new QVBoxLayout(m_drawings);
    // The stretch takes the spare height, so that the drawings stay together at the top. ShowPlan
    // removes it with the drawings and has to add it again.
    m_drawingsLayout->addStretch();
    scroll->setWidget(m_drawings);
    scroll->setWidgetResizable(true);
    resultLayout->addWidget(scroll, 3);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    for (PlannerTable* table : {m_stock, m_orders}) {
        connect(table, &QTableWidget::currentCellChanged, this,
                [this, table](int row, int column) { ShowCellFault(*table, row, column); });
        // An edit can mend or spoil the current cell without moving to another one, so the status
        // bar is renewed here as well as on a move.
        connect(table, &PlannerTable::Edited, this, [this, table] {
            m_changed = m_changed || !m_settingTexts;
            ShowCellFault(*table, table->currentRow(), table->currentColumn());
        });
    }
    connect(m_solve, &QPushButton::clicked, this, &PlannerWindow::Solve);
    // The first call creates the status bar, which so has its place before the first message.
    statusBar();
}

void PlannerWindow::BuildMenus() {
    // Makes an action owned by the window and tied to one of its methods. An action made without a
    // shortcut gets an empty key sequence.
    const auto action = [this](const QString& text, auto handler, QKeySequence shortcut = {}) {
        auto* made = new QAction(text, this);
        made->setShortcut(shortcut);
        connect(made, &QAction::triggered, this, handler);
        return made;
    };
    m_solveAction = action(tr("排刀计算"), &PlannerWindow::Solve, QKeySequence(Qt::Key_F5));
    m_openAction = action(tr("打开作业…"), &PlannerWindow::OpenJob, QKeySequence::Open);
    m_saveAction = action(tr("保存作业"), &PlannerWindow::SaveJob, QKeySequence::Save);
    m_saveAsAction = action(tr("作业另存为…"), &PlannerWindow::SaveJobAs);
    m_importStockAction = action(tr("导入库存CSV…"), &PlannerWindow::ImportStockCsv);
    m_importOrdersAction = action(tr("导入订单CSV…"), &PlannerWindow::ImportOrdersCsv);
    m_exportCsvAction = action(tr("导出方案CSV…"), &PlannerWindow::ExportPlanCsv);
    m_printAction = action(tr("打印裁切单…"), &PlannerWindow::PrintSheet, QKeySequence::Print);
    m_exportPdfAction = action(tr("导出PDF…"), &PlannerWindow::ExportPdf);
    // Closing from the menu goes through closeEvent, so the question about unsaved changes is
    // asked here too.
    QAction* close = action(tr("关闭"), &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu* job = menuBar()->addMenu(tr("作业(&J)"));
    job->addAction(m_openAction);
    m_recentMenu = job->addMenu(tr("最近的作业"));
    // The list is read again each time the submenu opens. The direct call after this gives the
    // submenu its enabled state from the start, as a disabled one cannot be opened to fill itself.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &PlannerWindow::FillRecentMenu);
    FillRecentMenu();
    job->addAction(m_saveAction);
    job->addAction(m_saveAsAction);
    job->addSeparator();
    job->addAction(m_importStockAction);
    job->addAction(m_importOrdersAction);
    job->addSeparator();
    job->addAction(m_solveAction);
    job->addAction(m_exportCsvAction);
    job->addAction(m_printAction);
    job->addAction(m_exportPdfAction);
    job->addSeparator();
    job->addAction(close);
    // There is no plan yet; ShowPlan switches these three on and off from now on.
    for (QAction* planAction : {m_exportCsvAction, m_printAction, m_exportPdfAction}) {
        planAction->setEnabled(false);
    }
}

// Collects the input just as it is typed, blank rows and unreadable cells included; judging it is
// left to ReadPlannerTexts.
PlannerTexts PlannerWindow::Texts() const {
    PlannerTexts texts;
    texts.Stock = m_stock->Rows();
    texts.Orders = m_orders->Rows();
    for (int field = 0; field < kLineFields; ++field) {
        texts.Line[field] = m_line[field]->text().toStdString();
    }
    return texts;
}

void PlannerWindow::SetTexts(const PlannerTexts& texts) {
    // The flag has to cover all of the filling, because the tables and boxes send the same signals
    // for it as for typing.
    m_settingTexts = true;
    m_stock->SetRows(texts.Stock);
    m_orders->SetRows(texts.Orders);
    for (int field = 0; field < kLineFields; ++field) {
        // A line with fewer texts than there are boxes empties the remaining ones, so no limit of
        // the previous job stays behind.
        m_line[field]->setText(field < static_cast<int>(texts.Line.size())
                                   ? QString::fromStdString(texts.Line[field])
                                   : QString());
    }
    m_settingTexts = false;
    // The window now holds what was loaded, so there is nothing to save; the plan shown until now
    // belonged to the old texts and goes too.
    m_changed = false;
    ClearPlan();
}

// Gives a job only when every text reads. Otherwise it throws the first fault, those of the stock
// coming before the orders' and the line limits' last, so a job with rows missing is neither
// planned nor saved. Call it inside Run, which shows the message.
plan::Job PlannerWindow::CurrentJob() const {
    const PlannerReading reading = ReadPlannerTexts(Texts());
    if (!reading.Faults.empty()) {
        throw plan::JobError("bad_value", reading.Faults.front().Reason.toStdString());
    }
    return reading.Job;
}

void PlannerWindow::MarkLineFaults() {
    const RowFaults faults = LineFaults(Texts().Line);
    for (int field = 0; field < kLineFields; ++field) {
        // A field without a fault gets an empty tooltip and style sheet, which takes away the mark
        // of an earlier fault.
        const QString reason = faults[field].value_or(QString());
        m_line[field]->setToolTip(reason);
        m_line[field]->setStyleSheet(
            reason.isEmpty() ? QString()
                             : QString("background: %1").arg(PlannerTable::FaultColour().name()));
    }
}

void PlannerWindow::ShowCellFault(const PlannerTable& table, int row, int column) {
    // Qt gives -1 for the row and column when there is no current cell; that counts as no fault
    // and clears the message.
    const QString reason = row >= 0 && column >= 0 ? table.CellFault(row, column) : QString();
    if (reason.isEmpty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(reason);
    }
}

// Returns false only after an exception has been shown. A command that stops early by itself, as
// when a file dialog is cancelled, still counts as done. WriteJob passes the result on, and
// MayClose relies on it.
bool PlannerWindow::Run(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
    }
    return false;
}

void PlannerWindow::ShowError(const QString& message) {
    m_services.Desktop.Boxes->Show(
        this, {message.toStdString(), kApplicationTitle, MessageBoxRequest::Icon::Stop,
               MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Answer::Ok});
}

void PlannerWindow::Solve() {
    statusBar()->clearMessage();
    Run([this] {
        // Unreadable input throws here, before anything is replaced, so the previous plan stays on
        // view behind the error box.
        const plan::Job job = CurrentJob();
        const PlanRun run = PlanBesideWindow(*this, m_services.Planner, job,
                                             std::chrono::duration<double>(m_timeLimit->value()));
        // Stopped before any plan was found: the old plan is removed too, as it does not answer
        // the job just asked.
        if (!run.Plan) {
            ClearPlan();
            statusBar()->showMessage(tr("已停止：尚未找到方案"));
            return;
        }
        m_plan = run.Plan;
        // The plan is shown and exported against the job it was made for, since the tables may be
        // edited afterwards.
        m_plannedJob = job;
        ShowPlan();
        // A stopped run can still bring a plan, the best so far; it is shown like a finished one,
        // with a note in the status bar.
        if (run.Cancelled) {
            statusBar()->showMessage(tr("已停止：显示至今最好的方案"));
        }
    });
}

// The plan and its job are set and dropped together. ShowPlan then empties the result side and
// disables the actions that need a plan.
void PlannerWindow::ClearPlan() {
    m_plan.reset();
    m_plannedJob.reset();
    ShowPlan();
}

void PlannerWindow::ShowPlan() {
    // Deleting a layout item does not delete its widget, so both are deleted. The stretch has no
    // widget, and deleting its null pointer does nothing. The loop ends when takeAt finds no item
    // left.
    while (QLayoutItem* item = m_drawingsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool shown = m_plan && m_plannedJob;
    for (QAction* planAction : {m_exportCsvAction, m_printAction, m_exportPdfAction}) {
        // A plan without patterns still shows its totals, but offers nothing to print or export.
        planAction->setEnabled(shown && !m_plan->Patterns.empty());
    }
    if (!shown) {
        m_totals->setText(tr("尚未排刀"));
        m_patterns->setRowCount(0);
        m_made->setRowCount(0);
        m_drawingsLayout->addStretch();
        return;
    }
    QStringList totals;
    for (const std::string& line : PlanTotalsLines(*m_plan)) {
        totals << QString::fromStdString(line);
    }
    m_totals->setText(totals.join("\n"));
    FillPatternsTable(*m_patterns, *m_plannedJob, *m_plan);
    FillMadeTable(*m_made, *m_plannedJob, *m_plan);
    for (std::size_t i = 0; i < m_plan->Patterns.size(); ++i) {
        // Patterns are numbered from 1 in the drawings, so index 0 is drawn as pattern 1.
        m_drawingsLayout->addWidget(new RecordView(
            PatternDrawing(*m_plannedJob, m_plan->Patterns[i], static_cast<int>(i) + 1),
            kPatternDrawingSize, m_drawings));
    }
    m_drawingsLayout->addStretch();
}

// Gives nothing both when the dialog is cancelled and when MayWriteFile refuses, so callers have a
// single case to stop on. The pattern must be a single one of the form "*.pdf", as the extension
// is cut from it.
std::optional<std::string> PlannerWindow::AskSaveName(const QString& description,
                                                      const char* pattern,
                                                      const std::string& proposed) {
    FileDialogSetup setup;
    setup.FilterDescription = description.toStdString();
    setup.FilterPattern = pattern;
    setup.ProposedName = proposed;
    std::optional<std::string> name = m_services.Desktop.Dialogs->AskSaveName(this, setup);
    if (!name) {
        return std::nullopt;
    }
    const std::string extension = std::string(pattern).substr(1);
    // Only a name without any suffix gets the extension: "plan" becomes "plan.pdf", while
    // "plan.v2" stays as it is. This comes before MayWriteFile, which has to be asked about the
    // final name.
    if (QFileInfo(QString::fromStdString(*name)).suffix().isEmpty()) {
        *name += extension;
    }
    if (!MayWriteFile(*m_services.Desktop.Boxes, this, *name)) {
        return std::nullopt;
    }
    return name;
}

void PlannerWindow::PrintSheet() {
    if (!m_plan || !m_plannedJob) {
        return;
    }
    const QDate date = QDate::currentDate();
    // The painting function borrows the date from this call, so it may run only while Print is at
    // work. Taking the date once gives the whole sheet the same one.
    m_services.Desktop.Printer->Print(this, [this, &date](QPagedPaintDevice& device) {
        PaintPlanSheet(device, *m_plannedJob, *m_plan, date);
    });
}

void PlannerWindow::ExportPdf() {
    if (!m_plan || !m_plannedJob) {
        return;
    }
    Run([this] {
        const auto name =
            AskSaveName(tr("PDF文件(*.pdf)"), "*.pdf", tr("裁切单.pdf").toStdString());
        if (!name) {
            return;
        }
        // The name is asked for inside Run, so a failure to write ends in the error box and the
        // message that the file is saved is not reached.
        WritePlanSheetPdf(*m_plannedJob, *m_plan, *name, QDate::currentDate());
        ShowFileSaved(*m_services.Desktop.Boxes, this);
    });
}

// The patterns are only passed to the dialog here, so there may be several, parted by spaces,
// unlike in AskSaveName.
std::optional<std::string> PlannerWindow::AskOpenName(const QString& description,
                                                      const char* patterns) {
    FileDialogSetup setup;
    setup.FilterDescription = description.toStdString();
    setup.FilterPattern = patterns;
    return m_services.Desktop.Dialogs->AskOpenName(this, setup);
}

// True means that the present input may be given up. After a Yes this holds only if the save
// succeeded; a write error or a cancelled file dialog keeps the window as it is, just as Cancel
// does.
bool PlannerWindow::MayClose() {
    if (!m_changed) {
        return true;
    }
    const MessageBoxRequest question{tr("作业已修改，是否保存？").toStdString(),
                                     tr("询问").toStdString(), MessageBoxRequest::Icon::Question,
                                     MessageBoxRequest::Buttons::YesNoCancel,
                                     MessageBoxRequest::Answer::Yes};
    switch (m_services.Desktop.Boxes->Show(this, question)) {
        case MessageBoxRequest::Answer::Yes:
            return SaveJob();
        case MessageBoxRequest::Answer::No:
            return true;
        default:
            return false;
    }
}

void PlannerWindow::OpenJob() {
    if (!MayClose()) {
        return;
    }
    if (const auto name = AskOpenName(tr("作业文件(*.json)"), "*.json")) {
        OpenJobFile(*name);
    }
}

// Replaces the input without asking, so a caller with possible unsaved changes goes through
// MayClose first, as OpenJob and the recent menu do.
void PlannerWindow::OpenJobFile(const std::string& path) {
    Run([this, &path] {
        // The file is loaded and turned into texts before SetTexts begins, so one that cannot be
        // read leaves the cells, the plan and the job's path untouched.
        SetTexts(JobTexts(LoadPlanJob({path, std::nullopt, std::nullopt})));
        m_jobPath = path;
        RememberRecent(path);
    });
}

void PlannerWindow::OpenJobFileWhenShown(const std::string& path) {
    // A timer of zero runs from the event loop, once the events already waiting are handled. The
    // path is copied because the caller's string may be gone by then, and the call is dropped if
    // the window is destroyed first.
    QTimer::singleShot(0, this, [this, path] { OpenJobFile(path); });
}

bool PlannerWindow::WriteJob(const std::string& path) {
    return Run([this, &path] {
        // The job is read before the file is touched, so a faulty cell stops the save with the old
        // file intact. The path and the cleared change mark follow only after the write has
        // succeeded.
        const std::string text = JobFileText(CurrentJob());
        WriteWholeFile(path, QByteArray::fromStdString(text));
        m_jobPath = path;
        m_changed = false;
        RememberRecent(path);
    });
}

bool PlannerWindow::SaveJob() { return m_jobPath ? WriteJob(*m_jobPath) : SaveJobAs(); }

bool PlannerWindow::SaveJobAs() {
    // Only the file name of the present job is proposed, without its folder.
    const std::string proposed =
        m_jobPath ? QFileInfo(QString::fromStdString(*m_jobPath)).fileName().toStdString()
                  : tr("作业.json").toStdString();
    const auto name = AskSaveName(tr("作业文件(*.json)"), "*.json", proposed);
    return name && WriteJob(*name);
}

void PlannerWindow::ImportStockCsv() {
    if (const auto name = AskOpenName(tr("CSV文件(*.csv *.txt)"), "*.csv *.txt")) {
        Run([this, &name] {
            plan::Job job;
            job.Stock = LoadPlanJob({std::nullopt, *name, std::nullopt}).Stock;
            // Only the stock rows are replaced; orders and line limits stay. This goes past
            // SetTexts, so m_settingTexts is off and the table's Edited signal marks the job as
            // changed.
            m_stock->SetRows(JobTexts(job).Stock);
        });
    }
}

void PlannerWindow::ImportOrdersCsv() {
    if (const auto name = AskOpenName(tr("CSV文件(*.csv *.txt)"), "*.csv *.txt")) {
        Run([this, &name] {
            plan::Job job;
            job.Orders = LoadPlanJob({std::nullopt, std::nullopt, *name}).Orders;
            // The counterpart of the stock import: the stock and the line limits stay as they are.
            m_orders->SetRows(JobTexts(job).Orders);
        });
    }
}

void PlannerWindow::ExportPlanCsv() {
    if (!m_plan || !m_plannedJob) {
        return;
    }
    Run([this] {
        const auto name = AskSaveName(tr("CSV文件(*.csv)"), "*.csv", tr("方案.csv").toStdString());
        if (!name) {
            return;
        }
        // Written from the planned job and not from the tables, which may have changed since the
        // calculation.
        WriteWholeFile(*name, QByteArray::fromStdString(plan::PlanCsv(*m_plannedJob, *m_plan)));
        ShowFileSaved(*m_services.Desktop.Boxes, this);
    });
}

void PlannerWindow::RememberRecent(const std::string& path) {
    // The absolute path makes one entry of a file opened by different relative names. Removing it
    // before putting it in front moves a known job up: with a, b, c stored, opening b gives b, a,
    // c.
    const QString full = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    QStringList recent = Settings()->value(kRecentKey).toStringList();
    recent.removeAll(full);
    recent.prepend(full);
    while (recent.size() > kMostRecentJobs) {
        recent.removeLast();
    }
    Settings()->setValue(kRecentKey, recent);
    FillRecentMenu();
}

void PlannerWindow::FillRecentMenu() {
    m_recentMenu->clear();
    const QStringList recent = Settings()->value(kRecentKey).toStringList();
    for (const QString& path : recent) {
        // Each entry keeps its own copy of the path, as the list ends with this call. The question
        // about unsaved changes comes first because OpenJobFile does not ask it.
        connect(m_recentMenu->addAction(path), &QAction::triggered, this, [this, path] {
            if (MayClose()) {
                OpenJobFile(path.toStdString());
            }
        });
    }
    // With nothing to offer, the submenu is greyed out.
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        // An ignored close event keeps the window open. The size is stored only when the window
        // really closes.
        event->ignore();
        return;
    }
    Settings()->setValue(kSizeKey, size());
    event->accept();
}

}  // namespace slivra
