#pragma once
// The Sheet tab's nesting choices: which layout the Sheet view shows (the grid or the best of
// all), the margin along the sheet edges and the quantity needed. All empty: the grid alone,
// as always.

#include "ConeJob.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;

class TNestingBar : public QWidget {
  public:
    explicit TNestingBar(QWidget* parent);
    // What the next Calculate nests; not asked while the grid is shown and both entries are
    // empty.
    TNestOptions Options() const;
    // The choices as a job file keeps them: "best" or empty for Show, the entries as typed.
    void Read(TWindowControls& c) const;
    void Write(const TWindowControls& c);
    QComboBox* ShowChoice() const { return Show; }
    std::array<QLineEdit*, 2> Entries() const { return {Margin, Quantity}; }

  private:
    QComboBox* Show;
    QLineEdit *Margin, *Quantity;
};
