#pragma once
// The Sheet tab's nesting choices: which layout the Sheet view shows (the grid or the best of
// all), the margin along the sheet edges and the quantity needed. All empty: the grid alone,
// as always.

#include "ConeJob.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

class TNestingBar : public QWidget {
  public:
    explicit TNestingBar(QWidget* parent);
    // What the next Calculate nests; not asked while the grid is shown and both entries are
    // empty.
    TNestOptions Options() const;

  private:
    QComboBox* Show;
    QLineEdit *Margin, *Quantity;
};
