#pragma once
// The Pieces tab: segments, weld gap, courses, marking-out table and bend lines for a
// big cone, and the numbers they give in a table the user can copy. Calculate reads
// the request from here and hands the outcome back.

#include "ConeJob.h"
#include "ConePieces.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

class TPiecesPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TPiecesPanel(QWidget* parent = nullptr);

    TPiecesRequest Request() const;
    // The entries as a job file keeps them: empty where the panel holds its default.
    void Read(TPiecesEntries& entries) const;
    // Fills the panel from a job's entries; an entry that is none leaves its default. The
    // table of an earlier job goes.
    void Write(const TPiecesEntries& entries);
    // Shows what the last Calculate made of the request; nothing for no request.
    void ShowOutcome(const TPiecesOutcome& outcome);
    // The pieces of the last Calculate, for the job sheet; null when none.
    const TConePieces* Pieces() const { return FPieces ? &*FPieces : nullptr; }
    // The table as tab-separated lines, as Copy puts it on the clipboard.
    QString TableText() const;

  signals:
    // Any entry changed by the user.
    void Edited();

    // "Fit to sheet" set the count; the window calculates again.
    void RecalculateRequested();

  private:
    QSpinBox *Segments = nullptr, *Courses = nullptr, *Course = nullptr, *DividerSteps = nullptr,
             *Bends = nullptr;
    QDoubleSpinBox *WeldGap = nullptr, *OrdinateStep = nullptr;
    QTableWidget* Table = nullptr;
    QLabel* Status = nullptr;
    std::optional<TConePieces> FPieces;
};
