#pragma once
// Drawing pages kept as values (millimetres, y up) onto paper at exactly 1:1. The PDF is
// written in points with one device unit a point, so a 100 mm line is 283.46 pt long: no
// fit-to-page and no printer resolution stands between the millimetres and the file. Needs
// a QGuiApplication (fonts).

#include "VectorDrawing.h"

#include <string>
#include <vector>

class QPainter;
class QPrinter;

// Paints one page on a painter whose device has UnitsPerMm device units to the millimetre
// and its origin at the paper's top left corner.
void paint_vector_page(QPainter& Painter, const TVectorPage& Page, double UnitsPerMm);

// Writes the pages as a PDF, each page the paper of its size. False with a reason in Error
// when the file cannot be written.
bool write_pdf_pages(const std::vector<TVectorPage>& Pages, const std::string& FileName,
                     const std::string& Title, std::string* Error = nullptr);

// Prints the pages on a printer set up by the caller (a print dialog): full page, the first
// page's paper, at the printer's own resolution. False when the job could not start.
bool print_vector_pages(QPrinter& Printer, const std::vector<TVectorPage>& Pages,
                        const std::string& Title);
