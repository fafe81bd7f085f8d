#pragma once
// The rolled part drawn into a view: its 3D lines turned and tilted as the user looks at them,
// projected square onto the screen's plane, and drawn as plain lines. The Model tab and the
// job sheet's small isometric view draw it so.

#include "ConeJob.h"
#include "ConeModel.h"

class TCadDraw;

// How the part is looked at: turned about its axis, then tilted towards the viewer (degrees;
// 0 tilt looks from the side, 90 from above).
struct TModelView {
    double turn = 45, tilt = 35.26438968275466; // isometric
};

// Where a point of the model lands on the drawing's plane.
TPoint2 project(const TPoint3& p, const TModelView& view);

// What the model shows beside its rims, seams and generators.
struct TModelShown {
    bool marks = true;       // bend lines
    bool piece_seams = true; // seams between pieces
};

// Replaces the view's drawing by the projected model: rims and seams in black, generators
// grey, piece seams blue, bend lines in the bend lines' colour. The view is not refitted.
void draw_model(TCadDraw& view, const TConeModel& model, const TModelView& look,
                const TModelShown& shown = {});

// The model of the job the last Calculate left in the state: its pattern (the whole round,
// also when it is cut into pieces), the plate of the entries, its pieces and bend lines.
// Nothing before a Calculate or after a refused one.
std::optional<TModelInput> model_input(const TWindowControls& controls, const TWindowState& state);
