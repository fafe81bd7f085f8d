// The drawing every file and redraw figure works on, and where the run keeps its files.
#pragma once

#include "CadDrawTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int bench_line_count = 1000000;
inline constexpr int bench_arc_count = 100000;
inline constexpr int bench_element_count = bench_line_count + bench_arc_count;

// Fills Elements (through the element factory) with 1,000,000 lines and 100,000 arcs spread
// over a 1000 x 1000 field: short lines in all directions, arcs of radius 1 to 20 with any
// sweep, every eleventh element an arc, four colours. The same every run.
void make_bench_drawing(TElements& Elements);

// The folder of the run's data files (drawing.dxf and the rest); set by main.
const std::string& bench_data_dir();
void set_bench_data_dir(std::string Dir);
std::string bench_file(const std::string& Name);

// Writes the files the benchmarks and the python peer read: drawing.dxf (write_dxf of the
// bench drawing) and drawing.bin (its elements as little-endian records for the python peer:
// int32 type, DXF colour number and layer, then the six coordinates as doubles). Returns false with
// a message on stderr when it cannot.
bool write_bench_data();

// Size of a file in bytes; 0 when it is missing.
std::uintmax_t file_bytes(const std::string& Path);

// Stops the run with a message: a benchmark whose result would be wrong must not report.
[[noreturn]] void bench_fail(const std::string& Message);

// The child process of the Calculate figure: runs one Calculate at the drawing limit in two
// 1920 x 1080 views ("calc"), or only sets up the views ("idle"), and prints its figures on
// stdout. Needs the GUI application object. Returns the exit status.
int run_calc_child(const std::string& Mode);
