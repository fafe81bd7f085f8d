#pragma once
// The job sheet's page for a cone cut in pieces: the piece's numbers and their count,
// the courses, the bends, and the marking-out table, on pages of their own after the
// drawing page.

#include "ConePieces.h"
#include "JobSheetGrid.h"

#include <string>
#include <vector>

class Printer;

// The lines of that page as columns of text: one entry per row, up to three cells.
std::vector<std::vector<std::string>> pieces_sheet_rows(const TConePieces& pieces);

// Starts a new page and prints the rows on the job sheet's grid, going on to further
// pages when they run past the foot of one.
void print_pieces_pages(Printer& printer, const TJobSheetPage& page, const TConePieces& pieces);
