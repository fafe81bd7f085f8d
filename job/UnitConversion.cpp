#include "UnitConversion.h"

#include "EntryReading.h"
#include "ExpressionParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr double mm_per_inch = 25.4;

bool inches(TJobUnits u) {
    return u == TJobUnits::in;
}

// A plain number as the sheet entries take it (a leading "+", an exponent), else an expression
// as the dimensions take it; none when neither reads or the value is not finite.
std::optional<double> entry_value(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool plain = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    if (!plain && !parsew_checked(text, v)) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Seven decimals at most in inches, five in millimetres: enough that a length typed with up to
// four decimals comes back as typed when converted there and back. No trailing zeros, never
// "-0", always "." as the separator.
std::string converted_text(double v, TJobUnits units) {
    char buf[64];
    const int decimals = inches(units) ? 7 : 5;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string text(buf, r.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// The entry's text in the new form, or the refusal naming it.
bool convert_entry(const char* caption, std::string& text, double factor, TJobUnits to,
                   std::string& refusal) {
    const std::string_view typed = trimmed_entry(text);
    if (typed.empty()) return true;
    const std::optional<double> v = entry_value(typed);
    if (!v) {
        refusal = std::string(caption) + ": cannot read \"" + text + "\" to convert it. " +
                  accepted_expressions();
        return false;
    }
    const double converted = *v * factor;
    if (!(std::fabs(converted) <= max_converted_length)) {
        refusal = std::string(caption) + ": \"" + text +
                  "\" is too large to convert: at most 1000000000000";
        return false;
    }
    text = converted_text(converted, to);
    return true;
}

} // namespace

double length_factor(TJobUnits from, TJobUnits to) {
    if (inches(from) == inches(to)) return 1;
    return inches(from) ? mm_per_inch : 1 / mm_per_inch;
}

std::string convert_job_units(TWindowControls& c, TJobUnits from, TJobUnits to) {
    if (inches(from) == inches(to)) return {};
    TWindowControls next = c;
    std::string refusal;
    const double factor = length_factor(from, to);
    bool ok = true;
    visit_length_entries(next, [&](const char* caption, std::string& text) {
        if (ok) ok = convert_entry(caption, text, factor, to, refusal);
    });
    // g/cm3 and lb/in3 are both mass over a cubed length of the units.
    const double density_factor = density_in_units(1, to) / density_in_units(1, from);
    if (ok) ok = convert_entry("Density", next.Plate.Density, density_factor, to, refusal);
    if (!ok) return refusal;
    // A filled-in dimension stays filled in: what the solver compares it with follows it.
    std::string TWindowControls::*const dimensions[] = {
        &TWindowControls::DiameterA, &TWindowControls::DiameterB, &TWindowControls::HeightF,
        &TWindowControls::Angle, &TWindowControls::SideLength};
    for (std::size_t i = 0; i < 5; ++i)
        if (next.Computed[i]) next.ComputedText[i] = next.*dimensions[i];
    next.Plate.Units = units_name(inches(to) ? TJobUnits::in : TJobUnits::mm);
    c = std::move(next);
    return {};
}
