// flarepat-cli convert and dump: drawing files read by their extension (".cdl" CDL, ".igs"
// IGES, anything else DXF), written in the format of the output's extension (the same, and
// ".svg" SVG) or listed as JSON.

#include "CadFile.h"
#include "Commands.h"
#include "Json.h"
#include "SvgFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Fills d from the named file, taking its format from the name's extension. Success is read as a
// result of 0 from the CDL reader and -1 from the others. The skipped list is printed even when
// the read succeeds, and before any failure message.
bool read_drawing(TCadDocument& d, const std::string& name) {
    std::error_code ec;
    // With an error code, a missing path, a folder or a path that cannot be checked all give this
    // one message instead of throwing.
    if (!std::filesystem::is_regular_file(name, ec)) {
        std::fprintf(stderr, "flarepat-cli: cannot read %s: no such file\n", name.c_str());
        return false;
    }
    d.Settings.cad_type = cad_type_from_extension(name);
    TReadReport report;
    const int result = make_cad(d.Settings, d.Elements, name, 0, &report);
    const bool ok = d.Settings.cad_type == cad_cdl ? result == 0 : result == -1;
    // What the reader passed over, so that a drawing with parts missing does not pass for whole.
    if (!report.Skipped.empty()) {
        std::string list;
        // Joins the entries as count then type, so entries (TEXT, 3) and (SPLINE, 1) print as "3
        // TEXT, 1 SPLINE".
        for (const auto& [type, count] : report.Skipped)
            list += (list.empty() ? "" : ", ") + std::to_string(count) + " " + type;
        std::fprintf(stderr, "flarepat-cli: %s: skipped %s\n", name.c_str(), list.c_str());
    }
    if (!ok) {
        const std::string why = report.Problem.empty() ? "cannot open it" : report.Problem;
        std::fprintf(stderr, "flarepat-cli: cannot read %s: %s\n", name.c_str(), why.c_str());
    }
    return ok;
}

// Lowers only the name's letters before comparing, so the extension must be given in lower case:
// "PLAN.SVG" matches ".svg". A name no longer than the extension, such as ".svg" itself, does not
// match.
bool has_extension(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::string colour_text(TAlphaColor c) {
    char buffer[16];
    // Eight upper-case hex digits after 0x, such as 0xFF000000; that is 11 bytes with the
    // terminator, within the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(c));
    return buffer;
}

} // namespace

int run_convert(const TArgs& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: flarepat-cli convert IN OUT\n");
        return 2;
    }
    const std::string& out = args[1];
    const bool svg = has_extension(out, ".svg");
    TCadDocument d;
    if (!read_drawing(d, args[0])) return 1;
    try {
        if (svg) {
            // Only an IGES file names its unit; the numbers of the others are taken as mm.
            const bool inches = d.Settings.cad_type == cad_iges && !d.Settings.metric_machine;
            write_svg(elements_drawing(d.Settings, d.Elements,
                                       inches ? TLengthUnit::Inch : TLengthUnit::Millimetre),
                      out);
            return 0;
        }
        // Reading set the type from the input's name. It is replaced by the output's, so save_cad
        // writes the format of OUT: a.igs to b.dxf writes DXF.
        d.Settings.cad_type = cad_type_from_extension(out);
        if (save_cad(d.Settings, d.Elements, out)) return 0;
        std::fprintf(stderr, "flarepat-cli: cannot write %s\n", out.c_str());
    } catch (const std::exception& e) {
        // An exception from either writer ends with its text and status 1; a false from save_cad
        // reaches the same return after its own message.
        std::fprintf(stderr, "flarepat-cli: cannot write %s: %s\n", out.c_str(), e.what());
    }
    return 1;
}

int run_dump(const TArgs& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: flarepat-cli dump FILE\n");
        return 2;
    }
    TCadDocument d;
    if (!read_drawing(d, args[0])) return 1;
    TJsonWriter j;
    j.BeginArray();
    // Every element is listed, deleted ones too, with "deleted" telling them apart; "c" always
    // holds coordinates 1 to 6.
    for (const TElement& e : d.Elements) {
        j.BeginObject();
        j.Key("type");
        j.Integer(e.Etype());
        j.Key("c");
        j.BeginArray();
        for (int k = 1; k <= 6; ++k)
            j.Number(e.GetCoord(k));
        j.EndArray();
        j.Key("line_color");
        j.String(colour_text(e.LineColor()));
        j.Key("fill_color");
        j.String(colour_text(e.FillColor()));
        j.Key("layer");
        j.Integer(e.Layer());
        j.Key("linetype");
        j.Integer(e.linetype());
        j.Key("view");
        j.Integer(e.view());
        j.Key("deleted");
        j.Bool(e.Deleted());
        j.EndObject();
    }
    j.EndArray();
    std::printf("%s\n", j.Text().c_str());
    return 0;
}
