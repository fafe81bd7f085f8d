// Figures 1 to 3: reading and writing the bench drawing as DXF (beside dxflib), the number
// texts of the writers (beside snprintf), and IGES and CDL (no peer).
#include "BenchDrawing.h"
#include "BenchTiming.h"

#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "CdlFile.h"
#include "DxfFile.h"
#include "IgesFile.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The drawing the writers write, made once.
TCadDocument& drawing() {
    // Built on first use and kept until exit, so every writer and the number texts share one
    // drawing, and building it falls outside their timings.
    static const std::unique_ptr<TCadDocument> doc = [] {
        auto d = std::make_unique<TCadDocument>();
        make_bench_drawing(d->Elements);
        return d;
    }();
    return *doc;
}

std::string dxf_file() {
    const std::string path = bench_file("drawing.dxf");
    // A file of size 0 counts as missing too, since file_bytes returns 0 on any error.
    if (file_bytes(path) == 0) bench_fail(path + " is missing: run with --make-data first");
    return path;
}

void report_file(benchmark::State& state, std::uintmax_t bytes) {
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    // entities is the generated count, not what was read back.
    state.counters["entities"] = bench_element_count;
}

// Lines and arcs read; an IGES read may add other entities of its own.
void expect_elements(const TElements& e, const char* what) {
    int lines = 0, arcs = 0;
    for (const TElement& x : e) {
        // Other entity types are neither counted nor rejected.
        lines += x.Etype() == 2;
        arcs += x.Etype() == 3;
    }
    if (lines != bench_line_count || arcs != bench_arc_count)
        bench_fail(std::string(what) + " read " + std::to_string(lines) + " lines and " +
                   std::to_string(arcs) + " arcs");
}

// Reads Path with Read into a fresh document; the document is made and freed untimed.
template <class Reader> TTimes timed_read(Reader read, const std::string& path, const char* what) {
    // Allocated outside time_once and freed after the check, so neither the allocation nor the
    // teardown is timed.
    auto doc = std::make_unique<TCadDocument>();
    const TTimes t = time_once([&] { read(doc->Settings, doc->Elements, path); });
    // Checked after timing, so a bad read stops the run instead of reporting a figure.
    expect_elements(doc->Elements, what);
    return t;
}

// ---- 1. DXF read ------------------------------------------------------------------------

// What a program built on dxflib keeps of each entity.
struct TPeerEntity {
    int type;
    int colour;
    double c[6];
};

// Keeps type, colour and six numbers per entity, with the type codes TElement uses here (2 line, 3
// arc).
class TPeerReader final : public DL_CreationAdapter {
  public:
    std::vector<TPeerEntity> Entities;

    void addLine(const DL_LineData& d) override {
        Entities.push_back({2, attributes.getColor(), {d.x1, d.y1, d.z1, d.x2, d.y2, d.z2}});
    }
    void addArc(const DL_ArcData& d) override {
        Entities.push_back(
            {3, attributes.getColor(), {d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2}});
    }
    void addCircle(const DL_CircleData& d) override {
        // A circle is kept as an arc sweeping 0 to 360.
        Entities.push_back({4, attributes.getColor(), {d.cx, d.cy, d.cz, d.radius, 0, 360}});
    }
    void addPoint(const DL_PointData& d) override {
        Entities.push_back({1, attributes.getColor(), {d.x, d.y, d.z, 0, 0, 0}});
    }
};

void BM_DxfRead(benchmark::State& state) {
    const std::string path = dxf_file();
    run_paired(
        state,
        [&] {
            return timed_read(
                [](TSettings& s, TElements& e, const std::string& p) {
                    if (!read_dxf2(s, e, p, 0xFFFFFFFF)) bench_fail("read_dxf2 failed");
                },
                path, "read_dxf2");
        },
        [&] {
            // Made before time_once and freed after the check, as timed_read does for our side.
            auto reader = std::make_unique<TPeerReader>();
            auto dxf = std::make_unique<DL_Dxf>();
            const TTimes t = time_once([&] {
                if (!dxf->in(path, reader.get())) bench_fail("dxflib could not read " + path);
            });
            // dxflib must report exactly one entity per bench element.
            if (reader->Entities.size() != static_cast<std::size_t>(bench_element_count))
                bench_fail("dxflib read " + std::to_string(reader->Entities.size()) + " entities");
            return t;
        });
    report_file(state, file_bytes(path));
}
// With three iterations our side leads in rounds 0 and 2 and the peer leads in round 1.
BENCHMARK(BM_DxfRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- 2. DXF write and number texts ------------------------------------------------------

template <class Writer> void write_bench(benchmark::State& state, Writer write, const char* name) {
    TCadDocument& doc = drawing();
    const std::string path = bench_file(name);
    // Every iteration rewrites the same path; the size reported afterwards is that of the last
    // write.
    run_single(state, [&] {
        return time_once([&] {
            if (!write(doc.Settings, doc.Elements, path))
                bench_fail(std::string("cannot write ") + path);
        });
    });
    report_file(state, file_bytes(path));
}

void BM_DxfWrite(benchmark::State& state) {
    write_bench(state, write_dxf, "write.dxf");
}
BENCHMARK(BM_DxfWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same text as str_real, made with snprintf("%.4f") per value: what a writer without
// to_chars would do.
std::string str_real_snprintf(double X) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.4f", X);
    // The text is cut to 15 characters: 1e15 prints as 21 characters and keeps only its first 15,
    // leaving no point.
    std::size_t length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), 15);
    std::string_view text(buffer, length);
    std::string out;
    // Trailing zeros go only when a point is present, so 12.0 goes "12.0000" to "12." to "12.0".
    if (text.find('.') != std::string_view::npos) {
        while (!text.empty() && text.back() == '0')
            text.remove_suffix(1);
        out.assign(text);
        if (out.ends_with('.')) out.push_back('0');
    } else {
        out.assign(text);
    }
    // A zero before the point is dropped: 0.5 becomes ".5", -0.25 becomes "-.25" and 0.0 becomes
    // ".0".
    if (out.starts_with('0'))
        out.erase(0, 1);
    else if (out.starts_with("-0"))
        out.erase(1, 1);
    return out;
}

// Every coordinate of the drawing, and a few values that test the edges of the format.
const std::vector<double>& number_values() {
    static const std::vector<double> values = [] {
        std::vector<double> v;
        for (const TElement& e : drawing().Elements)
            for (double c : e.Coords().c)
                v.push_back(c);
        // Zero and negative zero, values near zero at four places, very large magnitudes and
        // halfway cases.
        for (double x : {0.0, -0.0, 0.5, -0.25, 12.0, 0.00004, 0.00005, -0.00005, 0.99995,
                         123456789.123456, -123456789.12345, 1e9, -1e9, 1e15, 2.5e-5, 1.00005,
                         // halfway cases held exactly in binary: rounded to even
                         0.03125, -0.03125, 0.09375, 1.65625})
            v.push_back(x);
        return v;
    }();
    return values;
}

// Both formatters must give the same bytes for every value, or the comparison means nothing.
void check_number_texts() {
    // Runs once per process however often BM_NumberText is entered; a failed check exits, so
    // checked is set only after every value matches.
    static bool checked = false;
    if (checked) return;
    for (double x : number_values()) {
        const std::string a = str_real(x), b = str_real_snprintf(x);
        if (a != b) {
            char shown[64];
            std::snprintf(shown, sizeof shown, "%.17g", x);
            bench_fail("str_real(" + std::string(shown) + ") is \"" + a +
                       "\" but snprintf gives \"" + b + "\"");
        }
    }
    checked = true;
}

// Format is a template argument, so each formatter is called directly in the timed loop.
template <std::string (*Format)(double)> TTimes format_all() {
    const std::vector<double>& values = number_values();
    std::size_t bytes = 0;
    const TTimes t = time_once([&] {
        for (double x : values) {
            const std::string s = Format(x);
            // The summed size and DoNotOptimize keep the compiler from dropping the unused
            // strings.
            bytes += s.size();
            benchmark::DoNotOptimize(s.data());
        }
    });
    benchmark::DoNotOptimize(bytes);
    return t;
}

void BM_NumberText(benchmark::State& state) {
    // Done before timing, which also builds the value list outside the first paired round.
    check_number_texts();
    run_paired(state, format_all<str_real>, format_all<str_real_snprintf>);
    // Every coordinate of the drawing plus the 20 edge values.
    state.counters["values"] = static_cast<double>(number_values().size());
}
BENCHMARK(BM_NumberText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- 3. IGES and CDL --------------------------------------------------------------------

void BM_IgesWrite(benchmark::State& state) {
    write_bench(state, write_iges, "drawing.igs");
}
BENCHMARK(BM_IgesWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CdlWrite(benchmark::State& state) {
    write_bench(state, write_cdl, "drawing.cdl");
}
BENCHMARK(BM_CdlWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

template <class Reader> void read_bench(benchmark::State& state, Reader read, const char* name) {
    const std::string path = bench_file(name);
    // Relies on the writer benchmarks registered earlier having left the file; a filter that skips
    // them leaves it missing unless an earlier run wrote it.
    if (file_bytes(path) == 0) bench_fail(path + " is missing: its writer runs first");
    run_single(state, [&] { return timed_read(read, path, name); });
    report_file(state, file_bytes(path));
}

void BM_IgesRead(benchmark::State& state) {
    read_bench(
        state,
        [](TSettings& s, TElements& e, const std::string& p) {
            if (!read_iges(s, e, p, 0xFFFFFFFF)) bench_fail("read_iges failed");
        },
        "drawing.igs");
}
BENCHMARK(BM_IgesRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CdlRead(benchmark::State& state) {
    read_bench(
        state,
        [](TSettings& s, TElements& e, const std::string& p) {
            // read_cdl signals success with 0, unlike the boolean readers above.
            if (read_cdl(s, e, p, 0xFFFFFFFF) != 0) bench_fail("read_cdl failed");
        },
        "drawing.cdl");
}
BENCHMARK(BM_CdlRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
