/*
 * A panel of spin boxes sets how a cone is cut into pieces, above a read-only table of the result.
 * Every edit emits Edited. The Fit button marks Segments with a "fit" property and emits
 * RecalculateRequested; while that flag is set, Read writes "auto" and Request sets segments_auto,
 * until ShowOutcome takes the fitted count as the entry. Write loads saved entries with the
 * panel's signals blocked, ShowOutcome fills the table from pieces_sheet_rows, and TableText gives
 * the table back tab-separated for the clipboard.
 */
#include "PiecesPanel.h"

#include "PiecesSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// When none is given, the lowest value shows as that text, so 0 courses reads "none".
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value,
               const char* none = nullptr) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setValue(value);
    if (none) s->setSpecialValueText(none);
    return s;
}

QDoubleSpinBox* length(QWidget* parent, const char* name, const char* none = nullptr) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, 1e6);
    s->setDecimals(4); // a ten-thousandth, as inch work needs
    if (none) s->setSpecialValueText(none);
    return s;
}

} // namespace

TPiecesPanel::TPiecesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PiecesPanel");
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    Segments = spin(this, "Segments", 1, max_proposed_count, 1);
    WeldGap = length(this, "WeldGap");
    Courses = spin(this, "Courses", 0, 100, 0, "none");
    Course = spin(this, "Course", 1, 100, 1);
    // An ordinate step of 0 shows as "no table".
    OrdinateStep = length(this, "OrdinateStep", "no table");
    DividerSteps = spin(this, "DividerSteps", 0, 1000, 0, "none");
    Bends = spin(this, "Bends", 0, 1000, 0, "none");
    auto* fit = new QPushButton("Fi&t to sheet", this);
    fit->setObjectName("FitToSheet");
    left->addRow("Segments:", Segments);
    left->addRow("", fit);
    left->addRow("Weld gap:", WeldGap);
    left->addRow("Courses:", Courses);
    left->addRow("Course shown:", Course);
    right->addRow("Ordinate step:", OrdinateStep);
    right->addRow("Divider steps:", DividerSteps);
    right->addRow("Bends:", Bends);
    auto* copy = new QPushButton("Copy ta&ble", this);
    copy->setObjectName("CopyTable");
    right->addRow("", copy);
    top->addLayout(left);
    top->addLayout(right);
    column->addLayout(top);
    Status = new QLabel(this);
    Status->setObjectName("PiecesStatus");
    Status->setWordWrap(true);
    column->addWidget(Status);
    Table = new QTableWidget(0, 3, this);
    Table->setObjectName("PiecesTable");
    Table->horizontalHeader()->hide();
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    column->addWidget(Table, 1);

    for (QSpinBox* s : {Segments, Courses, Course, DividerSteps, Bends})
        connect(s, &QSpinBox::valueChanged, this, &TPiecesPanel::Edited);
    for (QDoubleSpinBox* s : {WeldGap, OrdinateStep})
        connect(s, &QDoubleSpinBox::valueChanged, this, &TPiecesPanel::Edited);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(TableText()); });
    // The window knows the job; it calls FitToSheet and calculates again.
    connect(fit, &QPushButton::clicked, this, [this] {
        Segments->setProperty("fit", true);
        emit RecalculateRequested();
    });
}

void TPiecesPanel::Read(TPiecesEntries& e) const {
    // A value of zero or less writes an empty entry, so defaults are stored as blanks; 2.5 writes
    // "2.5".
    auto number = [](double v) { return v > 0 ? QString::number(v, 'g', 12).toStdString() : ""; };
    // Segments is written as "auto" while a fit is pending, as empty for 1, and otherwise as the
    // count.
    e.Segments = Segments->property("fit").toBool()
                     ? "auto"
                     : (Segments->value() > 1 ? std::to_string(Segments->value()) : "");
    e.WeldGap = number(WeldGap->value());
    e.Courses = number(Courses->value());
    // Course is written only when courses are set and a course other than the first is shown.
    e.Course = Courses->value() > 0 && Course->value() > 1 ? std::to_string(Course->value()) : "";
    e.OrdinateStep = number(OrdinateStep->value());
    e.DividerSteps = number(DividerSteps->value());
    e.Bends = number(Bends->value());
}

void TPiecesPanel::Write(const TPiecesEntries& e) {
    // Entries that do not read (a file edited by hand) leave the panel at its defaults; the
    // Calculate after Open shows nothing cut then.
    const TPiecesRead read = read_pieces_entries(e);
    const TPiecesRequest rq = read.ok() ? read.request : TPiecesRequest{};
    // Blocks the panel's own signals, so the value changes below do not emit Edited.
    const QSignalBlocker quiet(this);
    // ShowOutcome clears the table, the status and the fit flag, so it has to run before the flag
    // is set from rq.
    ShowOutcome({});
    Segments->setValue(rq.segments);
    Segments->setProperty("fit", rq.segments_auto);
    WeldGap->setValue(rq.weld_gap);
    Courses->setValue(rq.courses);
    Course->setValue(rq.course);
    OrdinateStep->setValue(rq.ordinate_step);
    DividerSteps->setValue(rq.divider_steps);
    Bends->setValue(rq.bends);
}

TPiecesRequest TPiecesPanel::Request() const {
    TPiecesRequest rq;
    rq.segments = Segments->value();
    rq.segments_auto = Segments->property("fit").toBool();
    rq.weld_gap = WeldGap->value();
    rq.courses = Courses->value();
    // The shown course is capped at the course count: 5 with 3 courses gives 3, and with no
    // courses it is 1.
    rq.course = rq.courses > 0 ? std::min(Course->value(), rq.courses) : 1;
    rq.ordinate_step = OrdinateStep->value();
    rq.divider_steps = DividerSteps->value();
    rq.bends = Bends->value();
    return rq;
}

void TPiecesPanel::ShowOutcome(const TPiecesOutcome& outcome) {
    FPieces = outcome.pieces;
    // A fitted count stays as the entry from now on.
    if (Segments->property("fit").toBool()) {
        Segments->setProperty("fit", false);
        // When there are no pieces, the flag still clears and Segments keeps its old value.
        if (FPieces) Segments->setValue(FPieces->piece.count);
    }
    Table->setRowCount(0);
    Status->setText(QString::fromStdString(outcome.refusal));
    if (!FPieces) return;
    const auto rows = pieces_sheet_rows(*FPieces);
    Table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()) && c < 3; ++c)
            Table->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
}

QString TPiecesPanel::TableText() const {
    QString text;
    for (int r = 0; r < Table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Table->columnCount(); ++c) {
            const QTableWidgetItem* item = Table->item(r, c);
            cells << (item ? item->text() : QString());
        }
        // Trailing empty cells are dropped, so a copied row carries no stray tabs.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.pop_back();
        text += cells.join('\t') + '\n';
    }
    return text;
}
