// The DXF reader: group code and value pairs, sections, blocks kept for their insertions,
// and the entities turned into points, lines and arcs.
#include "DxfFile.h"

#include "AtomicFile.h"
#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "CadTextFile.h"
#include "CurveGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Converts between radians and degrees for bulge sweeps and ellipse parameters, and gives an
// ellipse's whole turn as 2 * pi.
constexpr double pi = 3.14159265358979323846;
// Blocks inside blocks deeper than this, or more entities drawn through insertions than
// this, are not expanded: a few bytes of insertions could otherwise ask for any amount.
constexpr int max_insert_depth = 16;
// 1 << 22 is 4,194,304. St.inserted counts toward it for each array placement in Insert and for
// each entity RunBlock reads from a block, across all nesting levels of one read. Once it is
// reached, further placements and block entities are dropped.
constexpr std::int64_t max_inserted_entities = std::int64_t{1} << 22;
// An INSERT whose columns times rows exceed 100,000 is skipped whole and counted under "INSERT".
constexpr std::int64_t max_array_cells = 100000;
// A mesh keeps at most 1 << 20 (1,048,576) vertices and later ones are dropped. A polygon mesh
// whose m times n needs more then draws nothing, and polyface edges naming dropped positions are
// skipped.
constexpr std::size_t max_mesh_vertices = 1 << 20;
// Distinct names held in Report->Skipped before any new name is counted under "(others)".
constexpr std::size_t max_skipped_names = 64;
// The element factory makes a whole circle of an arc shorter than this.
constexpr double shortest_arc_degrees = 0.0001;

// ---------------------------------------------------------------------------------------------
// Pairs

struct TPair {
    // Set by code_of, so -1 also stands for a code line that is not an integer. No handler below
    // has a case for -1, so such a pair is ignored.
    int code = 0;
    // A view into text the pair source holds: the file reader's current line or a stored block
    // string. Names are copied into a std::string before the next pair is read.
    std::string_view value;
};

// Returns text itself when it has no space, so the common case copies nothing. Otherwise the
// spaces are dropped into buffer, so "1 000.5" becomes "1000.5", and the view lasts only until
// buffer next changes.
std::string_view without_spaces(std::string_view text, std::string& buffer) {
    if (text.find(' ') == std::string_view::npos) return text;
    buffer.clear();
    for (char c : text)
        if (c != ' ') buffer.push_back(c);
    return buffer;
}

// A group code line: digits with an optional sign, spaces anywhere ignored; -1 for anything
// else. Every pair passes here, so it reads the digits in one go.
int code_of(std::string_view text) {
    // Digits accumulate in 64 bits, and the check after each one stops at 0x7FFFFFFF. That way
    // value never overflows and the final cast stays within int.
    long long value = 0;
    bool negative = false, sign_allowed = true, digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 0x7FFFFFFF) return -1;
            digits = true;
            sign_allowed = false;
        } else if ((c == '+' || c == '-') && sign_allowed) {
            negative = c == '-';
            sign_allowed = false;
        } else if (c != ' ') {
            return -1;
        }
    }
    if (!digits) return -1;
    return static_cast<int>(negative ? -value : value);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Pairs from the file. A code without its value line ends the pairs.
class TFilePairs {
  public:
    explicit TFilePairs(TLineReader& r) : R(r) {}
    // Two lines make a pair: the code line, then the value line. A code line that is no number
    // still yields a pair, with code -1. Only running out of lines returns false, including a last
    // code line whose value line is missing.
    bool Next(TPair& p) {
        std::string_view line;
        if (!R.ReadLine(line)) return false;
        p.code = code_of(line);
        if (!R.ReadLine(line)) return false;
        p.value = line;
        return true;
    }

  private:
    TLineReader& R;
};

struct TStoredPair {
    int code;
    std::string value;
};

// Pairs kept for a block.
class TStoredPairs {
  public:
    // V is held by reference, so the vector must outlive this object. Insert builds one over a
    // block kept in St.Blocks, which lives for the whole read.
    explicit TStoredPairs(const std::vector<TStoredPair>& v) : V(v) {}
    bool Next(TPair& p) {
        if (I >= V.size()) return false;
        p.code = V[I].code;
        p.value = V[I].value;
        ++I;
        return true;
    }

  private:
    const std::vector<TStoredPair>& V;
    std::size_t I = 0;
};

// ---------------------------------------------------------------------------------------------
// Entities

enum class TKind {
    other,
    point,
    line,
    arc,
    circle,
    polyline,
    vertex,
    seqend,
    lwpolyline,
    insert,
    spline,
    ellipse,
    section,
    endsec,
    block,
    endblk,
    eof,
};

// Dispatches on the first letter so each name meets only a few comparisons. Matching is exact and
// case-sensitive: "line" is other, and so is an empty name. Callers trim spaces and tabs first.
TKind kind_of(std::string_view name) {
    switch (name.empty() ? '\0' : name[0]) {
    case 'A':
        if (name == "ARC") return TKind::arc;
        break;
    case 'B':
        if (name == "BLOCK") return TKind::block;
        break;
    case 'C':
        if (name == "CIRCLE") return TKind::circle;
        break;
    case 'E':
        if (name == "ELLIPSE") return TKind::ellipse;
        if (name == "ENDSEC") return TKind::endsec;
        if (name == "ENDBLK") return TKind::endblk;
        if (name == "EOF") return TKind::eof;
        break;
    case 'I':
        if (name == "INSERT") return TKind::insert;
        break;
    case 'L':
        if (name == "LINE") return TKind::line;
        if (name == "LWPOLYLINE") return TKind::lwpolyline;
        break;
    case 'P':
        if (name == "POINT") return TKind::point;
        if (name == "POLYLINE") return TKind::polyline;
        break;
    case 'S':
        if (name == "SEQEND") return TKind::seqend;
        if (name == "SPLINE") return TKind::spline;
        if (name == "SECTION") return TKind::section;
        break;
    case 'V':
        if (name == "VERTEX") return TKind::vertex;
        break;
    default:
        break;
    }
    return TKind::other;
}

// The kinds whose codes are read as the first versions of this reader read them.
bool classic(TKind k) {
    // For these kinds Apply rounds the extrusion and decides the view from it, except for POINT,
    // which keeps view 1.
    return k == TKind::point || k == TKind::line || k == TKind::arc || k == TKind::circle ||
           k == TKind::polyline || k == TKind::vertex || k == TKind::seqend;
}

// One entity's values, collected as its pairs arrive. A single TEntity is reused for every entity
// of a stream, with Reset between them.
struct TEntity {
    TKind kind = TKind::other;
    std::string name;
    // Layer and linetype default to 1, and Apply turns a value that truncates to 0 into 1 as well.
    int layer = 1;
    int linetype = 1;
    TAlphaColor colour = 0xFF00FF00;
    // p1 holds codes 10/20/30 (position, centre, insertion point, polyline elevation). p2 holds
    // codes 11/21/31 (a line's end, or an ellipse's major axis taken from its centre).
    TVec3 p1, p2;
    double radius = 0, start_angle = 0, end_angle = 0;
    TVec3 rounded;      // extrusion components rounded, as the view is decided from
    TVec3 ext{0, 0, 1}; // the extrusion direction itself
    // Only the classic kinds other than POINT change it, when code 230 arrives.
    int view = 1;
    double flag70 = 0; // raw: the classic reading compares it with 1
    // Codes 71 to 74 as integers: the spline degree, the polygon mesh sizes m and n, a polyface
    // face's vertex indices, and the rows of an INSERT array.
    int i71 = 0, i72 = 0, i73 = 0, i74 = 0;
    // Codes 38 and 40 to 45 as read: LWPOLYLINE elevation, radius or ellipse ratio, INSERT scales
    // and array spacings, ellipse parameters, and a vertex bulge (42).
    double g38 = 0, g40 = 0, g41 = 0, g42 = 0, g43 = 0, g44 = 0, g45 = 0;
    // These tell an absent code from an explicit 0. An INSERT's x and y scales and an ellipse's
    // parameters take their defaults only when the code is absent, and a VERTEX bulge counts only
    // when present.
    bool has41 = false, has42 = false;
    std::string text2; // a block name
    bool attributes_follow = false;
    std::vector<TVec3> points;   // LWPOLYLINE vertices, SPLINE control points
    std::vector<double> bulges;  // LWPOLYLINE, by vertex
    std::vector<double> knots;   // SPLINE
    std::vector<double> weights; // SPLINE

    // name is set only for unknown kinds, the only ones whose name Process reads later. text2 and
    // the vectors are cleared only for INSERT, LWPOLYLINE, SPLINE and ELLIPSE. Other kinds never
    // read them, so their stale contents do no harm, and resetting the many plain entities stays
    // cheap.
    void Reset(std::string_view n) {
        kind = kind_of(n);
        if (kind == TKind::other) name.assign(n);
        layer = linetype = 1;
        colour = 0xFF00FF00;
        p1 = p2 = rounded = TVec3{};
        ext = {0, 0, 1};
        radius = start_angle = end_angle = 0;
        view = 1;
        flag70 = 0;
        i71 = i72 = i73 = i74 = 0;
        g38 = g40 = g41 = g42 = g43 = g44 = g45 = 0;
        has41 = has42 = attributes_follow = false;
        if (kind == TKind::insert || kind == TKind::lwpolyline || kind == TKind::spline ||
            kind == TKind::ellipse) {
            text2.clear();
            points.clear();
            bulges.clear();
            knots.clear();
            weights.clear();
        }
    }
    // Code 70 as an integer through trunc_field, so that its bits can be tested.
    int Flags() const { return trunc_field(flag70); }
};

struct TAttr {
    TAlphaColor colour;
    int linetype;
    int layer;
    int view;
};

// Everything one read collects beyond the elements.
struct TReadState {
    TSettings& S;
    TElements& Elements;
    TAlphaColor Background;
    TReadReport* Report;
    // Filled by ReadBlock under the upper-cased name; a later block of the same name replaces the
    // earlier one.
    std::unordered_map<std::string, std::vector<TStoredPair>> Blocks; // by upper-case name
    // Base points, under the same keys as Blocks and set together with them.
    std::unordered_map<std::string, TVec3> BlockBase;
    // Indexed by view number. An entry is set by the first arc on that plane in this read, so
    // later arcs leave St.S.arc_view alone.
    std::array<bool, 7> plane_set{};
    // Shared by every stream of the read, nested ones included, so max_inserted_entities bounds
    // the whole read.
    std::int64_t inserted = 0;
    // Passed to read_outcome. SECTION, ENDSEC, EOF and BLOCK records set it, as does any entity
    // whose name kind_of knows.
    bool structure_seen = false; // a pair that only DXF has

    // The key is at most 32 bytes of the name, with bytes below 0x20 and 0x7F shown as '?', or "?"
    // for an empty name. Once 64 distinct names are held, a name not yet held counts under
    // "(others)", so the map grows by at most that one key.
    void Skip(std::string_view name) {
        if (!Report) return;
        std::string key;
        for (char c : name.substr(0, 32))
            key.push_back(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F ? c : '?');
        if (key.empty()) key = "?";
        if (Report->Skipped.size() >= max_skipped_names && !Report->Skipped.count(key))
            key = "(others)";
        ++Report->Skipped[key];
    }
};

// Only ASCII letters change; other bytes stay as they are.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// std::fmod keeps the sign of a, hence the correction: -30 gives 330, 725 gives 5, and 360 gives
// 0.
double normal_angle(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360 : a;
}

// Turns entities into elements; one per stream of entities (the file, or a block being
// inserted), each with its own polyline state.
class TEntityStream {
  public:
    // Plain is true when the frame is the identity, as the file stream's TFrame{} is. A Plain
    // stream passes coordinates through unmapped and keeps the classic view handling of lines,
    // arcs and vertices.
    TEntityStream(TReadState& st, const TFrame& frame, int depth)
        : St(st), M(frame), Plain(frame.Identity()), Depth(depth) {}

    // Reads the entity's pairs up to the next code 0, whose value becomes next_name. False
    // when the pairs ended first.
    template <class Pairs> bool Parse(Pairs& pairs, TEntity& e, std::string& next_name) {
        // Works with both TFilePairs and TStoredPairs. When the pairs end, the entity has still
        // collected its values and callers process it anyway, so a last entity with no code 0
        // after it is still drawn.
        TPair p;
        while (pairs.Next(p)) {
            if (p.code == 0) {
                next_name.assign(trimmed(p.value));
                return true;
            }
            Apply(e, p);
        }
        return false;
    }

    void Process(const TEntity& e) {
        // Any entity but VERTEX or SEQEND ends an open polyline, as a missing SEQEND would.
        // EndPolyline(nullptr) draws no closing side, but a mesh is still drawn.
        if (e.kind != TKind::vertex && e.kind != TKind::seqend && Poly.open) EndPolyline(nullptr);
        switch (e.kind) {
        case TKind::point:
            Point(e);
            break;
        case TKind::line:
            Line(e);
            break;
        case TKind::arc:
        case TKind::circle:
            Arc(e);
            break;
        case TKind::polyline:
            StartPolyline(e);
            break;
        case TKind::vertex:
            Vertex(e);
            break;
        case TKind::seqend:
            if (Poly.open) EndPolyline(&e);
            break;
        case TKind::lwpolyline:
            LwPolyline(e);
            break;
        case TKind::insert:
            Insert(e);
            break;
        case TKind::spline:
            Spline(e);
            break;
        case TKind::ellipse:
            Ellipse(e);
            break;
        case TKind::other:
            // An attribute definition is a template for the ATTRIBs of an insertion.
            if (e.name != "ATTDEF") St.Skip(e.name);
            break;
        // SECTION, ENDSEC and EOF are handled by TDxfReader before Process. A BLOCK or ENDBLK met
        // outside the BLOCKS section is read and dropped here.
        default:
            break;
        }
    }

    // The end of the stream: a polyline still open ends without its closing side.
    void Finish() {
        if (Poly.open) EndPolyline(nullptr);
    }

  private:
    // Works in three passes. Codes 2, 6, 8 and 62 mean the same for every kind and return at once.
    // Then come the list codes of LWPOLYLINE and SPLINE, and what is left goes to the shared
    // fields.
    void Apply(TEntity& e, const TPair& p) {
        const int code = p.code;
        // Tries read_plain_real first. Only when that fails is the value read again by read_real,
        // with its spaces removed through ValueBuffer.
        auto real = [&] {
            double v = 0.0;
            return read_plain_real(p.value, v) ? v
                                               : read_real(without_spaces(p.value, ValueBuffer));
        };
        switch (code) {
        case 2:
            // Only an INSERT keeps code 2, its block name; Insert upper-cases it for the lookup.
            if (e.kind == TKind::insert) e.text2.assign(trimmed(p.value));
            return;
        case 6:
            e.linetype = trunc_field(real());
            if (e.linetype == 0) e.linetype = 1;
            return;
        case 8:
            e.layer = trunc_field(real());
            if (e.layer == 0) e.layer = 1;
            return;
        case 62:
            e.colour = set_dxf_color(trunc_field(real()), St.Background);
            return;
        default:
            break;
        }
        switch (e.kind) {
        case TKind::lwpolyline:
            switch (code) {
            // Each code 10 starts a vertex with bulge 0, so points and bulges stay the same
            // length, which LwPolyline relies on when indexing bulges. A code 20 or 42 before any
            // 10 is ignored.
            case 10:
                e.points.push_back({real(), 0, 0});
                e.bulges.push_back(0);
                return;
            case 20:
                if (!e.points.empty()) e.points.back().y = real();
                return;
            case 42:
                if (!e.bulges.empty()) e.bulges.back() = real();
                return;
            default:
                break;
            }
            break;
        case TKind::spline:
            switch (code) {
            // Spline builds its curve from these points, the knots (40), the weights (41) and the
            // degree (71) only.
            case 10:
                e.points.push_back({real(), 0, 0});
                return;
            case 20:
                if (!e.points.empty()) e.points.back().y = real();
                return;
            case 30:
                if (!e.points.empty()) e.points.back().z = real();
                return;
            // Because these return, a SPLINE's g40 and g41 stay 0.
            case 40:
                e.knots.push_back(real());
                return;
            case 41:
                e.weights.push_back(real());
                return;
            default:
                break;
            }
            break;
        default:
            break;
        }
        switch (code) {
        case 10:
            e.p1.x = real();
            break;
        case 20:
            e.p1.y = real();
            break;
        case 30:
            e.p1.z = real();
            break;
        case 11:
            e.p2.x = real();
            break;
        case 21:
            e.p2.y = real();
            break;
        case 31:
            e.p2.z = real();
            break;
        case 38:
            e.g38 = real();
            break;
        case 40:
            e.g40 = real();
            // The radius is set only for these kinds; an ELLIPSE keeps code 40 in g40 as its axis
            // ratio.
            if (e.kind == TKind::line || e.kind == TKind::arc || e.kind == TKind::circle ||
                e.kind == TKind::polyline || e.kind == TKind::vertex || e.kind == TKind::seqend)
                e.radius = e.g40;
            break;
        case 41:
            e.g41 = real();
            e.has41 = true;
            break;
        case 42:
            e.g42 = real();
            e.has42 = true;
            break;
        case 43:
            e.g43 = real();
            break;
        case 44:
            e.g44 = real();
            break;
        case 45:
            e.g45 = real();
            break;
        case 50:
            e.start_angle = real();
            break;
        case 51:
            e.end_angle = real();
            break;
        case 66:
            e.attributes_follow = trunc_field(real()) == 1;
            break;
        case 70:
            e.flag70 = real();
            break;
        case 71:
            e.i71 = trunc_field(real());
            break;
        case 72:
            e.i72 = trunc_field(real());
            break;
        case 73:
            e.i73 = trunc_field(real());
            break;
        case 74:
            e.i74 = trunc_field(real());
            break;
        // ext keeps the raw direction for the arbitrary axis frames. For classic kinds other than
        // POINT, the rounded components decide the view when code 230 arrives, from whatever 210
        // and 220 values were read by then. An entity with no code 230 keeps view 1.
        case 210:
        case 220:
        case 230: {
            const double v = real();
            (code == 210 ? e.ext.x : code == 220 ? e.ext.y : e.ext.z) = v;
            if (classic(e.kind) && e.kind != TKind::point) {
                (code == 210   ? e.rounded.x
                 : code == 220 ? e.rounded.y
                               : e.rounded.z) = nint_field(v);
                if (code == 230) e.view = DecideView(e.rounded);
            }
            break;
        }
        default:
            break;
        }
    }

    // Writes into St.S.arc_view only for the first arc of the read on that plane; read_dxf2 starts
    // plane_set all false.
    void SetPlane(int entry, std::array<double, 9> m) {
        bool& done = St.plane_set[static_cast<std::size_t>(entry)];
        if (done) return;
        done = true;
        St.S.arc_view[static_cast<std::size_t>(entry)].m = m;
        St.S.arc_view[static_cast<std::size_t>(entry)].valid = true;
    }

    // Compares the rounded components exactly. (0,-1,0) gives view 2 and (0,1,0) gives view 3,
    // each also setting its arc-view matrix. (0,0,-1) gives 4, which Arc mirrors into plan.
    // Anything else, (0,0,1) included, gives 1.
    int DecideView(const TVec3& d) {
        if (d.x == 0 && d.y == -1 && d.z == 0) {
            SetPlane(2, {1, 0, 0, 0, 0, 1, 0, -1, 0});
            return 2;
        }
        if (d.x == 0 && d.y == 1 && d.z == 0) {
            SetPlane(3, {-1, 0, 0, 0, 0, 1, 0, 1, 0});
            return 3;
        }
        if (d.x == 0 && d.y == 0 && d.z == -1) return 4;
        if (d.x == 1 && d.y == 0 && d.z == 0) return 5; // the settings hold no matrix for it
        if (d.x == -1 && d.y == 0 && d.z == 0) return 6;
        return 1;
    }

    static TAttr AttrOf(const TEntity& e, int view = 1) {
        return {e.colour, e.linetype, e.layer, view};
    }

    // ---- output

    void AddLine(TVec3 a, TVec3 b, const TAttr& at) {
        // coordsx is filled from index 1: 1 to 3 hold the start, 4 to 6 the end. Type 2 is what
        // every line here is made with.
        coordsx c;
        c[1] = a.x, c[2] = a.y, c[3] = a.z, c[4] = b.x, c[5] = b.y, c[6] = b.z;
        add_read_element(St.Elements, 2, at.colour, c, at.linetype, at.layer, at.view);
    }

    void AddPolyline(const std::vector<TVec3>& points, const TFrame& f, const TAttr& at) {
        for (std::size_t i = 1; i < points.size(); ++i)
            AddLine(f.Map(points[i - 1]), f.Map(points[i]), at);
    }

    // A counter-clockwise arc in the x-y plane of frame f: an arc element where f maps that
    // plane onto a plan plane without distortion, lines otherwise.
    void AddArc(const TFrame& f, double cx, double cy, double cz, double r, double sa, double ea,
                const TAttr& at) {
        // When plan_similarity succeeds, the radius is multiplied by scale and the angles are
        // turned by rotation, in degrees. A mirror reverses the direction, so the ends swap and
        // negate: rotation 90, sa 0, ea 45 gives 45 to 90.
        double scale = 1, rotation = 0;
        bool mirrored = false;
        if (plan_similarity(f, scale, rotation, mirrored)) {
            const TVec3 centre = f.Map({cx, cy, cz});
            coordsx c;
            c[1] = centre.x, c[2] = centre.y, c[3] = centre.z, c[4] = r * scale;
            // An exact 360 sweep is kept as 0 to 360, because normal_angle would turn its end into
            // its start: 30 to 390 would become 30 to 30.
            const bool full = ea - sa == 360;
            if (full) {
                c[5] = 0, c[6] = 360;
            } else if (!mirrored) {
                c[5] = normal_angle(sa + rotation), c[6] = normal_angle(ea + rotation);
            } else {
                c[5] = normal_angle(rotation - ea), c[6] = normal_angle(rotation - sa);
            }
            add_read_element(St.Elements, 3, at.colour, c, at.linetype, at.layer, 1);
            return;
        }
        // Otherwise the arc is cut into points in f's own plane and drawn as mapped lines.
        AddPolyline(arc_points(cx, cy, cz, r, sa, ea), f, at);
    }

    // ---- entities

    void Point(const TEntity& e) {
        coordsx c;
        const TVec3 p = Plain ? e.p1 : M.Map(e.p1);
        c[1] = p.x, c[2] = p.y, c[3] = p.z;
        add_read_element(St.Elements, 1, e.colour, c, 0, e.layer, 1);
    }

    void Line(const TEntity& e) {
        // In a Plain stream a line keeps the view its extrusion gave; mapped lines are in plan,
        // with view 1.
        if (Plain)
            AddLine(e.p1, e.p2, AttrOf(e, e.view));
        else
            AddLine(M.Map(e.p1), M.Map(e.p2), AttrOf(e, 1));
    }

    // Reflects an angle across the y axis within 0 to 360: 30 gives 150, 200 gives 340, and 360
    // gives 180. Angles outside that range come back unchanged.
    static double Mirror(double a) {
        if (a >= 0 && a <= 180) return 180 - a;
        if (a > 180 && a <= 360) return 540 - a;
        return a;
    }

    void Arc(const TEntity& e) {
        const double sa = e.kind == TKind::circle ? 0 : e.start_angle;
        const double ea = e.kind == TKind::circle ? 0 : e.end_angle;
        if (!Plain) {
            // Inside a block: the arc's own plane, then the insertion.
            if (!(e.radius > 0)) return;
            // Equal ends, which every CIRCLE has here, mean a whole turn: sa to sa + 360.
            const double end = ea - sa == 0 ? sa + 360 : ea;
            AddArc(M.After(arbitrary_axis(e.ext)), e.p1.x, e.p1.y, e.p1.z, e.radius, sa, end,
                   AttrOf(e));
            return;
        }
        coordsx c;
        c[1] = e.p1.x, c[2] = e.p1.y, c[3] = e.p1.z;
        c[4] = e.radius, c[5] = sa, c[6] = ea;
        // In a Plain stream the centre and angles go to the element unmapped, with the view from
        // the extrusion, and a CIRCLE goes with both ends 0.
        int v = e.view;
        if (v == 4) {
            // Seen from below: mirror into the plan view.
            c[1] = -c[1];
            c[3] = -c[3];
            const double s = Mirror(c[6]);
            const double t = Mirror(c[5]);
            c[5] = s;
            c[6] = t;
            v = 1;
        }
        add_read_element(St.Elements, 3, e.colour, c, e.linetype, e.layer, v);
    }

    // A polyline segment from a to b in the frame f with the bulge of a. An arc that no arc
    // element can hold (one shorter than the factory's shortest arc, which it would make a
    // whole circle, or one wider than the coordinate limit) is drawn as lines from a to b; for
    // a tiny bulge that is the chord itself.
    void Segment(const TFrame& f, TVec3 a, TVec3 b, double bulge, const TAttr& at) {
        // A zero or non-finite bulge, or two ends at the same x and y, make a straight line.
        if (bulge != 0 && std::isfinite(bulge) && (a.x != b.x || a.y != b.y)) {
            const TPlaneArc arc = bulge_arc(a.x, a.y, b.x, b.y, bulge);
            // The bulge is the tangent of a quarter of the sweep, so bulge 1 sweeps 180 degrees.
            // Bulge 1e-7 sweeps about 0.0000229 degrees, below shortest_arc_degrees, so it goes to
            // bulge_points.
            const double sweep = 4 * std::atan(std::fabs(bulge)) * 180 / pi;
            if (std::isfinite(arc.r) && arc.r > 0 && arc.r <= ELEMENT_COORD_LIMIT &&
                std::fabs(arc.cx) <= ELEMENT_COORD_LIMIT &&
                std::fabs(arc.cy) <= ELEMENT_COORD_LIMIT && sweep >= shortest_arc_degrees) {
                AddArc(f, arc.cx, arc.cy, a.z, arc.r, arc.sa, arc.ea, at);
                return;
            }
            AddPolyline(bulge_points(a.x, a.y, b.x, b.y, a.z, bulge), f, at);
            return;
        }
        AddLine(f.Map(a), f.Map(b), at);
    }

    void LwPolyline(const TEntity& e) {
        const std::size_t n = e.points.size();
        // One vertex or none draws nothing, even when flagged closed.
        if (n < 2) return;
        const TFrame f = M.After(arbitrary_axis(e.ext));
        const TAttr at = AttrOf(e);
        // Each vertex sits at the elevation g38 in the entity's own plane, which f then maps.
        auto vertex = [&](std::size_t i) { return TVec3{e.points[i].x, e.points[i].y, e.g38}; };
        for (std::size_t i = 1; i < n; ++i)
            Segment(f, vertex(i - 1), vertex(i), e.bulges[i - 1], at);
        // Flag 1 closes it, from the last vertex to the first with the last vertex's bulge. With
        // three vertices that is vertex 2 to vertex 0, using bulges[2].
        if (e.Flags() & 1) Segment(f, vertex(n - 1), vertex(0), e.bulges[n - 1], at);
    }

    // ---- old-style polylines: the vertices stream in; each segment is made when its end
    // vertex arrives, with that vertex's attributes, and the closing side with the SEQEND's.

    struct TMeshVertex {
        TVec3 p;
        int flags;
        // Codes 71 to 74: a polyface face's vertices, numbered from 1, with a negative one
        // starting a hidden edge.
        int index[4];
    };
    // One polyline in progress. Each stream has its own, so a polyline inside an inserted block
    // does not disturb one open in the file.
    struct TPolyState {
        bool open = false;
        int flags = 0;
        // The insertion frame alone for 3D polylines and meshes, and the entity's arbitrary axis
        // frame then the insertion for plane polylines. It is chosen once and kept for every
        // vertex.
        TFrame frame;
        // Code 30 of the POLYLINE: the z of every vertex of a plane polyline.
        double elevation = 0;
        // The POLYLINE record's own attributes, used for mesh edges; other segments take those of
        // their end vertex.
        TAttr header{};
        bool have_first = false;
        TVec3 first, previous;
        // The bulge of the previous vertex, which shapes the segment starting there.
        double previous_bulge = 0;
        // Codes 71 and 72 of the POLYLINE: the polygon mesh's row and column counts.
        int m = 0, n = 0;
        std::vector<TMeshVertex> mesh;
    };

    // Flag 16 marks a polygon mesh and 64 a polyface mesh; their vertices are gathered and drawn
    // only when the polyline ends.
    bool Mesh() const { return (Poly.flags & (16 | 64)) != 0; }

    void StartPolyline(const TEntity& e) {
        Poly.open = true;
        Poly.flags = e.Flags();
        Poly.frame = (Poly.flags & (8 | 16 | 64)) ? M : M.After(arbitrary_axis(e.ext));
        Poly.elevation = e.p1.z;
        Poly.header = AttrOf(e);
        Poly.have_first = false;
        Poly.previous_bulge = 0;
        Poly.m = e.i71;
        Poly.n = e.i72;
        Poly.mesh.clear();
    }

    void Vertex(const TEntity& e) {
        // A vertex outside a polyline belongs to nothing.
        if (!Poly.open) return;
        const int vflags = e.Flags();
        if (Mesh()) {
            // Positions and faces alike are kept in arrival order, up to max_mesh_vertices.
            if (Poly.mesh.size() < max_mesh_vertices)
                Poly.mesh.push_back({e.p1, vflags, {e.i71, e.i72, e.i73, e.i74}});
            return;
        }
        // The control points of a spline-fit polyline frame the curve; they are not on it.
        if (vflags & 16) return;
        const bool plane = (Poly.flags & 8) == 0;
        const TVec3 p = plane ? TVec3{e.p1.x, e.p1.y, Poly.elevation} : e.p1;
        // The segment ends at this vertex and takes its attributes; a 3D polyline's bulges are
        // ignored.
        if (Poly.have_first)
            Segment(Poly.frame, Poly.previous, p, plane ? Poly.previous_bulge : 0,
                    AttrOf(e, Plain ? e.view : 1));
        else
            Poly.first = p;
        Poly.have_first = true;
        Poly.previous = p;
        // A vertex without code 42 has no bulge, even if an earlier vertex had one.
        Poly.previous_bulge = e.has42 ? e.g42 : 0;
    }

    void EndPolyline(const TEntity* seqend) {
        if (Mesh()) {
            MeshLines();
        } else if (seqend && (Poly.flags & 1) && Poly.have_first) {
            const bool plane = (Poly.flags & 8) == 0;
            Segment(Poly.frame, Poly.previous, Poly.first, plane ? Poly.previous_bulge : 0,
                    AttrOf(*seqend, Plain ? seqend->view : 1));
        }
        Poly.open = false;
        Poly.mesh.clear();
    }

    void MeshLines() {
        const auto& v = Poly.mesh;
        const TAttr at = Poly.header;
        if (Poly.flags & 64) {
            // Polyface: the vertices that are positions, then faces naming them from 1; an
            // edge is drawn once, and not when its start index is negative.
            std::vector<TVec3> positions;
            // Vertices flagged 64 are the positions, in order, so index k names positions[k - 1].
            for (const TMeshVertex& x : v)
                if (x.flags & 64) positions.push_back(x.p);
            std::unordered_set<std::uint64_t> drawn;
            for (const TMeshVertex& x : v) {
                // A face record has flag 128 and not 64; vertices that are neither positions nor
                // faces are passed over.
                if ((x.flags & 64) || !(x.flags & 128)) continue;
                int count = 0;
                // A face has up to four indices and ends at the first 0. For indices 1, 2, -3 the
                // edges 1-2 and 2-3 are drawn, and 3-1 is not, since its start is negative.
                while (count < 4 && x.index[count] != 0)
                    ++count;
                for (int i = 0; i < count; ++i) {
                    const int a = x.index[i], b = x.index[(i + 1) % count];
                    const auto ia = static_cast<std::size_t>(std::abs(a));
                    const auto ib = static_cast<std::size_t>(std::abs(b));
                    // Indices beyond the positions, and edges from a vertex to itself, are skipped
                    // as well.
                    if (a < 0 || ia > positions.size() || ib > positions.size() || ia == ib ||
                        ib == 0)
                        continue;
                    // The key is the same in both directions, so an edge shared by two faces is
                    // drawn once.
                    const std::uint64_t key =
                        (std::uint64_t{std::min(ia, ib)} << 32) | std::max(ia, ib);
                    if (!drawn.insert(key).second) continue;
                    AddLine(M.Map(positions[ia - 1]), M.Map(positions[ib - 1]), at);
                }
            }
            return;
        }
        // Polygon mesh: m rows of n vertices, closed across rows (flag 1) and along them (32).
        const int m = Poly.m, n = Poly.n;
        // Fewer stored vertices than m times n draws nothing; the product is taken in 64 bits.
        if (m < 1 || n < 1 ||
            static_cast<std::int64_t>(m) * n > static_cast<std::int64_t>(v.size()))
            return;
        // Rows are stored one after another, so vertex (i, j) is at i * n + j.
        auto at_ = [&](int i, int j) { return M.Map(v[static_cast<std::size_t>(i * n + j)].p); };
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j + 1 < n; ++j)
                AddLine(at_(i, j), at_(i, j + 1), at);
            // A closing edge is drawn only when a row has more than two vertices, since with two
            // it would repeat the only edge. For n = 3 and flag 32, each row draws (0,1), (1,2)
            // and (2,0).
            if ((Poly.flags & 32) && n > 2) AddLine(at_(i, n - 1), at_(i, 0), at);
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + 1 < m; ++i)
                AddLine(at_(i, j), at_(i + 1, j), at);
            // The same holds across rows with flag 1, only when m is above 2.
            if ((Poly.flags & 1) && m > 2) AddLine(at_(m - 1, j), at_(0, j), at);
        }
    }

    // ---- insertions

    void Insert(const TEntity& e) {
        // The lookup ignores ASCII case. Only blocks read before this INSERT are found, so an
        // ENTITIES section placed before BLOCKS inserts nothing.
        const std::string key = upper(e.text2);
        const auto found = St.Blocks.find(key);
        // The depth check also stops a block that inserts itself.
        if (found == St.Blocks.end() || Depth >= max_insert_depth) {
            St.Skip("INSERT");
            return;
        }
        const TVec3 base = St.BlockBase[key];
        // x and y scales default to 1 only when absent; a z scale of 0 is taken as 1.
        const double sx = e.has41 ? e.g41 : 1, sy = e.has42 ? e.g42 : 1;
        const double sz = e.g43 != 0 ? e.g43 : 1;
        // Codes 70 and 71 give the columns and rows, each at least 1; their product is taken in 64
        // bits.
        const std::int64_t columns = std::max(1, trunc_field(e.flag70));
        const std::int64_t rows = std::max(1, e.i71);
        if (columns * rows > max_array_cells) {
            St.Skip("INSERT");
            return;
        }
        // The insertion point and rotation lie in the extrusion's plane, and rotate turns about
        // its z axis by code 50.
        const TFrame outer = M.After(arbitrary_axis(e.ext));
        const TFrame rotate = rotation_z(e.start_angle);
        for (std::int64_t r = 0; r < rows; ++r) {
            for (std::int64_t c = 0; c < columns; ++c) {
                // Block point p lands at insertion + R (S (p - base) + array offset).
                TFrame local{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}, {}};
                local.t = TVec3{-sx * base.x + static_cast<double>(c) * e.g44,
                                -sy * base.y + static_cast<double>(r) * e.g45, -sz * base.z};
                TFrame placed = rotate.After(local);
                placed.t = placed.t + e.p1;
                // Each placement counts, so that empty blocks in arrays cannot run on.
                if (++St.inserted >= max_inserted_entities) {
                    St.Skip("INSERT");
                    return;
                }
                // Each placement reads the block through a fresh stream one level deeper, with its
                // own polyline state and the combined frame.
                TEntityStream inner(St, outer.After(placed), Depth + 1);
                TStoredPairs pairs(found->second);
                inner.RunBlock(pairs);
            }
        }
    }

  public:
    // The entities of a block, from its first code 0 on.
    void RunBlock(TStoredPairs& pairs) {
        // Stored blocks begin with a code 0 pair, so this loop normally stops at once.
        TPair p;
        std::string name;
        bool have = false;
        while (pairs.Next(p))
            if (p.code == 0) {
                name.assign(trimmed(p.value));
                have = true;
                break;
            }
        TEntity e;
        while (have && St.inserted < max_inserted_entities) {
            // Every entity read from a block counts toward the shared limit, which ends the loop
            // when reached.
            ++St.inserted;
            e.Reset(name);
            have = Parse(pairs, e, name);
            Process(e);
        }
        Finish();
    }

  private:
    void Spline(const TEntity& e) {
        // Fewer than two points back from nurbs_points counts the spline as skipped.
        const std::vector<TVec3> points = nurbs_points(e.i71, e.knots, e.points, e.weights);
        if (points.size() < 2) {
            St.Skip("SPLINE");
            return;
        }
        // Only the stream frame maps a spline; no arbitrary axis frame is applied.
        AddPolyline(points, M, AttrOf(e));
    }

    void Ellipse(const TEntity& e) {
        const TVec3 major = e.p2;
        const double a = length(major);
        const double ratio = e.g40;
        const double n = length(e.ext);
        if (!(a > 0) || !(ratio > 0) || !(n > 0) || !std::isfinite(a) || !std::isfinite(ratio)) {
            St.Skip("ELLIPSE");
            return;
        }
        // The minor axis is the unit normal crossed with the major axis, scaled by the ratio:
        // major (2,0,0), normal (0,0,1) and ratio 0.5 give minor (0,1,0).
        const TVec3 minor = ratio * cross((1 / n) * e.ext, major);
        // Parameters are in radians, and the defaults give the whole ellipse.
        double t0 = e.has41 ? e.g41 : 0, t1 = e.has42 ? e.g42 : 2 * pi;
        if (!std::isfinite(t0) || !std::isfinite(t1)) {
            St.Skip("ELLIPSE");
            return;
        }
        // Parameters of any size in whole turns, so that no step below depends on their size.
        if (std::fabs(t0) > 2 * pi || std::fabs(t1) > 2 * pi) {
            // ccw_sweep gives the counter-clockwise span. t0 is brought within a turn and t1
            // rebuilt from it, so no loop below runs over many turns.
            const double sweep = ccw_sweep(t0, t1, 2 * pi);
            t0 = std::fmod(t0, 2 * pi);
            t1 = t0 + sweep;
        }
        // Within a turn or two of each other here.
        while (t1 <= t0)
            t1 += 2 * pi;
        // Together these leave 0 < t1 - t0 <= 2 pi: t0 = 5 with t1 = 1 becomes t1 = 1 + 2 pi,
        // about 7.28.
        while (t1 - t0 > 2 * pi + 1e-12)
            t1 -= 2 * pi;
        if (ratio == 1) {
            // A circle in the plane of its axes.
            const TFrame f =
                M.After(TFrame{(1 / a) * major, (1 / a) * minor, (1 / n) * e.ext, e.p1});
            // A whole turn is passed as start plus exactly 360, so that AddArc's exact 360 test
            // sees it.
            const bool full = std::fabs(t1 - t0 - 2 * pi) < 1e-12;
            AddArc(f, 0, 0, 0, a, t0 * 180 / pi, full ? t0 * 180 / pi + 360 : t1 * 180 / pi,
                   AttrOf(e));
            return;
        }
        // Any other ratio becomes lines through ellipse_points, mapped by the stream frame.
        AddPolyline(ellipse_points(e.p1, major, minor, t0, t1), M, AttrOf(e));
    }

    TReadState& St;
    // Maps this stream's coordinates into the drawing: the identity for the file, the placement
    // for an inserted block.
    TFrame M;
    bool Plain;
    // 0 for the file and one more for each nested insertion, compared with max_insert_depth.
    int Depth;
    TPolyState Poly;
    // Scratch space for without_spaces, reused so that values with spaces need no fresh string
    // each time.
    std::string ValueBuffer;
};

// The file: sections, blocks kept, entities of the ENTITIES section (and of a file without
// sections) drawn.
class TDxfReader {
  public:
    // The file's stream has the identity frame and depth 0, so it is Plain.
    TDxfReader(TReadState& st, TLineReader& r) : St(st), Pairs(r), Stream(st, TFrame{}, 0) {}

    // A big drawing would grow its list a doubling at a time, each step copying every element
    // into fresh memory, which costs more than the reading. Once the file shows that it is
    // big, room for what its size can hold is made at once: room not used costs address
    // space only.
    void Run(std::uintmax_t file_bytes) {
        // After 65,536 elements from this read, the list is reserved once for start plus
        // file_bytes / 64, capped at 1 << 23. A 100,000,000-byte file gives room for 1,562,500
        // elements.
        constexpr int reserve_after = 1 << 16;
        constexpr std::uintmax_t bytes_per_entity = 64; // a line takes about 100
        constexpr std::uintmax_t reserve_limit = 1 << 23;
        const int start = St.Elements.Count();
        bool reserved = false;

        TPair p;
        std::string name;
        bool have = false;
        // Up to the first code 0.
        while (!have && Pairs.Next(p))
            if (p.code == 0) {
                name.assign(trimmed(p.value));
                have = true;
            }
        // none holds before any SECTION and after each ENDSEC, and entities there are drawn.
        enum { none, entities, blocks, other } section = none;
        TEntity e;
        // abort2 ends the loop; EOF sets it, and read_dxf2 clears it before reading.
        while (have && !St.S.abort2) {
            const TKind kind = kind_of(name);
            // The SECTION's own pairs are read for its name (code 2); a section without one stays
            // other and is passed over.
            if (kind == TKind::section) {
                St.structure_seen = true;
                section = other;
                have = false;
                while (Pairs.Next(p)) {
                    if (p.code == 0) {
                        name.assign(trimmed(p.value));
                        have = true;
                        break;
                    }
                    if (p.code == 2) {
                        const std::string_view s = trimmed(p.value);
                        section = s == "ENTITIES" ? entities : s == "BLOCKS" ? blocks : other;
                    }
                }
                continue;
            }
            if (kind == TKind::endsec) {
                St.structure_seen = true;
                // Ends a polyline the section left open, so it cannot run on into the next
                // section.
                Stream.Finish();
                section = none;
                have = SkipTo(name);
                continue;
            }
            if (kind == TKind::eof) {
                St.structure_seen = true;
                St.S.abort2 = true;
                break;
            }
            if (section == blocks) {
                have = kind == TKind::block ? ReadBlock(name) : SkipTo(name);
                continue;
            }
            if (section == other) {
                have = SkipTo(name);
                continue;
            }
            e.Reset(name);
            // Only names kind_of knows count as DXF structure; unknown entity names do not.
            if (kind != TKind::other) St.structure_seen = true;
            have = Stream.Parse(Pairs, e, name);
            Stream.Process(e);
            // Counted from this read's start, so elements kept by merge_cad do not trigger it.
            if (!reserved && St.Elements.Count() - start >= reserve_after) {
                reserved = true;
                const auto room = std::min(file_bytes / bytes_per_entity, reserve_limit);
                St.Elements.Reserve(start + static_cast<int>(room));
            }
        }
        Stream.Finish();
    }

  private:
    // Passes over pairs to the next code 0, whose value becomes name; returns false when the pairs
    // end.
    bool SkipTo(std::string& name) {
        TPair p;
        while (Pairs.Next(p))
            if (p.code == 0) {
                name.assign(trimmed(p.value));
                return true;
            }
        return false;
    }

    // A block: its name and base point, then its entities kept as pairs up to ENDBLK.
    bool ReadBlock(std::string& name) {
        // In the header, code 2 gives the name (upper-cased) and 10/20/30 the base point; other
        // codes are read and dropped.
        St.structure_seen = true;
        TPair p;
        std::string block;
        TVec3 base;
        bool have = false;
        std::string buffer;
        while (Pairs.Next(p)) {
            if (p.code == 0) {
                name.assign(trimmed(p.value));
                have = true;
                break;
            }
            // Code 2 is text, so it alone is not read as a number.
            const double v = p.code == 2 ? 0 : read_real(without_spaces(p.value, buffer));
            switch (p.code) {
            case 2:
                block = upper(trimmed(p.value));
                break;
            case 10:
                base.x = v;
                break;
            case 20:
                base.y = v;
                break;
            case 30:
                base.z = v;
                break;
            default:
                break;
            }
        }
        std::vector<TStoredPair> pairs;
        // Each entity is kept unparsed as its code 0 pair and its following pairs, so every
        // insertion parses it anew in its own frame.
        while (have) {
            const TKind kind = kind_of(name);
            // BLOCK, ENDSEC and EOF also end a block that lacks its ENDBLK; name then holds that
            // record for Run.
            if (kind == TKind::endblk || kind == TKind::endsec || kind == TKind::eof ||
                kind == TKind::block)
                break;
            pairs.push_back({0, name});
            have = false;
            while (Pairs.Next(p)) {
                if (p.code == 0) {
                    name.assign(trimmed(p.value));
                    have = true;
                    break;
                }
                pairs.push_back({p.code, std::string(p.value)});
            }
        }
        // Stored even with no entities, so an insertion of an empty block finds it and draws
        // nothing.
        St.Blocks[block] = std::move(pairs);
        St.BlockBase[block] = base;
        // ENDBLK's own pairs are passed over; any other record stays in name for Run.
        if (have && kind_of(name) == TKind::endblk) return SkipTo(name);
        return have;
    }

    TReadState& St;
    TFilePairs Pairs;
    TEntityStream Stream;
};

} // namespace

bool read_dxf2(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background, TReadReport* Report) {
    TLineReader reader;
    if (!reader.Open(FileName)) {
        if (Report) Report->Problem = "cannot open it";
        return false;
    }
    return read_dxf2(Settings, Elements, reader, FileName, Background, Report);
}

bool read_dxf2(TSettings& Settings, TElements& Elements, TLineReader& reader,
               const std::string& FileName, TAlphaColor Background, TReadReport* Report) {
    // A binary DXF starts with this sentinel, then CR LF.
    std::string_view first;
    // Only the first line is checked. Unread puts it back so that pair reading starts with it, and
    // an empty file skips both steps.
    if (reader.ReadLine(first)) {
        if (first.starts_with("AutoCAD Binary DXF")) {
            if (Report)
                Report->Problem = "a binary DXF file, which is not read (save it as ASCII DXF)";
            return false;
        }
        reader.Unread();
    }
    Settings.cdl_filename = FileName;
    // With merge_cad set, the read adds to the elements already present.
    if (!Settings.merge_cad) Elements.Clear();
    Settings.abort2 = false;
    // Counting from here lets read_outcome tell whether this read added anything, merged or not.
    const int before = Elements.Count();
    // Fresh state for each read: no blocks, no plane matrices set and no insertions counted.
    TReadState state{Settings, Elements, Background, Report, {}, {}, {}, 0, false};
    TDxfReader(state, reader).Run(reader.Size());
    // Runs even when the read stopped part-way, over whatever the list holds.
    recompute_extents(Settings, Elements);
    // Passes on the reader's error, whether elements were added, and whether any DXF structure was
    // seen.
    return read_outcome(reader.Error(), Elements.Count() != before, state.structure_seen,
                        "a DXF file", Report);
}
