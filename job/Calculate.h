#pragma once
// One Calculate as a value: from the entries as typed to everything the window, the CLI and
// the outputs show. No view, no message box, no window state: the same entries give the same
// result, and nothing else is read.

#include "ConeJob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Solves the cone, makes its pattern, fills the labels and refills the entries, lays out the
// sheet and nests it as asked, then cuts the pieces asked for. A refusal of the entries or of
// the pattern leaves calculated false, the labels "---" and the entries the last calculation
// filled in emptied; every message is in result.messages in the order the window shows them.
TCalcResult calculate(const TCalcEntries& entries);

// The same on a state table that holds an earlier calculation's numbers: what a refused
// calculation does not reach stays as it was there (the window's routines on a job).
TCalcResult calculate_over(const TCalcEntries& entries, const TWindowState& before);

// The stages of calculate, each working on the result so far; the window's routines of the
// same names run them on its job one by one.

// Reads the dimension entries, the clearance and the plate, solves the cone (result.cone),
// fills the state and colours the computed entries. False after a refusal, which names the
// entry; the texts and colours stay as typed.
bool calculate_items(const TCalcEntries& entries, TCalcResult& result);

// Sets width_x, makes the pattern (a sector, or a cylinder's rectangle) as result.pattern and,
// when there is one, writes the result labels. False, with the refusal, when there is none.
bool screen2(TCalcResult& result);

// Reads the sheet sizes, lays out the sheet as entered and turned (result.sheet), nests as
// asked and writes Label17. Both sizes empty: no sheet, no counts.
void sheet_stage(const TCalcEntries& entries, TCalcResult& result);

// The nesting that saves plate of the whole pattern's sheets, when asked for.
void nesting_stage(const TCalcEntries& entries, TCalcResult& result);

// The pairs layouts of input.piece after the given grids (the sheet as entered first, then
// turned), the best of them, the chosen one and the quantity, as result.nesting; the best one
// kept in the state's shown_layout when it is the one shown. Without pairs the grids alone are
// compared (a rectangle turned half a turn is the same rectangle).
void nest_layouts(const TNestOptions& options, TCalcResult& result, TNestInput input,
                  std::vector<TNestLayout> grids, bool pairs = true);

// The pieces asked for in entries.pieces, after a calculation with a cone: the piece, courses,
// tables and bend lines (result.pieces); when the pattern is cut, the piece in the state, the
// pieces on the sheets, their nesting, counts and Label17.
void pieces_stage(const TCalcEntries& entries, TCalcResult& result);

// Writes the six result labels; ld, sd, h, ca and half are not shown.
void do_result(TWindowControls& controls, double ld, double sd, double h, double ca, double lr,
               double sr, double Fa, double x, double y, double xcord, bool half);

// Both sheet sizes left empty: the user wants the pattern only, and no sheet is nested.
bool no_sheet_asked(const TWindowControls& controls);

// A sheet size entry as a plain number: anything that is not a whole finite number gives 0.
double sheet_number(std::string_view text);

// The sheets of copies of the calculated cylinder's rectangle with its clearance, inside the
// margin.
TSheetLayout cylinder_sheet_layout(const TWindowState& st, double sheet_width, double sheet_height,
                                   double margin = 0);

// The text added to Label17: the best count and its yield, and what a quantity takes.
std::string nesting_text(const TNesting& nesting);

// The percentage as the counts line shows it: one decimal.
std::string percent_text(double percent);

// The same entries typed (texts, full or half, plate, pieces, nesting): a result calculated
// from the one stands for the other. Labels, colours and computed flags are not compared.
bool same_entries(const TCalcEntries& a, const TCalcEntries& b);

// The window's routines (CalculateClick, calculate_items, screen2, sheet_stage, pieces_stage)
// run calculate or one stage of it on the job they are given:

// The job's entries as a calculation reads them, with the pieces asked for.
TCalcEntries job_entries(const TConeJob& job, const TPiecesRequest& pieces = {});

// The job's last result with the job's entries and state, for a stage to go on from.
TCalcResult job_result(const TConeJob& job);

// Makes result the job's last one: the job's entries and state follow it (the state keeps
// the job's folders), and the messages from `shown` on go to the job's ShowMessage.
void take_result(TConeJob& job, TCalcResult result, std::size_t shown = 0);
