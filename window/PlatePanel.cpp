/*
 * Builds the plate form and moves its entries to and from TPlateEntries. Each combo item shows a
 * caption but stands for a data string, and Read, Write, the settings and the units logic all go
 * by that string. FUnits holds the units the entries are in. units_chosen compares a user's new
 * choice against FUnits and asks FUnitsSwitch before the choice stands. Any change of units or
 * material goes through units_changed, which refreshes the density's unit label and placeholder.
 */
#include "PlatePanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QLineEdit* entry(QWidget* parent, const char* name, const char* tip) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(tip);
    return e;
}

// A combo box whose items show one text and stand for another.
QComboBox* choice(QWidget* parent, const char* name,
                  std::initializer_list<std::pair<const char*, const char*>> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Every item shows whole ("Millimetres"): the entry panel takes the width it needs.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& [shown, value] : items)
        c->addItem(shown, QString::fromLatin1(value));
    return c;
}

// Finds the item by its data, not its caption; MatchFixedString compares without case, so "IN"
// picks Inches. A value that no item holds leaves the current item selected.
void select(QComboBox* box, const std::string& value) {
    const int i = box->findData(qs(value), Qt::UserRole, Qt::MatchFixedString);
    if (i >= 0) box->setCurrentIndex(i);
}

std::string value_of(const QComboBox* box) {
    return box->currentData().toString().toStdString();
}

} // namespace

TPlatePanel::TPlatePanel(QWidget* parent) : QGroupBox("Plate", parent) {
    setObjectName("PlatePanel");
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 6, 6, 6);

    Units = choice(this, "Units", {{"Millimetres", "mm"}, {"Inches", "in"}});
    Units->setToolTip("The unit of every length of the job; IGES and DXF files declare it");
    Thickness = entry(this, "Thickness", "Plate thickness; empty or 0 for thin sheet.");
    Diameters =
        choice(this, "Diameters", {{"Inside", "inside"}, {"Outside", "outside"}, {"Mean", "mean"}});
    Diameters->setToolTip("The surface of the plate the typed diameters describe");
    KFactor = entry(this, "KFactor",
                    "Advanced: where the neutral fibre lies across the wall, from the inside (0 "
                    "to 1; empty for 0.5).");
    KFactor->setPlaceholderText("0.5");
    // The first item stands for no material with an empty value; every other item takes the
    // material's name as both caption and value.
    Material = choice(this, "Material", {{"(none)", ""}});
    for (const TMaterial& m : plate_materials)
        Material->addItem(QString::fromLatin1(m.name), QString::fromLatin1(m.name));
    Material->setToolTip("Sets the density for the weight");
    Density = entry(this, "Density", "Density for the weight; overrides the material's.");
    DensityUnit = new QLabel(this);
    auto* density_row = new QHBoxLayout;
    density_row->addWidget(Density, 1);
    density_row->addWidget(DensityUnit);

    form->addRow("Units:", Units);
    form->addRow("Thickness:", Thickness);
    form->addRow("Diameters:", Diameters);
    form->addRow("K-factor:", KFactor);
    form->addRow("Material:", Material);
    form->addRow("Density:", density_row);
    PlateResults = new QLabel(this);
    PlateResults->setObjectName("PlateResults");
    PlateResults->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long number wraps rather than widening the panel past its scroll area.
    PlateResults->setWordWrap(true);
    form->addRow(PlateResults);

    // Restores the last units before any connection exists, so this first selection neither writes
    // the setting back nor reaches units_chosen; units_changed is then called by hand to fill in
    // the density unit.
    select(Units, QSettings().value(units_key, "mm").toString().toStdString());
    FUnits = value_of(Units);
    units_changed();
    // Fires for Write's selections as well as the user's, so a job's units also become the next
    // start's default; a refused switch in units_chosen fires it again and puts the setting back.
    connect(Units, &QComboBox::currentIndexChanged, this, [this] {
        QSettings().setValue(units_key, qs(value_of(Units)));
        units_changed();
    });
    // activated comes only from the user, so only a user's choice is put to FUnitsSwitch.
    connect(Units, &QComboBox::activated, this, &TPlatePanel::units_chosen);
    connect(Material, &QComboBox::currentIndexChanged, this, [this] { units_changed(); });
    for (QLineEdit* e : ExpressionEntries()) {
        e->setToolTip(e->toolTip() + " An expression may be typed, e.g. 2*10 or SQRT(200).");
        // textEdited is not sent for setText, so Write raises no Edited.
        connect(e, &QLineEdit::textEdited, this, &TPlatePanel::Edited);
    }
    for (QComboBox* c : {Diameters, Material})
        connect(c, &QComboBox::activated, this, &TPlatePanel::Edited);
}

void TPlatePanel::units_chosen() {
    const std::string chosen = value_of(Units);
    // Choosing the item already in force asks nothing and raises no Edited.
    if (chosen == FUnits) return;
    // Any name but "in" counts as millimetres.
    const auto units = [](const std::string& name) {
        return name == "in" ? TJobUnits::in : TJobUnits::mm;
    };
    // A refused switch puts back the earlier item and returns without Edited, leaving FUnits as it
    // was.
    if (FUnitsSwitch && !FUnitsSwitch(units(FUnits), units(chosen))) {
        select(Units, FUnits);
        return;
    }
    FUnits = chosen;
    emit Edited();
}

void TPlatePanel::units_changed() {
    const TJobUnits units = value_of(Units) == "in" ? TJobUnits::in : TJobUnits::mm;
    DensityUnit->setText(units == TJobUnits::in ? "lb/in3" : "g/cm3");
    const auto d = material_density(value_of(Material), units);
    // Four significant digits: a density of 0.28366 shows as 0.2837.
    Density->setPlaceholderText(d ? QString::number(*d, 'g', 4) : QString());
}

void TPlatePanel::Read(TPlateEntries& e) const {
    e.Thickness = Thickness->text().toStdString();
    e.Diameters = value_of(Diameters);
    e.KFactor = KFactor->text().toStdString();
    e.Units = value_of(Units);
    e.Material = value_of(Material);
    e.Density = Density->text().toStdString();
}

void TPlatePanel::Write(const TPlateEntries& e) {
    // Setting only changed text keeps an unchanged entry's cursor and undo history, which setText
    // would reset.
    if (Thickness->text() != qs(e.Thickness)) Thickness->setText(qs(e.Thickness));
    // A job without a diameters entry shows Inside.
    select(Diameters, e.Diameters.empty() ? "inside" : e.Diameters);
    if (KFactor->text() != qs(e.KFactor)) KFactor->setText(qs(e.KFactor));
    if (!e.Units.empty()) select(Units, e.Units);
    // FUnits follows the shown units, so the next user choice is compared against the job's units
    // rather than the earlier ones.
    FUnits = value_of(Units);
    select(Material, e.Material);
    if (Density->text() != qs(e.Density)) Density->setText(qs(e.Density));
}

// Each pair shows as "caption: value" on its own line; with no pairs the label is hidden.
void TPlatePanel::ShowResults(const std::vector<std::pair<std::string, std::string>>& lines) {
    QStringList text;
    for (const auto& [caption, value] : lines)
        text << qs(caption + ": " + value);
    PlateResults->setText(text.join('\n'));
    PlateResults->setVisible(!lines.empty());
}
