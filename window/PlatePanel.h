#pragma once
// The plate entries of the entry panel: thickness, which surface the diameters
// describe, the K-factor (advanced), units, material and density, and the numbers
// the plate adds to the results. The units chosen become the default of the next
// start (QSettings); millimetres on a first start.

#include "PlateEntries.h"

#include <QGroupBox>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

class TPlatePanel : public QGroupBox {
    Q_OBJECT

  public:
    explicit TPlatePanel(QWidget* parent = nullptr);

    // The entries as the user left them.
    void Read(TPlateEntries& entries) const;
    // Shows a job's entries; a job without units keeps the units showing.
    void Write(const TPlateEntries& entries);
    void ShowResults(const std::vector<std::pair<std::string, std::string>>& lines);
    // The entries that take an expression (thickness, K-factor, density): the window reads
    // them by the dimension entries' rules.
    std::array<QLineEdit*, 3> ExpressionEntries() const { return {Thickness, KFactor, Density}; }

    // Asked when the user chooses other units, before anything changes: true goes ahead, false
    // puts the units back as they were. Without it the choice simply stands.
    void SetUnitsSwitch(std::function<bool(TJobUnits from, TJobUnits to)> ask) {
        FUnitsSwitch = std::move(ask);
    }

    // The settings key of the default units.
    static constexpr const char* units_key = "plate/units";

  signals:
    // The user typed into an entry or made a choice.
    void Edited();

  private:
    void units_changed();
    void units_chosen();

    QLineEdit *Thickness = nullptr, *KFactor = nullptr, *Density = nullptr;
    QComboBox *Diameters = nullptr, *Units = nullptr, *Material = nullptr;
    QLabel *DensityUnit = nullptr, *PlateResults = nullptr;
    std::string FUnits; // the units the entries are in: the choice before the user's new one
    std::function<bool(TJobUnits, TJobUnits)> FUnitsSwitch;
};
