#include "MainWindow.h"

#include "AboutBox.h"
#include "CadDrawWidget.h"
#include "ConeDataFile.h"
#include "ConeSolver.h"
#include "DataFileDialogs.h"
#include "JobSheet.h"
#include "PiecesPanel.h"
#include "PiecesStage.h"
#include "DataFolders.h"
#include "QtPrinter.h"
#include "TemplateDialog.h"
#include "JobSvg.h"
#include "SaveCad.h"
#include "AppIdentity.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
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
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr QRgb view_background = 0xFFEEF5FD;
constexpr int min_width = 600;
constexpr int min_height = 400;

// A vector picture drawn as large as fits, centred, over a filled background.
class TPicture : public QWidget {
  public:
    TPicture(const QString& file, QWidget* parent) : QWidget(parent), FRenderer(file, this) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(view_background));
        QSizeF size = FRenderer.defaultSize();
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                            size);
        FRenderer.render(&p, target);
    }

  private:
    QSvgRenderer FRenderer;
};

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

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    FMessageSink = [this](const std::string& text) {
        QMessageBox::information(this, product_display_name, qs(text));
    };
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
    PiecesPanel1 = new TPiecesPanel;
    TabControl1->addTab(PiecesPanel1, "Pieces");
    connect(PiecesPanel1, &TPiecesPanel::RecalculateRequested, this, &TMainForm::CalculateClick);
    row->addWidget(TabControl1, 1);
    row->addWidget(build_entry_panel());
    setCentralWidget(central);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);

    build_menus();
    FormCreate();

    setMinimumSize(min_width, min_height);
    resize(686, 438 + menuBar()->sizeHint().height());
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    PartNumber->setFocus();
}

void TMainForm::build_menus() {
    QMenu* file = menuBar()->addMenu("File");
    MenuOpen = file->addAction("Open", this, &TMainForm::MenuOpenClick);
    MenuSave = file->addAction("Save Data", this, &TMainForm::MenuSaveClick);
    MenuPrint = file->addAction("Print", this, &TMainForm::MenuPrintClick);
    file->addAction("Print Template...", this, [this] {
        read_controls();
        show_template_dialog(this, FControls, FState, TLengthUnit::Millimetre,
                             [this](const std::string& t) { show_message(t); });
    })->setObjectName("MenuPrintTemplate");
    file->addSeparator();
    MenuExit = file->addAction("Exit", this, &TMainForm::MenuExitClick);

    QMenu* calculate = menuBar()->addMenu("&Calculate-F2");
    MenuItem2 = calculate->addAction("Calculate", this, &TMainForm::CalculateClick);
    MenuItem2->setShortcut(Qt::Key_F2);
    // A menu title cannot run a command itself, so its short-cut lives on the window.
    MenuCalculate = new QAction("Calculate", this);
    MenuCalculate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(MenuCalculate, &QAction::triggered, this, &TMainForm::CalculateClick);
    addAction(MenuCalculate);

    QMenu* help = menuBar()->addMenu("Help");
    MenuHelp = help->addAction("Show Help", this, &TMainForm::MenuHelpClick);
    MenuAbout = help->addAction("About", this, &TMainForm::MenuAboutClick);

    for (auto [action, name] : {std::pair{MenuOpen, "MenuOpen"},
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
    const std::pair<const char*, QLabel**> values[] = {
        {"LargeRadius", &LargeRadius}, {"SmallRadius", &SmallRadius}, {"AngleA", &AngleA},
        {"WidthX", &WidthX},           {"HeightY", &HeightY},         {"Cord", &Cord}};
    const char* captions[] = {
        "Large Radius:", "Small Radius:", "Angle A:", "Width X:", "Height Y:", "Inner Cord:"};
    for (int i = 0; i < 6; ++i) {
        auto* value = make_label("---", bar, values[i].first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(70);
        *values[i].second = value;
        grid->addWidget(make_label(captions[i], bar), i % 3, (i / 3) * 2);
        grid->addWidget(value, i % 3, (i / 3) * 2 + 1);
    }
    grid->setColumnStretch(4, 1);
    for (int row = 0; row < 3; ++row)
        grid->setRowStretch(row, 1);
    SaveCADResult = make_button("Save Cad", bar, "SaveCADResult");
    ZoomAllResult = make_button("Zoom All", bar, "ZoomAllResult");
    grid->addWidget(SaveCADResult, 0, 5);
    grid->addWidget(ZoomAllResult, 1, 5);
    connect(SaveCADResult, &QPushButton::clicked, this, &TMainForm::SaveCADResultClick);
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
    bar->setFixedHeight(77);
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
    SaveCADSheet = make_button("Save Cad", bar, "SaveCADSheet");
    ZoomAllSheet = make_button("Zoom All", bar, "ZoomAllSheet");
    grid->addWidget(SaveCADSheet, 0, 6);
    grid->addWidget(ZoomAllSheet, 1, 6);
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
    scroll->setFixedWidth(210);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QWidget(scroll);
    auto* column = new QVBoxLayout(box);

    column->addWidget(make_label("Part Number:", box));
    PartNumber = make_entry(box, "PartNumber", 16);
    column->addWidget(PartNumber);

    auto* cone = new QGroupBox("Cone", box);
    auto* cone_rows = new QVBoxLayout(cone);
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
    form->setContentsMargins(6, 6, 6, 6);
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

    Label17 = make_label("---", box, "Label17");
    Label17->setWordWrap(true);
    Label17->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(Label17);
    column->addStretch(1);

    scroll->setWidget(box);
    return scroll;
}

void TMainForm::FormCreate() {
    FState.install_path = get_install_path();
    MenuOpen->setShortcut(QKeySequence::Open);
    MenuSave->setShortcut(QKeySequence::Save);
    MenuPrint->setShortcut(QKeySequence::Print);
    MenuHelp->setShortcut(QKeySequence::HelpContents);
    MenuExit->setText("Quit");
    MenuExit->setShortcut(QKeySequence::Quit);
    set_colors();
    write_controls();
    TabControl1->setCurrentIndex(0);
}

void TMainForm::set_colors() {
    CadDraw1->CadDraw().SetBackgroundColor(view_background);
    CadDraw2->CadDraw().SetBackgroundColor(view_background);
    FState.pattern_color = 0xFF000000;
    FState.little_cone_color = 0xFF000000;
    FState.dimension_color = 0xFF1300DB;
    FState.angle_arc_color = 0xFF00931F;
    FState.entry_text_color = 0xFF000000;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (width() < min_width || height() < min_height) {
        resize(std::max(width(), min_width), std::max(height(), min_height));
        return;
    }
    zoom_all(1);
    zoom_all(2);
}

void TMainForm::zoom_all(int view) {
    CadDrawWidget* w = view == 1 ? CadDraw1 : view == 2 ? CadDraw2 : nullptr;
    if (!w) return;
    w->CadDraw().SetExtents();
    w->CadDraw().ZoomAll();
}

void TMainForm::read_controls() {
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
        if (edit->text() != qs(*text)) edit->setText(qs(*text));
    }
    (FControls.FullCone ? FullCone : HalfCone)->setChecked(true);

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
    Label17->setText(qs(FControls.Label17).replace("\r\n", "\n"));
}

void TMainForm::show_message(const std::string& text) {
    if (FMessageSink) FMessageSink(text);
}

void TMainForm::CalculateClick() {
    read_controls();
    TConeJob job{FControls, FState, [this](const std::string& t) { show_message(t); },
                 &CadDraw1->CadDraw(), &CadDraw2->CadDraw()};
    // A calculation fits both views itself; a refused one has still emptied the
    // Result view, so show it as it now is.
    if (!::CalculateClick(job))
        zoom_all(1);
    else
        PiecesPanel1->ShowOutcome(pieces_stage(job, PiecesPanel1->Request()));
    write_controls();
}

void TMainForm::MenuOpenClick() {
    // The counts belong to the last calculation, not to the job being opened.
    FControls.Label17.clear();
    Label17->clear();
    const std::string name = file_open_execute(*OpenDialog1, cone_file_description,
                                               cone_file_extension, FState.data_folder);
    if (name.empty()) return;
    read_controls();
    if (load_data(name, FControls, [this](const std::string& t) { show_message(t); }))
        write_controls();
}

void TMainForm::MenuSaveClick() {
    const std::string name = file_save_execute(*SaveDialog1, cone_file_description,
                                               cone_file_extension, FState.data_folder);
    if (name.empty()) return;
    read_controls();
    save_data(name, FControls, [this](const std::string& t) { show_message(t); });
}

void TMainForm::MenuPrintClick() {
    // A real printer or, through the dialog's "Print to File", a PDF.
    QtPrinter printer;
    QPrintDialog PrintDialog1(&printer.Device(), this);
    PrintDialog1.setObjectName("PrintDialog1");
    if (PrintDialog1.exec() != QDialog::Accepted) return;
    read_controls();
    try {
        print_job_sheet(FControls, FState, CadDraw1->CadDraw(), CadDraw2->CadDraw(), printer,
                        short_date_text(), PiecesPanel1->Pieces());
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void TMainForm::SaveCADResultClick() {
    // Saves the drawing of the tab showing as CDL, DXF or IGES.
    TCadDraw* chosen =
        save_cad_view(TabControl1->currentIndex(), CadDraw1->CadDraw(), CadDraw2->CadDraw());
    if (!chosen) return;
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters(qt_name_filters(save_cad_filter));
    SaveDialog1->setDefaultSuffix(QString::fromLatin1(save_cad_default_extension));
    SaveDialog1->selectFile(QString());
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const std::string name = QFile::encodeName(SaveDialog1->selectedFiles().first()).toStdString();
    const TMessageSink sink = [this](const std::string& t) { show_message(t); };
    if (is_svg_name(name))
        save_svg_file(TabControl1->currentIndex(), FState, name, sink);
    else
        save_cad_file(*chosen, CadDraw1->CadDraw(), name, sink);
}

void TMainForm::MenuExitClick() {
    close();
}

void TMainForm::MenuHelpClick() {
    const QString path = qs(FState.install_path) + "Flarepat.html";
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else
        show_message("Can't Find Help File \n" + path.toStdString());
}

void TMainForm::MenuAboutClick() {
    if (AboutBox) AboutBox->exec();
}
