#pragma once

#include <QMainWindow>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "app/planner/PlanBesideWindow.h"
#include "app/planner/PlannerTexts.h"
#include "app/window/WindowServices.h"
#include "plan/Job.h"
#include "plan/Plan.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QDoubleSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace slivra {

class PlannerTable;

// What the stock planning window uses beyond its controls: the desktop's services (message
// boxes, file dialogs, printer) and the planner it runs; tests put in doubles.
struct PlannerServices {
    WindowServices Desktop;
    PlanFunction Planner = [](const plan::Job& job, const plan::PlanControl& control) {
        return plan::PlanJob(job, control);
    };
};

// The stock planning window 按库存排刀: on the left the job (the stock table, the orders
// table, the line limits and the time limit), on the right the plan of the last run (its
// totals and proof, the patterns, the orders made against their ranges, each pattern's
// drawing). 排刀计算 (F5) plans the job beside the window. The menu 作业 opens and saves job
// files (JSON) and lists the recent ones, imports stock or orders from CSV, exports the plan as
// CSV, prints its cutting sheet or writes it as PDF. A resizable window that keeps its size
// between runs; closing it, or opening another job, after the job changed asks whether to save
// it, as the main window does.
class PlannerWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit PlannerWindow(PlannerServices services = {}, QWidget* parent = nullptr);
    ~PlannerWindow() override;

    // The job's texts, as the tables and boxes hold them; and all of them replaced (the job
    // then counts as unchanged, and the plan shown goes).
    PlannerTexts Texts() const;
    void SetTexts(const PlannerTexts& texts);
    // The job of the texts; throws plan::JobError("bad_value", ...) naming the first cell that
    // cannot be read.
    plan::Job CurrentJob() const;

    PlannerTable* StockTable() const { return m_stock; }
    PlannerTable* OrdersTable() const { return m_orders; }
    QLineEdit* LineBox(int field) const { return m_line[field]; }
    QDoubleSpinBox* TimeLimitBox() const { return m_timeLimit; }
    QPushButton* SolveButton() const { return m_solve; }
    QLabel* TotalsText() const { return m_totals; }
    QTableWidget* PatternsTable() const { return m_patterns; }
    QTableWidget* MadeTable() const { return m_made; }
    QWidget* DrawingsArea() const { return m_drawings; }
    // The plan shown, and the job it was made for; empty before a run.
    const std::optional<plan::Plan>& ShownPlan() const { return m_plan; }
    const std::optional<plan::Job>& PlannedJob() const { return m_plannedJob; }
    // Whether the job changed since it was opened, saved or taken from the main window.
    bool JobChanged() const { return m_changed; }
    // The job file the job was opened from or last saved to.
    const std::optional<std::string>& JobPath() const { return m_jobPath; }

    QAction* SolveAction() const { return m_solveAction; }
    QAction* OpenAction() const { return m_openAction; }
    QAction* SaveAction() const { return m_saveAction; }
    QAction* SaveAsAction() const { return m_saveAsAction; }
    QAction* ImportStockAction() const { return m_importStockAction; }
    QAction* ImportOrdersAction() const { return m_importOrdersAction; }
    QAction* ExportCsvAction() const { return m_exportCsvAction; }
    QMenu* RecentMenu() const { return m_recentMenu; }
    QAction* PrintAction() const { return m_printAction; }
    QAction* ExportPdfAction() const { return m_exportPdfAction; }

    // The window's size kept between runs, under this settings key.
    static constexpr const char* kSizeKey = "planner/size";
    // The job files last opened or saved, the latest first.
    static constexpr const char* kRecentKey = "planner/recentJobs";
    static constexpr int kMostRecentJobs = 8;

    // Whether the job may be closed (the window, or the job for another one): asks
    // "作业已修改，是否保存？" (是 / 否 / 取消) when it changed; 是 saves, and only a save that
    // ends with the job saved lets it go.
    bool MayClose();
    // Opens the job file at path once the window shows; an error shows in a message box.
    void OpenJobFileWhenShown(const std::string& path);

  public slots:
    // Plans the job beside the window and shows the plan; an error shows in a message box.
    void Solve();
    void PrintSheet();
    void ExportPdf();
    // The job file commands; each asks through the file dialogs and shows its error.
    void OpenJob();
    void OpenJobFile(const std::string& path);
    bool SaveJob();
    bool SaveJobAs();
    void ImportStockCsv();
    void ImportOrdersCsv();
    void ExportPlanCsv();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void MarkLineFaults();
    void ShowPlan();
    void ClearPlan();
    void ShowCellFault(const PlannerTable& table, int row, int column);
    // Runs a command; an error shows in the error box and ends it. True when it ended well.
    bool Run(const std::function<void()>& command);
    void ShowError(const QString& message);
    bool WriteJob(const std::string& path);
    void RememberRecent(const std::string& path);
    void FillRecentMenu();
    std::optional<std::string> AskOpenName(const QString& description, const char* patterns);
    std::optional<std::string> AskSaveName(const QString& description, const char* pattern,
                                           const std::string& proposed);

    PlannerServices m_services;
    PlannerTable* m_stock = nullptr;
    PlannerTable* m_orders = nullptr;
    std::array<QLineEdit*, kLineFields> m_line{};
    QDoubleSpinBox* m_timeLimit = nullptr;
    QPushButton* m_solve = nullptr;
    QLabel* m_totals = nullptr;
    QTableWidget* m_patterns = nullptr;
    QTableWidget* m_made = nullptr;
    QWidget* m_drawings = nullptr;
    QVBoxLayout* m_drawingsLayout = nullptr;

    QAction* m_solveAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_importStockAction = nullptr;
    QAction* m_importOrdersAction = nullptr;
    QAction* m_exportCsvAction = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_exportPdfAction = nullptr;

    std::optional<plan::Plan> m_plan;
    std::optional<plan::Job> m_plannedJob;
    std::optional<std::string> m_jobPath;
    bool m_changed = false;
    bool m_settingTexts = false;
};

}  // namespace slivra
