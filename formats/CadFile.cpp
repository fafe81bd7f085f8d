#include "CadFile.h"

#include "AtomicFile.h"
#include "CadDrawFMXOps.h"
#include "CdlFile.h"
#include "DxfFile.h"
#include "IgesFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace {

bool ends_with_nocase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != suffix[i]) return false;
    }
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Which way a decimal text out of the double range went: true for too large.
bool overflows(std::string_view digits, long long exponent) {
    long long magnitude = 0;
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == '0'))
        ++i;
    std::size_t point = digits.find('.');
    if (point == std::string_view::npos) point = digits.size();
    if (i < point) {
        magnitude = static_cast<long long>(point - i);
    } else {
        std::size_t j = point + 1;
        while (j < digits.size() && digits[j] == '0')
            ++j;
        magnitude = -static_cast<long long>(j - point - 1);
    }
    return magnitude + exponent > 0;
}

// Optional sign, digits with an optional point, optional exponent; the whole text or 0.
double parse_decimal(std::string_view t) {
    if (t.empty()) return 0.0;
    bool negative = false;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    int digits = 0;
    bool point = false;
    std::uint64_t whole = 0; // the first 15 digits without the point
    int decimals = 0;        // how many of them follow the point
    for (; i < t.size(); ++i) {
        if (is_digit(t[i])) {
            if (++digits <= 15) {
                whole = whole * 10 + static_cast<unsigned>(t[i] - '0');
                decimals += point;
            }
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    if (i == t.size() && digits <= 15) {
        // The plain numbers drawing files are made of: both operands are exact, so the one
        // division rounds exactly like from_chars, at a fraction of its cost.
        const double value = static_cast<double>(whole) / exact_powers_of_ten[decimals];
        return negative ? -value : value;
    }
    const std::string_view mantissa = t.substr(mantissa_start, i - mantissa_start);
    long long exponent = 0;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return 0.0;
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            exp_negative = t[j] == '-';
            ++j;
        }
        if (j == t.size()) return 0.0;
        for (; j < t.size(); ++j) {
            if (!is_digit(t[j])) return 0.0;
            if (exponent < 1000000) exponent = exponent * 10 + (t[j] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data() + mantissa_start, t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = overflows(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc() || end != t.data() + t.size())
        return 0.0;
    return negative ? -value : value;
}

int clamp_to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

int cad_type_from_extension(std::string_view FileName) {
    const std::size_t slash = FileName.find_last_of('/');
    const std::string_view base =
        slash == std::string_view::npos ? FileName : FileName.substr(slash + 1);
    if (ends_with_nocase(base, ".CDL")) return cad_cdl;
    if (ends_with_nocase(base, ".IGS")) return cad_iges;
    return cad_dxf;
}

double read_real(std::string_view Text) {
    double plain = 0.0;
    if (read_plain_real(Text, plain)) return plain;
    const std::size_t d = Text.find('D');
    if (d == std::string_view::npos) return parse_decimal(Text);
    const double mantissa = parse_decimal(Text.substr(0, d));
    const double exponent = parse_decimal(Text.substr(d + 1));
    if (mantissa == 0.0) return 0.0;
    // An infinite mantissa times ten to the power of minus infinity (inf * 0) has no value.
    const double value = mantissa * std::pow(10.0, exponent);
    return std::isnan(value) ? 0.0 : value;
}

int nint_field(double Value) {
    if (std::isnan(Value)) return 0;
    return clamp_to_int(std::nearbyint(std::clamp(Value, -3e9, 3e9)));
}

int trunc_field(double Value) {
    return clamp_to_int(std::trunc(Value));
}

bool layer_visible(const TSettings& Settings, int Layer) {
    if (Layer < 0 || Layer >= static_cast<int>(Settings.visible_layer.size())) return false;
    return Settings.visible_layer[static_cast<std::size_t>(Layer)];
}

void recompute_extents(TSettings& Settings, const TElements& Elements) {
    Settings.max_x = Settings.max_y = -9000.0;
    Settings.min_x = Settings.min_y = 9000.0;
    for (const TElement& e : Elements)
        if (!e.Deleted() && layer_visible(Settings, e.Layer())) set_max_min(Settings, e);
}

bool add_read_element(TElements& Elements, int Etype, TAlphaColor Colour, const coordsx& c,
                      int linetype, int layer, int view) {
    for (double v : c.c)
        if (!std::isfinite(v)) return false;
    const int before = Elements.Count();
    make_element(Elements, Etype, Colour, c[1], c[2], c[3], c[4], c[5], c[6], 0, linetype, layer, 0,
                 view);
    return Elements.Count() > before;
}

// ---------------------------------------------------------------------------------------------

TFields::TFields(std::string_view Line, int CadType) {
    if (CadType == cad_cdl) {
        if (Line.empty()) {
            FZero = true;
            return;
        }
        const std::size_t space = Line.find(' ');
        if (space != std::string_view::npos) Line = Line.substr(space);
    }
    FText.reserve(Line.size() + 1);
    bool semicolon_seen = false;
    for (char c : Line) {
        if (c == ' ') continue;
        if (c == ';' && CadType == cad_iges && !semicolon_seen) {
            semicolon_seen = true;
            c = ',';
        }
        if (c == ',') {
            if (FCount == max_commas) {
                FZero = true;
                return;
            }
            FCommas[static_cast<std::size_t>(FCount++)] = FText.size();
        }
        FText.push_back(c);
    }
    if (CadType == cad_cdl) {
        if (FCount == max_commas) {
            FZero = true;
            return;
        }
        FCommas[static_cast<std::size_t>(FCount++)] = FText.size();
        FText.push_back(',');
    }
}

std::string_view TFields::Text(int n) const {
    if (FZero || n < 1 || n > FCount) return {};
    const std::size_t begin = n == 1 ? 0 : FCommas[static_cast<std::size_t>(n - 2)] + 1;
    const std::size_t end = FCommas[static_cast<std::size_t>(n - 1)];
    return std::string_view(FText).substr(begin, end - begin);
}

double TFields::Real(int n) const {
    return read_real(Text(n));
}

double item(int n, std::string_view line, int cad_type) {
    return TFields(line, cad_type).Real(n);
}

// ---------------------------------------------------------------------------------------------

namespace {

// What a reader changes in the settings besides the elements, kept to be put back when the
// read fails.
struct TReadState {
    explicit TReadState(const TSettings& s)
        : arc_view(s.arc_view), cdl_filename(s.cdl_filename), merge_cad(s.merge_cad),
          metric_machine(s.metric_machine), min{s.min_x, s.min_y, s.min_z}, max{s.max_x, s.max_y,
                                                                                s.max_z} {}
    void Restore(TSettings& s) const {
        s.arc_view = arc_view;
        s.cdl_filename = cdl_filename;
        s.merge_cad = merge_cad;
        s.metric_machine = metric_machine;
        s.min_x = min[0], s.min_y = min[1], s.min_z = min[2];
        s.max_x = max[0], s.max_y = max[1], s.max_z = max[2];
    }
    std::array<TArcView, 5> arc_view;
    std::string cdl_filename;
    bool merge_cad, metric_machine;
    std::array<double, 3> min, max;
};

} // namespace

namespace {

// The read of make_cad, from the file or, when Bytes is given, from those bytes.
int read_drawing(TSettings& Settings, TElements& Elements, const std::string& FileName,
                 const std::string_view* Bytes, TAlphaColor Background, TReadReport* Report) {
    TReadReport unused;
    if (!Report) Report = &unused;
    *Report = {};
    const TReadState before(Settings);
    for (TArcView& v : Settings.arc_view)
        v.valid = false;
    Settings.arc_view[1].m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Settings.arc_view[1].valid = true;
    if (FileName.empty() && !Bytes) return -1;
    Settings.abort2 = false;
    TLineReader bytes;
    if (Bytes) bytes.OpenBytes(*Bytes);
    // The file is read into a list of its own, which takes the drawing's place only when the
    // read succeeded: a failed read leaves the drawing as it was.
    const bool merge = Settings.merge_cad;
    TElements fresh;
    int result = 0;
    bool ok = false;
    switch (Settings.cad_type) {
    case cad_iges:
        ok = Bytes ? read_iges(Settings, fresh, bytes, FileName, Background, Report)
                   : read_iges(Settings, fresh, FileName, Background, Report);
        result = ok ? -1 : 0;
        break;
    case cad_dxf:
        ok = Bytes ? read_dxf2(Settings, fresh, bytes, FileName, Background, Report)
                   : read_dxf2(Settings, fresh, FileName, Background, Report);
        result = ok ? -1 : 0;
        break;
    default:
        Settings.cad_type = cad_cdl;
        result = Bytes ? read_cdl(Settings, fresh, bytes, FileName, Background)
                       : read_cdl(Settings, fresh, FileName, Background);
        ok = result == 0;
        if (!ok) Report->Problem = std::error_code(result, std::generic_category()).message();
        break;
    }
    if (!ok) {
        before.Restore(Settings);
        return result;
    }
    if (!merge) Elements.Clear();
    Elements.TakeAll(fresh);
    if (merge) recompute_extents(Settings, Elements);
    return result;
}

} // namespace

int make_cad(TSettings& Settings, TElements& Elements, const std::string& FileName,
             TAlphaColor Background, TReadReport* Report) {
    return read_drawing(Settings, Elements, FileName, nullptr, Background, Report);
}

int make_cad_from_bytes(TSettings& Settings, TElements& Elements, std::string_view Bytes,
                        const std::string& Name, TAlphaColor Background, TReadReport* Report) {
    return read_drawing(Settings, Elements, Name, &Bytes, Background, Report);
}

bool save_cad(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    switch (Settings.cad_type) {
    case cad_dxf:
        return write_dxf(Settings, Elements, FileName);
    case cad_iges:
        return write_iges(Settings, Elements, FileName);
    default:
        return write_cdl(Settings, Elements, FileName);
    }
}

std::string save_cad_to_bytes(TSettings& Settings, const TElements& Elements,
                              const std::string& Name) {
    TStringSink bytes;
    switch (Settings.cad_type) {
    case cad_dxf:
        write_dxf_to(Settings, Elements, Name, bytes);
        break;
    case cad_iges:
        write_iges_to(Settings, Elements, Name, bytes);
        break;
    default:
        write_cdl_to(Settings, Elements, Name, bytes);
        break;
    }
    return std::move(bytes.Text);
}
