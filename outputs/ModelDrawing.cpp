/*
 * Projects the rolled part's 3D polylines onto a plane and draws them into a view, and gathers
 * from the window the inputs the model is built from. project turns a point about the z axis by
 * `turn`, then tilts the turned frame by `tilt`. draw_model clears the view and draws each set of
 * polylines as segments, one colour per set.
 */
#include "ModelDrawing.h"

#include "CadDraw.h"
#include "PieceDrawing.h"
#include "PlateEntries.h"
#include "ViewStrokes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;
constexpr TAlphaColor rim_color = 0xFF000000, generator_color = 0xFF909090,
                      piece_seam_color = 0xFF1300DB;

void draw_lines(TCadDraw& view, const std::vector<TPolyline3>& lines, const TModelView& look,
                TAlphaColor color) {
    for (const TPolyline3& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            draw_segment(view, color, {project(line[i - 1], look), project(line[i], look)});
}

} // namespace

TPoint2 project(const TPoint3& p, const TModelView& view) {
    // The rotation about z gives the screen x and a depth towards the viewer; the tilt mixes z
    // with that depth to give the screen y. Example: turn 0 with tilt 90 maps (x, y, z) to (x, y),
    // the view from above; tilt 0 gives (x, z), the side view.
    const double t = view.turn * radians_per_degree, e = view.tilt * radians_per_degree;
    const double x = p.x * std::cos(t) - p.y * std::sin(t);
    const double depth = p.x * std::sin(t) + p.y * std::cos(t);
    return {x, p.z * std::cos(e) + depth * std::sin(e)};
}

void draw_model(TCadDraw& view, const TConeModel& model, const TModelView& look,
                const TModelShown& shown) {
    // Clearing first makes each call replace the drawing; layer 1 and line type 21 are set before
    // any segment is drawn.
    view.Elements().Clear();
    view.CadSettings().current_layer = 1;
    view.CadSettings().current_linetype = 21;
    draw_lines(view, model.generators, look, generator_color);
    draw_lines(view, model.rims, look, rim_color);
    draw_lines(view, model.seams, look, rim_color);
    if (shown.piece_seams) draw_lines(view, model.piece_seams, look, piece_seam_color);
    if (shown.marks) draw_lines(view, model.marks, look, bend_color);
}

std::optional<TModelInput> model_input(const TWindowControls& controls, const TWindowState& state) {
    TModelInput in;
    // With no part in the state (monostate) there is no model to build.
    if (std::holds_alternative<std::monostate>(state.dimensions.part)) return std::nullopt;
    in.half = !controls.FullCone;
    if (state.shape == TConeShape::cylinder) {
        in.cylinder = true;
        in.width = state.width_x;
        in.height = state.height_y;
    } else {
        in.small_radius = state.small_radius;
        in.large_radius = state.large_radius;
        in.flat_angle = state.flat_angle;
    }
    // Thickness and k-factor are read again from the plate entries, not taken from the state.
    const TPlateInput plate = read_plate_entries(controls.Plate).input;
    in.thickness = plate.thickness;
    in.k_factor = plate.k_factor;
    if (state.piece) in.pieces = state.piece->count;
    // Bend lines of the whole pattern; a piece's own are in the piece's place.
    if (std::holds_alternative<TPieceOutline>(state.dimensions.part))
        in.marks = state.dimensions.marks;
    // An input that model_refusal objects to gives nothing, as a missing part does.
    if (model_refusal(in)) return std::nullopt;
    return in;
}
