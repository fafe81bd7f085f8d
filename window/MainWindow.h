#pragma once
// The main window: the three tabs, the entry panel, the menus. It is glue:
// it copies the controls into TWindowControls, runs the core, and shows the
// messages, texts, labels and colours that come back.

#include "ConeJob.h"

#include <QMainWindow>

class CadDrawWidget;
class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TAboutBox;
class TPiecesPanel;

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The About window, created hidden at start-up.
    void SetAboutBox(TAboutBox* box) { AboutBox = box; }
    // Where messages go: a modal message box unless replaced.
    void SetMessageSink(TMessageSink sink) { FMessageSink = std::move(sink); }
    void SetDataFolder(const std::string& folder) { FState.data_folder = folder; }
    // Where the help page is looked for (found at creation).
    void SetInstallPath(const std::string& folder) { FState.install_path = folder; }
    const TWindowState& State() const { return FState; }

    // Fits view 1 (Result) or 2 (Sheet) to its drawing; other numbers do nothing.
    void zoom_all(int view);

  public slots:
    void CalculateClick();
    void MenuOpenClick();
    void MenuSaveClick();
    void MenuPrintClick();
    void MenuExitClick();
    void MenuHelpClick();
    void MenuAboutClick();
    void SaveCADResultClick();

  protected:
    void resizeEvent(QResizeEvent* event) override; // FormResize

  private:
    void FormCreate();
    void build_menus();
    QWidget* build_enter_data_tab();
    QWidget* build_result_tab();
    QWidget* build_sheet_tab();
    QWidget* build_entry_panel();
    void set_colors();
    void read_controls();
    void write_controls();
    void show_message(const std::string& text);

    TWindowControls FControls;
    TWindowState FState;
    TMessageSink FMessageSink;
    TAboutBox* AboutBox = nullptr;

    QTabWidget* TabControl1 = nullptr;
    QWidget* Image1 = nullptr;
    CadDrawWidget* CadDraw1 = nullptr; // Result view
    CadDrawWidget* CadDraw2 = nullptr; // Sheet view
    QLabel *LargeRadius = nullptr, *SmallRadius = nullptr, *AngleA = nullptr, *WidthX = nullptr,
           *HeightY = nullptr, *Cord = nullptr, *Label17 = nullptr;
    QPushButton *SaveCADResult = nullptr, *ZoomAllResult = nullptr, *SaveCADSheet = nullptr,
                *ZoomAllSheet = nullptr;
    QLineEdit *PartNumber = nullptr, *DiameterA = nullptr, *DiameterB = nullptr, *HeightF = nullptr,
              *Angle = nullptr, *SideLength = nullptr, *SheetWidth = nullptr,
              *SheetHeight = nullptr, *ClearenceEdit = nullptr;
    QRadioButton *FullCone = nullptr, *HalfCone = nullptr;
    QAction *MenuOpen = nullptr, *MenuSave = nullptr, *MenuPrint = nullptr, *MenuExit = nullptr,
            *MenuCalculate = nullptr, *MenuItem2 = nullptr, *MenuHelp = nullptr,
            *MenuAbout = nullptr;
    QFileDialog *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;
    TPiecesPanel* PiecesPanel1 = nullptr; // segments, courses, tables, bends
};
