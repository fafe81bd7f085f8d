/*
 * Writes points, lines and arcs as an IGES file and reads IGES points, lines, arcs, curves,
 * matrices and composites back into elements. write_iges_to builds the parameter section in memory
 * first, since each element's pair of directory lines needs the first line and line count of its
 * record; it then writes start, global, directory, parameter and terminate lines through the sink,
 * with an identity 124 matrix leading. read_iges makes one pass: each directory pair becomes a
 * TPending keyed by its parameter pointer, or a grouping entry for 124 and 102, and each parameter
 * record, joined over its continuation lines, fills the entry it names. Elements are made only
 * after the last line, so matrices read late still apply.
 */
#include "IgesFile.h"

#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFields.h"
#include "AtomicFile.h"
#include "CadTextFile.h"
#include "IgesCurves.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace {

// Data columns of a parameter line; the directory pointer and the P sequence take columns 65 to
// 80.
constexpr std::size_t parameter_columns = 64;
constexpr double degrees_per_radian = 57.2957795131;

// n right-justified in 8 columns; a number too wide for its field is written as 0 so that the
// columns after it stay in place.
std::string field8(long long n) {
    std::string s = std::to_string(n);
    if (s.size() > 8) s = "0";
    return space_str(static_cast<int>(8 - s.size())) + s;
}

// The parameter record of an element, without its line layout.
std::string record_of(const TElement& e) {
    // Coordinates are 1-based: a point in c[1] to c[3], a line's ends in c[1] to c[6], and an
    // arc's centre, z, radius and start and end angles in degrees in c[1] to c[6].
    const coordsx& c = e.Coords();
    std::string r;
    auto add = [&r](double v) {
        r += ',';
        r += str_real(v);
    };
    switch (e.Etype()) {
    case 1:
        r = "116";
        add(c[1]), add(c[2]), add(c[3]);
        break;
    case 2:
        r = "110";
        for (int k = 1; k <= 6; ++k)
            add(c[k]);
        break;
    case 3: {
        const double sa = c[5] / degrees_per_radian;
        const double ea = c[6] / degrees_per_radian;
        r = "100";
        // Entity 100 takes z and the centre, then start and end points placed on the circle:
        // centre (0, 0), radius 2 and start 90 degrees give the start point (0, 2).
        add(c[3]), add(c[1]), add(c[2]);
        add(c[1] + c[4] * std::cos(sa)), add(c[2] + c[4] * std::sin(sa));
        add(c[1] + c[4] * std::cos(ea)), add(c[2] + c[4] * std::sin(ea));
        break;
    }
    // Other types make a bare ';', but the writer leaves them out through entity_of.
    default:
        break;
    }
    r += ';';
    return r;
}

// Splits a record after its delimiters into lines of at most 64 columns.
std::vector<std::string_view> split_record(std::string_view record) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Each cut falls on the last comma within the next 64 columns: a 100-character record with
    // commas at indices 30 and 60 gives a line of 61 characters and one of 39.
    while (record.size() - start > parameter_columns) {
        std::size_t cut = record.rfind(',', start + parameter_columns - 1);
        // A comma found before start belongs to the previous line, so it cannot serve as a cut.
        if (cut == std::string_view::npos || cut < start)
            cut = start + parameter_columns - 1; // a single value wider than a line
        lines.push_back(record.substr(start, cut + 1 - start));
        start = cut + 1;
    }
    lines.push_back(record.substr(start));
    return lines;
}

// The entity number written for an element type; 0 marks a type the writer leaves out.
int entity_of(int etype) {
    switch (etype) {
    case 1:
        return 116;
    case 2:
        return 110;
    case 3:
        return 100;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Reader

int column_int(std::string_view line, std::size_t first, std::size_t last) {
    // Columns are 1-based and inclusive, as in the IGES layout. A line shorter than first reads 0,
    // and one ending inside the field reads what is there.
    if (line.size() < first) return 0;
    const std::string_view text = line.substr(first - 1, last - first + 1);
    return val_int(text);
}

// A directory entry waiting for its parameter record; elements are made from these once the whole
// file is read.
struct TPending {
    int entity = 0;
    int etype = 0; // 0 for a curve drawn from its values
    TAlphaColor colour = 0;
    int layer = 1;
    int linetype = 1;
    coordsx c;
    bool filled = false; // a parameter record gave the coordinates
    bool finite = true;
    long long de = 0;     // the directory number of the entry
    long long matrix = 0; // the directory number of its transformation matrix
    int form = 0;
    std::vector<double> values; // the record of a curve
};

// The values of a record up to its ";", the first being the entity type.
std::vector<double> record_values(std::string_view record) {
    // Spaces are dropped and a field ends at ',' or ';'. The first ';' ends the record, and text
    // without one still yields its last field.
    std::vector<double> values;
    std::string field;
    for (char c : record) {
        if (c == ',' || c == ';') {
            values.push_back(read_real(field));
            field.clear();
            if (c == ';') return values;
        } else if (c != ' ') {
            field.push_back(c);
        }
    }
    values.push_back(read_real(field));
    return values;
}

bool curve_entity(int entity) {
    return entity == 104 || entity == 106 || entity == 126;
}

// Continuation lines a record may span, and the length of the joined record.
constexpr int max_record_lines = 1000;
constexpr std::size_t max_record_length = 1 << 16;

bool is_parameter_line(std::string_view line) {
    // Column 73 holds the section letter.
    return line.size() >= 73 && line[72] == 'P';
}

// Fills an entry's coordinates from its record, field 1 being the entity type, and marks whether
// they are all finite.
void apply_record(TPending& p, const TFields& f) {
    p.filled = true;
    switch (p.entity) {
    case 116:
        for (int k = 1; k <= 3; ++k)
            p.c[k] = f.Real(k + 1);
        break;
    case 110:
        for (int k = 1; k <= 6; ++k)
            p.c[k] = f.Real(k + 1);
        break;
    case 100: {
        p.c[3] = f.Real(2);
        p.c[1] = f.Real(3);
        p.c[2] = f.Real(4);
        const double sx = f.Real(5), sy = f.Real(6), ex = f.Real(7), ey = f.Real(8);
        for (double v : {sx, sy, ex, ey})
            if (!std::isfinite(v)) p.finite = false;
        if (!p.finite) break;
        // The radius and start angle come from the centre and the start point; the end point gives
        // only the end angle.
        p.c[4] = distance(p.c[1], p.c[2], sx, sy);
        p.c[5] = get_angle_degrees(p.c[1], p.c[2], sx, sy);
        p.c[6] = get_angle_degrees(p.c[1], p.c[2], ex, ey);
        // Equal angles, as when start and end points coincide, mean a full circle, stored as 0 to
        // 360.
        if (p.c[5] == p.c[6]) {
            p.c[5] = 0;
            p.c[6] = 360;
        }
        break;
    }
    default:
        break;
    }
    // Any non-finite coordinate marks the entry unusable.
    for (double v : p.c.c)
        if (!std::isfinite(v)) p.finite = false;
}

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// An entry drawn through a matrix, or a curve: its points, lines and arcs in world space. An
// arc stays an arc where the matrix keeps its plane parallel to the plan and undistorted.
void add_transformed(TElements& elements, const TPending& p, const TFrame& f, TReadReport* report) {
    // Each piece goes through the element factory with the entry's colour, linetype and layer.
    auto line = [&](TVec3 a, TVec3 b) {
        coordsx c;
        c[1] = a.x, c[2] = a.y, c[3] = a.z, c[4] = b.x, c[5] = b.y, c[6] = b.z;
        add_read_element(elements, 2, p.colour, c, p.linetype, p.layer, 1);
    };
    auto point = [&](TVec3 a) {
        coordsx c;
        c[1] = a.x, c[2] = a.y, c[3] = a.z;
        add_read_element(elements, 1, p.colour, c, p.linetype, p.layer, 1);
    };
    if (p.etype == 0) {
        TIgesShape shape;
        // An entry whose record never came, or which does not make a form iges_curve reads, is
        // counted as skipped under its entity number.
        if (!p.filled || !iges_curve(p.form, p.values, shape)) {
            if (report) ++report->Skipped["IGES " + std::to_string(p.entity)];
            return;
        }
        for (const TVec3& a : shape.points)
            point(f.Map(a));
        for (const auto& path : shape.paths)
            for (std::size_t i = 1; i < path.size(); ++i)
                line(f.Map(path[i - 1]), f.Map(path[i]));
        return;
    }
    // Points, lines and arcs without a usable record are dropped here without a count.
    if (!p.finite || !p.filled) return;
    const coordsx& c = p.c;
    if (p.etype == 1) {
        point(f.Map({c[1], c[2], c[3]}));
    } else if (p.etype == 2) {
        line(f.Map({c[1], c[2], c[3]}), f.Map({c[4], c[5], c[6]}));
    } else {
        double scale = 1, rotation = 0;
        bool mirrored = false;
        // plan_similarity gives the frame's scale, plan rotation and whether it mirrors. Angles
        // then turn by the rotation, and a mirror reverses the arc: rotation 30 with an arc from
        // 10 to 50 gives 40 to 80, or 340 to 20 when mirrored.
        if (plan_similarity(f, scale, rotation, mirrored)) {
            const TVec3 centre = f.Map({c[1], c[2], c[3]});
            coordsx a;
            a[1] = centre.x, a[2] = centre.y, a[3] = centre.z, a[4] = c[4] * scale;
            // A full circle keeps 0 to 360 rather than collapsing to equal angles after turning.
            const bool full = c[5] == 0 && c[6] == 360;
            const auto turn = [](double x) {
                // fmod keeps the sign, so -20 becomes 340 once 360 is added.
                x = std::fmod(x, 360.0);
                return x < 0 ? x + 360 : x;
            };
            a[5] = full ? 0 : turn(mirrored ? rotation - c[6] : rotation + c[5]);
            a[6] = full ? 360 : turn(mirrored ? rotation - c[5] : rotation + c[6]);
            add_read_element(elements, 3, p.colour, a, p.linetype, p.layer, 1);
            return;
        }
        // Any other frame flattens the arc in its own space and maps each chord, so the matrix's
        // distortion reaches every piece.
        const std::vector<TVec3> points = arc_points(c[1], c[2], c[3], c[4], c[5], c[6]);
        for (std::size_t i = 1; i < points.size(); ++i)
            line(f.Map(points[i - 1]), f.Map(points[i]));
    }
}

} // namespace

// Pads the data so the sequence ends in column 80: a 9-character sequence leaves 71 data columns
// and an 8-character one 72. Longer data is not cut.
void write_igs(std::string& Out, std::string_view Data, std::string_view Sequence) {
    Out.append(Data);
    const std::size_t width = 80 > Sequence.size() ? 80 - Sequence.size() : 0;
    if (Data.size() < width) Out.append(width - Data.size(), ' ');
    Out.append(Sequence);
    Out.push_back('\n');
}

// Zero-pads n to Width digits: f_str(7, 12) gives 0000012, while a wider number is kept whole.
std::string f_str(int Width, long long n) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < Width)
        s.insert(0, static_cast<std::size_t>(Width) - s.size(), '0');
    return s;
}

std::string space_str(int n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

// Returns true once save_text_atomically returns; the lines come from write_iges_to through the
// sink it passes.
bool write_iges(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    save_text_atomically(
        FileName, [&](TTextSink& file) { write_iges_to(Settings, Elements, FileName, file); });
    return true;
}

void write_iges_to(TSettings& Settings, const TElements& Elements, const std::string& FileName,
                   TTextSink& file) {
    Settings.cdl_filename = FileName;

    // Parameter section first: the directory needs each record's first line and line count.
    std::string parameters;
    write_igs(parameters, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", "1P0000001");
    long long parameter_lines = 1;
    struct TEntry {
        int index;
        long long first_line;
        long long line_count;
    };
    std::vector<TEntry> entries;
    for (int i = 0; i < Elements.Count(); ++i) {
        const TElement& e = Elements[i];
        // A deleted element would come back undeleted on reading.
        if (e.Deleted() || entity_of(e.Etype()) == 0 || !layer_visible(Settings, e.Layer()))
            continue;
        const long long k = static_cast<long long>(entries.size()) + 1;
        const std::string record = record_of(e);
        const auto lines = split_record(record);
        // first_line is the sequence number of the next parameter line, which is the pointer the
        // directory entry writes.
        entries.push_back({i, parameter_lines + 1, static_cast<long long>(lines.size())});
        for (std::string_view line : lines) {
            ++parameter_lines;
            write_igs(parameters, line,
                      std::to_string(2 * k + 1) + "P" + f_str(7, parameter_lines));
        }
    }

    std::string out;
    std::string name = FileName;
    // Only the last 70 characters of the name fit before the 8-character sequence.
    if (name.size() > 70) name = name.substr(name.size() - 70);
    write_igs(out, name, "S0000001");
    const bool mm = Settings.metric_machine;
    // The unit flag and unit name follow the metric setting: 2 with MM, or 1 with INCH.
    write_igs(out,
              std::string("1H,,1H;,,,6HVEXTRA,1H1,16,8,24,8,56,,1.,") + (mm ? "2" : "1") + "," +
                  (mm ? "2HMM" : "4HINCH") + ",1,0.01,",
              "G0000001");
    write_igs(out, "13H850101.010000,1.000000000E-04,100.,,;", "G0000002");
    write_igs(
        out, field8(124) + field8(1) + field8(1) + field8(1) + field8(1) + space_str(8) + field8(0),
        "00000000D0000001");
    write_igs(out, field8(124) + field8(0) + field8(3) + field8(1), "D0000002");
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const TElement& e = Elements[entries[j].index];
        const long long k = static_cast<long long>(j) + 1;
        const int entity = entity_of(e.Etype());
        // Linetypes above 20 come down by 20, so 22 is written as 2.
        const int linetype = e.linetype() > 20 ? e.linetype() - 20 : e.linetype();
        write_igs(out,
                  field8(entity) + field8(entries[j].first_line) + field8(1) + field8(linetype) +
                      field8(0) + field8(0) + field8(0),
                  "00000000D" + f_str(7, 2 * k + 1));
        // The layer goes in columns 33 to 40 of the second line, where the reader takes it for
        // points, lines and arcs.
        write_igs(out,
                  field8(entity) + field8(0) + field8(get_igs_color(e.LineColor())) +
                      field8(entries[j].line_count) + field8(e.Layer()),
                  "D" + f_str(7, 2 * k + 2));
        // The directory is flushed in pieces of about 64 KiB instead of being held whole.
        if (out.size() >= (1 << 16)) {
            file.Write(out);
            out.clear();
        }
    }
    file.Write(out);
    // Parameters follow the directory, and the terminate line then counts the lines of each
    // section.
    file.Write(parameters);
    out.clear();
    // Two lines for the matrix and two for each element entry.
    const long long directory_lines = 2 + 2 * static_cast<long long>(entries.size());
    write_igs(out,
              "S0000001G0000002D" + f_str(7, directory_lines) + "P" + f_str(7, parameter_lines),
              "T0000001");
    file.Write(out);
}

bool read_iges(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background, TReadReport* Report) {
    TLineReader reader;
    if (!reader.Open(FileName)) {
        if (Report) Report->Problem = "cannot open it";
        return false;
    }
    return read_iges(Settings, Elements, reader, FileName, Background, Report);
}

bool read_iges(TSettings& Settings, TElements& Elements, TLineReader& reader,
               const std::string& FileName, TAlphaColor Background, TReadReport* Report) {
    (void)Background; // IGES colours are absolute
    Settings.cdl_filename = FileName;
    // With merge_cad set, the elements already present stay and the read ones are added.
    if (!Settings.merge_cad) Elements.Clear();
    // Set again if any line holds 2HMM, the unit name the writer uses for millimetres.
    Settings.metric_machine = false;

    // Elements are made once the file is read: a record fills the directory entry whose
    // parameter pointer names the record's first line.
    std::vector<TPending> pending;
    // Maps the sequence number of a record's first parameter line to its entry in pending.
    std::unordered_map<long long, std::size_t> by_pointer;
    // 124 and 102 entries by parameter pointer, their values by directory number.
    struct TGrouping {
        int entity;
        long long de;
        long long matrix;
    };
    std::unordered_map<long long, TGrouping> grouping;
    std::unordered_map<long long, TIgesMatrix> matrices;
    std::unordered_map<long long, long long> composite_matrix; // member -> composite's matrix
    // Stores the values of a matrix, composite or curve record in the entry whose parameter
    // pointer is sequence, but only when the entity types agree.
    const auto apply_values = [&](long long sequence, int entity, std::vector<double> values) {
        if (entity == 124 || entity == 102) {
            const auto found = grouping.find(sequence);
            if (found == grouping.end() || found->second.entity != entity) return;
            if (entity == 124) {
                TIgesMatrix m;
                // The 124 entry's own matrix pointer becomes the parent that iges_frame follows.
                m.parent = found->second.matrix;
                // A short record leaves the identity's values in the remaining places, and a
                // non-finite value reads as 0.
                for (std::size_t k = 0; k < 12 && k + 1 < values.size(); ++k)
                    m.v[k] = std::isfinite(values[k + 1]) ? values[k + 1] : 0;
                matrices[found->second.de] = m;
            } else if (found->second.matrix != 0 && values.size() >= 2) {
                const double n = values[1];
                // values[1] is the member count N and values[2] onward are the member directory
                // numbers. The bound also stops at the record's end when N says more.
                for (std::size_t k = 2; k < values.size() && k < 2 + n; ++k)
                    composite_matrix[static_cast<long long>(values[k])] = found->second.matrix;
            }
            return;
        }
        const auto found = by_pointer.find(sequence);
        if (found == by_pointer.end()) return;
        TPending& p = pending[found->second];
        if (p.entity != entity) return;
        p.values = std::move(values);
        p.filled = true;
    };
    // A member's own chain of matrices acts first, then that of its composite.
    const auto frame_of = [&](const TPending& p) {
        TFrame f = iges_frame(matrices, p.matrix);
        const auto outer = composite_matrix.find(p.de);
        if (outer != composite_matrix.end()) f = iges_frame(matrices, outer->second).After(f);
        return f;
    };

    std::string_view line;
    std::string record;
    bool structure_seen = false;
    const int before = Elements.Count();
    while (reader.ReadLine(line)) {
        if (line.find("2HMM") != std::string_view::npos) Settings.metric_machine = true;
        if (line.size() < 73) continue;
        // The first line of a directory pair is told by a non-blank column 72, where its status
        // field ends.
        if (line[72] == 'D' && line[71] != ' ') {
            const int entity = column_int(line, 1, 8);
            const int pointer = column_int(line, 9, 16);
            const int font = column_int(line, 25, 32);
            const int level = column_int(line, 33, 40);
            const int matrix = column_int(line, 49, 56);
            const long long de = column_int(line, 74, 80);
            // The pair's second line is taken here, so the main loop never sees it.
            if (!reader.ReadLine(line)) break;
            const int entity2 = column_int(line, 1, 8);
            // A pair whose two lines disagree on the type is dropped.
            if (entity != entity2) continue;
            if (entity == 124 || entity == 102) {
                // Read with their records: a matrix for the entries that point at it, a
                // composite curve for the matrix of its members (drawn as themselves).
                structure_seen = true;
                // Keyed by parameter pointer; for a repeated pointer the first entry stays.
                grouping.emplace(pointer, TGrouping{entity, de, matrix});
                continue;
            }
            if (curve_entity(entity)) {
                structure_seen = true;
                TPending p;
                p.entity = entity;
                p.colour = set_iges_color(column_int(line, 18, 25));
                // Only the low 8 bits of the level count, clamped to layers 1 to 254: level 0
                // gives 1, and 300 gives 44.
                p.layer = std::clamp(level & 0xFF, 1, 254);
                p.linetype = font == 2 ? 2 : 1;
                p.de = de;
                p.matrix = matrix;
                // The form number is read from the second line's columns 33 to 40.
                p.form = column_int(line, 33, 40);
                // emplace keeps the first entry for a pointer, so a later entry with the same
                // pointer never gets its record.
                by_pointer.emplace(pointer, pending.size());
                pending.push_back(std::move(p));
                continue;
            }
            int etype = 0;
            if (entity == 100)
                etype = 3;
            else if (entity == 110)
                etype = 2;
            else if (entity == 116)
                etype = 1;
            structure_seen = true;
            // Non-positive type numbers are not counted as skipped either.
            if (etype == 0) {
                // Another entity: nothing to make. The transformation matrix and the
                // structure entities (400 and above) draw nothing of their own.
                if (Report && entity != 124 && entity > 0 && entity < 400)
                    ++Report->Skipped["IGES " + std::to_string(entity)];
                continue;
            }
            // Points, lines and arcs take their layer from where the writer puts it; after the
            // mask, only 255 needs the cap.
            int layer = column_int(line, 33, 40) & 0xFF;
            if (layer == 0) layer = 1;
            if (layer > 254) layer = 254;
            TPending p;
            p.entity = entity;
            p.etype = etype;
            p.colour = set_iges_color(column_int(line, 18, 25));
            p.layer = layer;
            p.linetype = font == 2 ? 2 : 1;
            p.de = de;
            p.matrix = matrix;
            by_pointer.emplace(pointer, pending.size());
            pending.push_back(p);
        } else if (line[72] == 'P') {
            structure_seen = true;
            // The sequence of a record's first line is what the directory's parameter pointer
            // names.
            const long long sequence = column_int(line, 74, 80);
            record.assign(line);
            // A record without its ";" continues on the next parameter lines: each line is
            // cut after its last comma and the next one appended.
            int lines = 1;
            bool too_long = false;
            std::size_t last_start = 0;
            bool complete = record.find(';') != std::string::npos;
            // Joins lines until one holds ';'. Before each append, the last appended line is cut
            // after its last comma within its first 80 characters, which removes the pointer and
            // sequence columns: '110,0.,0.,' padded and followed by '3P0000002' keeps only the
            // data.
            while (!complete) {
                std::string_view next;
                if (!reader.ReadLine(next)) break;
                if (!is_parameter_line(next)) {
                    // A line of another section is put back for the main loop to read.
                    reader.Unread();
                    break;
                }
                complete = next.find(';') != std::string_view::npos;
                // An overlong record is still read to its ';', so its remaining lines are not
                // taken as new records.
                if (too_long) continue;
                const std::size_t window = std::min<std::size_t>(record.size() - last_start, 80);
                const std::size_t comma =
                    std::string_view(record).substr(last_start, window).rfind(',');
                record.resize(comma == std::string_view::npos ? last_start
                                                              : last_start + comma + 1);
                last_start = record.size();
                record.append(next);
                if (++lines > max_record_lines || record.size() > max_record_length) {
                    too_long = true;
                    record.clear();
                }
            }
            if (too_long) continue;
            // The entity type is the text before the first delimiter, rounded to an integer.
            const std::size_t first = record.find_first_of(",;");
            const int entity =
                nint_field(read_real(without_blanks(std::string_view(record).substr(0, first))));
            // Matrices, composites and curves keep their raw values, while points, lines and arcs
            // go through TFields.
            if (entity == 124 || entity == 102 || curve_entity(entity)) {
                apply_values(sequence, entity, record_values(record));
                continue;
            }
            const TFields f(record, cad_iges);
            if (entity != 100 && entity != 110 && entity != 116) continue;
            const auto found = by_pointer.find(sequence);
            if (found == by_pointer.end()) continue; // no directory entry for this record
            TPending& p = pending[found->second];
            // The directory's type must match the record's, so a record cannot fill an entry of
            // another type.
            if (p.entity != entity) continue;
            apply_record(p, f);
        }
    }

    for (const TPending& p : pending) {
        // Curves, entries with a matrix and composite members are drawn in world space through
        // their frame.
        if (p.etype == 0 || p.matrix != 0 || composite_matrix.count(p.de)) {
            add_transformed(Elements, p, frame_of(p), Report);
            continue;
        }
        if (!p.finite) continue;
        // A record's numbers keep to the limits the factory holds every element read to.
        double c1 = p.c[1], c2 = p.c[2], c3 = p.c[3];
        // Coordinates outside the element limits skip the entry and count it.
        if (p.filled && !check_max_min(p.etype, c1, c2, c3, p.c[4], p.c[5], p.c[6])) {
            if (Report) ++Report->Skipped["IGES " + std::to_string(p.entity)];
            continue;
        }
        const int index = Elements.Count();
        // The element is made with empty coordinates and given the record's ones afterwards; if
        // the factory refuses it, nothing is set.
        if (!add_read_element(Elements, p.etype, p.colour, coordsx{}, p.linetype, p.layer, 1))
            continue;
        if (!p.filled) continue; // no record came: the element keeps what the factory made
        TElement& e = Elements[index];
        for (int k = 1; k <= 6; ++k)
            e.SetCoord(k, k == 3 ? c3 : p.c[k]);
    }
    // Extents are recomputed over all elements, merged ones included.
    recompute_extents(Settings, Elements);
    // The outcome weighs any read error, whether any element was added and whether anything with
    // IGES structure was seen, so a file that reads but draws nothing can be told apart.
    return read_outcome(reader.Error(), Elements.Count() != before, structure_seen, "an IGES file",
                        Report);
}
