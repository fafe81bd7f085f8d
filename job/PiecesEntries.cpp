/*
 * Turns the cone-pieces entries, as typed, into a TPiecesRequest. Each entry is trimmed, then read
 * in turn as a whole number or a length through value_of. A blank entry leaves the request's
 * default, and the first entry that cannot be read stops the reading with a refusal that names it
 * through name. report is set whenever any entry was given.
 */
#include "PiecesEntries.h"

#include "BendLines.h"
#include "CourseGeometry.h"
#include "EntryReading.h"
#include "ExpressionParser.h"
#include "MarkingOut.h"
#include "PieceGeometry.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// An entry's value: a plain number as it was always read, else an arithmetic expression like
// every other numeric entry (3/16, 2*50); none when it cannot be read or is not finite.
std::optional<double> value_of(const std::string& text) {
    // from_chars is tried first, and only text it cannot read whole goes to parsew_checked. So
    // "12" and "2*6" both give a number, while "inf" is read but then refused as not finite.
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool read = !text.empty() && ((ec == std::errc() && end == text.data() + text.size()) ||
                                        parsew_checked(text, v));
    if (!read || !std::isfinite(v)) return std::nullopt;
    return v;
}

// 2.0 and "4/2" both pass as 2; 2.5, or a value outside least..most, gives nothing.
std::optional<int> whole(const std::string& text, int least, int most) {
    const auto v = value_of(text);
    if (!v || *v != std::floor(*v) || *v < least || *v > most) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> length(const std::string& text) {
    const auto v = value_of(text);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

} // namespace

TPiecesRead read_pieces_entries(const TPiecesEntries& entries,
                                const std::function<std::string(const char*)>& name) {
    TPiecesRead r;
    TPiecesRequest& rq = r.request;
    auto called = [&](const char* key) { return name ? name(key) : std::string(key); };
    // The copy is trimmed so that " auto " still matches and an entry of blanks alone counts as
    // not given.
    TPiecesEntries e = entries;
    visit_pieces_entries(
        e, [](const char*, std::string& text) { text = std::string(trimmed_entry(text)); });
    if (!e.Segments.empty()) {
        if (e.Segments == "auto") {
            rq.segments_auto = true;
        } else if (const auto n = whole(e.Segments, 1, max_segments)) {
            rq.segments = *n;
        } else {
            r.refusal = called("Segments") + " takes a whole number from 1 to " +
                        std::to_string(max_segments) + ", or auto";
            return r;
        }
    }
    if (!e.WeldGap.empty()) {
        const auto g = length(e.WeldGap);
        if (!g) {
            r.refusal = called("WeldGap") + " takes a length of 0 or more";
            return r;
        }
        rq.weld_gap = *g;
    }
    // Each count is bounded by what can be made, drawn and printed.
    struct TCount {
        const char* key;
        const std::string* text;
        int* value;
        int most;
    };
    const TCount counts[] = {
        {"Courses", &e.Courses, &rq.courses, max_courses},
        {"Course", &e.Course, &rq.course, max_courses},
        {"DividerSteps", &e.DividerSteps, &rq.divider_steps, max_divider_steps},
        {"Bends", &e.Bends, &rq.bends, max_bends}};
    // Courses is checked before Course, so a Course out of range is refused before its need for
    // Courses is checked.
    for (const TCount& c : counts) {
        if (c.text->empty()) continue;
        const auto n = whole(*c.text, 1, c.most);
        if (!n) {
            r.refusal = called(c.key) + " takes a whole number from 1 to " + std::to_string(c.most);
            return r;
        }
        *c.value = *n;
    }
    // A Course given alone has no course count to refer to, so it needs Courses as well.
    if (!e.Course.empty() && e.Courses.empty()) {
        r.refusal = called("Course") + " needs " + called("Courses");
        return r;
    }
    if (!e.OrdinateStep.empty()) {
        const auto x = length(e.OrdinateStep);
        if (!x || !(*x > 0)) {
            r.refusal = called("OrdinateStep") + " takes a length above 0";
            return r;
        }
        rq.ordinate_step = *x;
    }
    // Any entry given, even "1" for Segments, asks for the numbers, though any() may still be
    // false.
    rq.report = e.used();
    return r;
}
