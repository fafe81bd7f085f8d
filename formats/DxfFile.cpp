#include "DxfFile.h"

#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "CadTextFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// ---------------------------------------------------------------------------------------------
// Writer

void append_int(std::string& out, long long n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// "\r\n", the code, "\r\n" and the value.
void group(std::string& out, const char* code, double value) {
    out += "\r\n";
    out += code;
    out += "\r\n";
    out += str_real(value);
}

void write_entity(std::string& out, const TElement& e, const TSettings& settings) {
    const coordsx& c = e.Coords();
    switch (e.Etype()) {
    case 1:
        out += "POINT\r\n8\r\n";
        break;
    case 2:
        out += "LINE\r\n8\r\n";
        break;
    case 3:
        out += "ARC\r\n8\r\n";
        break;
    case 4:
        out += "CIRCLE\r\n8\r\n";
        break;
    default:
        return;
    }
    const int layer = e.Layer();
    if (layer >= 0 && layer < 255 && !settings.layer_name[static_cast<std::size_t>(layer)].empty())
        out += settings.layer_name[static_cast<std::size_t>(layer)];
    else
        append_int(out, layer);
    out += "\n10\r\n";
    out += str_real(c[1]);
    group(out, "20", c[2]);
    group(out, "30", c[3]);
    switch (e.Etype()) {
    case 2:
        group(out, "11", c[4]);
        group(out, "21", c[5]);
        group(out, "31", c[6]);
        break;
    case 3:
        group(out, "40", c[4]);
        group(out, "50", c[5]);
        group(out, "51", c[6]);
        break;
    case 4:
        group(out, "40", c[4]);
        break;
    default:
        break;
    }
    out += "\r\n62\r\n";
    append_int(out, get_dxf_color(e.LineColor()));
    out += "\r\n0\n";
}

// ---------------------------------------------------------------------------------------------
// Reader

struct TVertex {
    double x = 0, y = 0, z = 0;
    double& at(int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
};

class TDxfReader {
  public:
    TDxfReader(TSettings& s, TElements& e, TLineReader& r, TAlphaColor background)
        : S(s), Elements(e), Reader(r), Background(background) {}

    // A big drawing would grow its list a doubling at a time, each step copying every element
    // into fresh memory, which costs more than the reading. Once the file shows that it is
    // big, room for what its size can hold is made at once: room not used costs address
    // space only.
    void Run(std::uintmax_t file_bytes) {
        constexpr int reserve_after = 1 << 16;
        constexpr std::uintmax_t bytes_per_entity = 64; // a line takes about 100
        constexpr std::uintmax_t reserve_limit = 1 << 23;
        const int start = Elements.Count();
        bool reserved = false;
        while (!S.abort2) {
            clear_element_data();
            if (!read_until_element()) break;
            read_element_data();
            make_new_element();
            closing = false;
            if (!reserved && Elements.Count() - start >= reserve_after) {
                reserved = true;
                const auto room = std::min(file_bytes / bytes_per_entity, reserve_limit);
                Elements.Reserve(start + static_cast<int>(room));
            }
        }
    }

  private:
    void clear_element_data() {
        kind = 0;
        sequence_end = false;
        layer = 1;
        linetype = 1;
        p1 = p2 = TVertex{};
        radius = start_angle = end_angle = 0;
        extrusion = TVertex{};
        colour = 0xFF00FF00;
        view = 1;
    }

    // A polyline whose SEQEND never came ends at the next entity that is no vertex of it,
    // without a closing line; otherwise that entity would be read as one of its vertices.
    void end_open_polyline() { vertex = segment = in_polyline = header_read = closed = false; }

    // False at the end of the file.
    bool read_until_element() {
        std::string_view line;
        while (Reader.ReadLine(line)) {
            if (line == "LINE") {
                end_open_polyline();
                kind = 2;
            } else if (line == "ARC" || line == "CIRCLE") {
                end_open_polyline();
                kind = 3;
            } else if (line == "POINT") {
                end_open_polyline();
                kind = 1;
            } else if (line == "POLYLINE") {
                end_open_polyline();
                in_polyline = true;
                vertex = false;
                kind = 2;
            } else if (line == "VERTEX") {
                // A vertex outside a polyline belongs to nothing; taken in, it would keep
                // every later entity from setting its first point.
                if (!in_polyline && !header_read && !vertex) continue;
                if (in_polyline && header_read && vertex) segment = true;
                vertex = true;
                kind = 2;
            } else if (line == "SEQEND") {
                sequence_end = true;
                vertex = segment = in_polyline = header_read = false;
                closing = closed;
                closed = false;
                kind = 2;
            } else if (line == "EOF") {
                S.abort2 = true;
                kind = 0;
            } else {
                continue;
            }
            return true;
        }
        return false;
    }

    static std::string_view without_spaces(std::string_view text, std::string& buffer) {
        if (text.find(' ') == std::string_view::npos) return text;
        buffer.clear();
        for (char c : text)
            if (c != ' ') buffer.push_back(c);
        return buffer;
    }

    // The integer of a group code line: digits and signs only, 0 for anything else.
    static int code_of(std::string_view text) {
        if (text.empty()) return 0;
        for (char c : text)
            if (!(c >= '0' && c <= '9') && c != '+' && c != '-') return 0;
        if (text[0] == '+') text.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return 0;
        return value;
    }

    void read_element_data() {
        std::string_view line;
        while (Reader.ReadLine(line)) {
            const std::string_view code_text = without_spaces(line, CodeBuffer);
            if (code_text == "0") {
                if (in_polyline && !header_read) header_read = true;
                if (closing) {
                    previous = current;
                    current = first;
                }
                return;
            }
            const int code = code_of(code_text);
            if (!Reader.ReadLine(line)) return;
            if (code == 1) continue; // the entity text is not used
            const double value = read_real(without_spaces(line, ValueBuffer));
            apply(code, value);
        }
    }

    void point_coordinate(int axis, double value) {
        if (segment) {
            previous.at(axis) = current.at(axis);
            current.at(axis) = value;
            in_polyline = false;
            header_read = false;
        }
        if (header_read && in_polyline) {
            first.at(axis) = value;
            current.at(axis) = value;
        }
        if (!vertex && !in_polyline) p1.at(axis) = value;
    }

    void apply(int code, double value) {
        switch (code) {
        case 6:
            linetype = trunc_field(value);
            if (linetype == 0) linetype = 1;
            break;
        case 8:
            layer = trunc_field(value);
            if (layer == 0) layer = 1;
            break;
        case 10:
        case 20:
        case 30:
            point_coordinate(code / 10 - 1, value);
            break;
        case 11:
        case 21:
        case 31:
            p2.at(code / 10 - 1) = value;
            break;
        case 40:
            if (kind == 2 || kind == 3) radius = value;
            break;
        case 50:
            start_angle = value;
            break;
        case 51:
            end_angle = value;
            break;
        case 62:
            colour = set_dxf_color(trunc_field(value), Background);
            break;
        case 70:
            if (value == 1.0) closed = true;
            break;
        case 210:
        case 220:
        case 230:
            if (kind == 2 || kind == 3) {
                extrusion.at(code / 10 - 21) = nint_field(value);
                if (code == 230) decide_view();
            }
            break;
        default:
            break;
        }
    }

    void set_plane(int entry, std::array<double, 9> m) {
        bool& done = plane_set[static_cast<std::size_t>(entry)];
        if (done) return;
        done = true;
        S.arc_view[static_cast<std::size_t>(entry)].m = m;
        S.arc_view[static_cast<std::size_t>(entry)].valid = true;
    }

    void decide_view() {
        const TVertex& d = extrusion;
        if (d.x == 0 && d.y == -1 && d.z == 0) {
            view = 2;
            set_plane(2, {1, 0, 0, 0, 0, 1, 0, -1, 0});
        } else if (d.x == 0 && d.y == 1 && d.z == 0) {
            view = 3;
            set_plane(3, {-1, 0, 0, 0, 0, 1, 0, 1, 0});
        } else if (d.x == 0 && d.y == 0 && d.z == -1) {
            view = 4;
        } else if (d.x == 1 && d.y == 0 && d.z == 0) {
            view = 5; // the settings have no entry for this plane's matrix
        } else if (d.x == -1 && d.y == 0 && d.z == 0) {
            view = 6;
        } else {
            view = 1;
        }
    }

    static double mirror(double a) {
        if (a >= 0 && a <= 180) return 180 - a;
        if (a > 180 && a <= 360) return 540 - a;
        return a;
    }

    void make_new_element() {
        coordsx c;
        switch (kind) {
        case 1:
            c[1] = p1.x, c[2] = p1.y, c[3] = p1.z;
            add_read_element(Elements, 1, colour, c, 0, layer, view);
            break;
        case 2:
            if (segment || closing) {
                c[1] = previous.x, c[2] = previous.y, c[3] = previous.z;
                c[4] = current.x, c[5] = current.y, c[6] = current.z;
            } else if (in_polyline || header_read || sequence_end) {
                // The end of an open polyline is no line of its own.
                break;
            } else {
                c[1] = p1.x, c[2] = p1.y, c[3] = p1.z;
                c[4] = p2.x, c[5] = p2.y, c[6] = p2.z;
            }
            add_read_element(Elements, 2, colour, c, linetype, layer, view);
            break;
        case 3: {
            c[1] = p1.x, c[2] = p1.y, c[3] = p1.z;
            c[4] = radius, c[5] = start_angle, c[6] = end_angle;
            int v = view;
            if (v == 4) {
                // Seen from below: mirror into the plan view.
                c[1] = -c[1];
                c[3] = -c[3];
                const double sa = mirror(c[6]);
                const double ea = mirror(c[5]);
                c[5] = sa;
                c[6] = ea;
                v = 1;
            }
            add_read_element(Elements, 3, colour, c, linetype, layer, v);
            break;
        }
        default:
            break;
        }
    }

    TSettings& S;
    TElements& Elements;
    TLineReader& Reader;
    TAlphaColor Background;
    std::string CodeBuffer, ValueBuffer;

    // Entity values.
    int kind = 0;
    bool sequence_end = false;
    int layer = 1;
    int linetype = 1;
    TVertex p1, p2, extrusion;
    double radius = 0, start_angle = 0, end_angle = 0;
    TAlphaColor colour = 0xFF00FF00;
    int view = 1;

    // Polyline state, kept across entities for the whole file.
    bool in_polyline = false, header_read = false, vertex = false, segment = false;
    bool closing = false, closed = false;
    TVertex first, previous, current;
    std::array<bool, 7> plane_set{}; // by view code: the matrix of this plane is set
};

} // namespace

bool write_dxf(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    TAtomicFile file;
    if (!file.Create(FileName))
        throw std::system_error(file.Error(), std::generic_category(), "cannot create " + FileName);
    Settings.cdl_filename = FileName;
    std::string out = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\n";
    for (const TElement& e : Elements) {
        if (e.Deleted() || !layer_visible(Settings, e.Layer())) continue;
        write_entity(out, e, Settings);
        if (out.size() >= (1 << 16)) {
            file.Write(out);
            out.clear();
        }
    }
    out += "ENDSEC\r\n0\r\nEOF\n";
    file.Write(out);
    if (!file.Commit())
        throw std::system_error(file.Error(), std::generic_category(), "cannot write " + FileName);
    return true;
}

bool read_dxf2(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background) {
    TLineReader reader;
    if (!reader.Open(FileName)) return false;
    Settings.cdl_filename = FileName;
    if (!Settings.merge_cad) Elements.Clear();
    Settings.abort2 = false;
    std::error_code size_error;
    const std::uintmax_t file_bytes = std::filesystem::file_size(FileName, size_error);
    TDxfReader(Settings, Elements, reader, Background).Run(size_error ? 0 : file_bytes);
    recompute_extents(Settings, Elements);
    return true;
}
