/*
 * A modal dialog keeps a list of job files with quantities, along with sheet sizes, clearance and
 * margin, nests the jobs together and shows the result sheet by sheet. FJobs feeds the table, and
 * every change to it goes through refill_table, which also drops any earlier result so a shown
 * layout always belongs to the current list. Nest reads the settings, loads each job as a part
 * bounded by the first sheet less its margins, runs nest_list, and stores FParts and FResult
 * together; ShowSheet, CutList and SaveSheets read that pair. Messages go to the sink given at
 * construction. Saved lists have their job paths rewritten by nest_job_name, and opened lists
 * resolve them with nest_job_path.
 */
#include "NestListDialog.h"

#include "CadDrawWidget.h"
#include "NestListParts.h"
#include "NestListSheets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// If no absolute path can be formed, the name is kept as given. lexically_normal removes "." and
// ".." so the same file added twice compares equal in AddJob.
std::string absolute_path(const std::string& file) {
    std::error_code ec;
    const auto p = std::filesystem::absolute(file, ec);
    return ec ? file : p.lexically_normal().string();
}

// Accepts only a trimmed text that parses in full as a finite number of 0 or more. "5" gives 5;
// "5mm" fails because from_chars stops before "mm"; "-1" fails the sign check; an empty text
// fails.
std::optional<double> length_of(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

// Uses 12 significant digits in 'g' form, so 1250 prints as "1250" with no trailing zeros.
QString number_text(double v) {
    return QString::number(v, 'g', 12);
}

constexpr const char* nest_list_filter = "Nest Lists (*.nest);;All Files (*)";
constexpr const char* sheets_filter = "DXF Files (*.dxf);;SVG Files (*.svg)";

} // namespace

TNestListDialog::TNestListDialog(QString current_job, TMessageSink sink, QWidget* parent)
    : QDialog(parent), FSink(std::move(sink)), FCurrentJob(std::move(current_job)) {
    setObjectName("NestListDialog");
    setWindowTitle("Nest List");

    FTable = new QTableWidget(0, 2, this);
    FTable->setObjectName("NestListJobs");
    FTable->setHorizontalHeaderLabels({"Job", "Quantity"});
    FTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FQuantity = new QSpinBox(this);
    FQuantity->setObjectName("NestListQuantity");
    // The upper bound is max_part_quantity but no more than a million, which keeps it within int.
    FQuantity->setRange(1, static_cast<int>(std::min<std::int64_t>(max_part_quantity, 1'000'000)));
    FAddCurrent = new QPushButton("Add Current Job", this);
    FAddCurrent->setObjectName("NestListAddCurrent");
    // A job not yet saved has no file for the list to name, so the button stays off.
    FAddCurrent->setEnabled(!FCurrentJob.isEmpty());
    FAddCurrent->setToolTip(FCurrentJob.isEmpty() ? "Save the job first: the list names its file"
                                                  : FCurrentJob);
    auto* add_file = new QPushButton("Add Job File...", this);
    auto* remove = new QPushButton("Remove", this);
    remove->setObjectName("NestListRemove");
    auto* adding = new QHBoxLayout;
    adding->addWidget(new QLabel("Quantity:", this));
    adding->addWidget(FQuantity);
    adding->addWidget(FAddCurrent);
    adding->addWidget(add_file);
    adding->addWidget(remove);

    FSheets = new QLineEdit("1250 x 2500", this);
    FSheets->setObjectName("NestListSheets");
    FSheets->setToolTip("One or more sizes, WIDTH x HEIGHT, separated by ;");
    FClearance = new QLineEdit("5", this);
    FClearance->setObjectName("NestListClearance");
    FMargin = new QLineEdit("10", this);
    FMargin->setObjectName("NestListMargin");
    auto* settings = new QFormLayout;
    settings->addRow("Sheets:", FSheets);
    settings->addRow("Clearance:", FClearance);
    settings->addRow("Margin:", FMargin);

    auto* open = new QPushButton("Open List...", this);
    auto* save = new QPushButton("Save List...", this);
    auto* nest = new QPushButton("Nest", this);
    nest->setObjectName("NestListNest");
    auto* list_buttons = new QHBoxLayout;
    list_buttons->addWidget(open);
    list_buttons->addWidget(save);
    list_buttons->addStretch();
    list_buttons->addWidget(nest);

    auto* left = new QVBoxLayout;
    left->addWidget(FTable);
    left->addLayout(adding);
    left->addLayout(settings);
    left->addLayout(list_buttons);

    FView = new CadDrawWidget(this);
    FView->setObjectName("NestListView");
    FView->setMinimumSize(320, 360);
    FSheetNumber = new QSpinBox(this);
    FSheetNumber->setObjectName("NestListSheetNumber");
    FSheetNumber->setRange(1, 1);
    FSheetNumber->setPrefix("Sheet ");
    FSummary = new QLabel(this);
    FSummary->setObjectName("NestListSummary");
    FSheetText = new QLabel(this);
    FSheetText->setObjectName("NestListSheetText");
    FSheetText->setWordWrap(true);
    FSaveSheets = new QPushButton("Save Sheets...", this);
    FPrint = new QPushButton("Print Cut List...", this);
    auto* result_buttons = new QHBoxLayout;
    result_buttons->addWidget(FSheetNumber);
    result_buttons->addWidget(FSummary, 1);
    result_buttons->addWidget(FSaveSheets);
    result_buttons->addWidget(FPrint);
    auto* right = new QVBoxLayout;
    right->addWidget(FView, 1);
    right->addLayout(result_buttons);
    right->addWidget(FSheetText);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 3);

    connect(FAddCurrent, &QPushButton::clicked, this,
            [this] { AddJob(FCurrentJob.toStdString(), FQuantity->value()); });
    connect(add_file, &QPushButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(
            this, "Add Job Files", QFileInfo(FCurrentJob).path(), "Cone Jobs (*.cone)");
        // Stops at the first file AddJob refuses, so a full list gives one message rather than one
        // per remaining file.
        for (const QString& f : files)
            if (!AddJob(f.toStdString(), FQuantity->value())) break;
    });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveJob(FTable->currentRow()); });
    connect(open, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getOpenFileName(this, "Open Nest List", {}, nest_list_filter);
        if (!f.isEmpty()) OpenList(f);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getSaveFileName(this, "Save Nest List", {}, nest_list_filter);
        if (!f.isEmpty()) SaveList(f);
    });
    connect(nest, &QPushButton::clicked, this, [this] { Nest(); });
    // The spin box counts sheets from 1, while ShowSheet takes an index from 0.
    connect(FSheetNumber, &QSpinBox::valueChanged, this, [this](int k) { ShowSheet(k - 1); });
    connect(FSaveSheets, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getSaveFileName(this, "Save Sheets", {}, sheets_filter);
        if (!f.isEmpty()) SaveSheets(f);
    });
    // The cut list is printed as plain text, and only after the print dialog is accepted.
    connect(FPrint, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        QTextDocument page;
        page.setPlainText(CutList());
        page.print(&printer);
    });
    // These controls need a result, so they stay off until a Nest succeeds.
    for (QWidget* w : {static_cast<QWidget*>(FSheetNumber), static_cast<QWidget*>(FSaveSheets),
                       static_cast<QWidget*>(FPrint)})
        w->setEnabled(false);
}

void TNestListDialog::say(const std::string& text) const {
    if (FSink) FSink(text);
}

// A file already listed has its quantity raised: 3 listed plus 2 asked gives 5, unless the total
// passes max_part_quantity. The duplicate check runs before the size check, so a full list can
// still raise quantities of jobs it already holds.
bool TNestListDialog::AddJob(const std::string& job_file, std::int64_t quantity) {
    if (job_file.empty()) return false;
    const std::string path = absolute_path(job_file);
    for (TNestListJob& j : FJobs)
        if (j.job_file == path) {
            if (j.quantity + quantity > max_part_quantity) {
                say("A job's quantity may be at most " + std::to_string(max_part_quantity) + ".");
                return false;
            }
            j.quantity += quantity;
            refill_table();
            return true;
        }
    // Only a new job counts against max_nest_parts.
    if (FJobs.size() >= max_nest_parts) {
        say("A nest list holds at most " + std::to_string(max_nest_parts) + " jobs.");
        return false;
    }
    if (quantity < 1 || quantity > max_part_quantity) {
        say("A job's quantity must be 1 to " + std::to_string(max_part_quantity) + ".");
        return false;
    }
    FJobs.push_back({path, quantity});
    refill_table();
    return true;
}

void TNestListDialog::RemoveJob(int row) {
    // Rows out of range are ignored, including -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(FJobs.size())) return;
    FJobs.erase(FJobs.begin() + row);
    refill_table();
}

// Rebuilds every row from FJobs, showing the file name with the full path as its tooltip. It then
// drops the result, because the list the result came from has changed.
void TNestListDialog::refill_table() {
    FTable->setRowCount(static_cast<int>(FJobs.size()));
    for (int i = 0; i < static_cast<int>(FJobs.size()); ++i) {
        auto* name = new QTableWidgetItem(QFileInfo(qs(FJobs[i].job_file)).fileName());
        name->setToolTip(qs(FJobs[i].job_file));
        FTable->setItem(i, 0, name);
        FTable->setItem(i, 1, new QTableWidgetItem(QString::number(FJobs[i].quantity)));
    }
    forget_result();
}

// Resets FParts and FResult together because ShowSheet matches a sheet's counts to FParts by
// index. It then clears the view and the texts and turns off the result controls.
void TNestListDialog::forget_result() {
    FResult.reset();
    FParts.clear();
    FView->CadDraw().Elements().Clear();
    FView->update();
    FSummary->clear();
    FSheetText->clear();
    for (QWidget* w : {static_cast<QWidget*>(FSheetNumber), static_cast<QWidget*>(FSaveSheets),
                       static_cast<QWidget*>(FPrint)})
        w->setEnabled(false);
}

// Sheets are split at ';' with empty parts skipped, so "1250 x 2500;;2000 x 4000" gives two sizes.
// The first bad size stops the read with a message naming it. On false, d may already hold the
// jobs and some of the sheets.
bool TNestListDialog::read_settings(TNestListDocument& d) const {
    d.jobs = FJobs;
    d.sheets.clear();
    for (const QString& part : FSheets->text().split(';', Qt::SkipEmptyParts)) {
        const auto sheet = stock_sheet_of(part.trimmed().toStdString());
        if (!sheet) {
            say("Sheets: '" + part.trimmed().toStdString() + "' is not WIDTH x HEIGHT.");
            return false;
        }
        d.sheets.push_back(*sheet);
    }
    if (d.sheets.empty()) {
        say("Sheets: give at least one size, WIDTH x HEIGHT.");
        return false;
    }
    const auto clearance = length_of(FClearance->text());
    const auto margin = length_of(FMargin->text());
    if (!clearance) {
        say("Clearance: a number of 0 or more, please.");
        return false;
    }
    if (!margin) {
        say("Margin: a number of 0 or more, please.");
        return false;
    }
    d.clearance = *clearance;
    d.margin = *margin;
    return true;
}

TNestListDocument TNestListDialog::Document() const {
    TNestListDocument d;
    d.jobs = FJobs;
    // The result of read_settings is not checked, so after a bad entry the document carries the
    // jobs plus whatever settings were read before the stop.
    read_settings(d);
    return d;
}

bool TNestListDialog::Nest() {
    // The old result goes first, so a failed Nest leaves nothing shown.
    forget_result();
    TNestListDocument d;
    if (!read_settings(d)) return false;
    TNestListInput in;
    in.stock = d.sheets;
    in.clearance = d.clearance;
    in.margin = d.margin;
    // Every return after this point restores the cursor first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const TNestListJob& j : d.jobs) {
        // Each part is bounded by the first sheet less the margin on both sides: a 1250 x 2500
        // sheet with a margin of 10 gives 1230 x 2480.
        const TNestPartRead read =
            nest_part_of(j.job_file, {in.stock.front().width - 2 * in.margin,
                                      in.stock.front().height - 2 * in.margin});
        // The first job that cannot be read stops the whole nest.
        if (!read.piece) {
            QApplication::restoreOverrideCursor();
            say(j.job_file + ": " + read.refusal);
            return false;
        }
        in.parts.push_back(
            {QFileInfo(qs(j.job_file)).fileName().toStdString(), *read.piece, j.quantity});
    }
    TNestListResult r = nest_list(in);
    QApplication::restoreOverrideCursor();
    if (!r.refusal.empty()) {
        say("Cannot nest the list: " + r.refusal);
        return false;
    }
    // in.parts keeps the order of d.jobs, and that order is the index a sheet's counts use.
    FParts = std::move(in.parts);
    FResult = std::move(r);
    FSummary->setText(QString("%1 sheets").arg(FResult->sheets_needed));
    // Blocking signals keeps setRange and setValue from calling ShowSheet early, so the first
    // sheet is drawn once, below.
    const QSignalBlocker quiet(FSheetNumber);
    FSheetNumber->setRange(1, static_cast<int>(FResult->sheets_needed));
    FSheetNumber->setValue(1);
    for (QWidget* w : {static_cast<QWidget*>(FSheetNumber), static_cast<QWidget*>(FSaveSheets),
                       static_cast<QWidget*>(FPrint)})
        w->setEnabled(true);
    ShowSheet(0);
    return true;
}

void TNestListDialog::ShowSheet(std::int64_t k) {
    if (!FResult) return;
    // nth_sheet returns null for k outside the result, and the view then stays as it was.
    const TNestListSheet* sheet = nth_sheet(*FResult, k);
    if (!sheet) return;
    TCadDraw& view = FView->CadDraw();
    view.Elements().Clear();
    draw_nest_sheet(view, *sheet, FParts);
    // The view is refitted to each sheet as it is shown.
    view.SetExtents();
    view.ZoomAll();
    FView->update();
    // Produces, for example, "Yield 87.5 %, remnant 300 x 1200", then one line per part that
    // appears on this sheet; parts with a count of 0 are left out.
    QString text = QString("Yield %1 %, remnant %2 x %3")
                       .arg(sheet->yield_percent, 0, 'f', 1)
                       .arg(number_text(sheet->remnant.width))
                       .arg(number_text(sheet->remnant.height));
    for (std::size_t i = 0; i < FParts.size(); ++i)
        if (sheet->counts[i] > 0)
            text += QString("\n%1: %2").arg(qs(FParts[i].name)).arg(sheet->counts[i]);
    FSheetText->setText(text);
}

QString TNestListDialog::CutList() const {
    return FResult ? qs(nest_cut_list(*FResult, FParts)) : QString();
}

bool TNestListDialog::OpenList(const QString& file_name) {
    // A file that fails to load leaves the dialog unchanged.
    const TNestListLoad read = load_nest_list(file_name.toStdString());
    if (!read.list) {
        say(read.refusal);
        return false;
    }
    FJobs.clear();
    for (const TNestListJob& j : read.list->jobs)
        FJobs.push_back({nest_job_path(file_name.toStdString(), j.job_file), j.quantity});
    QStringList sizes;
    for (const TStockSheet& s : read.list->sheets)
        sizes << number_text(s.width) + " x " + number_text(s.height);
    // The sheets text is replaced only when the file lists sizes, while clearance and margin are
    // always replaced. refill_table then clears any old result.
    if (!sizes.isEmpty()) FSheets->setText(sizes.join("; "));
    FClearance->setText(number_text(read.list->clearance));
    FMargin->setText(number_text(read.list->margin));
    refill_table();
    return true;
}

bool TNestListDialog::SaveList(const QString& file_name) {
    TNestListDocument d;
    // A bad entry stops the save before anything is written.
    if (!read_settings(d)) return false;
    // Names are rewritten on the copy in d, so FJobs keeps its absolute paths.
    for (TNestListJob& j : d.jobs)
        j.job_file = nest_job_name(file_name.toStdString(), j.job_file);
    return save_nest_list(file_name.toStdString(), d, FSink);
}

bool TNestListDialog::SaveSheets(const QString& file_name) {
    // There is nothing to save until a Nest succeeds.
    if (!FResult) return false;
    return save_nest_sheets(*FResult, FParts, file_name.toStdString(), FSink);
}

// Runs the dialog modally; its list and result are lost once it closes.
void show_nest_list_dialog(QWidget* parent, const QString& current_job, const TMessageSink& sink) {
    TNestListDialog dialog(current_job, sink, parent);
    dialog.exec();
}
