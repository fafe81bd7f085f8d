/*
 * Shows a row with a layout choice and two text entries, turns those entries into nesting options,
 * and moves them to and from the job's window controls. Options parses the entries with
 * sheet_number, while Read and Write copy the raw text, so a job file keeps exactly what was
 * typed.
 */
#include "NestingBar.h"

#include "SheetNesting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

TNestingBar::TNestingBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Show = new QComboBox(this);
    Show->setObjectName("NestShow");
    Show->addItems({"Grid", "Best layout"});
    Margin = new QLineEdit(this);
    Margin->setObjectName("NestMargin");
    Quantity = new QLineEdit(this);
    Quantity->setObjectName("NestQuantity");
    for (QLineEdit* e : {Margin, Quantity})
        e->setMaximumWidth(90);
    row->addWidget(new QLabel("Show:", this));
    row->addWidget(Show);
    row->addWidget(new QLabel("Margin:", this));
    row->addWidget(Margin);
    row->addWidget(new QLabel("Quantity:", this));
    row->addWidget(Quantity);
    row->addStretch(1);
}

TNestOptions TNestingBar::Options() const {
    TNestOptions o;
    o.show_best = Show->currentIndex() == 1;
    o.margin = sheet_number(Margin->text().trimmed().toStdString());
    const double q = sheet_number(Quantity->text().trimmed().toStdString());
    // A quantity from 1 to 1e15 is floored to a whole count, so 2.7 gives 2; any value outside
    // that range gives 0, which means none.
    o.quantity = q >= 1 && q <= 1e15 ? static_cast<std::int64_t>(std::floor(q)) : 0;
    // Nesting counts as asked whenever the margin has any text, even text that does not read as a
    // number.
    o.asked = o.show_best || !Margin->text().trimmed().isEmpty() || o.quantity > 0;
    return o;
}

void TNestingBar::Read(TWindowControls& c) const {
    c.NestShow = Show->currentIndex() == 1 ? "best" : "";
    c.NestMargin = Margin->text().toStdString();
    c.NestQuantity = Quantity->text().toStdString();
}

void TNestingBar::Write(const TWindowControls& c) {
    Show->setCurrentIndex(
        QString::fromStdString(c.NestShow).trimmed().compare("best", Qt::CaseInsensitive) == 0 ? 1
                                                                                               : 0);
    // Text is set only when it differs, so an unchanged entry keeps its cursor.
    if (Margin->text().toStdString() != c.NestMargin)
        Margin->setText(QString::fromStdString(c.NestMargin));
    if (Quantity->text().toStdString() != c.NestQuantity)
        Quantity->setText(QString::fromStdString(c.NestQuantity));
}
