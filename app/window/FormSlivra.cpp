/*
 * Builds a window of fixed size with its controls at fixed pixel places and connects them to the
 * handlers. BuildControls creates the controls, then the ControlsWindow that reads and writes
 * them, then the job menus; BindHandlers connects what exists by then, and FormCreate writes the
 * grid's fixed texts. Clicks and menu commands run through RunHandler, while keys and other events
 * of the inputs pass through event filters and the grid's editor hook. A table file to load,
 * whether dropped or waiting for the window to show, goes to ScheduleLoad. The destructor cuts
 * these paths before the controls are deleted.
 */
#include "app/window/FormSlivra.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <map>

#include "app/ApplicationTitle.h"
#include "app/Startup.h"
#include "app/input/InputsChangeTracker.h"
#include "app/job/JobMenus.h"
#include "app/job/TableFileDrop.h"
#include "app/widgets/ClickableLabel.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/PageControl.h"
#include "app/widgets/PictureControl.h"
#include "app/widgets/StringGrid.h"
#include "app/window/ChineseFonts.h"
#include "app/window/ScreenCentring.h"
#include "app/window/TitleBandColour.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"

namespace slivra {
namespace {

// The system colours of the window, fixed.
const QColor kBlue(0, 0, 255);   // clBlue
const QColor kGreen(0, 128, 0);  // clGreen

constexpr int kFontPixels = 12;
constexpr int kMemoFontPixels = 14;
constexpr int kTitleFontPixels = 24;

// Inside widths, which add up to 419. In the grid's 432 pixels that leaves 13 for the nine
// columns' grid lines and whatever else surrounds the cells, so widening a column here uses up
// that reserve.
const std::vector<int> kColWidths = {28, 41, 41, 49, 55, 50, 50, 55, 50};
constexpr int kRowHeight = 18;
const char* const kWebsiteHint = "访问Velmora网站";

// A control of the window at its place, under its name.
template <class Control, class... Args>
Control* Make(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
    // The parent is passed last, so Make only suits controls whose constructor takes it there. The
    // parent then owns the control and deletes it.
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry,
                  QColor colour) {
    auto* label = Make<QLabel>(parent, name, geometry, QString::fromUtf8(text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With no margin and no indent the text starts exactly at the corner of the geometry, so the
    // coordinates given are those of the text.
    label->setMargin(0);
    label->setIndent(0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

PictureControl* MakePicture(QWidget* parent, const char* name, const char* resource,
                            PictureControl::Fit fit, QRect geometry) {
    // QImage loads the resource at once; a path that cannot be read gives a null image and no
    // error.
    return Make<PictureControl>(parent, name, geometry, QImage(resource), fit);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* button = Make<QPushButton>(parent, name, geometry, QString::fromUtf8(text));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* edit = Make<QLineEdit>(parent, name, geometry, QString::fromUtf8(text));
    // Every character reaches the key rules as a key press, none through an input method.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

// Gives only the look of a link, a hand cursor and a hint. The click itself is connected in
// BindHandlers.
void MakeLink(QWidget* control, const char* hint) {
    control->setCursor(Qt::PointingHandCursor);
    control->setToolTip(QString::fromUtf8(hint));
}

}  // namespace

FormSlivra::FormSlivra(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(std::move(services)) {
    setObjectName("FormSlivra");
    setWindowTitle(kApplicationTitle);
    setFixedSize(kClientWidth, kClientHeight);
    // Set before BuildControls, because the children inherit this font and the link label's font
    // is derived from font().
    setFont(SongFont(kFontPixels));
    setWindowIcon(ProgramIcon());
    new ScreenCentring(this);

    // The order matters: BindHandlers connects controls and menu actions that BuildControls
    // creates, and the two trackers below need m_state, which is made there too. The trackers come
    // after FormCreate, so the header texts are already in the grid when they are built.
    BuildControls();
    BindHandlers();
    FormCreate();

    m_inputChanges = std::make_unique<InputsChangeTracker>(*m_state);
    m_calculatedInputs = std::make_unique<InputsChangeTracker>(*m_state);
    new TableFileDrop(*this, [this](const std::string& path) { ScheduleLoad(path); });
}

FormSlivra::~FormSlivra() {
    // The controls outlive this part of the window while the base class deletes them, and
    // send events meanwhile: none may reach the handlers any more.
    m_grid->SetEditorEventHook(nullptr);
    // Qt would drop this filter by itself only in the QObject destructor, which runs after
    // QWidget's has deleted the children.
    m_grid->removeEventFilter(this);
    m_editWeight->removeEventFilter(this);
    m_editWidth->removeEventFilter(this);
    // The same holds for connections: a PagesResized sent while the children are being deleted
    // would still call PlaceDiagramViews on members that are gone.
    disconnect(m_pageControl, nullptr, this, nullptr);
}

// Creates each control before anything that uses it: the background picture before the diagram
// views, the grid, edits, memo and views before m_state, and all of them before the tab order and
// the job menus.
void FormSlivra::BuildControls() {
    // In the order of the window's definition: a later control lies over an earlier one.
    m_label1 = MakeLabel(this, "Label1", "单卷重：", {3, 54, 48, 12}, kBlue);
    m_label2 = MakeLabel(this, "Label2", "单卷宽：", {91, 54, 48, 12}, kBlue);
    m_label3 = MakeLabel(this, "Label3", "方案列表：", {4, 199, 60, 12}, kBlue);

    m_labelTitle = MakeLabel(this, "Label_Title", kApplicationTitle, {-1, 0, 434, 40},
                             palette().color(QPalette::WindowText));
    QFont titleFont = HeiFont(kTitleFontPixels);
    titleFont.setBold(true);
    m_labelTitle->setFont(titleFont);
    // Replaces the top left alignment that MakeLabel has set.
    m_labelTitle->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default, so without this the band colour set below
    // would not show.
    m_labelTitle->setAutoFillBackground(true);
    QPalette titlePalette = m_labelTitle->palette();
    titlePalette.setColor(QPalette::Window, kTitleBandColour);
    m_labelTitle->setPalette(titlePalette);

    // This label and the link controls after it lie on the title band, which covers heights 0 to
    // 40. They must be created after the title label, or its filled background would hide them.
    m_label6 = MakeLabel(this, "Label6", "联系作者：", {354, 5, 60, 12}, kGreen);

    m_imageLetter = MakePicture(this, "Image_Letter", ":/slivra/letter.gif",
                                PictureControl::Fit::Stretch, {412, 3, 16, 16});
    MakeLink(m_imageLetter, "给作者写信");
    m_imageVelmora = MakePicture(this, "Image_Velmora", ":/slivra/logo.jpg",
                                 PictureControl::Fit::Stretch, {352, 20, 29, 17});
    MakeLink(m_imageVelmora, kWebsiteHint);

    m_labelVelmora =
        Make<ClickableLabel>(this, "Label_Velmora", {381, 25, 52, 12}, QString("Velmora"));
    m_labelVelmora->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    m_labelVelmora->setFont(linkFont);
    QPalette linkPalette = m_labelVelmora->palette();
    linkPalette.setColor(QPalette::WindowText, kGreen);
    m_labelVelmora->setPalette(linkPalette);
    MakeLink(m_labelVelmora, kWebsiteHint);

    // Only the store of the diagrams' background: it lies below the client area.
    m_imageSrc = MakePicture(this, "Image_Src", ":/slivra/background.jpg",
                             PictureControl::Fit::Centre, {346, 1000, 105, 105});

    m_editWeight = MakeEdit(this, "Edit_Weight", kStartMasterWeightText, {49, 49, 35, 20});
    m_editWidth = MakeEdit(this, "Edit_Width", kStartMasterWidthText, {137, 49, 35, 20});

    // The row count includes the header row, as FormCreate and the copying loops of CalcWindowCopy
    // count from row 0.
    m_grid = Make<StringGrid>(this, "StringGrid1", {0, 72, 432, 118}, kColWidths, kRowHeight,
                              kSpecTableRows, kTitleBandColour);

    m_buttonCalc = MakeButton(this, "Button_Calc", "分条计算", {359, 46, 72, 22});

    m_memo = Make<QPlainTextEdit>(this, "Memo1", {2, 213, 429, 157});
    m_memo->setFont(SongFont(kMemoFontPixels));
    m_memo->setReadOnly(true);
    // Must follow setReadOnly, which resets these flags to selection by mouse alone. The keyboard
    // flag lets the text be selected with the keys as well.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Long lines wrap at the memo's width, so nothing is out of reach although the horizontal
    // scroll bar is off.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, so the memo does not hold up the tab order set below.
    m_memo->setTabChangesFocus(true);

    m_buttonCopy = MakeButton(this, "Button_Copy", "复制方案", {359, 191, 72, 21});
    m_buttonSaveTable = MakeButton(this, "Button_SaveTable", "保存规格表", {199, 46, 75, 22});
    // Hidden but still needed: click() works on a hidden button, and the save command in
    // BindHandlers relies on that.
    m_buttonSaveTable->hide();
    m_buttonLoadTable = MakeButton(this, "Button_LoadTable", "装载规格表", {276, 46, 75, 22});
    m_buttonLoadTable->hide();

    m_pageControl = Make<PageControl>(this, "PageControl1", {0, 368, 432, 242});
    // Read once and given to every diagram view as its background, so m_imageSrc has to exist by
    // now.
    const QImage background = m_imageSrc->Picture();
    std::map<std::string, DiagramView*> views;
    for (int i = 0; i < kDiagramCount; ++i) {
        // Two coils to a plan, both counted from 1: index 0 is plan 1 coil 1, and index 3 is plan
        // 2 coil 2 on TabSheet4. Image() computes the index back from the pair, so the two must
        // change together.
        const int plan = i / 2 + 1;
        const int coil = i % 2 + 1;
        auto* sheet = new QWidget();
        sheet->setObjectName(QString("TabSheet%1").arg(i + 1));
        // The view is a child of its sheet, so it is shown, hidden and deleted with it.
        auto* view = new DiagramView(background, sheet);
        const std::string name = DiagramImageName(plan, coil);
        view->setObjectName(QString::fromStdString(name));
        m_pageControl->AddPage(sheet, DiagramCaption(plan, coil));
        m_tabSheets[i] = sheet;
        m_views[i] = view;
        // The name is the key by which ControlsWindow::FindImage finds the view, so it has to be
        // the one the calculation asks for.
        views[name] = view;
    }
    connect(m_pageControl, &PageControl::PagesResized, this, &FormSlivra::PlaceDiagramViews);
    // The signal connected above reports later changes of size only, so the first placing is done
    // by hand.
    PlaceDiagramViews(m_pageControl->PageSize());
    m_pageControl->SetCurrentIndex(0);

    // Takes references to the controls, so all of them must exist here. The map moves into the
    // object; m_views keeps its own pointers to the same views.
    m_state = std::make_unique<ControlsWindow>(*m_grid, *m_editWeight, *m_editWidth, *m_memo,
                                               std::move(views));

    // Tab order; the hidden buttons never take the focus.
    setTabOrder(m_grid, m_editWeight);
    // Each call places its second control right after its first, so the calls have to run along
    // the chain from front to back.
    setTabOrder(m_editWeight, m_editWidth);
    setTabOrder(m_editWidth, m_buttonCalc);
    setTabOrder(m_buttonCalc, m_memo);
    setTabOrder(m_memo, m_buttonCopy);
    setTabOrder(m_buttonCopy, m_buttonSaveTable);
    setTabOrder(m_buttonSaveTable, m_buttonLoadTable);
    setTabOrder(m_buttonLoadTable, m_pageControl);
    // The window is not active yet; Qt remembers the request and gives the grid the focus once it
    // is.
    m_grid->setFocus(Qt::OtherFocusReason);

    m_jobMenus = new JobMenus(*this, *m_grid, {m_views.begin(), m_views.end()});
}

// Writes row 0 across all columns, then the label column from row 1 down, so the cell where they
// meet is written once. The other cells are left as they are.
void FormSlivra::FormCreate() {
    for (int col = 0; col < m_grid->ColCount(); ++col) {
        m_grid->SetCellText(col, 0, SpecTableFixedText(col, 0));
    }
    for (int row = 1; row < m_grid->RowCount(); ++row) {
        m_grid->SetCellText(kLabelColumn, row, SpecTableFixedText(kLabelColumn, row));
    }
}

void FormSlivra::BindHandlers() {
    const auto bind = [this](auto* sender, auto signal, void (FormSlivra::*handler)()) {
        // The lambda takes no arguments, so the checked flag that clicked and triggered carry is
        // dropped. It holds the handler by value, since bind has long returned when the signal
        // comes.
        connect(sender, signal, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    };
    bind(m_buttonCalc, &QPushButton::clicked, &FormSlivra::Button_CalcClick);
    bind(m_buttonCopy, &QPushButton::clicked, &FormSlivra::Button_CopyClick);
    bind(m_buttonSaveTable, &QPushButton::clicked, &FormSlivra::Button_SaveTableClick);
    bind(m_buttonLoadTable, &QPushButton::clicked, &FormSlivra::Button_LoadTableClick);
    bind(m_imageLetter, &PictureControl::Clicked, &FormSlivra::Image_LetterClick);
    bind(m_imageVelmora, &PictureControl::Clicked, &FormSlivra::Image_VelmoraClick);
    // The label and the picture beside it are one link and share a handler.
    bind(m_labelVelmora, &ClickableLabel::Clicked, &FormSlivra::Image_VelmoraClick);
    // The job commands: saving and loading click the hidden buttons, so they run exactly
    // what the buttons run (loading once the changed inputs may go).
    connect(m_jobMenus->SaveTable(), &QAction::triggered, m_buttonSaveTable, &QPushButton::click);
    bind(m_jobMenus->LoadTable(), &QAction::triggered, &FormSlivra::LoadTableCommand);
    bind(m_jobMenus->ClearTable(), &QAction::triggered, &FormSlivra::ClearTableClick);
    bind(m_jobMenus->PrintSheet(), &QAction::triggered, &FormSlivra::PrintSheetClick);
    bind(m_jobMenus->ExportPdf(), &QAction::triggered, &FormSlivra::ExportPdfClick);
    bind(m_jobMenus->SaveDiagram(), &QAction::triggered, &FormSlivra::SaveDiagramClick);
    bind(m_jobMenus->CopyDiagram(), &QAction::triggered, &FormSlivra::CopyDiagramClick);
#ifdef SLIVRA_STOCK_PLANNING
    bind(m_jobMenus->StockPlan(), &QAction::triggered, &FormSlivra::StockPlanClick);
#endif

    // A filter sees the events of the widget it is installed on, not those of its children. The
    // cell editors are widgets of their own, so their events come through the hook below instead.
    m_editWeight->installEventFilter(this);
    m_editWidth->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->SetEditorEventHook(
        [this](QObject* editor, QEvent* event) { return FilterEditorEvent(editor, event); });
}

// For example plan 2, coil 1 gives "方案2_卷1".
QString DiagramCaption(int plan, int coil) { return QString("方案%1_卷%2").arg(plan).arg(coil); }

// Numbers run from 1 as in the sheets' object names: 1 gives m_tabSheets[0], while 0 or a number
// above kDiagramCount gives nullptr.
QWidget* FormSlivra::TabSheet(int number) const {
    return number >= 1 && number <= kDiagramCount ? m_tabSheets[number - 1] : nullptr;
}

DiagramView* FormSlivra::Image(int plan, int coil) const {
    if (plan < 1 || plan > kDiagramCount / 2 || coil < 1 || coil > 2) {
        return nullptr;
    }
    // The reverse of the numbering in BuildControls: plan 2, coil 2 gives (2 - 1) * 2 + 2 - 1 = 3.
    return m_views[(plan - 1) * 2 + coil - 1];
}

// Each view fills its whole page. Views on pages not in front are placed as well, so changing the
// page needs no new placing.
void FormSlivra::PlaceDiagramViews(QSize pageSize) {
    for (DiagramView* view : m_views) {
        if (view) {
            view->Place(QRect(QPoint(0, 0), pageSize));
        }
    }
}

void FormSlivra::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown, so the path is cleared after use and a
    // later showing does not load the file again.
    if (m_loadWhenShown) {
        ScheduleLoad(*m_loadWhenShown);
        // Cleared only after the call, whose argument is read from this optional.
        m_loadWhenShown.reset();
    }
}

}  // namespace slivra
