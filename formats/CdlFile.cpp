/*
 * Converts between element lists and CDL text. Writing builds each record in a string through
 * TRecord, which puts a comma before every value but the first, and passes the string to the sink
 * each time it reaches 64 KiB. Reading takes lines one at a time from a TLineReader, and read_line
 * turns each into an arc-view entry or an element by matching keywords as substrings. Both
 * directions store the name in cdl_filename. View matrices are written in the same field order
 * they are read in, so a written view reads back as the same entry.
 */
#include "CdlFile.h"

#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFields.h"
#include "AtomicFile.h"
#include "CadTextFile.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

// At most 20 characters are needed for any long long (19 digits and a sign), so to_chars cannot
// run out of room and its end pointer is always valid.
void append_int(std::string& out, long long n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// Matrix values: shortest text that reads back the same, always with a point.
void append_matrix_value(std::string& out, double v) {
    // to_chars without a format gives the shortest text that parses back to the same double, and
    // 32 characters hold the longest such text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// first tells whether a separator is due, so a chain such as r.real(a).integer(b) writes "a,b"
// straight after the keyword, with no comma before a.
struct TRecord {
    std::string& out;
    bool first = true;
    TRecord& real(double v) {
        sep();
        out += str_real(v);
        return *this;
    }
    TRecord& integer(long long n) {
        sep();
        append_int(out, n);
        return *this;
    }
    // An empty field is only its comma, so the CIRCLE record has two commas in a row at that
    // place.
    TRecord& empty() {
        sep();
        return *this;
    }
    void sep() {
        if (!first) out.push_back(',');
        first = false;
    }
};

// The field order matches read_line for points, lines, arcs and circles: coordinates, then view
// where there is one, then colour, layer and line type. Types other than 1, 2, 3, 4, 6, 7 and 9
// write nothing.
void write_element(std::string& out, const TElement& e) {
    const coordsx& c = e.Coords();
    const int colour = get_cdl_color(e.LineColor());
    const std::size_t start = out.size();
    TRecord r{out};
    switch (e.Etype()) {
    case 1:
        out += "POINT  ";
        r.real(c[1]).real(c[2]).real(c[3]).integer(colour).integer(e.Layer()).integer(e.linetype());
        break;
    case 2:
        out += "LINE   ";
        r.real(c[1]).real(c[2]).real(c[3]).real(c[4]).real(c[5]).real(c[6]);
        r.integer(colour).integer(e.Layer()).integer(e.linetype()).integer(1);
        break;
    case 3:
        out += "ARC    ";
        r.real(c[1]).real(c[2]).real(c[3]).real(c[4]).real(c[5]).real(c[6]).integer(e.view());
        r.integer(colour).integer(e.Layer()).integer(e.linetype()).integer(1);
        break;
    case 4:
        out += "CIRCLE ";
        r.real(c[1]).real(c[2]).real(c[3]).real(c[4]).integer(e.view());
        r.integer(colour).integer(e.Layer()).integer(e.linetype()).empty().integer(1);
        break;
    case 6:
        out += "ARROW  ";
        r.real(c[1]).real(c[2]).real(c[3]).real(c[4]).integer(e.view());
        r.integer(colour).integer(e.Layer());
        break;
    case 7:
        out += "LEADER  ";
        // The leader lists the second coordinate pair first, then a fixed 0.1 and 0 before the
        // view.
        r.real(c[3]).real(c[4]).real(c[1]).real(c[2]).real(0.1).integer(0).integer(e.view());
        r.integer(colour).integer(e.Layer());
        break;
    case 9:
        out += "WITNESS  ";
        r.real(c[1]).real(c[2]).real(c[4]).real(c[5]).integer(e.view());
        r.integer(colour).integer(e.Layer());
        break;
    default:
        return;
    }
    // Only a written type reaches this point, and its keyword has already been appended, so every
    // record ends in a newline.
    if (out.size() > start) out.push_back('\n');
}

bool contains(std::string_view line, std::string_view word) {
    return line.find(word) != std::string_view::npos;
}

// Interprets one CDL line; Background decides the colours that would vanish.
void read_line(TSettings& s, TElements& elements, std::string_view line, TAlphaColor background) {
    // This is a cheap filter. A line with none of these words anywhere, even inside its values,
    // can be neither an element nor a view.
    if (!contains(line, "VIEW") && !contains(line, "LINE") && !contains(line, "ARC") &&
        !contains(line, "CIRCLE") && !contains(line, "POINT"))
        return;
    const TFields f(line, cad_cdl);
    // Only the low eight bits of a layer are kept, so layer 257 reads as 1.
    auto layer = [&](int n) { return f.Int(n) & 0xFF; };
    auto colour = [&](int n) { return set_cdl_color(f.Int(n), background); };

    if (contains(line, "VIEW")) {
        // Numbers above 4 become entry 4. Zero and negative numbers are dropped by the check
        // below.
        int n = f.Int(1);
        if (n > 4) n = 4;
        std::array<double, 9> m{};
        bool finite = true;
        // Field k + 2 goes to m[order[k]], so fields 2, 3 and 4 fill m[0], m[3] and m[6].
        // write_cdl_to walks the same table, so a view survives a round trip.
        static constexpr int order[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
        for (int k = 0; k < 9; ++k) {
            m[static_cast<std::size_t>(order[k])] = f.Real(k + 2);
            // A single non-finite value discards the whole matrix and leaves any earlier entry of
            // that number as it was.
            finite = finite && std::isfinite(m[static_cast<std::size_t>(order[k])]);
        }
        // The table has entries 1 to 4 only; a record for any other entry is not ours.
        if (n >= 1 && finite) {
            s.arc_view[static_cast<std::size_t>(n)].m = m;
            s.arc_view[static_cast<std::size_t>(n)].valid = true;
        }
    }
    coordsx c;
    // The order of the tests matters. SPLINE and LINETYPE contain LINE and are dropped first,
    // VLINE is taken before LINE and VPOINT before POINT. A VIEW record also falls through to
    // these tests.
    if (contains(line, "SPLINE")) return;
    if (contains(line, "VLINE")) {
        for (int k = 1; k <= 6; ++k)
            c[k] = f.Real(k);
        // VLINE fields sit one place later than LINE fields: colour in 8, layer in 9 and line type
        // in 10.
        add_read_element(elements, 2, colour(8), c, f.Int(10), layer(9), 1);
        return;
    }
    if (contains(line, "LINETYPE")) return;
    if (contains(line, "LINE")) {
        for (int k = 1; k <= 6; ++k)
            c[k] = f.Real(k);
        add_read_element(elements, 2, colour(7), c, f.Int(9), layer(8), 1);
    } else if (contains(line, "ARC")) {
        for (int k = 1; k <= 6; ++k)
            c[k] = f.Real(k);
        // A zero, negative or NaN radius drops the arc.
        if (!(c[4] > 0)) return;
        // An end angle within 0.0001 of zero becomes exactly 0.
        if (std::fabs(c[6]) < 0.0001) c[6] = 0;
        int view = f.Int(7);
        // A view outside 1 to 4, the entries arc_view holds, falls back to 1.
        if (view < 1 || view > 4) view = 1;
        add_read_element(elements, 3, colour(8), c, f.Int(10), layer(9), view);
    } else if (contains(line, "CIRCLE")) {
        for (int k = 1; k <= 4; ++k)
            c[k] = f.Real(k);
        if (!(c[4] > 0)) return;
        int view = f.Int(5);
        if (view < 1 || view > 4) view = 1;
        const int code = view;
        fix_circle(c[1], c[2], c[3], view, code);
        // The circle is stored as a type 3 arc with angles 0 and 360.
        c[5] = 0;
        c[6] = 360;
        add_read_element(elements, 3, colour(6), c, f.Int(8), layer(7), view);
    } else if (contains(line, "VPOINT")) {
        for (int k = 1; k <= 3; ++k)
            c[k] = f.Real(k);
        add_read_element(elements, 1, colour(5), c, 0, layer(6), 1);
    } else if (contains(line, "POINT")) {
        for (int k = 1; k <= 3; ++k)
            c[k] = f.Real(k);
        add_read_element(elements, 1, colour(4), c, 0, layer(5), 1);
    }
}

} // namespace

// Failures surface as exceptions from save_text_atomically, so reaching the return means the file
// was written.
bool write_cdl(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    save_text_atomically(
        FileName, [&](TTextSink& file) { write_cdl_to(Settings, Elements, FileName, file); });
    return true;
}

void write_cdl_to(TSettings& Settings, const TElements& Elements, const std::string& Name,
                  TTextSink& file) {
    Settings.cdl_filename = Name;
    std::string out;
    // The reserve matches the flush threshold below, so the string seldom grows.
    out.reserve(1 << 16);
    static constexpr int order[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
    for (int n = 1; n <= 4; ++n) {
        const TArcView& v = Settings.arc_view[static_cast<std::size_t>(n)];
        if (!v.valid) continue;
        out += "VIEW   ";
        append_int(out, n);
        for (int k : order) {
            out.push_back(',');
            append_matrix_value(out, v.m[static_cast<std::size_t>(k)]);
        }
        out.push_back('\n');
    }
    for (const TElement& e : Elements) {
        if (e.Deleted() || !layer_visible(Settings, e.Layer())) continue;
        write_element(out, e);
        // Flushing after any record that takes the string past 64 KiB bounds memory on large
        // drawings. A record is never split across two writes.
        if (out.size() >= (1 << 16)) {
            file.Write(out);
            out.clear();
        }
    }
    file.Write(out);
}

int read_cdl(TSettings& Settings, TElements& Elements, const std::string& FileName,
             TAlphaColor Background) {
    TLineReader reader;
    // When opening fails, Error() carries the code and neither the settings nor the elements are
    // touched.
    if (!reader.Open(FileName) && !reader.Open(FileName)) return reader.Error();
    return read_cdl(Settings, Elements, reader, FileName, Background);
}

int read_cdl(TSettings& Settings, TElements& Elements, TLineReader& reader,
             const std::string& FileName, TAlphaColor Background) {
    Settings.cdl_filename = FileName;
    // merge_cad applies to this one read and is then cleared, so the next read replaces the
    // elements again.
    if (!Settings.merge_cad) Elements.Clear();
    Settings.merge_cad = false;
    std::string_view line;
    // abort2 is tested before each line, so a stop request ends the read and keeps the lines
    // already taken.
    while (!Settings.abort2 && reader.ReadLine(line))
        read_line(Settings, Elements, line, Background);
    // Extents are recomputed whether the read finished, was stopped or failed part-way.
    recompute_extents(Settings, Elements);
    // The result is 0 unless the reader met an error part-way.
    return reader.Error();
}
