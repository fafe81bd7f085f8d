#pragma once
// The nesting that saves plate, run after the grid of Calculate's sheet stage when asked
// for: every layout as values (PairNesting), the best one drawn in the Sheet view when it is
// the chosen one, and its count and yield added to the counts line.

#include "ConeJob.h"

// Lays out and keeps job.Nesting; draws the best layout instead of the grids when
// job.NestOptions.show_best. Does nothing unless job.NestOptions.asked.
void nesting_stage(TConeJob& job);

// The pairs layouts of input.piece after the given grids (the sheet as entered first, then
// turned), the best of them, the chosen one and the quantity, kept as job.Nesting; the best
// drawn when it is the one shown, and kept in job.State.shown_layout. Any piece: the whole
// pattern or a piece of it. Without pairs the grids alone are compared (a rectangle turned
// half a turn is the same rectangle).
void nest_layouts(TConeJob& job, TNestInput input, std::vector<TNestLayout> grids,
                  bool pairs = true);

// The text added to Label17: the best count and its yield, and what a quantity takes.
std::string nesting_text(const TNesting& nesting);

// The percentage as the counts line shows it: one decimal.
std::string percent_text(double percent);
