#pragma once
// The nesting that saves plate, run after the grid of Calculate's sheet stage when asked
// for: every layout as values (PairNesting), the best one drawn in the Sheet view when it is
// the chosen one, and its count and yield added to the counts line.

#include "Calculate.h"
#include "ConeJob.h"

// Lays out and keeps the job's nesting; draws the best layout instead of the grids when
// job.NestOptions.show_best. Does nothing unless job.NestOptions.asked.
void nesting_stage(TConeJob& job);
