/*
 * Reads a job file and runs the ordinary Calculate on it to get one part for the nest list. When a
 * step fails, it returns a refusal text instead of a part. Messages from loading and from
 * Calculate are collected, and the first one, when there is one, becomes the refusal; otherwise a
 * fixed text for that step is used. The job's own sheet size is cleared so that Calculate does not
 * nest. The one exception is when the job asks for the fewest pieces that fit: then the list's
 * room is entered as the sheet size.
 */
#include "NestListParts.h"

#include "Calculate.h"
#include "ConeDataFile.h"
#include "CutOutline.h"
#include "PieceNesting.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

namespace {

// The size exactly as a double reads back, for the sheet entries.
std::string exact_text(double v) {
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back as the same double;
    // if it fails, the entry becomes "0".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

} // namespace

TNestPartRead nest_part_of(const std::string& job_file, const TStockSheet& room) {
    TNestPartRead out;
    std::vector<std::string> messages;
    const TMessageSink sink = [&](const std::string& text) { messages.push_back(text); };
    // This returns out by value with the refusal filled in, so each failing step can simply return
    // refused(...).
    const auto refused = [&](const std::string& otherwise) {
        out.refusal = messages.empty() ? otherwise : messages.front();
        return out;
    };
    std::error_code ec;
    // The error_code form keeps the check from throwing, and a missing file gets its own message.
    if (!std::filesystem::is_regular_file(job_file, ec))
        return refused("Cannot open file \"" + job_file + "\". No such file.");
    TWindowControls controls;
    if (!load_data(job_file, controls, sink)) return refused("Cannot read \"" + job_file + "\".");
    const TPiecesRead read = read_pieces_entries(controls.Pieces);
    // A pieces entry that cannot be read is refused with its own text, and any load messages are
    // ignored.
    if (!read.ok()) {
        out.refusal = read.refusal;
        return out;
    }
    // The pattern alone: the nest list lays out the sheets itself. Pieces as few as fit
    // are counted on the sheet of the list.
    controls.SheetWidth.clear();
    controls.SheetHeight.clear();
    if (read.request.segments_auto) {
        controls.SheetWidth = exact_text(room.width);
        controls.SheetHeight = exact_text(room.height);
    }
    TCalcEntries entries;
    entries.controls = std::move(controls);
    entries.pieces = read.request;
    const TCalcResult result = calculate(entries);
    // Calculate's messages replace the load's, so any later refusal quotes Calculate.
    messages = result.messages;
    if (!result.calculated || !result.pattern) return refused("the job gives no pattern");
    // When pieces were asked for but none came out, the pieces' own refusal is used, or a fixed
    // text if it is empty.
    if (read.request.any() && !result.pieces.pieces) {
        out.refusal = result.pieces.refusal.empty() ? "the job's pieces cannot be cut"
                                                    : result.pieces.refusal;
        return out;
    }
    const TWindowState& state = result.state;
    const auto outline = cut_outline(state);
    if (!outline) return refused("the job gives no outline to cut");
    // The outline's shape picks the part: a sector, a rectangle, or, for any other shape, the
    // state's piece if there is one.
    if (const auto* sector = std::get_if<TPieceOutline>(&outline->shape))
        out.piece = sector_piece(*sector);
    else if (const auto* rectangle = std::get_if<TRectPiece>(&outline->shape))
        out.piece = rectangle_piece(*rectangle);
    else if (state.piece)
        out.piece = nest_piece(*state.piece);
    else
        return refused("the job gives no outline to cut");
    return out;
}
