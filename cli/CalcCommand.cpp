// flarepat-cli calc: the window's Calculate on entry texts given as options, printing the
// result labels (or everything as JSON) and writing the outputs asked for, all read from the
// one result.

#include "CadDraw.h"
#include "HeadlessGui.h"
#include "Commands.h"
#include "ConeDataFile.h"
#include "ConeSolver.h"
#include "EntryReading.h"
#include "ConeTemplate.h"
#include "JobSheet.h"
#include "JobSvg.h"
#include "PartNumber.h"
#include "Json.h"
#include "Calculate.h"
#include "ConeJob.h"
#include "QtPrinter.h"
#include "ResultDrawing.h"
#include "PlateJob.h"
#include "SaveCad.h"
#include "VectorPdf.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct TOption;

// Everything the command line asks for. Controls holds the entry texts as the window would have
// them, and the other fields hold the outputs and nesting. Given keeps each recognised option with
// its value, in command-line order, so that run_calc can apply the whole list once before the job
// file is read and again after it.
struct TCalcOptions {
    // Entry texts exactly as typed. They are parsed only by calculate, read_pieces_entries and
    // read_plate_entries, so a bad expression here is not a usage error.
    TWindowControls Controls;
    bool Json = false, Example = false;
    // JobFile is the first bare argument that names no option. SaveJob names the job file written
    // with the entries as given.
    std::string JobFile, SaveJob;
    std::string SavePattern, SaveSheet;     // drawings to write after a calculation
    std::string PrintFile, PageSize = "A4"; // the job sheet as PDF after a calculation
    std::string TemplateFile, Paper = "A4"; // the 1:1 paper template as PDF
    bool Landscape = false;
    TNestOptions Nest;   // asked for by --nest, --margin or --quantity
    // Once a nest option has set this, a later valid value does not clear it. run_calc checks it
    // only after all options have been applied, so the message names the last bad value.
    std::string BadNest; // a value of those that is none
    // Applied again after the job file is read, so that they override its entries.
    std::vector<std::pair<const TOption*, std::string>> Given;
};

// One row of the option table. The command line is matched against name, and apply copies the
// value into TCalcOptions. value_name also tells parse whether to take a value and appears in the
// usage text.
struct TOption {
    const char* name;
    const char* value_name; // nullptr: a switch without a value
    // Each table entry passes a captureless lambda, which converts to this plain function pointer.
    // Switches ignore their string, which parse leaves empty.
    void (*apply)(TCalcOptions&, const std::string&);
    const char* help;
};

// Each option sets what the user would type or check in the window. A table of our
// own rather than QCommandLineParser or CLI11: the values stay bytes (job files are
// 8-bit text; QString would turn a Latin-1 part number into U+FFFD), a value may
// start with a dash, later options win over earlier ones across names, and the
// usage text and status 2 stay as they are.
const TOption options[] = {
    {"--part-number", "TEXT",
     [](TCalcOptions& o, const std::string& v) { o.Controls.PartNumber = v; }, "Part Number"},
    {"--full", nullptr, [](TCalcOptions& o, const std::string&) { o.Controls.FullCone = true; },
     "Full Cone (the default)"},
    {"--half", nullptr, [](TCalcOptions& o, const std::string&) { o.Controls.FullCone = false; },
     "Half Cone"},
    {"--diameter-a", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.DiameterA = v; }, "Diameter A"},
    {"--diameter-b", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.DiameterB = v; }, "Diameter B"},
    {"--height", "EXPR", [](TCalcOptions& o, const std::string& v) { o.Controls.HeightF = v; },
     "Height"},
    {"--angle", "EXPR", [](TCalcOptions& o, const std::string& v) { o.Controls.Angle = v; },
     "Angle"},
    {"--length", "EXPR", [](TCalcOptions& o, const std::string& v) { o.Controls.SideLength = v; },
     "Length"},
    {"--clearance", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.ClearenceEdit = v; },
     "Clearance Between (default 0)"},
    {"--sheet-width", "NUMBER",
     [](TCalcOptions& o, const std::string& v) { o.Controls.SheetWidth = v; }, "sheet Width"},
    {"--sheet-height", "NUMBER",
     [](TCalcOptions& o, const std::string& v) { o.Controls.SheetHeight = v; }, "sheet Height"},
    {"--nest", "grid|best",
     [](TCalcOptions& o, const std::string& v) {
         // Set before the value is checked, so even a refused value counts as a nesting request.
         // "grid" stores false in show_best and "best" stores true, so the last valid --nest wins.
         o.Nest.asked = true;
         if (v == "best" || v == "grid")
             o.Nest.show_best = v == "best";
         else
             o.BadNest = "--nest takes grid or best, not '" + v + "'";
     },
     "the layout the sheet drawing shows: the grid (the default) or the best of all"},
    {"--margin", "NUMBER",
     [](TCalcOptions& o, const std::string& v) {
         o.Nest.asked = true;
         // A zero result counts as valid only when the text holds nothing but spaces, signs, zeros
         // and points. So "0" and " -0.0" pass, while a text like "abc" is refused if it reads as
         // 0. Nonzero results are not checked here.
         o.Nest.margin = sheet_number(v);
         if (o.Nest.margin == 0 && v.find_first_not_of(" +-0.") != std::string::npos)
             o.BadNest = "--margin takes a plain number, not '" + v + "'";
     },
     "kept free along every sheet edge (default 0)"},
    {"--quantity", "COUNT",
     [](TCalcOptions& o, const std::string& v) {
         o.Nest.asked = true;
         const double q = sheet_number(v);
         // The negated test also refuses NaN. The floor test refuses 2.5, and the 1e15 cap keeps
         // the double a whole number that the int64_t cast below holds exactly. So "0", "-3" and
         // "1.5" are refused and "12" gives quantity 12.
         if (!(q >= 1) || q != std::floor(q) || q > 1e15)
             o.BadNest = "--quantity takes a whole number of pieces, not '" + v + "'";
         else
             o.Nest.quantity = static_cast<std::int64_t>(q);
     },
     "pieces needed: the sheets they take, the count on the last one"},
    {"--thickness", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.Thickness = v; },
     "plate thickness (default 0: thin sheet)"},
    {"--diameters", "REF",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.Diameters = v; },
     "surface the diameters describe: inside (default), outside or mean"},
    {"--k-factor", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.KFactor = v; },
     "neutral fibre from the inside, 0 to 1 (default 0.5)"},
    {"--units", "UNITS", [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.Units = v; },
     "mm or in: declared in IGES and DXF files, weight in kg or lb"},
    {"--material", "NAME",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.Material = v; },
     "steel, stainless, aluminium, copper or brass (density for the weight)"},
    {"--density", "EXPR",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Plate.Density = v; },
     "density: g/cm3 for mm jobs, lb/in3 for inch jobs"},
    {"--example", nullptr, [](TCalcOptions& o, const std::string&) { o.Example = true; },
     "write the example job to JOB.cone first when it is missing"},
    {"--save-job", "FILE", [](TCalcOptions& o, const std::string& v) { o.SaveJob = v; },
     "write the entries as given to a job file, before calculating"},
    {"--save-pattern", "FILE", [](TCalcOptions& o, const std::string& v) { o.SavePattern = v; },
     "write the Result drawing (without its dimensions) like Save Cad"},
    {"--save-sheet", "FILE", [](TCalcOptions& o, const std::string& v) { o.SaveSheet = v; },
     "write the Sheet drawing like Save Cad"},
    {"--print", "FILE.pdf", [](TCalcOptions& o, const std::string& v) { o.PrintFile = v; },
     "print the job sheet into a PDF file like File > Print"},
    {"--page-size", "SIZE", [](TCalcOptions& o, const std::string& v) { o.PageSize = v; },
     "page of --print: A4 (the default) or Letter"},
    {"--segments", "N|auto",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.Segments = v; },
     "cut the pattern into N equal pieces; auto: the fewest that fit the sheet"},
    {"--weld-gap", "G",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.WeldGap = v; },
     "gap per seam, taken half from each piece's radial edges"},
    {"--courses", "M", [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.Courses = v; },
     "split the cone into M bands of equal slant length"},
    {"--course", "K", [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.Course = v; },
     "the band shown and written, 1 at the large end (default 1)"},
    {"--ordinate-step", "X",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.OrdinateStep = v; },
     "marking-out table of the piece's arcs every X from the middle"},
    {"--divider-steps", "K",
     [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.DividerSteps = v; },
     "divider setting that walks each arc in K steps"},
    {"--bends", "N", [](TCalcOptions& o, const std::string& v) { o.Controls.Pieces.Bends = v; },
     "press-brake bend lines: N bends instead of rolling"},
    {"--template", "FILE.pdf", [](TCalcOptions& o, const std::string& v) { o.TemplateFile = v; },
     "write the pattern at 1:1 as a tiled paper template (PDF)"},
    {"--paper", "SIZE", [](TCalcOptions& o, const std::string& v) { o.Paper = v; },
     "paper of --template: A4 (the default), Letter or A3"},
    {"--landscape", nullptr, [](TCalcOptions& o, const std::string&) { o.Landscape = true; },
     "lay the --template paper in landscape"},
    {"--json", nullptr, [](TCalcOptions& o, const std::string&) { o.Json = true; },
     "print one JSON object with messages, entries, state and labels"},
};

// Prints the two-line synopsis, then one row per table entry in table order. Each row is the
// option name plus its value name, followed by the help text.
void print_usage(std::FILE* to) {
    std::fprintf(to, "usage: flarepat-cli calc [JOB.cone] [OPTIONS]\n"
                     "Runs Calculate on the entries of the job file and those given (any three\n"
                     "of the five dimensions); options override the job file.\n");
    for (const auto& o : options) {
        std::string left = o.name;
        if (o.value_name) left += std::string(" ") + o.value_name;
        // Left-justifies the name column to 24 characters. A longer name and value, such as
        // "--ordinate-step X", still fits, and anything longer would push its help text right.
        std::fprintf(to, "  %-24s %s\n", left.c_str(), o.help);
    }
}

// Returns the status 2 so that every caller can write return usage_error(...) and exit with it
// directly.
int usage_error(const std::string& text) {
    std::fprintf(stderr, "flarepat-cli calc: %s\n", text.c_str());
    print_usage(stderr);
    return 2;
}

// Exact, case-sensitive lookup over the table. It does no prefix matching or abbreviation, and an
// unknown name gives nullptr.
const TOption* find_option(const std::string& name) {
    for (const auto& o : options) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// Accepts "--name value" and "--name=value". Returns false after a usage message.
bool parse(const TArgs& args, TCalcOptions& out, int& status) {
    // Options are only recorded here, not applied. A value read by args[++i] is taken whatever it
    // looks like, which is how a value starting with a dash gets through.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends parsing wherever it stands, even after other arguments. It reports status 0
        // with a false return, so run_calc exits without calculating.
        if (arg == "-h" || arg == "--help") {
            print_usage(stdout);
            status = 0;
            return false;
        }
        // Only arguments starting with "--" are split, at the first '=', so "--part-number=A=B"
        // gives the value "A=B". A bare "job=1.cone" is kept whole and can still be the job file.
        const std::size_t eq = arg.find('=');
        const bool inline_value = arg.starts_with("--") && eq != std::string::npos;
        const std::string name = inline_value ? arg.substr(0, eq) : arg;
        const TOption* o = find_option(name);
        // Only the first bare argument becomes the job file. A second one, or any unknown argument
        // starting with '-', falls through to the unknown-argument error below.
        if (!o && !arg.starts_with("-") && out.JobFile.empty()) {
            out.JobFile = arg;
            continue;
        }
        if (!o) {
            status = usage_error("unknown argument '" + arg + "'");
            return false;
        }
        std::string value;
        // A valued option takes its inline text or else the next argument, and errors when neither
        // exists. A switch refuses an inline "=value" but ignores a following argument, which is
        // then parsed on its own.
        if (o->value_name) {
            if (inline_value) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                status = usage_error(std::string(o->name) + " needs a value");
                return false;
            }
        } else if (inline_value) {
            status = usage_error(std::string(o->name) + " takes no value");
            return false;
        }
        // Switches are stored with an empty value. Duplicates are kept, and because they are
        // applied in order, the last one wins.
        out.Given.emplace_back(o, value);
    }
    return true;
}

// Writes three keys into an object the caller has already opened and will close.
void json_layout_counts(TJsonWriter& j, const TNestLayout& l) {
    j.Key("name");
    j.String(l.name);
    j.Key("count");
    j.Integer(l.count);
    j.Key("yield");
    j.Number(l.yield_percent);
}

// The nesting that saves plate: the chosen layout with its yield, remnant and quantity, and
// every layout tried.
void json_nesting(TJsonWriter& j, const TNesting& n) {
    // The layout at index chosen supplies the summary keys of the "nest" object. Every layout,
    // chosen or not, is listed afterwards under "layouts".
    const TNestLayout& chosen = n.layouts[n.chosen];
    j.Key("nest");
    j.BeginObject();
    j.Key("strategy");
    j.String(n.shown_best ? "best" : "grid");
    j.Key("layout");
    j.String(chosen.name);
    j.Key("per_sheet");
    j.Integer(chosen.count);
    j.Key("yield_percent");
    j.Number(chosen.yield_percent);
    j.Key("remnant");
    j.BeginObject();
    j.Key("width");
    j.Number(chosen.remnant.width);
    j.Key("height");
    j.Number(chosen.remnant.height);
    j.EndObject();
    // The quantity keys appear only when the nesting carries a quantity result.
    if (n.quantity) {
        j.Key("quantity");
        j.Integer(n.quantity->pieces);
        j.Key("sheets");
        j.Integer(n.quantity->sheets);
        j.Key("last_sheet");
        j.Integer(n.quantity->last_sheet);
        j.Key("total_yield_percent");
        j.Number(n.quantity->yield_percent);
    }
    j.EndObject();
    // Written after the "nest" object is closed, so "layouts" is a sibling of "nest" in the
    // enclosing report object rather than inside it.
    j.Key("layouts");
    j.BeginArray();
    for (const TNestLayout& l : n.layouts) {
        j.BeginObject();
        json_layout_counts(j, l);
        j.EndObject();
    }
    j.EndArray();
}

// The plate's numbers in the state object: only for jobs that use a plate entry or are
// pointed or cylinders, so that a thin frustum's report stays as it always was.
void plate_state(TJsonWriter& j, const TCalcResult& result) {
    // Thickness, k-factor, reference and units are read again from the entries. The derived
    // numbers come from the cone, or from a default-constructed TPlateNumbers when there is no
    // cone.
    const TPlateEntries& e = result.controls.Plate;
    // Only true when a cone exists and its shape is not a frustum.
    const bool shaped = result.cone && result.cone->plate.shape != TConeShape::frustum;
    // Writes nothing, not even the thickness, when no plate entry is used and the job is a frustum
    // or failed.
    if (!e.used() && !shaped) return;
    const TPlateInput in = read_plate_entries(e).input;
    const TPlateNumbers p = result.cone ? result.cone->plate : TPlateNumbers{};
    const std::pair<const char*, double> numbers[] = {{"neutral_diameter_a", p.neutral_a},
                                                      {"neutral_diameter_b", p.neutral_b},
                                                      {"bevel_angle", p.bevel_angle},
                                                      {"end_step", p.end_step},
                                                      {"area", p.area},
                                                      {"weight", p.weight},
                                                      {"cut_length", p.cut_length}};
    j.Key("thickness");
    j.Number(in.thickness);
    j.Key("k_factor");
    j.Number(in.k_factor);
    j.Key("diameters");
    j.String(reference_name(in.reference));
    for (const auto& [name, value] : numbers) {
        j.Key(name);
        j.Number(value);
    }
    j.Key("units");
    j.String(units_name(in.units));
    j.Key("shape");
    j.String(shape_name(p.shape));
}

// The pieces request of the entries (options or job file); a usage text naming the option
// when one of them makes no sense.
std::optional<std::string> pieces_request(const TCalcOptions& o, TPiecesRequest& rq) {
    // Maps each pieces entry key to the option that sets it, so that a refusal text names what the
    // user typed. A key not in this table is reported under its own name.
    static const std::pair<const char*, const char*> names[] = {{"Segments", "--segments"},
                                                                {"WeldGap", "--weld-gap"},
                                                                {"Courses", "--courses"},
                                                                {"Course", "--course"},
                                                                {"OrdinateStep", "--ordinate-step"},
                                                                {"DividerSteps", "--divider-steps"},
                                                                {"Bends", "--bends"}};
    const TPiecesRead read = read_pieces_entries(o.Controls.Pieces, [](const char* key) {
        for (const auto& [k, option] : names)
            if (std::string(k) == key) return std::string(option);
        return std::string(key);
    });
    // On refusal, rq is left as it was and the text becomes a usage error in run_calc.
    if (!read.ok()) return read.refusal;
    rq = read.request;
    return std::nullopt;
}

// Always writes an array: [] when the table is absent, otherwise one [x, y] pair per point.
void json_ordinates(TJsonWriter& j, const std::optional<TArcOrdinates>& t) {
    j.BeginArray();
    if (t)
        for (const auto& [x, y] : t->points) {
            j.BeginArray();
            j.Number(x);
            j.Number(y);
            j.EndArray();
        }
    j.EndArray();
}

// The objects asked for, each only when its options were given.
void json_pieces(TJsonWriter& j, const TCalcOptions& o, const TConePieces& p) {
    const TPiecesEntries& e = o.Controls.Pieces;
    // Each object below is written only when its entries were given. That differs from
    // print_pieces, which prints courses, ordinates and bends whenever the result has them.
    if (!e.Segments.empty() || !e.WeldGap.empty()) {
        const TSegmentPiece& s = p.piece;
        j.Key("piece");
        j.BeginObject();
        const std::pair<const char*, double> numbers[] = {
            {"angle", s.angle},           {"chord_outer", s.chord_outer},
            {"rise_outer", s.rise_outer}, {"chord_inner", s.chord_inner},
            {"diagonal", s.diagonal},     {"box_width", s.box.width},
            {"box_height", s.box.height}, {"area", s.area}};
        j.Key("count");
        j.Integer(s.count);
        for (auto [name, v] : numbers) {
            j.Key(name);
            j.Number(v);
        }
        j.Key("weight");
        // A piece without a weight still gets the key, written as NaN.
        if (s.weight)
            j.Number(*s.weight);
        else
            j.Number(std::nan(""));
        j.EndObject();
    }
    if (!e.Courses.empty()) {
        j.Key("courses");
        j.BeginArray();
        for (const TCourse& c : p.courses) {
            j.BeginObject();
            const std::pair<const char*, double> numbers[] = {{"diameter_a", c.diameter_a},
                                                              {"diameter_b", c.diameter_b},
                                                              {"height", c.height},
                                                              {"large_radius", c.large_radius},
                                                              {"small_radius", c.small_radius},
                                                              {"flat_angle", c.flat_angle}};
            for (auto [name, v] : numbers) {
                j.Key(name);
                j.Number(v);
            }
            j.EndObject();
        }
        j.EndArray();
    }
    if (!e.OrdinateStep.empty() || !e.DividerSteps.empty()) {
        j.Key("ordinates");
        j.BeginObject();
        // A refusal adds its text, but the outer and inner arrays and both dividers are still
        // written. They are empty arrays and NaN when their tables are absent.
        if (p.ordinates_refused) {
            j.Key("refusal");
            j.String(ordinates_refusal);
        }
        j.Key("outer");
        json_ordinates(j, p.outer_ordinates);
        j.Key("inner");
        json_ordinates(j, p.inner_ordinates);
        j.Key("divider_outer");
        j.Number(p.outer_ordinates ? p.outer_ordinates->divider : std::nan(""));
        j.Key("divider_inner");
        j.Number(p.inner_ordinates ? p.inner_ordinates->divider : std::nan(""));
        j.EndObject();
    }
    // Needs both the Bends entry and a bends result. Without a result the key is left out rather
    // than written empty.
    if (!e.Bends.empty() && p.bends) {
        j.Key("bends");
        j.BeginObject();
        j.Key("count");
        j.Integer(p.bends->count);
        const std::pair<const char*, double> numbers[] = {{"pitch_angle", p.bends->pitch_angle},
                                                          {"pitch_outer", p.bends->pitch_outer},
                                                          {"pitch_inner", p.bends->pitch_inner},
                                                          {"bend_angle", p.bends->bend_angle}};
        for (auto [name, v] : numbers) {
            j.Key(name);
            j.Number(v);
        }
        j.EndObject();
    }
}

// Builds the whole report in one writer. Its keys come in this order: ok, messages, entries,
// computed, state (with the plate numbers), labels, then nest and layouts when nesting exists,
// then the pieces objects.
std::string json_report(bool ok, const std::vector<std::string>& messages,
                        const TCalcResult& result, const TCalcOptions& o,
                        const TConePieces* pieces) {
    const TWindowControls& c = result.controls;
    const TWindowState& s = result.state;
    TJsonWriter j;
    j.BeginObject();
    j.Key("ok");
    j.Bool(ok);
    j.Key("messages");
    j.BeginArray();
    for (const auto& m : messages)
        j.String(m);
    j.EndArray();

    j.Key("entries");
    j.BeginObject();
    // The entries come from result.controls, the texts after calculation, not from opts.Controls.
    visit_entries(c, [&](const char* name, const std::string& text) {
        j.Key(name);
        j.String(text);
    });
    j.EndObject();

    j.Key("computed");
    j.BeginArray();
    // Lists the dimensions whose colour equals computed_color, in the order visit_dimension_colors
    // gives them.
    visit_dimension_colors(c, [&](const char* name, std::uint32_t color) {
        if (color == computed_color) j.String(name);
    });
    j.EndArray();

    j.Key("state");
    j.BeginObject();
    // Generic lambda: strings, bools and doubles keep their JSON types, and every other value type
    // is cast to int64_t.
    visit_state(s, [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        j.Key(name);
        if constexpr (std::is_same_v<T, std::string>)
            j.String(value);
        else if constexpr (std::is_same_v<T, bool>)
            j.Bool(value);
        else if constexpr (std::is_same_v<T, double>)
            j.Number(value);
        else
            j.Integer(static_cast<std::int64_t>(value));
    });
    // The plate numbers go inside the state object, after the visited state fields.
    plate_state(j, result);
    j.EndObject();

    j.Key("labels");
    j.BeginObject();
    visit_labels(c, [&](const char* name, const std::string& text) {
        j.Key(name);
        j.String(text);
    });
    j.EndObject();
    if (result.nesting) json_nesting(j, *result.nesting);
    if (pieces) json_pieces(j, o, *pieces);
    j.EndObject();
    return j.Text();
}

// Six fixed rows, then each plate result with a colon appended to its caption. Then the sheet
// text, unless Label17 holds "---".
void print_labels(const TWindowControls& c) {
    const std::pair<const char*, const std::string*> rows[] = {
        {"Large Radius:", &c.LargeRadius}, {"Small Radius:", &c.SmallRadius},
        {"Angle A:", &c.AngleA},           {"Width X:", &c.WidthX},
        {"Height Y:", &c.HeightY},         {"Inner Cord:", &c.Cord}};
    for (auto [caption, text] : rows)
        std::printf("%-14s %s\n", caption, text->c_str());
    for (const auto& [caption, text] : c.PlateResults)
        std::printf("%-14s %s\n", (caption + ":").c_str(), text.c_str());
    if (c.Label17 != "---") {
        std::string sheet = c.Label17;
        // Replaces each "\r\n" with "\n", searching again from the start after each replacement. p
        // is assigned in the condition before any use.
        for (std::size_t p; (p = sheet.find("\r\n")) != std::string::npos;)
            sheet.replace(p, 2, "\n");
        // Adds a final newline only when the text lacks one, so the output always ends a line.
        std::printf("%s%s", sheet.c_str(), sheet.ends_with('\n') ? "" : "\n");
    }
}

// The piece block depends on the Segments or WeldGap entries. Courses, ordinate tables and bends
// are printed whenever the result holds them.
void print_pieces(const TCalcOptions& o, const TConePieces& p) {
    const TSegmentPiece& s = p.piece;
    if (!o.Controls.Pieces.Segments.empty() || !o.Controls.Pieces.WeldGap.empty()) {
        // " (fits the sheet)" is added only when p.proposed is set.
        std::printf("%-14s %d%s\n", "Segments:", s.count, p.proposed ? " (fits the sheet)" : "");
        const std::pair<const char*, double> rows[] = {
            {"Piece angle:", s.angle},     {"Outer chord:", s.chord_outer},
            {"Outer rise:", s.rise_outer}, {"Inner chord:", s.chord_inner},
            {"Diagonal:", s.diagonal},     {"Box width:", s.box.width},
            {"Box height:", s.box.height}, {"Area:", s.area}};
        for (auto [caption, v] : rows)
            std::printf("%-14s %s\n", caption, myformat(v).c_str());
        // The weight line is omitted when the piece has no weight. Its unit follows p.units.
        if (s.weight)
            std::printf("%-14s %s %s\n", "Weight:", myformat(*s.weight).c_str(),
                        weight_unit(p.units));
    }
    // Courses are numbered from 1, matching the numbering in the --course help text.
    for (std::size_t k = 0; k < p.courses.size(); ++k) {
        const TCourse& c = p.courses[k];
        std::printf("Course %zu: A %s B %s H %s R %s r %s angle %s\n", k + 1,
                    myformat(c.diameter_a).c_str(), myformat(c.diameter_b).c_str(),
                    myformat(c.height).c_str(), myformat(c.large_radius).c_str(),
                    myformat(c.small_radius).c_str(), myformat(c.flat_angle).c_str());
    }
    if (p.ordinates_refused) std::printf("%s\n", ordinates_refusal);
    const std::pair<const char*, const std::optional<TArcOrdinates>*> tables[] = {
        {"Outer arc", &p.outer_ordinates}, {"Inner arc", &p.inner_ordinates}};
    for (auto [name, t] : tables) {
        if (!*t) continue;
        // A divider setting is printed only when it is positive. Otherwise the table gets a bare
        // heading.
        if ((*t)->divider > 0)
            std::printf("%s: divider %s\n", name, myformat((*t)->divider).c_str());
        else
            std::printf("%s:\n", name);
        for (const auto& [x, y] : (*t)->points)
            std::printf("  x %s  y %s\n", myformat(x).c_str(), myformat(y).c_str());
    }
    if (p.bends)
        std::printf("Bends: %d every %s deg (outer %s, inner %s), %s deg each\n", p.bends->count,
                    myformat(p.bends->pitch_angle).c_str(), myformat(p.bends->pitch_outer).c_str(),
                    myformat(p.bends->pitch_inner).c_str(), myformat(p.bends->bend_angle).c_str());
}

// Case-insensitive, so "a4" and "LETTER" are accepted. Any other name gives nullopt, which
// run_calc turns into a usage error. Template paper goes through paper_from_name instead, which
// also knows A3.
std::optional<QPageSize::PageSizeId> page_size(const std::string& name) {
    const QString n = QString::fromStdString(name);
    if (n.compare("A4", Qt::CaseInsensitive) == 0) return QPageSize::A4;
    if (n.compare("Letter", Qt::CaseInsensitive) == 0) return QPageSize::Letter;
    return std::nullopt;
}

// The job sheet as File > Print prints it, into a PDF file.
bool print_job_sheet_pdf(const TCalcOptions& o, QPageSize::PageSizeId size,
                         const TCalcResult& result, TCadDraw& result_view, TCadDraw& sheet_view,
                         const TConePieces* pieces) {
    // Exceptions from the printer become a message and a false return, so the remaining outputs
    // are still attempted and the exit status becomes 1.
    try {
        QtPrinter printer;
        printer.SetPdfFile(o.PrintFile);
        // The page size is set after SetPdfFile and before print_job_sheet draws anything.
        printer.Device().setPageSize(QPageSize(size));
        print_job_sheet(result.controls, result.state, result_view, sheet_view, printer,
                        short_date_text(), pieces);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot print the job sheet to \"%s\": %s\n", o.PrintFile.c_str(),
                     e.what());
        return false;
    }
}

// The pattern at 1:1 on tiled pages, as File > Print Template... writes it to a file.
bool write_template_pdf(const TCalcOptions& o, TPaper paper, const TCalcResult& result) {
    // Paper and orientation come from the options. The length unit comes from the job's plate
    // entries through job_length_unit.
    TTileSettings settings;
    settings.paper = paper;
    settings.landscape = o.Landscape;
    const TWindowControls& c = result.controls;
    const auto pages = job_template(c, result.state, settings, job_length_unit(c.Plate));
    // No pages means the tiling would need more than max_template_tiles sheets, so nothing is
    // written.
    if (!pages) {
        std::fprintf(stderr,
                     "Cannot make a template of this pattern on %s paper: it would take more "
                     "than %d pages\n",
                     paper_name(paper), max_template_tiles);
        return false;
    }
    std::string why;
    // The PDF title is "Cone-" followed by the shown part number. why receives the reason on
    // failure.
    if (!write_pdf_pages(pages->pages, o.TemplateFile, "Cone-" + shown_part_number(c.PartNumber),
                         &why)) {
        std::fprintf(stderr, "Cannot write the template to \"%s\": %s\n", o.TemplateFile.c_str(),
                     why.c_str());
        return false;
    }
    return true;
}

} // namespace

// Parses the arguments, applies options, loads the job file and applies the options again, then
// runs a single calculate. Every output is drawn from that one result. Exit status is 0, 1 on a
// failed calculation or write, or 2 on a usage error.
int run_calc(const TArgs& args) {
    TCalcOptions opts;
    int status = 0;
    // A false return carries status 0 after help or 2 after a usage error.
    if (!parse(args, opts, status)) return status;

    const TMessageSink file_error = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
    };
    // First pass over the options alone, so that bad nest or pieces values are reported before any
    // file is read or written.
    for (const auto& [option, value] : opts.Given)
        option->apply(opts, value);
    if (!opts.BadNest.empty()) return usage_error(opts.BadNest);
    TPiecesRequest pieces;
    // This check sees only the option entries. With a job file, the request is read again at the
    // end of the job block from the file's entries and the options together.
    if (const auto why = pieces_request(opts, pieces)) return usage_error(*why);
    const auto sheet_page = page_size(opts.PageSize);
    if (!sheet_page) return usage_error("unknown page size '" + opts.PageSize + "' (A4 or Letter)");
    const auto template_paper = paper_from_name(opts.Paper);
    if (!template_paper)
        return usage_error("unknown paper '" + opts.Paper + "' (A4, Letter or A3)");
    // --example must come with a job file. A failure to create it stops the run with status 1.
    if (opts.Example) {
        if (opts.JobFile.empty()) return usage_error("--example needs JOB.cone");
        if (!create_example_job(opts.JobFile, file_error)) return 1;
    }
    if (!opts.JobFile.empty()) {
        // In a batch a missing job is a mistake, not an empty job.
        std::error_code ec;
        // A definite "does not exist" is reported here. If exists itself fails, ec is set and
        // load_data is left to report the problem.
        if (!std::filesystem::exists(opts.JobFile, ec) && !ec) {
            file_error("Cannot open file \"" + opts.JobFile + "\". No such file.");
            return 1;
        }
        // load_data fills opts.Controls from the file, which is why the options are applied a
        // second time below.
        if (!load_data(opts.JobFile, opts.Controls, file_error)) return 1;
        // Snapshot of the file's entries, kept to see which dimensions the options changed.
        const TWindowControls from_file = opts.Controls;
        // The job's nesting choices, as if given before the options.
        const std::pair<const char*, std::string> nest_keys[] = {
            {"--nest", opts.Controls.NestShow == "best" ? "best" : ""},
            {"--margin", opts.Controls.NestMargin},
            {"--quantity", opts.Controls.NestQuantity}};
        // Replays the job's nesting through the option table, before the options, so that
        // command-line values win. A NestShow other than "best" becomes an empty text, so the job
        // can only select best here.
        for (const auto& [name, text] : nest_keys)
            if (!blank_entry(text)) find_option(name)->apply(opts, text);
        // BadNest was empty after the first pass, so any message now comes from the job file's
        // values.
        if (!opts.BadNest.empty()) {
            file_error(opts.JobFile + ": " + opts.BadNest);
            return 1;
        }
        // Second pass: options override whatever the job file set.
        for (const auto& [option, value] : opts.Given)
            option->apply(opts, value);
        // A dimension given as an option is typed after the job file's three.
        const std::string TWindowControls::*dims[] = {
            &TWindowControls::DiameterA, &TWindowControls::DiameterB, &TWindowControls::HeightF,
            &TWindowControls::Angle, &TWindowControls::SideLength};
        // The indexes match dims: A, B, height, angle, length. Only a dimension whose text
        // actually differs from the file is marked. For example, a file with A, B and H plus
        // --angle 30 gets Computed[3] false and TypedOrder[3] 2.
        for (std::size_t i = 0; i < 5; ++i)
            if (opts.Controls.*dims[i] != from_file.*dims[i]) {
                opts.Controls.Computed[i] = false;
                opts.Controls.TypedOrder[i] = 2;
            }
        // The job file's pieces entries join the options'.
        const TPiecesRead read = read_pieces_entries(opts.Controls.Pieces);
        if (!read.ok()) {
            file_error(opts.JobFile + ": " + read.refusal);
            return 1;
        }
        pieces = read.request;
    }
    // Written as given, with the three dimensions the calculation uses.
    TWindowControls as_given = opts.Controls;
    // Nest options change opts.Nest, not Controls, so their texts are copied into the Nest* fields
    // to make a saved job carry them.
    for (const auto& [option, value] : opts.Given) {
        const std::string name = option->name;
        if (name == "--nest") as_given.NestShow = value == "best" ? "best" : "";
        if (name == "--margin") as_given.NestMargin = value;
        if (name == "--quantity") as_given.NestQuantity = value;
    }

    // Held until run_calc returns, so that the views, printer and PDF writers below run with the
    // headless GUI in place.
    const auto gui = headless_gui();

    // The window shows a refused drawing or nesting and goes on; a batch has no result then,
    // and writes nothing. Both sheet sizes empty ask for the pattern alone.
    TCalcEntries entries;
    entries.controls = opts.Controls;
    entries.nest = opts.Nest;
    entries.pieces = pieces;
    entries.pieces_need_sheet = true;
    // The single calculation. Messages, drawings, saved files and the printed report all read from
    // this result.
    const TCalcResult result = calculate(entries);
    std::vector<std::string> messages;
    // Messages are collected for the JSON report. Without --json they also go straight to stderr.
    const TMessageSink show = [&](const std::string& text) {
        messages.push_back(text);
        if (!opts.Json) std::fprintf(stderr, "%s\n", text.c_str());
    };
    for (const std::string& text : result.messages)
        show(text);
    // Headless views, so that the command draws exactly like the window.
    TCadDraw result_view, sheet_view;
    // The window's view sizes, so that the printed drawings are framed alike.
    result_view.Resize(result_view_width, result_view_height);
    sheet_view.Resize(sheet_view_width, sheet_view_height);
    // Fills both views from the result, even when the calculation failed. Only the writes below
    // are skipped then.
    draw_result(result, &result_view, &sheet_view);

    // Marks as computed every dimension the cone did not take as given, so the saved job records
    // the three the calculation used. Without a cone, the flags from the entries stay.
    if (result.cone)
        as_given.Computed = {!result.cone->given_a, !result.cone->given_b, !result.cone->given_h,
                             !result.cone->given_angle, !result.cone->given_length};
    // Does not test ok, so the job is written even when the calculation fails. A write failure
    // exits with 1 before any report is printed.
    if (!opts.SaveJob.empty() && !save_data(opts.SaveJob, as_given, file_error)) return 1;
    const bool no_sheet = no_sheet_asked(opts.Controls);
    // A sheet asked for must exist and carry no refusal. For example, sheet sizes with a refused
    // nesting make ok false, so nothing is written and the exit status is 1.
    bool ok = result.calculated && (no_sheet || (result.sheet && result.sheet->refusal.empty()));
    // Requesting pieces or a report also demands a pieces result.
    if (ok && (pieces.any() || pieces.report)) ok = result.pieces.pieces.has_value();
    const TConePieces* cut = result.pieces.pieces ? &*result.pieces.pieces : nullptr;
    // Save Cad from the Result and Sheet tabs; the format follows each name's extension.
    bool saved = true;
    // An .svg name is written from the job's values, like Save Cad in the window.
    const auto save = [&](int tab, TCadDraw& view, const std::string& name) {
        if (is_svg_name(name))
            return save_svg_file(tab, result.state, name, show,
                                 job_length_unit(result.controls.Plate));
        return save_cad_file(view, result_view, name, show);
    };
    if (ok && !opts.SavePattern.empty()) saved = save(1, result_view, opts.SavePattern);
    // The call comes before "&& saved", so each output is attempted even after an earlier one
    // failed, while any failure is remembered.
    if (ok && !opts.SaveSheet.empty()) saved = save(2, sheet_view, opts.SaveSheet) && saved;
    if (ok && !opts.PrintFile.empty())
        saved =
            print_job_sheet_pdf(opts, *sheet_page, result, result_view, sheet_view, cut) && saved;
    if (ok && !opts.TemplateFile.empty())
        saved = write_template_pdf(opts, *template_paper, result) && saved;

    // The JSON report is printed whether or not ok is set. The plain labels and pieces appear only
    // on success.
    if (opts.Json)
        std::printf("%s\n", json_report(ok, messages, result, opts, cut).c_str());
    else if (ok) {
        print_labels(result.controls);
        if (cut) print_pieces(opts, *cut);
    }
    // Status 0 needs both a usable result and every requested file written.
    return ok && saved ? 0 : 1;
}
