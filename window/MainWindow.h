#pragma once
// The main window: the three tabs, the entry panel, the menus. It is glue:
// it copies the controls into TWindowControls, runs the core, and shows the
// messages, texts, labels and colours that come back.

#include "AppSettings.h"
#include "ConeJob.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CadDrawWidget;
class QAction;
class QCloseEvent;
class QMenu;
class QUrl;
class THelpWindow;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TAboutBox;
class TPiecesPanel;
class TModelTab;
class TPlatePanel;

// What the user answers when unsaved entries are about to be lost.
enum class TUnsavedAnswer { Save, Discard, Cancel };

// What the user answers when the units change: the entries converted to the same sizes in the
// new units, or their numbers kept (read in the new units), or the units left as they were.
enum class TUnitsAnswer { Convert, Keep, Cancel };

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
    const TWindowControls& Controls() const { return FControls; }

    // Asked before unsaved entries are lost (Open, New, Quit): a message box
    // unless replaced, so that tests answer without a modal dialog.
    void SetUnsavedQuestion(std::function<TUnsavedAnswer()> ask) { FAskUnsaved = std::move(ask); }
    // Asked when the user chooses other units: a message box unless replaced.
    void SetUnitsQuestion(std::function<TUnitsAnswer(TJobUnits from, TJobUnits to)> ask) {
        FAskUnits = std::move(ask);
    }
    // Hands the help page to the desktop; false when it could not.
    void SetUrlOpener(std::function<bool(const QUrl&)> open) { FOpenUrl = std::move(open); }
    // Whether the entries changed since they were last saved or opened.
    bool IsModified() const { return FModified; }
    // The job file last opened or saved, empty for a new job.
    const QString& JobFile() const { return FJobFile; }

    // The size the window opens with on a screen whose free area is `available`.
    QSize FirstSize(const QSize& available) const;

    // Fits view 1 (Result) or 2 (Sheet) to its drawing; other numbers do nothing.
    void zoom_all(int view);

  public slots:
    void CalculateClick();
    void MenuNewClick();
    void CopyResultsClick();
    // Opens a job file as Open does once the name is chosen.
    void OpenJobFile(const QString& file_name);
    void MenuOpenClick();
    // Saves to the job's own file; asks a name, as Save As does, for a new job.
    void MenuSaveClick();
    void MenuSaveAsClick();
    void MenuPrintClick();
    void MenuExitClick();
    void MenuHelpClick();
    void MenuAboutClick();
    void SaveCADResultClick();

  protected:
    void resizeEvent(QResizeEvent* event) override; // FormResize
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void build_menus();
    QWidget* build_enter_data_tab();
    QWidget* build_result_tab();
    QWidget* build_sheet_tab();
    QWidget* build_entry_panel();
    void set_colors();
    void lay_out_hidden_tabs();
    void read_controls();
    // Calculates unless the entries are those of the last calculation; whether they give a
    // pattern to print or write (a refusal has shown Calculate's message).
    bool calculate_for_output();
    // Everything Calculate reads, as the controls hold it now.
    TCalcEntries calculated_entries() const;
    void write_controls();
    void show_message(const std::string& text);
    void build_status_bar();
    void set_tooltips();
    void watch_edits();
    void set_modified(bool modified);
    void update_title();
    bool confirm_discard();
    bool switch_units(TJobUnits from, TJobUnits to);
    void remember_job_file(const QString& file_name);
    void update_recent_menu();
    void restore_settings();
    void save_settings();
    QString proposed_file_name() const;
    void reset_results();

    TWindowControls FControls;
    TWindowState FState;
    class TNestingBar* FNestingBar = nullptr; // the Sheet tab's nesting choices
    TMessageSink FMessageSink;
    TAboutBox* AboutBox = nullptr;
    TAppSettings FAppSettings;
    std::function<TUnsavedAnswer()> FAskUnsaved;
    std::function<TUnitsAnswer(TJobUnits, TJobUnits)> FAskUnits;
    std::function<bool(const QUrl&)> FOpenUrl;
    bool FModified = false;
    unsigned FTypingCount = 0;
    // The last calculation that gave a pattern, with the entries it was calculated from (as
    // the controls show them after it); none when there is none.
    struct TKeptResult {
        TCalcEntries entries;
        TCalcResult result;
    };
    std::optional<TKeptResult> FLast;
    // The entries that take an expression (the five dimensions first, then the plate's) with
    // their own tooltips, to which Calculate adds what was typed.
    std::vector<std::pair<QLineEdit*, QString>> FExpressionEntries;
    QString FJobFile;
    THelpWindow* FHelpWindow = nullptr;
    QMenu* MenuRecent = nullptr;
    QLabel *StatusHint = nullptr, *PointerPosition = nullptr;

    QTabWidget* TabControl1 = nullptr;
    QWidget* Image1 = nullptr;
    CadDrawWidget* CadDraw1 = nullptr; // Result view
    CadDrawWidget* CadDraw2 = nullptr; // Sheet view
    QLabel *LargeRadius = nullptr, *SmallRadius = nullptr, *AngleA = nullptr, *WidthX = nullptr,
           *HeightY = nullptr, *Cord = nullptr, *Label17 = nullptr;
    QPushButton *SaveCADResult = nullptr, *ZoomAllResult = nullptr, *SaveCADSheet = nullptr,
                *ZoomAllSheet = nullptr, *CopyResult = nullptr;
    QLineEdit *PartNumber = nullptr, *DiameterA = nullptr, *DiameterB = nullptr, *HeightF = nullptr,
              *Angle = nullptr, *SideLength = nullptr, *SheetWidth = nullptr,
              *SheetHeight = nullptr, *ClearenceEdit = nullptr;
    QRadioButton *FullCone = nullptr, *HalfCone = nullptr;
    TPlatePanel* Plate = nullptr; // thickness, units, material
    QAction *MenuNew = nullptr, *MenuCopy = nullptr, *MenuOpen = nullptr, *MenuSave = nullptr,
            *MenuSaveAs = nullptr, *MenuPrint = nullptr, *MenuExit = nullptr,
            *MenuCalculate = nullptr, *MenuItem2 = nullptr, *MenuHelp = nullptr,
            *MenuAbout = nullptr;
    QFileDialog *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;
    TPiecesPanel* PiecesPanel1 = nullptr; // segments, courses, tables, bends
    TModelTab* ModelTab1 = nullptr;       // the part in 3D after rolling
};
