// flarepat-cli nest: several jobs in quantities laid out together on stock sheets, printing
// each sheet's parts, yield and remnant and the sheets the order needs (or all of it as JSON),
// and writing every sheet as a drawing when asked.

#include "Commands.h"
#include "HeadlessGui.h"
#include "Json.h"
#include "NestList.h"
#include "NestListParts.h"
#include "NestListSheets.h"

#include <QGuiApplication>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Parsed options. widths[k] and heights[k] together make stock size k, and parse makes the two
// lists the same length. A repeated --clearance or --margin keeps the last value.
struct TNestArgs {
    std::vector<std::pair<std::string, std::int64_t>> jobs; // file, quantity
    std::vector<double> widths, heights;
    double clearance = 0, margin = 0;
    std::string save_sheets;
    bool json = false;
};

void print_usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: flarepat-cli nest JOB.cone:QTY [JOB.cone:QTY ...] --sheet-width W\n"
        "                         --sheet-height H [OPTIONS]\n"
        "Lays the jobs' patterns out together, each in its quantity, on as few sheets as it can.\n"
        "  --sheet-width W, --sheet-height H   a stock sheet; give both again for another size\n"
        "  --clearance C                       kept between the parts (default 0)\n"
        "  --margin M                          kept free along every sheet edge (default 0)\n"
        "  --save-sheets FILE.dxf|FILE.svg     sheet 1 to FILE, sheet k to FILE-k\n"
        "  --json                              print the sheets as one JSON object\n");
}

int usage_error(const std::string& text) {
    std::fprintf(stderr, "flarepat-cli nest: %s\n", text.c_str());
    print_usage(stderr);
    return 2;
}

// Accepts only text that from_chars reads whole as a finite number: "12mm" stops at 'm' and fails,
// while "inf" and "nan" parse but are refused by the finiteness check.
std::optional<double> plain_number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "JOB.cone:QTY"; the quantity follows the last colon, so a path may hold colons.
std::optional<std::string> read_job(const std::string& arg, TNestArgs& o) {
    // With the last colon, "C:\jobs\a.cone:5" splits into "C:\jobs\a.cone" and 5. A colon in first
    // place leaves no file name and no colon leaves no quantity, so both are refused.
    const std::size_t colon = arg.rfind(':');
    if (colon == std::string::npos || colon == 0) return "'" + arg + "' is not JOB.cone:QUANTITY";
    const std::string file = arg.substr(0, colon), count = arg.substr(colon + 1);
    std::int64_t q = 0;
    // Text such as "", "2.5" or "3x" fails because from_chars reads nothing or stops early; "0"
    // and "-3" parse but fall below 1.
    const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), q);
    if (ec != std::errc() || ptr != count.data() + count.size() || q < 1 || q > max_part_quantity)
        return "'" + arg + "': the quantity must be a whole number from 1 to " +
               std::to_string(max_part_quantity);
    // The same job named twice is one part of the added quantity.
    for (auto& [name, quantity] : o.jobs)
        if (name == file) {
            // The sum is checked before it is stored, so a merge that would pass the cap leaves
            // the earlier quantity unchanged. Merging keeps the job names unique, and json_report
            // uses them as keys.
            if (quantity + q > max_part_quantity)
                return "'" + file + "': the quantity must be a whole number from 1 to " +
                       std::to_string(max_part_quantity);
            quantity += q;
            return std::nullopt;
        }
    // The limit counts distinct files only; a repeated name returns before this check.
    if (o.jobs.size() >= max_nest_parts)
        return "more than " + std::to_string(max_nest_parts) + " jobs";
    o.jobs.emplace_back(file, q);
    return std::nullopt;
}

// Returns a usage text when the arguments make no sense.
std::optional<std::string> parse(const TArgs& args, TNestArgs& o, bool& help) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        // Help wins only over what follows it: an error met earlier is returned first, and nothing
        // after the flag is looked at.
        if (arg == "-h" || arg == "--help") {
            help = true;
            return std::nullopt;
        }
        if (arg == "--json") {
            o.json = true;
            continue;
        }
        // Anything not starting with "--", even "-x", is read as a job and refused there for want
        // of a colon.
        if (!arg.starts_with("--")) {
            if (auto why = read_job(arg, o)) return why;
            continue;
        }
        // An option takes "--opt=value" or the next argument, whatever that looks like: "--margin
        // --json" makes "--json" the margin, which then fails as not a number. "--json=1" is split
        // here and then rejected as unknown.
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return arg + " needs a value";
        }
        if (arg == "--save-sheets") {
            o.save_sheets = value;
            continue;
        }
        const auto v = plain_number(value);
        if (arg == "--sheet-width" || arg == "--sheet-height") {
            // !(v > 0) refuses 0 and negatives; a negative reaches here as the next argument, as
            // in "--sheet-width -5".
            if (!v || !(*v > 0)) return arg + " takes a number above 0, not '" + value + "'";
            auto& list = arg == "--sheet-width" ? o.widths : o.heights;
            if (list.size() >= max_stock_sizes)
                return "more than " + std::to_string(max_stock_sizes) + " of " + arg;
            list.push_back(*v);
        } else if (arg == "--clearance" || arg == "--margin") {
            if (!v || !(*v >= 0)) return arg + " takes a number of 0 or more, not '" + value + "'";
            (arg == "--clearance" ? o.clearance : o.margin) = *v;
        } else {
            return "unknown argument '" + arg + "'";
        }
    }
    // Checked in this order, so a call with no jobs reports that before any missing sheet size.
    if (o.jobs.empty()) return "no JOB.cone:QUANTITY given";
    if (o.widths.empty() || o.heights.empty()) return "--sheet-width and --sheet-height are needed";
    if (o.widths.size() != o.heights.size())
        return "--sheet-width and --sheet-height must be given as often as each other";
    return std::nullopt;
}

void json_report(const TNestListResult& r, const std::vector<TNestPart>& parts) {
    TJsonWriter j;
    j.BeginObject();
    j.Key("ok");
    j.Bool(true);
    j.Key("sheets");
    j.BeginArray();
    // Sheets are reached by index through nth_sheet up to sheets_needed. A part's count on a sheet
    // sits at the part's index in parts, and parts absent from a sheet are left out of its object.
    for (std::int64_t k = 0; k < r.sheets_needed; ++k) {
        const TNestListSheet& s = *nth_sheet(r, k);
        j.BeginObject();
        j.Key("width");
        j.Number(s.width);
        j.Key("height");
        j.Number(s.height);
        j.Key("parts");
        j.BeginObject();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (s.counts[i] > 0) {
                j.Key(parts[i].name);
                j.Integer(s.counts[i]);
            }
        j.EndObject();
        j.Key("yield_percent");
        j.Number(s.yield_percent);
        j.Key("remnant");
        j.BeginObject();
        j.Key("width");
        j.Number(s.remnant.width);
        j.Key("height");
        j.Number(s.remnant.height);
        j.EndObject();
        j.EndObject();
    }
    j.EndArray();
    j.Key("sheets_needed");
    j.Integer(r.sheets_needed);
    j.EndObject();
    std::printf("%s\n", j.Text().c_str());
}

} // namespace

int run_nest(const TArgs& args) {
    TNestArgs o;
    bool help = false;
    // A parse error exits with 2 and prints usage to stderr; --help prints usage to stdout and
    // exits with 0 without nesting.
    if (const auto why = parse(args, o, help)) return usage_error(*why);
    if (help) {
        print_usage(stdout);
        return 0;
    }
    // Held until return, so the application object lives through the part reading, nesting and
    // saving below; null when one already existed.
    const auto gui = headless_gui();

    TNestListInput in;
    in.clearance = o.clearance;
    in.margin = o.margin;
    for (std::size_t k = 0; k < o.widths.size(); ++k)
        in.stock.push_back(TStockSheet{o.widths[k], o.heights[k]});
    for (const auto& [file, quantity] : o.jobs) {
        // Each part is read against the first stock size less the margin on both sides: 1000 by
        // 500 with margin 10 gives 980 by 480. The first unreadable job ends the run with 1 before
        // any nesting.
        const TNestPartRead read = nest_part_of(file, {in.stock.front().width - 2 * in.margin,
                                                       in.stock.front().height - 2 * in.margin});
        if (!read.piece) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), read.refusal.c_str());
            return 1;
        }
        in.parts.push_back(TNestPart{file, *read.piece, quantity});
    }
    const TNestListResult r = nest_list(in);
    if (!r.refusal.empty()) {
        std::fprintf(stderr, "Cannot nest the list: %s\n", r.refusal.c_str());
        return 1;
    }
    // Sheets are saved before anything is printed, so a failed save exits with 1, its messages on
    // stderr and nothing on stdout.
    if (!o.save_sheets.empty() &&
        !save_nest_sheets(r, in.parts, o.save_sheets, [](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
        }))
        return 1;
    if (o.json)
        json_report(r, in.parts);
    else
        std::printf("%s", nest_cut_list(r, in.parts).c_str());
    return 0;
}
