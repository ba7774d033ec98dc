#pragma once

#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/ControlsWindow.h"
#include "app/window/WindowServices.h"
#include "calc/report/PlanFigures.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace slivra {

class ClickableLabel;
class DiagramView;
class InputsChangeTracker;
class Job;
class JobMenus;
class PageControl;
class PictureControl;
class StringGrid;

// The tab caption of a plan's coil diagram: DiagramCaption(1, 2) -> "方案1_卷2".
QString DiagramCaption(int plan, int coil);

// The one window: the master coil boxes, the specification table, the calculate and copy
// buttons, the report memo, the ten diagram tabs and the contact area, 432 x 610 client
// pixels, fixed in size, centred on the screen when shown.
//
// Every handler runs inside the window's error delivery: an error ends the handler, what it
// had written stays, and the error dialog (the application title as caption, the stop icon,
// one OK button) shows the error's message with its full stop; EAbort shows nothing.
// A key that a key handler refuses (EAbort), or that raises an error, never reaches the
// control; a key handler may also change the key (0 drops it).
class FormSlivra : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 432;
    static constexpr int kClientHeight = 610;
    static constexpr int kDiagramCount = 10;

    explicit FormSlivra(WindowServices services = {}, QWidget* parent = nullptr);
    ~FormSlivra() override;

    // The controls, by their names.
    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Label3() const { return m_label3; }
    QLabel* Label_Title() const { return m_labelTitle; }
    QLabel* Label6() const { return m_label6; }
    PictureControl* Image_Letter() const { return m_imageLetter; }
    PictureControl* Image_Velmora() const { return m_imageVelmora; }
    ClickableLabel* Label_Velmora() const { return m_labelVelmora; }
    PictureControl* Image_Src() const { return m_imageSrc; }
    QLineEdit* Edit_Weight() const { return m_editWeight; }
    QLineEdit* Edit_Width() const { return m_editWidth; }
    StringGrid* StringGrid1() const { return m_grid; }
    QPushButton* Button_Calc() const { return m_buttonCalc; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QPushButton* Button_Copy() const { return m_buttonCopy; }
    QPushButton* Button_SaveTable() const { return m_buttonSaveTable; }
    QPushButton* Button_LoadTable() const { return m_buttonLoadTable; }
    PageControl* PageControl1() const { return m_pageControl; }
    QWidget* TabSheet(int number) const;           // 1 to 10
    DiagramView* Image(int plan, int coil) const;  // Image_11 to Image_52
    // The job commands: their actions with shortcuts and the grid's context menu.
    JobMenus* Menus() const { return m_jobMenus; }

    // The window's state as the calculation, the key rules and the table file read it.
    ControlsWindow& State() { return *m_state; }

    // Shows the error dialog for an error a handler raised (nothing for EAbort).
    void ShowError(const std::exception& error);

    // Loads the table file at path into the window, as the load button does once its dialog
    // has a name; throws as the load does. The loaded inputs count as unchanged.
    void LoadTable(const std::string& path);
    // Whether the inputs may be given up (the window closing, or another table loaded over
    // them): when they changed since start, the last load or the last save, asks
    // "规格表已修改，是否保存？" (是 / 否 / 取消); 是 runs the save, and only a save that ends
    // with the file saved lets them go.
    bool MayReplaceInputs();
    // Loads the table file at path once the window shows, as a drop does (asking first, as
    // MayReplaceInputs does); an error shows in the error dialog.
    void LoadTableWhenShown(const std::string& path);

  public slots:
    // The handlers of the controls' events; each is called inside the error delivery.
    // The calculate click normalises the table and writes its report on a copy of the window
    // (CalcWindowCopy), the report beside the window (RunBesideWindow); the copy's writes then
    // reach the controls. Cancelled, a one-coil report leaves the window as it was before the
    // click; a plan search leaves the normalised table and the cleared diagrams, which show
    // while it runs.
    void Button_CalcClick();
    void Button_CopyClick();
    void Button_SaveTableClick();
    void Button_LoadTableClick();
    void Image_LetterClick();
    void Image_VelmoraClick();
    // The job commands beyond the specified controls.
    // Ctrl+O: the load button's load, once MayReplaceInputs lets the inputs go.
    void LoadTableCommand();
    // Empties the table after asking, and with it the report and the diagrams.
    void ClearTableClick();
    // The cutting sheet: what the window shows when its inputs are unchanged since its last
    // calculation (its cells, report and drawings); otherwise the inputs as they stand,
    // calculated afresh as the calculate button does (the window itself is left as it is).
    // Printed through the print preview, or written as a PDF file chosen in the save dialog.
    void PrintSheetClick();
    void ExportPdfClick();
    // The picture of the diagram view whose context menu was opened: saved as a PNG file
    // chosen in the save dialog, or copied to the clipboard.
    void SaveDiagramClick();
    void CopyDiagramClick();

  public:
    // 按库存排刀…: opens a stock planning window with the job of the window's inputs (the
    // master coil as the stock, the specification rows as orders). Only in a build with stock
    // planning.
    void StockPlanClick();

    // The key handlers: key is the typed character's one-byte code (8 Backspace, 9 Tab,
    // 13 Enter); throw EAbort to refuse it, or change it. Virtual so that a test of the key
    // delivery can stand in for the rules.
    virtual void Edit_WeightKeyPress(QLineEdit* sender, char& key);
    virtual void StringGrid1KeyPress(char& key);
    // The master coil box sender has lost the focus to another control of the window.
    virtual void Edit_WeightExit(QLineEdit* sender);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void FormCreate();
    void BindHandlers();
    void PlaceDiagramViews(QSize pageSize);
    // Loads the table file from the event loop, inside the error delivery.
    void ScheduleLoad(const std::string& path);
    // A job with the window's inputs, calculated; throws as the calculation does.
    std::unique_ptr<Job> CalculatedJob();
    // Empties the report memo and the ten diagrams: they showed an earlier table.
    void ClearShownResults();
    // Marks the plan columns of m_shownPlans whose plan cannot be cut (a coil needs more than
    // the usable width) with a colour and a tooltip that says so; unmarks the others.
    void MarkPlansThatCannotBeCut();
    // The setup of a save dialog: in the folder of the last job loaded or saved and named after
    // it, with the extension given ("510×305" + extension before there is one).
    FileDialogSetup JobFileDialogSetup(const std::string& description, const std::string& pattern,
                                       const std::string& extension) const;

    // Runs a handler inside the error delivery; true when it ended without an error.
    bool RunHandler(const std::function<void()>& handler);
    // Hands a key press to a key handler; true when the key must not go on to target.
    bool FilterTypedKey(QWidget* target, QKeyEvent* event,
                        const std::function<void(char&)>& handler,
                        const std::function<bool()>& targetStillTakesKeys);
    bool FilterEditorEvent(QObject* editor, QEvent* event);

    WindowServices m_services;

    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_label6 = nullptr;
    PictureControl* m_imageLetter = nullptr;
    PictureControl* m_imageVelmora = nullptr;
    ClickableLabel* m_labelVelmora = nullptr;
    PictureControl* m_imageSrc = nullptr;
    QLineEdit* m_editWeight = nullptr;
    QLineEdit* m_editWidth = nullptr;
    StringGrid* m_grid = nullptr;
    QPushButton* m_buttonCalc = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_buttonCopy = nullptr;
    QPushButton* m_buttonSaveTable = nullptr;
    QPushButton* m_buttonLoadTable = nullptr;
    PageControl* m_pageControl = nullptr;
    std::array<QWidget*, kDiagramCount> m_tabSheets{};
    std::array<DiagramView*, kDiagramCount> m_views{};

    JobMenus* m_jobMenus = nullptr;
    std::unique_ptr<ControlsWindow> m_state;
    std::unique_ptr<InputsChangeTracker> m_inputChanges;
    // The inputs of the last calculation that ran to its end, while its results show.
    std::unique_ptr<InputsChangeTracker> m_calculatedInputs;
    bool m_showsCalculation = false;
    // The figures of the plans the last calculation reported, while they show.
    std::vector<PlanFigures> m_shownPlans;
    // The table file last loaded or saved.
    std::optional<std::string> m_jobPath;
    const QKeyEvent* m_keyResent = nullptr;  // a changed key on its way to its control
    std::optional<std::string> m_loadWhenShown;
};

}  // namespace slivra
