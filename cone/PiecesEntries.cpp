/*
 * Turns the piece entries, given as text, into a request for pieces. Each entry is trimmed, read
 * as a plain number or an expression, checked against its range and copied into the request. Blank
 * entries leave their request fields as they were. The first entry that fails stops the reading
 * with a refusal naming it.
 */
#include "PiecesEntries.h"

#include "EntryReading.h"
#include "ExpressionParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// An entry's value: a plain number as it was always read, else an arithmetic expression like
// every other numeric entry (3/16, 2*50); none when it cannot be read or is not finite.
std::optional<double> value_of(const std::string& text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A plain number over the whole text is tried first, and only otherwise does the expression
    // reader get it; empty text never reaches it.
    const bool read = !text.empty() && ((ec == std::errc() && end == text.data() + text.size()) ||
                                        parsew_checked(text, v));
    if (!read || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> whole(const std::string& text, int least) {
    const auto v = value_of(text);
    // Example with least 1: "2.5" and "0" are refused, and "4" gives 4.
    if (!v || *v != std::floor(*v) || *v < least || *v > std::numeric_limits<int>::max())
        return std::nullopt;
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
    // Without a naming callback, refusals show the entry's key itself.
    auto called = [&](const char* key) { return name ? name(key) : std::string(key); };
    // A trimmed copy, so the caller's entries stay as given.
    TPiecesEntries e = entries;
    visit_pieces_entries(
        e, [](const char*, std::string& text) { text = std::string(trimmed_entry(text)); });
    if (!e.Segments.empty()) {
        // Only the exact word auto counts here; anything else must be a whole number.
        if (e.Segments == "auto") {
            rq.segments_auto = true;
        } else if (const auto n = whole(e.Segments, 1)) {
            rq.segments = *n;
        } else {
            r.refusal = called("Segments") + " takes a whole number from 1, or auto";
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
    // Each key sits beside its text and the request field it fills, so the four counts share one
    // check.
    const std::pair<const char*, std::pair<const std::string*, int*>> counts[] = {
        {"Courses", {&e.Courses, &rq.courses}},
        {"Course", {&e.Course, &rq.course}},
        {"DividerSteps", {&e.DividerSteps, &rq.divider_steps}},
        {"Bends", {&e.Bends, &rq.bends}}};
    for (const auto& [key, entry] : counts) {
        if (entry.first->empty()) continue;
        const auto n = whole(*entry.first, 1);
        if (!n) {
            r.refusal = called(key) + " takes a whole number from 1";
            return r;
        }
        *entry.second = *n;
    }
    // This comes after the counts, so a Course with a bad value is refused for that first.
    if (!e.Course.empty() && e.Courses.empty()) {
        r.refusal = called("Course") + " needs " + called("Courses");
        return r;
    }
    if (!e.OrdinateStep.empty()) {
        const auto x = length(e.OrdinateStep);
        // length accepts 0, so zero is refused here separately.
        if (!x || !(*x > 0)) {
            r.refusal = called("OrdinateStep") + " takes a length above 0";
            return r;
        }
        rq.ordinate_step = *x;
    }
    rq.report = e.used();
    return r;
}
