#pragma once
// File > Nest List...: several jobs on one order of sheets. The current job (or any job file)
// is added with a quantity, the list shows each job and its quantity, the sheets, clearance and
// margin are chosen; Nest lays the order out, and the result is shown sheet by sheet in a CAD
// view, saved (one drawing per sheet) and printed as a cut list. The list itself is kept in a
// file of its own.

#include "ConeJob.h"
#include "NestList.h"
#include "NestListFile.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class CadDrawWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TNestListDialog : public QDialog {
    Q_OBJECT

  public:
    // current_job: the file of the job in the window; empty when it has none yet.
    TNestListDialog(QString current_job, TMessageSink sink, QWidget* parent = nullptr);

    // The list as shown: job files as absolute paths.
    TNestListDocument Document() const;
    // Adds a job file, or adds the quantity to the same file already listed. False (after a
    // message) when the list is full or the quantity out of range.
    bool AddJob(const std::string& job_file, std::int64_t quantity);
    void RemoveJob(int row);

    // Lays the list out and shows its first sheet; false after a message.
    bool Nest();
    const std::optional<TNestListResult>& Result() const { return FResult; }
    // Shows the k-th sheet of the order (from 0) in the view.
    void ShowSheet(std::int64_t k);
    CadDrawWidget& View() { return *FView; }
    QString CutList() const;

    bool OpenList(const QString& file_name);
    bool SaveList(const QString& file_name);
    bool SaveSheets(const QString& file_name);

  private:
    void refill_table();
    void forget_result();
    bool read_settings(TNestListDocument& into) const;
    void say(const std::string& text) const;

    TMessageSink FSink;
    QString FCurrentJob;
    std::vector<TNestListJob> FJobs; // absolute paths
    std::vector<TNestPart> FParts;   // of the last Nest
    std::optional<TNestListResult> FResult;

    QTableWidget* FTable = nullptr;
    QSpinBox *FQuantity = nullptr, *FSheetNumber = nullptr;
    QLineEdit *FSheets = nullptr, *FClearance = nullptr, *FMargin = nullptr;
    QPushButton *FAddCurrent = nullptr, *FSaveSheets = nullptr, *FPrint = nullptr;
    QLabel *FSummary = nullptr, *FSheetText = nullptr;
    CadDrawWidget* FView = nullptr;
};

void show_nest_list_dialog(QWidget* parent, const QString& current_job, const TMessageSink& sink);
