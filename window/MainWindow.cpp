/*
 * The main window of the cone pattern program: an Enter Data picture, a Result and a Sheet drawing
 * view, a Pieces panel, and a side panel of entries. FControls mirrors every entry and result;
 * read_controls copies the widgets into it and write_controls copies it back, and CalculateClick
 * runs between them, handing FControls, FState and both views to the shared calculation. Output
 * commands (print, save, copy, save drawing, template) first go through calculate_for_output,
 * which recalculates whenever the entries differ from the snapshot FCalculated taken at the last
 * faultless calculation. The modified flag, title, recent files and kept settings run through
 * FAppSettings.
 */
#include "MainWindow.h"

#include "AboutBox.h"
#include "CadDrawWidget.h"
#include "ConeDataFile.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "NestingBar.h"
#include "DataFileDialogs.h"
#include "JobSheet.h"
#include "PlateJob.h"
#include "PlatePanel.h"
#include "PiecesPanel.h"
#include "PiecesStage.h"
#include "DataFolders.h"
#include "QtPrinter.h"
#include "TemplateDialog.h"
#include "JobSvg.h"
#include "SaveCad.h"
#include "AppIdentity.h"
#include "HelpWindow.h"
#include "ResultText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QShortcut>
#include <QStatusBar>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Used both as the widget palette and as the drawing's own background, so the view's fill and its
// bitmap match.
constexpr QRgb view_background = 0xFFEEF5FD;
// Enforced twice: by setMinimumSize and again in resizeEvent.
constexpr int min_width = 600;
constexpr int min_height = 400;

// A vector picture drawn as large as fits, centred, over a filled background.
class TPicture : public QWidget {
  public:
    // The SVG file is loaded once, when the widget is made.
    TPicture(const QString& file, QWidget* parent) : QWidget(parent), FRenderer(file, this) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(view_background));
        // Example: a 400 x 300 picture in an 800 x 400 widget scales to about 533 x 400, and the
        // centring below offsets it by about 133 across and 0 down.
        QSizeF size = FRenderer.defaultSize();
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                            size);
        FRenderer.render(&p, target);
    }

  private:
    QSvgRenderer FRenderer;
};

// A plain QWidget paints its palette's Window colour only with auto fill on.
void fill_background(QWidget* w, QRgb color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The Result and the Sheet view.
CadDrawWidget* make_cad_view(QWidget* parent, const char* name) {
    auto* view = new CadDrawWidget(parent);
    view->setObjectName(name);
    fill_background(view, view_background);
    view->CadDraw().SetBackgroundColor(view_background);
    view->CadDraw().SetDrawColor(0xFF32CD32); // lime green
    return view;
}

QLabel* make_label(const char* text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (name) label->setObjectName(name);
    return label;
}

// A pixel_size of 0 or less keeps the entry's default font.
QLineEdit* make_entry(QWidget* parent, const char* name, int pixel_size = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (pixel_size > 0) {
        QFont font = edit->font();
        font.setPixelSize(pixel_size);
        edit->setFont(font);
    }
    return edit;
}

QPushButton* make_button(const char* text, QWidget* parent, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Whether a view holds anything a drawing file would keep.
bool has_drawing(const TCadDraw& view) {
    // Deleted elements stay in the list, so an element count alone would report a drawing after
    // everything was removed.
    for (const TElement& e : view.Elements())
        if (!e.Deleted()) return true;
    return false;
}

// The extension of a dialog filter such as "IGES Files (*.igs)"; fallback for
// one that names no single extension ("All Files (*)").
QString filter_suffix(const QString& filter, const QString& fallback) {
    // Example: "IGES Files (*.igs)" finds "(*." and takes the text between it and the closing ")",
    // giving "igs"; "All Files (*)" has no "(*." and "X (*.a *.b)" holds a space, so both give the
    // fallback.
    const int open = filter.lastIndexOf(QStringLiteral("(*."));
    if (open < 0 || !filter.endsWith(QLatin1Char(')'))) return fallback;
    const QString suffix = filter.mid(open + 3, filter.size() - open - 4);
    return suffix.isEmpty() || suffix.contains(QLatin1Char(' ')) ? fallback : suffix;
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // The three hooks are held as functions; show_message, confirm_discard and MenuHelpClick each
    // test for an empty one before calling it.
    FMessageSink = [this](const std::string& text) {
        QMessageBox::warning(this, product_display_name, qs(text));
    };
    FAskUnsaved = [this] {
        const auto answer = QMessageBox::question(
            this, product_display_name, "The entries have changed. Save them first?",
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Any answer other than Save or Discard, closing the box included, counts as Cancel.
        return answer == QMessageBox::Save      ? TUnsavedAnswer::Save
               : answer == QMessageBox::Discard ? TUnsavedAnswer::Discard
                                                : TUnsavedAnswer::Cancel;
    };
    FOpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    setObjectName("MainForm");
    setWindowTitle(main_caption);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TabControl1 = new QTabWidget(central);
    TabControl1->setObjectName("TabControl1");
    TabControl1->addTab(build_enter_data_tab(), "Enter Data");
    TabControl1->addTab(build_result_tab(), "Result");
    TabControl1->addTab(build_sheet_tab(), "Sheet");
    // Made without a parent; addTab gives it the tab widget as parent. Its recalculation request
    // runs the same Calculate as the menu.
    PiecesPanel1 = new TPiecesPanel;
    TabControl1->addTab(PiecesPanel1, "Pieces");
    connect(PiecesPanel1, &TPiecesPanel::RecalculateRequested, this, &TMainForm::CalculateClick);
    row->addWidget(TabControl1, 1);
    // The entry panel sits right of the tabs at a fixed width; only the tabs take the extra width.
    row->addWidget(build_entry_panel());
    setCentralWidget(central);

    // Both dialogs are made once and reused; SaveDialog1 serves the job save and the drawing save
    // alike, so each use sets its filters, suffix and folder again.
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);

    // The order matters: the status bar hooks OnPointer on views the tabs made, FormCreate sets
    // short-cuts on actions the menus made, and set_tooltips records the tips that CalculateClick
    // later extends.
    build_menus();
    build_status_bar();
    FormCreate();
    set_tooltips();
    watch_edits();

    setMinimumSize(min_width, min_height);
    // The client area between the menu and the status bar is 686 x 438.
    resize(686, 438 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // The window is centred first; restore_settings may then replace this with the kept geometry.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Runs after FormCreate, whose write_controls and tab choice would otherwise overwrite the
    // kept tab and sheet entries.
    restore_settings();
    update_title();
    PartNumber->setFocus();
}

void TMainForm::build_menus() {
    QMenu* file = menuBar()->addMenu("File");
    MenuNew = file->addAction("New", this, &TMainForm::MenuNewClick);
    MenuNew->setShortcut(QKeySequence::New);
    MenuOpen = file->addAction("Open", this, &TMainForm::MenuOpenClick);
    MenuRecent = file->addMenu("Recent");
    MenuRecent->setObjectName("MenuRecent");
    MenuSave = file->addAction("Save Data", this, &TMainForm::MenuSaveClick);
    MenuPrint = file->addAction("Print", this, &TMainForm::MenuPrintClick);
    // The template is shown only when a calculation for the current entries stands; read_controls
    // then brings FControls up to the entries as they are.
    file->addAction("Print Template...", this,
                    [this] {
                        if (!calculate_for_output()) return;
                        read_controls();
                        show_template_dialog(this, FControls, FState,
                                             job_length_unit(FControls.Plate),
                                             [this](const std::string& t) { show_message(t); });
                    })
        ->setObjectName("MenuPrintTemplate");
    file->addSeparator();
    MenuCopy = file->addAction("Copy Results", this, &TMainForm::CopyResultsClick);
    file->addSeparator();
    MenuExit = file->addAction("Exit", this, &TMainForm::MenuExitClick);

    QMenu* calculate = menuBar()->addMenu("&Calculate-F2");
    MenuItem2 = calculate->addAction("Calculate", this, &TMainForm::CalculateClick);
    // F2 works while the menu's action is reachable; Ctrl+M below lives on the window itself.
    MenuItem2->setShortcut(Qt::Key_F2);
    // A menu title cannot run a command itself, so its short-cut lives on the window.
    MenuCalculate = new QAction("Calculate", this);
    MenuCalculate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(MenuCalculate, &QAction::triggered, this, &TMainForm::CalculateClick);
    addAction(MenuCalculate);

    QMenu* help = menuBar()->addMenu("Help");
    MenuHelp = help->addAction("Show Help", this, &TMainForm::MenuHelpClick);
    MenuAbout = help->addAction("About", this, &TMainForm::MenuAboutClick);

    for (auto [action, name] : {std::pair{MenuNew, "MenuNew"},
                                {MenuCopy, "MenuCopy"},
                                {MenuOpen, "MenuOpen"},
                                {MenuSave, "MenuSave"},
                                {MenuPrint, "MenuPrint"},
                                {MenuExit, "MenuExit"},
                                {MenuCalculate, "MenuCalculate"},
                                {MenuItem2, "MenuItem2"},
                                {MenuHelp, "MenuHelp"},
                                {MenuAbout, "MenuAbout"}})
        action->setObjectName(name);
}

QWidget* TMainForm::build_enter_data_tab() {
    // No parent yet; addTab reparents it into the tab widget.
    Image1 = new TPicture(":/dimensions.svg", nullptr);
    Image1->setObjectName("Image1");
    return Image1;
}

QWidget* TMainForm::build_result_tab() {
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(tab);
    bar->setFixedHeight(81);
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    // Each result label is paired with the member pointer it is stored in, so the loop below can
    // create and assign all six.
    const std::pair<const char*, QLabel**> values[] = {
        {"LargeRadius", &LargeRadius}, {"SmallRadius", &SmallRadius}, {"AngleA", &AngleA},
        {"WidthX", &WidthX},           {"HeightY", &HeightY},         {"Cord", &Cord}};
    const char* captions[] = {
        "Large Radius:", "Small Radius:", "Angle A:", "Width X:", "Height Y:", "Inner Cord:"};
    // Labels run down three rows in two caption/value column pairs: i % 3 picks the row and (i /
    // 3) * 2 the caption column, e.g. i = 4 ("Height Y:") sits in row 1, caption column 2, value
    // column 3.
    for (int i = 0; i < 6; ++i) {
        auto* value = make_label("---", bar, values[i].first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(60);
        *values[i].second = value;
        // A caption is never cut: at the smallest window the values give way first.
        QLabel* caption = make_label(captions[i], bar);
        caption->setMinimumWidth(caption->sizeHint().width());
        grid->addWidget(caption, i % 3, (i / 3) * 2);
        grid->addWidget(value, i % 3, (i / 3) * 2 + 1);
    }
    // Column 4 takes the spare width, pushing the buttons in column 5 to the right edge.
    grid->setColumnStretch(4, 1);
    for (int row = 0; row < 3; ++row)
        grid->setRowStretch(row, 1);
    SaveCADResult = make_button("Save Cad", bar, "SaveCADResult");
    ZoomAllResult = make_button("Zoom All", bar, "ZoomAllResult");
    CopyResult = make_button("Copy", bar, "CopyResult");
    grid->addWidget(SaveCADResult, 0, 5);
    grid->addWidget(ZoomAllResult, 1, 5);
    grid->addWidget(CopyResult, 2, 5);
    connect(CopyResult, &QPushButton::clicked, this, &TMainForm::CopyResultsClick);
    // Ctrl+C on the Result tab copies the results, unless a label holds a selection.
    auto* copy =
        new QShortcut(QKeySequence::Copy, tab, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &TMainForm::CopyResultsClick);
    connect(SaveCADResult, &QPushButton::clicked, this, &TMainForm::SaveCADResultClick);
    // View 1 is the Result view, view 2 the Sheet view.
    connect(ZoomAllResult, &QPushButton::clicked, this, [this] { zoom_all(1); });

    CadDraw1 = make_cad_view(tab, "CadDraw1");
    column->addWidget(bar);
    column->addWidget(CadDraw1, 1);
    return tab;
}

QWidget* TMainForm::build_sheet_tab() {
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(tab);
    bar->setFixedHeight(105);
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(8, 4, 8, 4);
    SheetWidth = make_entry(bar, "SheetWidth");
    SheetHeight = make_entry(bar, "SheetHeight");
    ClearenceEdit = make_entry(bar, "ClearenceEdit");
    for (QLineEdit* e : {SheetWidth, SheetHeight, ClearenceEdit})
        e->setMaximumWidth(90);
    grid->addWidget(make_label("Sheet Size:", bar), 0, 0);
    grid->addWidget(make_label("Width:", bar), 0, 1, Qt::AlignRight);
    grid->addWidget(SheetWidth, 0, 2);
    grid->addWidget(make_label("Height:", bar), 0, 3, Qt::AlignRight);
    grid->addWidget(SheetHeight, 0, 4);
    grid->addWidget(make_label("Clearance Between:", bar), 1, 0, 1, 2);
    grid->addWidget(ClearenceEdit, 1, 2);
    grid->setColumnStretch(5, 1);
    FNestingBar = new TNestingBar(bar);
    // The nesting bar spans the bar's third row across columns 0 to 5.
    grid->addWidget(FNestingBar, 2, 0, 1, 6);
    SaveCADSheet = make_button("Save Cad", bar, "SaveCADSheet");
    ZoomAllSheet = make_button("Zoom All", bar, "ZoomAllSheet");
    grid->addWidget(SaveCADSheet, 0, 6);
    grid->addWidget(ZoomAllSheet, 1, 6);
    // The Sheet's Save Cad shares the Result's slot, which picks the view by the tab showing.
    connect(SaveCADSheet, &QPushButton::clicked, this, &TMainForm::SaveCADResultClick);
    connect(ZoomAllSheet, &QPushButton::clicked, this, [this] { zoom_all(2); });

    CadDraw2 = make_cad_view(tab, "CadDraw2");
    column->addWidget(bar);
    column->addWidget(CadDraw2, 1);
    return tab;
}

QWidget* TMainForm::build_entry_panel() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName("EntryPanel");
    // The panel never scrolls sideways; anything taller than the window scrolls down.
    scroll->setFixedWidth(210);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QWidget(scroll);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(4);

    column->addWidget(make_label("Part Number:", box));
    PartNumber = make_entry(box, "PartNumber", 16);
    column->addWidget(PartNumber);

    auto* cone = new QGroupBox("Cone", box);
    // Side by side, so that the count lines below fit at the smallest window height.
    auto* cone_rows = new QHBoxLayout(cone);
    // Narrow enough to fit beside the entry panel's scroll bar.
    cone_rows->setContentsMargins(4, 2, 4, 2);
    cone_rows->setSpacing(2);
    FullCone = new QRadioButton("Full Cone", cone);
    FullCone->setObjectName("FullCone");
    HalfCone = new QRadioButton("Half Cone", cone);
    HalfCone->setObjectName("HalfCone");
    FullCone->setChecked(true);
    cone_rows->addWidget(FullCone);
    cone_rows->addWidget(HalfCone);
    column->addWidget(cone);

    auto* dims = new QGroupBox("Enter 3 Cone Dimensions", box);
    auto* form = new QFormLayout(dims);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    DiameterA = make_entry(dims, "DiameterA", 16);
    DiameterB = make_entry(dims, "DiameterB", 16);
    HeightF = make_entry(dims, "HeightF", 16);
    Angle = make_entry(dims, "Angle", 16);
    SideLength = make_entry(dims, "SideLength", 16);
    form->addRow("Diameter A:", DiameterA);
    form->addRow("Diameter B:", DiameterB);
    form->addRow("Height:", HeightF);
    form->addRow("Angle:", Angle);
    form->addRow("Length:", SideLength);
    column->addWidget(dims);

    // Shows FControls.Label17, the counts of the last calculation, wrapped and selectable.
    Label17 = make_label("---", box, "Label17");
    Label17->setWordWrap(true);
    Label17->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(Label17);
    // Below the counts, so that they still show at the smallest window height; the plate's
    // entries and numbers are a scroll away.
    Plate = new TPlatePanel(box);
    column->addWidget(Plate);
    column->addStretch(1);

    scroll->setWidget(box);
    return scroll;
}

void TMainForm::build_status_bar() {
    StatusHint = new QLabel("Wheel: zoom at the pointer   Middle button or Ctrl+left drag: pan   "
                            "Zoom All: whole drawing",
                            this);
    StatusHint->setObjectName("StatusHint");
    PointerPosition = new QLabel(this);
    PointerPosition->setObjectName("PointerPosition");
    statusBar()->addWidget(StatusHint, 1);
    statusBar()->addPermanentWidget(PointerPosition);
    // Both views report the drawing coordinates under the pointer in the same status label,
    // cleared when the pointer leaves either.
    for (CadDrawWidget* view : {CadDraw1, CadDraw2})
        view->OnPointer = [this](bool over, double x, double y) {
            PointerPosition->setText(over ? "X " + qs(myformat(x)) + "   Y " + qs(myformat(y))
                                          : QString());
        };
}

void TMainForm::set_tooltips() {
    const QString expression = "An expression may be typed, e.g. 2*10 or SQRT(200).";
    const std::pair<QWidget*, QString> tips[] = {
        {PartNumber, "The part number: printed on the job sheet and proposed as file name."},
        {DiameterA, "Diameter A, at the large end of the cone. " + expression},
        {DiameterB, "Diameter B, at the small end. " + expression},
        {HeightF, "Height of the cone, from end to end. " + expression},
        {Angle, "Angle of the wall against the base, in degrees, below 90. " + expression},
        {SideLength, "Length of the slanted wall. " + expression},
        {SheetWidth, "Sheet width; leave empty for no sheet."},
        {SheetHeight, "Sheet height; leave empty for no sheet."},
        {ClearenceEdit, "Clearance between the copies and to the sheet's edges."},
        {FullCone, "The pattern of the whole cone."},
        {HalfCone, "The pattern of one half of the cone."},
    };
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(tip);
    // The five dimensions go first, so indexes 0 to 4 of FExpressionEntries match
    // FControls.Computed; CalculateClick relies on that with its i < 5 tests. Each keeps its
    // original tip, which CalculateClick extends afresh each time.
    for (QLineEdit* e : {DiameterA, DiameterB, HeightF, Angle, SideLength})
        FExpressionEntries.emplace_back(e, e->toolTip());
    for (QLineEdit* e : Plate->ExpressionEntries())
        FExpressionEntries.emplace_back(e, e->toolTip());
}

void TMainForm::watch_edits() {
    for (QLineEdit* e : {PartNumber, DiameterA, DiameterB, HeightF, Angle, SideLength, SheetWidth,
                         SheetHeight, ClearenceEdit}) {
        // textEdited fires only on the user's edits, not on setText, so write_controls filling the
        // entries never marks the job modified.
        connect(e, &QLineEdit::textEdited, this, [this] { set_modified(true); });
        connect(e, &QLineEdit::returnPressed, this, &TMainForm::CalculateClick);
    }
    for (QRadioButton* r : {FullCone, HalfCone})
        connect(r, &QRadioButton::clicked, this, [this] { set_modified(true); });
    connect(Plate, &TPlatePanel::Edited, this, [this] { set_modified(true); });
    for (QLineEdit* e : Plate->ExpressionEntries())
        connect(e, &QLineEdit::returnPressed, this, &TMainForm::CalculateClick);
    connect(PiecesPanel1, &TPiecesPanel::Edited, this, [this] { set_modified(true); });
    // Every entry that feeds Calculate calculates on Enter, the nesting's and the pieces' too
    // (a spin box passes Enter on from the line it edits in).
    for (QLineEdit* e : FNestingBar->Entries()) {
        connect(e, &QLineEdit::textEdited, this, [this] { set_modified(true); });
        connect(e, &QLineEdit::returnPressed, this, &TMainForm::CalculateClick);
    }
    // activated fires only on the user's choice, not on a program's change of the selection.
    connect(FNestingBar->ShowChoice(), &QComboBox::activated, this, [this] { set_modified(true); });
    // A spin box edits in an inner line edit, whose Enter is hooked to Calculate like the other
    // entries.
    for (QAbstractSpinBox* box : PiecesPanel1->findChildren<QAbstractSpinBox*>())
        if (auto* line = box->findChild<QLineEdit*>())
            connect(line, &QLineEdit::returnPressed, this, &TMainForm::CalculateClick);
    // Which dimensions count as given depends on which the user typed last; what is typed
    // into a computed (green) entry is a given from that keystroke, and shows so.
    QLineEdit* const dims[] = {DiameterA, DiameterB, HeightF, Angle, SideLength};
    // Pointers to the colour members of TWindowControls, in the same order as dims, so index i
    // names both an entry and its stored colour.
    std::uint32_t TWindowControls::*const colors[] = {
        &TWindowControls::DiameterAColor, &TWindowControls::DiameterBColor,
        &TWindowControls::HeightFColor, &TWindowControls::AngleColor,
        &TWindowControls::SideLengthColor};
    for (std::size_t i = 0; i < 5; ++i)
        connect(dims[i], &QLineEdit::textEdited, this,
                [this, i, edit = dims[i], color = colors[i]] {
                    // Typing into a dimension makes it a given again; TypedOrder gets a stamp that
                    // grows with every keystroke, e.g. typing into A, then B, then A again leaves
                    // A with the latest stamp.
                    FControls.Computed[i] = false;
                    FControls.TypedOrder[i] = ++FTypingCount;
                    // The colour is changed both in FControls and on the entry so that a later
                    // write_controls keeps it.
                    FControls.*color = FState.entry_text_color;
                    QPalette pal = edit->palette();
                    pal.setColor(QPalette::Text, QColor::fromRgba(FState.entry_text_color));
                    edit->setPalette(pal);
                });
}

void TMainForm::set_modified(bool modified) {
    // Unchanged flags return early, so repeated edits do not reset the title each keystroke.
    if (FModified == modified) return;
    FModified = modified;
    update_title();
}

void TMainForm::update_title() {
    QString title = qs(main_caption);
    // Example: job "part.cone" gives "part.cone - " before the caption, with "*" in front while
    // modified.
    if (!FJobFile.isEmpty()) title = QFileInfo(FJobFile).fileName() + " - " + title;
    setWindowTitle(FModified ? "*" + title : title);
}

bool TMainForm::confirm_discard() {
    // Without a hook, unsaved entries are given up without asking.
    if (!FModified || !FAskUnsaved) return true;
    switch (FAskUnsaved()) {
    case TUnsavedAnswer::Save:
        MenuSaveClick();
        return !FModified; // a cancelled or failed save keeps the entries
    case TUnsavedAnswer::Discard:
        return true;
    case TUnsavedAnswer::Cancel:
        break;
    }
    return false;
}

// Called after a job file is opened or saved: the file becomes the current one, its folder and
// recent entry are kept, and the job counts as unmodified.
void TMainForm::remember_job_file(const QString& file_name) {
    FJobFile = file_name;
    FAppSettings.RememberFile(TFileKind::Job, file_name);
    FAppSettings.AddRecentFile(file_name);
    update_recent_menu();
    FModified = false;
    update_title();
}

void TMainForm::update_recent_menu() {
    MenuRecent->clear();
    const QStringList files = FAppSettings.RecentFiles();
    // Each action captures its own file name; choosing it first asks about unsaved entries.
    for (const QString& file : files)
        MenuRecent->addAction(file, this, [this, file] {
            if (confirm_discard()) OpenJobFile(file);
        });
    // An empty list leaves the Recent menu disabled rather than empty.
    MenuRecent->setEnabled(!files.isEmpty());
}

void TMainForm::restore_settings() {
    const QByteArray geometry = FAppSettings.Geometry();
    // An empty geometry, when none was kept, leaves the centred default size.
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    const int tab = FAppSettings.Tab();
    // Ignores -1 (none kept) and any index past the tabs there are.
    if (tab >= 0 && tab < TabControl1->count()) TabControl1->setCurrentIndex(tab);
    const std::pair<const char*, QLineEdit*> sheet[] = {
        {"width", SheetWidth}, {"height", SheetHeight}, {"clearance", ClearenceEdit}};
    for (auto [name, edit] : sheet) {
        const QString kept = FAppSettings.SheetEntry(name);
        // A null value means never kept and leaves the entry's default; an empty kept value is
        // restored as empty, i.e. no sheet.
        if (!kept.isNull()) edit->setText(kept);
    }
    // The nesting choices likewise: the shop's sheet and the way it nests go together.
    TWindowControls nesting;
    // The bar's own values are read first so that choices never kept keep its defaults; after
    // writing them back FControls is brought in line with the bar.
    FNestingBar->Read(nesting);
    const std::pair<const char*, std::string*> nest[] = {{"show", &nesting.NestShow},
                                                         {"margin", &nesting.NestMargin},
                                                         {"quantity", &nesting.NestQuantity}};
    for (auto [name, text] : nest) {
        const QString kept = FAppSettings.SheetEntry(name);
        if (!kept.isNull()) *text = kept.toStdString();
    }
    FNestingBar->Write(nesting);
    FNestingBar->Read(FControls);
    update_recent_menu();
}

void TMainForm::save_settings() {
    // Writes the same names restore_settings reads: width, height, clearance, show, margin and
    // quantity.
    FAppSettings.SetGeometry(saveGeometry());
    FAppSettings.SetTab(TabControl1->currentIndex());
    FAppSettings.SetSheetEntry("width", SheetWidth->text());
    FAppSettings.SetSheetEntry("height", SheetHeight->text());
    FAppSettings.SetSheetEntry("clearance", ClearenceEdit->text());
    TWindowControls nesting;
    FNestingBar->Read(nesting);
    FAppSettings.SetSheetEntry("show", qs(nesting.NestShow));
    FAppSettings.SetSheetEntry("margin", qs(nesting.NestMargin));
    FAppSettings.SetSheetEntry("quantity", qs(nesting.NestQuantity));
}

QString TMainForm::proposed_file_name() const {
    // The part number without the characters no file system takes.
    QString name = PartNumber->text().trimmed();
    // Example: "A/B:1" becomes "A_B_1"; control characters below 32 are also replaced. An empty
    // part number gives "", which callers test before proposing it.
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& ch : name)
        if (bad.contains(ch) || ch.unicode() < 32) ch = QLatin1Char('_');
    return name;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A cancelled or failed save stops the close; settings are kept only when the window really
    // closes.
    if (!confirm_discard()) {
        event->ignore();
        return;
    }
    save_settings();
    QMainWindow::closeEvent(event);
}

void TMainForm::FormCreate() {
    // The help command builds the page's path from this folder.
    FState.install_path = get_install_path();
    MenuOpen->setShortcut(QKeySequence::Open);
    MenuSave->setShortcut(QKeySequence::Save);
    MenuPrint->setShortcut(QKeySequence::Print);
    MenuHelp->setShortcut(QKeySequence::HelpContents);
    MenuExit->setText("Quit");
    MenuExit->setShortcut(QKeySequence::Quit);
    set_colors();
    // Puts the initial FControls into the entries and result labels before the window is shown.
    write_controls();
    TabControl1->setCurrentIndex(0);
}

void TMainForm::set_colors() {
    CadDraw1->CadDraw().SetBackgroundColor(view_background);
    CadDraw2->CadDraw().SetBackgroundColor(view_background);
    // The colours are ARGB values, with the alpha byte full.
    FState.pattern_color = 0xFF000000;
    FState.little_cone_color = 0xFF000000;
    FState.dimension_color = 0xFF1300DB;
    FState.angle_arc_color = 0xFF00931F;
    FState.entry_text_color = 0xFF000000;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Too small a size is corrected and the handler returns; the corrected size brings its own
    // resize, which does the layout and fitting.
    if (width() < min_width || height() < min_height) {
        resize(std::max(width(), min_width), std::max(height(), min_height));
        return;
    }
    lay_out_hidden_tabs();
    // Both views are fitted to their new sizes, the hidden one included.
    zoom_all(1);
    zoom_all(2);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first show happens after construction set sizes only for the tab showing.
    lay_out_hidden_tabs();
}

void TMainForm::lay_out_hidden_tabs() {
    // Qt lays out only the tab showing; the views on the others must still have
    // their size, so that Calculate fits and Print prints them as they will show.
    const QWidget* showing = TabControl1->currentWidget();
    for (int i = 0; i < TabControl1->count(); ++i) {
        QWidget* page = TabControl1->widget(i);
        // The page showing and pages without a layout, such as the picture page, are left as they
        // are.
        if (page == showing || !page->layout()) continue;
        // All pages share the tab widget's page area, so a hidden page takes the showing page's
        // geometry and its layout is applied by hand.
        page->setGeometry(showing->geometry());
        page->layout()->setGeometry(page->rect());
    }
    // A view on a hidden page gets no resize event from this layout, so its size is pushed to its
    // drawing directly.
    CadDraw1->follow_size();
    CadDraw2->follow_size();
}

void TMainForm::zoom_all(int view) {
    // Any number other than 1 or 2 does nothing.
    CadDrawWidget* w = view == 1 ? CadDraw1 : view == 2 ? CadDraw2 : nullptr;
    if (!w) return;
    // The extents are recomputed first, so the fit covers the elements the view now holds.
    w->CadDraw().SetExtents();
    w->CadDraw().ZoomAll();
}

void TMainForm::read_controls() {
    // An entry changed other than by typing (by a program, say) no longer holds what
    // the solver filled in.
    const std::pair<QLineEdit*, const std::string*> dims[] = {{DiameterA, &FControls.DiameterA},
                                                              {DiameterB, &FControls.DiameterB},
                                                              {HeightF, &FControls.HeightF},
                                                              {Angle, &FControls.Angle},
                                                              {SideLength, &FControls.SideLength}};
    // Must run before the fields below are overwritten, since it compares each entry with the text
    // FControls last held.
    for (std::size_t i = 0; i < 5; ++i)
        if (dims[i].first->text() != qs(*dims[i].second)) FControls.Computed[i] = false;
    FControls.PartNumber = PartNumber->text().toStdString();
    FControls.FullCone = FullCone->isChecked();
    FControls.DiameterA = DiameterA->text().toStdString();
    FControls.DiameterB = DiameterB->text().toStdString();
    FControls.HeightF = HeightF->text().toStdString();
    FControls.Angle = Angle->text().toStdString();
    FControls.SideLength = SideLength->text().toStdString();
    FControls.ClearenceEdit = ClearenceEdit->text().toStdString();
    FControls.SheetWidth = SheetWidth->text().toStdString();
    FControls.SheetHeight = SheetHeight->text().toStdString();
    Plate->Read(FControls.Plate);
    PiecesPanel1->Read(FControls.Pieces);
    FNestingBar->Read(FControls);
}

void TMainForm::write_controls() {
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {PartNumber, &FControls.PartNumber},
        {DiameterA, &FControls.DiameterA},
        {DiameterB, &FControls.DiameterB},
        {HeightF, &FControls.HeightF},
        {Angle, &FControls.Angle},
        {SideLength, &FControls.SideLength},
        {ClearenceEdit, &FControls.ClearenceEdit},
        {SheetWidth, &FControls.SheetWidth},
        {SheetHeight, &FControls.SheetHeight}};
    for (auto [edit, text] : texts) {
        // Only changed entries are set, since setText would also reset the cursor and undo history
        // of an entry that already shows the text.
        if (edit->text() != qs(*text)) edit->setText(qs(*text));
    }
    (FControls.FullCone ? FullCone : HalfCone)->setChecked(true);

    // Each dimension shows in its stored colour, which tells a typed given from a value the solver
    // filled in.
    const std::pair<QLineEdit*, std::uint32_t> colors[] = {{DiameterA, FControls.DiameterAColor},
                                                           {DiameterB, FControls.DiameterBColor},
                                                           {HeightF, FControls.HeightFColor},
                                                           {Angle, FControls.AngleColor},
                                                           {SideLength, FControls.SideLengthColor}};
    for (auto [edit, color] : colors) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, QColor::fromRgba(color));
        edit->setPalette(pal);
    }

    LargeRadius->setText(qs(FControls.LargeRadius));
    SmallRadius->setText(qs(FControls.SmallRadius));
    AngleA->setText(qs(FControls.AngleA));
    WidthX->setText(qs(FControls.WidthX));
    HeightY->setText(qs(FControls.HeightY));
    Cord->setText(qs(FControls.Cord));
    // Line ends in the counts text are turned from CR LF into the LF a label expects.
    Label17->setText(qs(FControls.Label17).replace("\r\n", "\n"));
    Plate->Write(FControls.Plate);
    Plate->ShowResults(FControls.PlateResults);
    FNestingBar->Write(FControls);
}

void TMainForm::show_message(const std::string& text) {
    if (FMessageSink) FMessageSink(text);
}

void TMainForm::CalculateClick() {
    read_controls();
    // The expressions as typed, shown in the tooltips once the entries hold their values; what
    // the solver filled into a dimension was not typed.
    std::vector<QString> typed;
    // A dimension the solver filled in counts as not typed and gets an empty string, so it neither
    // feeds the replaced note nor earns a "Typed:" line.
    for (std::size_t i = 0; i < FExpressionEntries.size(); ++i)
        typed.push_back(i < 5 && FControls.Computed[i] ? QString()
                                                       : FExpressionEntries[i].first->text());
    // The first five texts are the dimensions, by the order set_tooltips keeps.
    std::array<std::string, 5> typed_dimensions;
    for (std::size_t i = 0; i < 5; ++i)
        typed_dimensions[i] = typed[i].toStdString();
    // The job works on FControls and FState in place and draws into both views; its messages go
    // through show_message.
    TConeJob job{FControls, FState, [this](const std::string& t) { show_message(t); },
                 &CadDraw1->CadDraw(), &CadDraw2->CadDraw()};
    job.NestOptions = FNestingBar->Options();
    // A calculation fits both views itself; a refused one has still emptied the
    // Result view, so show it as it now is.
    const bool calculated = ::CalculateClick(job);
    if (calculated) {
        // Only a successful calculation refills the plate entries and shows the pieces' outcome.
        refill_plate_entries(FControls.Plate);
        PiecesPanel1->ShowOutcome(pieces_stage(job, PiecesPanel1->Request()));
    }
    zoom_all(1);
    zoom_all(2);
    // Shows the solver's values, colours and counts in the entries and labels.
    write_controls();
    // Said once, where it happened: typed values the three used have replaced.
    const std::string replaced =
        calculated ? replaced_givens_note(typed_dimensions, FControls, FState) : std::string();
    if (replaced.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(qs(replaced));
    // The snapshot is cleared first and taken again only for a faultless calculation, after
    // re-reading the entries write_controls just filled, so it equals the entries as shown.
    FCalculated.clear();
    if (calculated && FControls.FaultEntry.empty()) {
        read_controls();
        FCalculated = calculated_entries();
    }
    for (std::size_t i = 0; i < FExpressionEntries.size(); ++i) {
        const auto& [edit, own_tip] = FExpressionEntries[i];
        const bool computed = i < 5 && FControls.Computed[i];
        QString tip = own_tip;
        // Example: "2*10" typed into Diameter A now shows as 20, so its tip gains "Typed: 2*10";
        // empty, unchanged or solver-filled entries keep their own tip.
        if (calculated && !computed && !typed[i].trimmed().isEmpty() && typed[i] != edit->text())
            tip += "\nTyped: " + typed[i];
        edit->setToolTip(tip);
    }
    // The fault is named by an entry's object name; one of the sheet entries brings the Sheet tab
    // forward before focus goes to it.
    if (!FControls.FaultEntry.empty())
        if (auto* fault = findChild<QWidget*>(qs(FControls.FaultEntry))) {
            if (fault == SheetWidth || fault == SheetHeight || fault == ClearenceEdit)
                TabControl1->setCurrentIndex(2);
            // The plate's entries may lie below the fold of the entry panel.
            if (auto* panel = findChild<QScrollArea*>("EntryPanel");
                panel && panel->isAncestorOf(fault))
                panel->ensureWidgetVisible(fault);
            // Focusing and selecting the faulty entry lets the next typing replace it.
            fault->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(fault)) edit->selectAll();
        }
    // From the entries the result is what the user asked for; any other tab stays.
    if (calculated && TabControl1->currentIndex() == 0) TabControl1->setCurrentIndex(1);
}

// A declined discard leaves everything as it was.
void TMainForm::MenuNewClick() {
    if (!confirm_discard()) return;
    // A new job keeps the sheet the shop works with.
    TWindowControls fresh;
    fresh.SheetWidth = SheetWidth->text().toStdString();
    fresh.SheetHeight = SheetHeight->text().toStdString();
    fresh.ClearenceEdit = ClearenceEdit->text().toStdString();
    FNestingBar->Read(fresh);
    FControls = fresh;
    FCalculated.clear();
    // The pieces panel gets the fresh defaults, since write_controls does not write it.
    PiecesPanel1->Write(FControls.Pieces);
    reset_results();
    CadDraw1->CadDraw().Elements().Clear();
    CadDraw2->CadDraw().Elements().Clear();
    zoom_all(1);
    zoom_all(2);
    write_controls();
    // No job file is current, so the title shows the caption alone and the next save asks for a
    // name.
    FJobFile.clear();
    FModified = false;
    update_title();
    TabControl1->setCurrentIndex(0);
    PartNumber->setFocus();
}

// Clears everything a calculation produced but leaves the entries themselves: result labels show
// "---", dimension colours return to the entry colour and both views are emptied and refitted.
void TMainForm::reset_results() {
    FControls.TypedOrder = {};
    FControls.Computed = {};
    FControls.ComputedText = {};
    for (std::string* label :
         {&FControls.LargeRadius, &FControls.SmallRadius, &FControls.AngleA, &FControls.WidthX,
          &FControls.HeightY, &FControls.Cord, &FControls.Label17})
        *label = "---";
    // Stale plate results would otherwise show beside entries they were not calculated from.
    FControls.PlateResults.clear();
    for (std::uint32_t* color :
         {&FControls.DiameterAColor, &FControls.DiameterBColor, &FControls.HeightFColor,
          &FControls.AngleColor, &FControls.SideLengthColor})
        *color = FState.entry_text_color;
    // Both counts of the state start again from zero.
    FState.count_as_given = FState.count_turned = 0;
    CadDraw1->CadDraw().Elements().Clear();
    CadDraw2->CadDraw().Elements().Clear();
    zoom_all(1);
    zoom_all(2);
}

void TMainForm::CopyResultsClick() {
    // Copying needs a calculation of the entries as they stand; without one nothing is copied.
    if (!calculate_for_output()) return;
    read_controls();
    QGuiApplication::clipboard()->setText(qs(result_text(FControls, FState)));
    // The note leaves the status bar after 3000 ms.
    statusBar()->showMessage("Results copied to the clipboard", 3000);
}

void TMainForm::OpenJobFile(const QString& file_name) {
    // The loaded job starts as a copy of the entries as they stand, so load_data writes over
    // current values.
    read_controls();
    // The file name is encoded as the local file system expects before crossing into std::string.
    const std::string name = QFile::encodeName(file_name).toStdString();
    TWindowControls opened = FControls;
    if (!load_data(name, opened, [this](const std::string& t) { show_message(t); })) {
        // A job that has gone since (or never was) leaves the recent list.
        if (!QFileInfo::exists(file_name)) {
            FAppSettings.RemoveRecentFile(file_name);
            update_recent_menu();
        }
        return;
    }
    // The entries of a file arrive all at once; no result of the job before stays.
    const auto given_order = opened.TypedOrder;
    const auto given_computed = opened.Computed;
    const auto given_texts = opened.ComputedText;
    FControls = std::move(opened);
    FControls.Label17.clear();
    reset_results();
    FCalculated.clear();
    // The three the job file says its calculation used count as typed last.
    FControls.TypedOrder = given_order;
    FControls.Computed = given_computed;
    FControls.ComputedText = given_texts;
    // The counter is raised to at least the highest stamp in the file, so the next keystroke still
    // counts as later; e.g. file stamps up to 5 with a counter at 2 give 5, and the next edit gets
    // 6.
    FTypingCount =
        std::max(FTypingCount, *std::max_element(given_order.begin(), given_order.end()));
    write_controls();
    // The pieces entries are written separately, since write_controls leaves that panel alone.
    PiecesPanel1->Write(FControls.Pieces);
    // Makes the file current and unmodified before any calculation below.
    remember_job_file(file_name);
    // Counts the dimension entries holding more than blanks; three are what a calculation needs.
    int filled = 0;
    for (const std::string* t : {&FControls.DiameterA, &FControls.DiameterB, &FControls.HeightF,
                                 &FControls.Angle, &FControls.SideLength})
        filled += !QString::fromStdString(*t).trimmed().isEmpty();
    // The job opened is shown calculated, when it has the entries for it.
    if (filled >= 3) CalculateClick();
}

void TMainForm::MenuOpenClick() {
    if (!confirm_discard()) return;
    // The counts belong to the last calculation, not to the job being opened.
    FControls.Label17.clear();
    Label17->clear();
    const std::string name =
        file_open_execute(*OpenDialog1, cone_file_description, cone_file_extension,
                          FAppSettings.StartFolder(TFileKind::Job).toStdString());
    // A cancelled dialog returns an empty name and nothing is opened.
    if (name.empty()) return;
    OpenJobFile(QFile::decodeName(QByteArray::fromStdString(name)));
}

void TMainForm::MenuSaveClick() {
    // A job file holds the entries of one calculation, never new entries beside old results.
    if (!calculate_for_output()) return;
    // Saving needs a standing calculation; a refused one leaves the dialog unshown and the job
    // modified.
    prepare_save_dialog(*SaveDialog1, cone_file_description, cone_file_extension,
                        FAppSettings.StartFolder(TFileKind::Job).toStdString());
    const QString proposed =
        FJobFile.isEmpty() ? proposed_file_name() : QFileInfo(FJobFile).fileName();
    if (!proposed.isEmpty()) SaveDialog1->selectFile(proposed);
    // A cancelled save leaves FModified set, which is how confirm_discard learns the save did not
    // happen.
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString file_name = SaveDialog1->selectedFiles().first();
    read_controls();
    // Only a successful write makes the file current and clears the modified flag.
    if (save_data(QFile::encodeName(file_name).toStdString(), FControls,
                  [this](const std::string& t) { show_message(t); }))
        remember_job_file(file_name);
}

bool TMainForm::calculate_for_output() {
    // Output shows the job as the entries stand, never an earlier one, or nothing.
    read_controls();
    // Example: changing the nesting margin after a calculation makes the entries differ from the
    // snapshot, so Calculate runs again before any output.
    if (FCalculated.empty() || FCalculated != calculated_entries()) CalculateClick();
    // True only when a faultless calculation of the current entries stands.
    return !FCalculated.empty();
}

// Lists every entry that feeds a calculation, in a fixed order: the main entries, full or half,
// the plate, the pieces and the nesting choices. Two lists compare equal only when every one of
// these matches.
std::vector<std::string> TMainForm::calculated_entries() {
    std::vector<std::string> entries;
    visit_entries(FControls,
                  [&](const char*, const std::string& text) { entries.push_back(text); });
    entries.push_back(FControls.FullCone ? "full" : "half");
    const auto add = [&](const char*, const std::string& text) { entries.push_back(text); };
    visit_plate_entries(FControls.Plate, add);
    visit_pieces_entries(FControls.Pieces, add);
    for (const std::string* nest :
         {&FControls.NestShow, &FControls.NestMargin, &FControls.NestQuantity})
        entries.push_back(*nest);
    return entries;
}

void TMainForm::MenuPrintClick() {
    if (!calculate_for_output()) return;
    // A real printer or, through the dialog's "Print to File", a PDF.
    QtPrinter printer;
    const QString proposed = proposed_file_name();
    // The document name carries the part number, e.g. "Cone-" followed by it.
    printer.Device().setDocName("Cone-" + proposed);
    // Without a printer the job can only go to a file: propose one named for the part.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.Device().setOutputFileName(
            QDir(FAppSettings.StartFolder(TFileKind::Print))
                .filePath((proposed.isEmpty() ? "Cone" : proposed) + ".pdf"));
    QPrintDialog PrintDialog1(&printer.Device(), this);
    PrintDialog1.setObjectName("PrintDialog1");
    if (PrintDialog1.exec() != QDialog::Accepted) return;
    // The print folder is remembered only when printing went to a file.
    if (!printer.Device().outputFileName().isEmpty())
        FAppSettings.RememberFile(TFileKind::Print, printer.Device().outputFileName());
    // Entries are read again after the dialog, which may have taken some time, so the sheet prints
    // them as they stand.
    read_controls();
    try {
        // An exception while printing is shown as a message instead of leaving the window.
        print_job_sheet(FControls, FState, CadDraw1->CadDraw(), CadDraw2->CadDraw(), printer,
                        short_date_text(), PiecesPanel1->Pieces());
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void TMainForm::SaveCADResultClick() {
    if (!calculate_for_output()) return;
    // Saves the drawing of the tab showing as CDL, DXF or IGES.
    TCadDraw* chosen =
        save_cad_view(TabControl1->currentIndex(), CadDraw1->CadDraw(), CadDraw2->CadDraw());
    if (!chosen) return;
    if (!has_drawing(*chosen)) {
        show_message("There is nothing to save yet: Calculate first.");
        return;
    }
    // The save dialog is shared with the job save, so every property is set again here.
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters(qt_name_filters(save_cad_filter));
    SaveDialog1->setDefaultSuffix(QString::fromLatin1(save_cad_default_extension));
    SaveDialog1->setDirectory(FAppSettings.StartFolder(TFileKind::Drawing));
    SaveDialog1->selectFile(proposed_file_name());
    // A name typed without an extension gets the one of the type chosen.
    const QMetaObject::Connection follow =
        connect(SaveDialog1, &QFileDialog::filterSelected, SaveDialog1, [this](const QString& f) {
            SaveDialog1->setDefaultSuffix(
                filter_suffix(f, QString::fromLatin1(save_cad_default_extension)));
        });
    const bool accepted = SaveDialog1->exec() == QDialog::Accepted;
    disconnect(follow);
    if (!accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString file_name = SaveDialog1->selectedFiles().first();
    const std::string name = QFile::encodeName(file_name).toStdString();
    const TMessageSink sink = [this](const std::string& t) { show_message(t); };
    // A name ending in SVG is written from the job's state and the tab index; every other type is
    // written from the chosen view.
    const bool saved = is_svg_name(name) ? save_svg_file(TabControl1->currentIndex(), FState, name,
                                                         sink, job_length_unit(FControls.Plate))
                                         : save_cad_file(*chosen, CadDraw1->CadDraw(), name, sink);
    if (saved) FAppSettings.RememberFile(TFileKind::Drawing, file_name);
}

void TMainForm::MenuExitClick() {
    // Closing goes through closeEvent, which asks about unsaved entries.
    close();
}

void TMainForm::MenuHelpClick() {
    // The help page is looked up in the folder found at start-up.
    const QString path = qs(FState.install_path) + "Flarepat.html";
    if (!QFileInfo::exists(path)) {
        show_message("Can't Find Help File \n" + path.toStdString());
        return;
    }
    // When no hook is set or the desktop cannot open the page, it falls through to the program's
    // own help window.
    if (FOpenUrl && FOpenUrl(QUrl::fromLocalFile(path))) return;
    // No browser to hand it to: the program shows the page itself.
    if (!FHelpWindow) FHelpWindow = new THelpWindow(this);
    FHelpWindow->ShowPage(path);
}

void TMainForm::MenuAboutClick() {
    // Nothing happens when no about box is set.
    if (AboutBox) AboutBox->exec();
}
