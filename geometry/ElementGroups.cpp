// The group methods of the element list: the group is the set of non-deleted elements with
// highlight 2.
#include "CadDrawFMXOps.h"

void TElements::AddToGroup(int Index) {
    add_to_group(*this, Index);
}

// Both end with a full redraw of the owning view, so that the screen shows the change.
void TElements::ClearGroup() {
    for (TElement& E : FItems) {
        if (E.Highlight() != 2) continue;
        E.SetHighlight(0);
        E.Draw();
    }
    if (FCadDraw) FCadDraw->Redraw();
}

void TElements::DeleteGroup() {
    delete_group(*this);
    if (FCadDraw) FCadDraw->Redraw();
}

void TElements::RotateGroup(double angle, double CenterX, double CenterY, int NumberOfTimes,
                            bool leave) {
    rotate_group(*this, NumberOfTimes, leave, angle, CenterX, CenterY);
}

// Moving the group belongs to the view, which also redraws it.
void TElements::ShiftGroup(double /*x*/, double /*Y*/, double /*Z*/, int /*NumberOfTimes*/,
                           bool /*leave*/) {}
