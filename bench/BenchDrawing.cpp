/*
 * Builds the fixed bench drawing and writes it into the run's data folder as DXF and as a raw
 * record file. It also holds the folder name that every file path is built from.
 * make_bench_drawing fills any TElements the same way on every run. write_bench_data makes a fresh
 * document, fills it, then writes both files. bench_fail ends the run when a figure would be
 * wrong.
 */
#include "BenchDrawing.h"

#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "DxfFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Relative to the working directory until set_bench_data_dir replaces it.
std::string data_dir = "bench-data";

// A small fixed generator, so the drawing is the same on every machine.
class TRandom {
  public:
    double Next() {
        // A 64-bit linear congruential step; the top 53 bits of the state, scaled by 1/2^53, give
        // a double in [0, 1).
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(FState >> 11) * (1.0 / 9007199254740992.0);
    }

  private:
    std::uint64_t FState = 0x853c49e6748fea9bULL;
};

constexpr TAlphaColor colours[4] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF};

} // namespace

void make_bench_drawing(TElements& Elements) {
    Elements.Reserve(Elements.Count() + bench_element_count);
    TRandom r;
    int lines = 0, arcs = 0;
    for (int i = 0; i < bench_element_count; ++i) {
        const TAlphaColor colour = colours[i % 4];
        // Indices 10, 21, 32 and so on give arcs: 1,100,000 / 11 gives exactly 100,000 of them, so
        // the arc cap never cuts in and 1,000,000 lines remain.
        if (i % 11 == 10 && arcs < bench_arc_count) {
            const double cx = 1000 * r.Next(), cy = 1000 * r.Next();
            const double radius = 1 + 19 * r.Next();
            const double sa = 360 * r.Next(), ea = 360 * r.Next();
            make_element(Elements, 3, colour, cx, cy, 0, radius, sa, ea, 0, 1, 1, 0, 1);
            ++arcs;
        } else {
            const double x = 1000 * r.Next(), y = 1000 * r.Next();
            const double length = 1 + 19 * r.Next();
            const double a = 6.283185307179586 * r.Next();
            make_element(Elements, 2, colour, x, y, 0, x + length * std::cos(a),
                         y + length * std::sin(a), 0, 0, 1, 1, 0, 1);
            ++lines;
        }
    }
    // A mismatch means the header's counts no longer fit the one-in-eleven rule.
    if (lines != bench_line_count || arcs != bench_arc_count ||
        Elements.Count() < bench_element_count)
        bench_fail("the bench drawing came out with " + std::to_string(lines) + " lines and " +
                   std::to_string(arcs) + " arcs");
}

const std::string& bench_data_dir() {
    return data_dir;
}

void set_bench_data_dir(std::string Dir) {
    data_dir = std::move(Dir);
}

std::string bench_file(const std::string& Name) {
    return data_dir + "/" + Name;
}

std::uintmax_t file_bytes(const std::string& Path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(Path, ec);
    // Any error, including a missing file, gives 0, which callers take as missing.
    return ec ? 0 : size;
}

void bench_fail(const std::string& Message) {
    std::fprintf(stderr, "flarepat_bench: %s\n", Message.c_str());
    std::exit(1);
}

bool write_bench_data() {
    std::error_code ec;
    // An error here is not checked; the writes below then fail and report.
    std::filesystem::create_directories(data_dir, ec);
    TCadDocument doc;
    make_bench_drawing(doc.Elements);
    try {
        write_dxf(doc.Settings, doc.Elements, bench_file("drawing.dxf"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "flarepat_bench: %s\n", e.what());
        return false;
    }
    std::ofstream out(bench_file("drawing.bin"), std::ios::binary);
    for (const TElement& e : doc.Elements) {
        // Each record is three int32 then six doubles, 60 bytes, in the machine's byte order.
        const std::int32_t head[3] = {e.Etype(), get_dxf_color(e.LineColor()), e.Layer()};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(e.Coords().c.data()), 6 * sizeof(double));
    }
    // Closing first makes the stream's state cover the final flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "flarepat_bench: cannot write %s\n",
                     bench_file("drawing.bin").c_str());
        return false;
    }
    return true;
}
